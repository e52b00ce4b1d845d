#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SqlConnection;

// The score database "bbdd.db" in private storage. Statements run in the order issued; answers
// come back on a later turn of the event loop. Errors are only logged: the game goes on.
class bbdd {
public:
    using Pares = std::vector<std::pair<QString, QString>>;
    using Respuesta = std::function<void(const QList<QVariantMap> &filas)>;

    bbdd();
    ~bbdd();

    void inicioBBDD();
    // Creates the table from (name, declared type) pairs, in order, when it does not exist.
    void creoTabla(const QString &tabla, const Pares &columnas);
    // Inserts one row from (column, value) pairs; the values are bound as text.
    void insertarBD(const QString &tabla, const Pares &pares);
    // Selects the columns, optionally ordered by one column taken as a number, and hands the first
    // row (or every row) to the callback; with no row it only logs.
    void consultoBD(const QString &tabla, const QStringList &columnas, Respuesta callback,
                    bool ordenado = false, const QString &columnaOrden = {},
                    const QString &direccion = "DESC", bool primera = true);

    std::unique_ptr<SqlConnection> conn;
};
