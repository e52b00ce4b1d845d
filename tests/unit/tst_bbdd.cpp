#include "Main.h"
#include "includes/bbdd.h"
#include "platform/db/SqlConnection.h"
#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Database answers arrive on later turns of the event loop.
bool espero(const std::function<bool()> &done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class BbddTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Paths::setStorageDir(dir.path());
        db.inicioBBDD();
    }
    void TearDown() override { Paths::setStorageDir({}); }

    bool settle(const std::function<bool()> &done) { return espero(done); }
    void guardo(int puntos) {
        db.insertarBD("puntuacion", {{"puntos", QString::number(puntos)}, {"tiempo", "45"}, {"nivel", "3"}});
    }
    QList<QVariantMap> mejor() {
        QList<QVariantMap> filas;
        bool hecho = false;
        db.consultoBD(
            "puntuacion", {"puntos"},
            [&](const RespuestaBD &r) {
                filas = r.filas;
                hecho = true;
            },
            true, "puntos", "DESC");
        EXPECT_TRUE(settle([&] { return hecho; }));
        return filas;
    }

    QTemporaryDir dir;
    bbdd db;
};
} // namespace

TEST_F(BbddTest, InsertThenQueryIssuedAtOnceSeesTheRow) {
    guardo(260);
    bool llamado = false;
    db.consultoBD("puntuacion", {"puntos", "tiempo", "nivel", "fecha"}, [&](const RespuestaBD &r) {
        const auto &filas = r.filas;
        llamado = true;
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas[0]["puntos"].toString(), "260");
        EXPECT_EQ(filas[0]["nivel"].toString(), "3");
        EXPECT_TRUE(filas[0]["fecha"].isNull());
    });
    EXPECT_FALSE(llamado) << "answers never arrive inside the call";
    EXPECT_TRUE(settle([&] { return llamado; }));
}

TEST_F(BbddTest, BestScoreOrdersPointsAsNumbers) {
    // As text "900" > "1500"; as numbers 1500 is the best.
    for (int p : {900, 1500, 1000})
        guardo(p);
    const auto filas = mejor();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0]["puntos"].toString(), "1500");
}

TEST_F(BbddTest, FailingStatementDoesNotStopTheNext) {
    db.insertarBD("puntuacion", {{"columna_que_no_existe", "1"}});
    guardo(42);
    const auto filas = mejor();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0]["puntos"].toString(), "42");
}

TEST_F(BbddTest, ValuesAreBoundNotSpliced) {
    const QString hostil = "1'); DROP TABLE puntuacion; --";
    db.insertarBD("puntuacion", {{"puntos", hostil}});
    guardo(7);
    bool llamado = false;
    db.consultoBD(
        "puntuacion", {"puntos"},
        [&](const RespuestaBD &r) {
            const auto &filas = r.filas;
            llamado = true;
            ASSERT_EQ(filas.size(), 2);
            EXPECT_EQ(filas[0]["puntos"].toString(), hostil);
        },
        false, {}, {}, false);
    EXPECT_TRUE(settle([&] { return llamado; }));
}

TEST_F(BbddTest, TableIsCreatedOnceAndKeepsItsRowsAcrossRuns) {
    guardo(100);
    bool hecho = false;
    db.conn->exec("SELECT 1", {}, [&](const SqlResult &) { hecho = true; });
    ASSERT_TRUE(settle([&] { return hecho; }));
    bbdd otraVez;
    otraVez.inicioBBDD();
    bool llamado = false;
    otraVez.consultoBD(
        "puntuacion", {"puntos"},
        [&](const RespuestaBD &r) {
            const auto &filas = r.filas;
            llamado = true;
            ASSERT_EQ(filas.size(), 1);
            EXPECT_EQ(filas[0]["puntos"].toString(), "100");
        },
        false, {}, {}, false);
    EXPECT_TRUE(settle([&] { return llamado; }));
}

TEST_F(BbddTest, AnEmptyTableAndAFailedQueryBothAnswer) {
    std::optional<RespuestaBD> vacia, fallida;
    db.consultoBD(
        "puntuacion", {"puntos"}, [&](const RespuestaBD &r) { vacia = r; }, true, "puntos");
    db.consultoBD("puntuacion", {"columna_que_no_existe"}, [&](const RespuestaBD &r) { fallida = r; });
    ASSERT_TRUE(settle([&] { return vacia && fallida; }));
    EXPECT_TRUE(vacia->ok());
    EXPECT_TRUE(vacia->filas.isEmpty());
    EXPECT_FALSE(fallida->ok());
    EXPECT_TRUE(fallida->filas.isEmpty());
}

namespace {
// What stands in "bbdd.db" before the start, and whether it must be moved aside.
struct Previo {
    const char *nombre;
    std::function<QByteArray(const QString &ruta)> contenido;
    bool danada;
};

QByteArray basura(const QString &) {
    QByteArray bytes;
    for (int i = 0; i < 16384; ++i)
        bytes += char((i * 7919 + 13) % 251);
    return bytes;
}

// A real score database whose table pages were overwritten: the header still says SQLite.
QByteArray paginasRotas(const QString &ruta) {
    {
        SqlConnection c;
        bool hecho = false;
        c.open(ruta);
        c.exec("CREATE TABLE puntuacion (id INTEGER PRIMARY KEY, puntos TEXT)");
        for (int i = 0; i < 200; ++i)
            c.exec("INSERT INTO puntuacion (puntos) VALUES (?)", {QString(300, QChar('a' + i % 26))});
        c.exec("SELECT 1", {}, [&](const SqlResult &) { hecho = true; });
        espero([&] { return hecho; });
    }
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    const QByteArray ruido = basura(ruta);
    for (qsizetype i = 4096 + 8; i < bytes.size(); ++i)
        bytes[i] = ruido[i % ruido.size()];
    return bytes;
}

class BbddPrevia : public ::testing::TestWithParam<Previo> {};
} // namespace

TEST_P(BbddPrevia, ADamagedFileIsMovedAsideWholeAndTheNextScoresAreKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Paths::setStorageDir(dir.path());
    const QString ruta = dir.filePath("bbdd.db");
    const QByteArray antes = GetParam().contenido(ruta);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(antes);
    }
    QStringList registro;
    Main::logObserver = [&](const QString &l) { registro << l; };
    auto mejorDe = [&](bbdd &db) {
        std::optional<RespuestaBD> r;
        db.consultoBD(
            "puntuacion", {"puntos"}, [&](const RespuestaBD &x) { r = x; }, true, "puntos");
        EXPECT_TRUE(espero([&] { return r.has_value(); }));
        return r.value_or(RespuestaBD{});
    };
    {
        bbdd db;
        db.inicioBBDD();
        db.insertarBD("puntuacion", {{"puntos", "9999"}, {"tiempo", "30"}, {"nivel", "2"}});
        const RespuestaBD r = mejorDe(db);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        ASSERT_EQ(r.filas.size(), 1);
        EXPECT_EQ(r.filas[0]["puntos"].toString(), "9999");
    }
    bbdd otraVez;
    otraVez.inicioBBDD();
    const RespuestaBD r = mejorDe(otraVez);
    ASSERT_EQ(r.filas.size(), 1) << "the score is still there at the next start";
    EXPECT_EQ(r.filas[0]["puntos"].toString(), "9999");
    Main::logObserver = nullptr;
    Paths::setStorageDir({});

    const QStringList apartados = QDir(dir.path()).entryList({"bbdd.db.damaged-*"}, QDir::Files);
    if (!GetParam().danada) {
        EXPECT_TRUE(apartados.isEmpty());
        return;
    }
    ASSERT_EQ(apartados.size(), 1) << "moved once, and the fresh file is not damaged";
    EXPECT_TRUE(QRegularExpression("^bbdd\\.db\\.damaged-\\d{8}-\\d{6}$").match(apartados[0]).hasMatch())
        << apartados[0].toStdString();
    QFile movido(dir.filePath(apartados[0]));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), antes) << "the damaged file is kept byte for byte";
    const QStringList movimientos = registro.filter("BBDD dañada");
    ASSERT_EQ(movimientos.size(), 1) << registro.join('\n').toStdString();
    EXPECT_TRUE(movimientos[0].contains(apartados[0]));
    EXPECT_TRUE(registro.filter("BBDD insertarBD").isEmpty()) << registro.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BbddPrevia,
    ::testing::Values(Previo{"garbage", basura, true}, Previo{"damagedPages", paginasRotas, true},
                      Previo{"emptyFile", [](const QString &) { return QByteArray(); }, false}),
    [](const ::testing::TestParamInfo<Previo> &caso) { return std::string(caso.param.nombre); });
