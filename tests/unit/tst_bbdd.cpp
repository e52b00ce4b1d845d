#include "Main.h"
#include "includes/bbdd.h"
#include "platform/db/SqlConnection.h"
#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {
class BbddTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Paths::setStorageDir(dir.path());
        db.inicioBBDD();
    }
    void TearDown() override { Paths::setStorageDir({}); }

    // Database answers arrive on later turns of the event loop.
    bool settle(const std::function<bool()> &done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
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
