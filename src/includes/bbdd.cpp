#include "includes/bbdd.h"

#include "Main.h"
#include "platform/db/SqlConnection.h"
#include "platform/store/Paths.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QString archivo = "bbdd.db";

// Table and column names come from the app's own code, never from content; this only guards
// against a programming slip turning into SQL.
bool esNombre(const QString &nombre) {
    static const QRegularExpression valido("^[A-Za-z_][A-Za-z0-9_]*$");
    return valido.match(nombre).hasMatch();
}

bool sonNombres(const QStringList &nombres) {
    return std::all_of(nombres.begin(), nombres.end(), esNombre);
}

void registroError(const QString &que, const SqlResult &r) {
    if (!r.ok()) Main::log("BBDD " + que + ": " + r.error);
}
} // namespace

bbdd::bbdd() = default;
bbdd::~bbdd() = default;

void bbdd::inicioBBDD() {
    conn = std::make_unique<SqlConnection>();
    conn->open(Paths::storageDir() + "/" + archivo, [](const SqlOpened &abierta) {
        // The damaged file stays beside the new one, so its scores can still be recovered.
        if (!abierta.movedAside.isEmpty())
            Main::log("BBDD dañada (" + abierta.damage + "): apartada como " + abierta.movedAside);
        if (!abierta.error.isEmpty()) Main::log("BBDD open: " + abierta.error);
    });
    // Queued right behind the open, so every statement issued later finds the table.
    creoTabla("puntuacion", {{"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                             {"puntos", "TEXT"},
                             {"tiempo", "TEXT"},
                             {"nivel", "TEXT"},
                             {"fecha", "DATETIME"}});
}

void bbdd::creoTabla(const QString &tabla, const Pares &columnas) {
    QStringList defs;
    for (const auto &[nombre, tipo] : columnas)
        defs << nombre + " " + tipo;
    QStringList nombres{tabla};
    for (const auto &c : columnas)
        nombres << c.first;
    Q_ASSERT(sonNombres(nombres));
    conn->exec("CREATE TABLE IF NOT EXISTS " + tabla + " (" + defs.join(", ") + ")", {},
               [](const SqlResult &r) { registroError("creoTabla", r); });
}

void bbdd::insertarBD(const QString &tabla, const Pares &pares) {
    QStringList columnas;
    QVariantList valores;
    for (const auto &[columna, valor] : pares) {
        columnas << columna;
        valores << valor;
    }
    Q_ASSERT(esNombre(tabla) && sonNombres(columnas));
    const QString marcas = QStringList(columnas.size(), "?").join(", ");
    conn->exec("INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + marcas + ")", valores,
               [](const SqlResult &r) { registroError("insertarBD", r); });
}

void bbdd::consultoBD(const QString &tabla, const QStringList &columnas, Respuesta callback, bool ordenado,
                      const QString &columnaOrden, const QString &direccion, bool primera) {
    const QString dir = direccion.compare("ASC", Qt::CaseInsensitive) == 0 ? "ASC" : "DESC";
    Q_ASSERT(sonNombres(QStringList(columnas) << tabla << (ordenado ? columnaOrden : tabla)));
    QString sql = "SELECT " + columnas.join(", ") + " FROM " + tabla;
    // Scores are stored as text: order them as numbers.
    if (ordenado) sql += " ORDER BY CAST(" + columnaOrden + " AS REAL) " + dir;
    if (primera) sql += " LIMIT 1";
    conn->exec(sql, {}, [callback](const SqlResult &r) {
        registroError("consultoBD", r);
        if (r.ok() && r.rows.isEmpty()) Main::log("BBDD consultoBD: sin filas");
        if (callback) callback({r.rows, r.error});
    });
}
