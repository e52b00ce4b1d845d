#include "platform/db/SqlConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int waitMs = 5000;
const QString createTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS puntuacion (id INTEGER PRIMARY KEY AUTOINCREMENT, puntos TEXT, tiempo TEXT)");

class SqlConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath("nested/bbdd.db"), [this](const SqlOpened &o) {
            openError = o.error;
            opened = true;
        });
        db.exec(createTable);
    }
    // Issues a query whose answer is kept, and waits for it.
    SqlResult query(const QString &sql, const QVariantList &values = {}) {
        std::optional<SqlResult> answer;
        db.exec(sql, values, [&](const SqlResult &r) { answer = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, waitMs));
        return answer.value_or(SqlResult{});
    }

    QTemporaryDir dir;
    SqlConnection db;
    bool opened = false;
    QString openError;
};

TEST_F(SqlConnectionTest, OpensOnALaterTurnAndCreatesTheFolder) {
    EXPECT_FALSE(opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, waitMs));
    EXPECT_TRUE(openError.isEmpty()) << openError.toStdString();
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(QFile::exists(dir.filePath("nested/bbdd.db")));
}

TEST_F(SqlConnectionTest, QueryIssuedRightAfterAnInsertSeesTheRow) {
    std::vector<QString> answered;
    bool insertedBeforeReturn = false;
    db.exec("INSERT INTO puntuacion (puntos, tiempo) VALUES (?, ?)", {"260", "45"}, [&](const SqlResult &r) {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.rowsAffected, 1);
        answered.push_back("insert");
    });
    insertedBeforeReturn = !answered.empty();
    const SqlResult best = query("SELECT puntos FROM puntuacion ORDER BY CAST(puntos AS INTEGER) DESC");
    EXPECT_FALSE(insertedBeforeReturn);
    EXPECT_EQ(answered, std::vector<QString>{"insert"});
    ASSERT_TRUE(best.ok()) << best.error.toStdString();
    ASSERT_EQ(best.rows.size(), 1);
    EXPECT_EQ(best.rows[0].value("puntos").toString(), "260");
}

TEST_F(SqlConnectionTest, AnswersComeInTheOrderIssued) {
    std::vector<int> order;
    for (int i = 0; i < 20; ++i)
        db.exec("INSERT INTO puntuacion (puntos) VALUES (?)", {QString::number(i)},
                [&order, i](const SqlResult &) { order.push_back(i); });
    const SqlResult rows = query("SELECT puntos FROM puntuacion ORDER BY id");
    ASSERT_EQ(order.size(), 20u);
    ASSERT_EQ(rows.rows.size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(rows.rows[i].value("puntos").toInt(), i);
    }
}

TEST_F(SqlConnectionTest, FailingStatementReportsAndTheNextStillRuns) {
    std::optional<SqlResult> failed;
    db.exec("INSERT INTO missing_table (x) VALUES (?)", {"1"}, [&](const SqlResult &r) { failed = r; });
    const SqlResult next = query("SELECT COUNT(*) AS n FROM puntuacion");
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->ok());
    EXPECT_TRUE(failed->error.contains("missing_table")) << failed->error.toStdString();
    EXPECT_TRUE(next.ok()) << next.error.toStdString();
    EXPECT_EQ(next.rows.value(0).value("n").toInt(), 0);
}

TEST_F(SqlConnectionTest, ValuesAreBoundNotSpliced) {
    const QString hostile = QStringLiteral("O'Brien \"x\"'); DROP TABLE puntuacion; --");
    EXPECT_TRUE(query("INSERT INTO puntuacion (puntos) VALUES (?)", {hostile}).ok());
    const SqlResult rows = query("SELECT puntos FROM puntuacion WHERE puntos = ?", {hostile});
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].value("puntos").toString(), hostile);
}

TEST_F(SqlConnectionTest, StatementIssuedByAnAnswerRunsOnALaterTurn) {
    bool innerDone = false;
    bool innerDoneInsideCallback = true;
    db.exec("SELECT 1", {}, [&](const SqlResult &) {
        db.exec("SELECT 2", {}, [&](const SqlResult &) { innerDone = true; });
        innerDoneInsideCallback = innerDone;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return innerDone; }, waitMs));
    EXPECT_FALSE(innerDoneInsideCallback);
}

TEST(SqlConnection, FailedOpenMakesEveryStatementReportNotOpen) {
    QTemporaryDir dir;
    SqlConnection db;
    // A folder where the file should be cannot be opened as a database.
    ASSERT_TRUE(QDir(dir.path()).mkpath("bbdd.db"));
    std::optional<QString> openError;
    std::optional<SqlResult> answer;
    db.open(dir.filePath("bbdd.db"), [&](const SqlOpened &o) { openError = o.error; });
    db.exec("SELECT 1", {}, [&](const SqlResult &r) { answer = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, waitMs));
    ASSERT_TRUE(openError.has_value());
    EXPECT_FALSE(openError->isEmpty());
    EXPECT_FALSE(answer->ok());
}

TEST(SqlConnection, SeveralConnectionsLiveSideBySide) {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<SqlConnection>> connections;
    std::vector<int> counts(3, -1);
    for (int i = 0; i < 3; ++i) {
        auto db = std::make_unique<SqlConnection>();
        db->open(dir.filePath(QString("db%1.db").arg(i)));
        db->exec("CREATE TABLE t (v TEXT)");
        for (int row = 0; row <= i; ++row)
            db->exec("INSERT INTO t VALUES (?)", {row});
        db->exec("SELECT COUNT(*) AS n FROM t", {},
                 [&counts, i](const SqlResult &r) { counts[i] = r.rows.value(0).value("n").toInt(); });
        connections.push_back(std::move(db));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts[2] >= 0; }, waitMs));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

} // namespace
