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
// A query's answer: its rows (none when nothing matched) or the error that stopped it.
struct RespuestaBD {
    QList<QVariantMap> filas;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

class bbdd {
public:
    using Pares = std::vector<std::pair<QString, QString>>;
    using Respuesta = std::function<void(const RespuestaBD &respuesta)>;

    bbdd();
    ~bbdd();

    void inicioBBDD();
    // Creates the table from (name, declared type) pairs, in order, when it does not exist.
    void creoTabla(const QString &tabla, const Pares &columnas);
    // Inserts one row from (column, value) pairs; the values are bound as text.
    void insertarBD(const QString &tabla, const Pares &pares);
    // Selects the columns, optionally ordered by one column taken as a number, and hands the first
    // row (or every row) to the callback. The callback always runs, on a later turn: with the rows,
    // with none (also logged), or with the error.
    void consultoBD(const QString &tabla, const QStringList &columnas, Respuesta callback,
                    bool ordenado = false, const QString &columnaOrden = {},
                    const QString &direccion = "DESC", bool primera = true);

    std::unique_ptr<SqlConnection> conn;
};
