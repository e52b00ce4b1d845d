#include "platform/db/SqlConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

QString uniqueConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("SqlConnection-%1").arg(++counter);
}

} // namespace

SqlConnection::SqlConnection(QObject *parent)
    : QObject(parent), name_(uniqueConnectionName()), db_(std::make_unique<QSqlDatabase>()) {}

SqlConnection::~SqlConnection() {
    jobs_.clear();
    if (!db_->isValid()) return;
    db_->close();
    // removeDatabase wants no handle of the connection left.
    *db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool SqlConnection::isOpen() const {
    return db_->isOpen();
}

void SqlConnection::open(const QString &filePath, std::function<void(const QString &)> done) {
    post([this, filePath, done = std::move(done)] {
        const QString error = openNow(filePath);
        if (done) done(error);
    });
}

void SqlConnection::exec(const QString &sql, const QVariantList &values, Done done) {
    post([this, sql, values, done = std::move(done)] {
        const SqlResult result = run(sql, values);
        if (done) done(result);
    });
}

// One queued call per job: the jobs keep their order, and a job issued by a callback runs on a
// later turn than that callback.
void SqlConnection::post(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    QMetaObject::invokeMethod(this, &SqlConnection::runNext, Qt::QueuedConnection);
}

void SqlConnection::runNext() {
    if (jobs_.empty()) return;
    const std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    job();
}

QString SqlConnection::openNow(const QString &filePath) {
    if (db_->isOpen()) return QStringLiteral("already open");
    if (!db_->isValid()) *db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db_->isValid()) return QStringLiteral("no SQLite driver");
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(filePath);
    db_->setDatabaseName(filePath);
    if (!db_->open()) return db_->lastError().text();
    return {};
}

SqlResult SqlConnection::run(const QString &sql, const QVariantList &values) {
    SqlResult result;
    if (!db_->isOpen()) {
        result.error = QStringLiteral("database not open");
        return result;
    }
    QSqlQuery query(*db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        result.error = query.lastError().text();
        return result;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        result.rows.append(row);
    }
    result.rowsAffected = query.numRowsAffected();
    return result;
}
