#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>

class QSqlDatabase;

// How an open went: `error` is empty exactly when the database is open. A file that SQLite cannot
// read as a database (garbage, or damaged pages) is never deleted: it is renamed beside itself to
// "<name>.damaged-<stamp>" (`movedAside`, empty when nothing was moved) and a fresh one is made, so
// what it held can still be recovered by hand.
struct SqlOpened {
    QString error;
    QString movedAside;
    QString damage; // what SQLite said of the damaged file
};

// A statement's answer: the rows of a query (column name to value), or the error text.
struct SqlResult {
    QList<QVariantMap> rows;
    QString error;
    int rowsAffected = 0;
    bool ok() const { return error.isEmpty(); }
};

// One SQLite file. Opening and every statement are queued and run in the order issued, each on a
// later turn of the event loop than the call that issued it, all on the thread that made the
// connection (a QSqlDatabase is used on one thread only). Values are always bound to placeholders
// ("?" or ":name", matched in order), never spliced into the SQL text. A failing statement reports
// its error and the following ones still run.
class SqlConnection : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const SqlResult &)>;

    explicit SqlConnection(QObject *parent = nullptr);
    ~SqlConnection() override;

    // Creates the file and its folder when absent, and replaces a damaged one (SqlOpened).
    // Statements issued before the open has run wait for it; when it fails they all report that the
    // database is not open.
    void open(const QString &filePath, std::function<void(const SqlOpened &)> done = {});
    void exec(const QString &sql, const QVariantList &values = {}, Done done = {});
    bool isOpen() const;

private:
    void post(std::function<void()> job);
    void runNext();
    SqlOpened openNow(const QString &filePath);
    // Why the open database cannot be used as one (empty when it can).
    QString damage();
    QString moveAside(const QString &filePath);
    SqlResult run(const QString &sql, const QVariantList &values);

    QString name_;
    std::unique_ptr<QSqlDatabase> db_;
    std::deque<std::function<void()>> jobs_;
};
