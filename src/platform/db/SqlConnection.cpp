#include "platform/db/SqlConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <initializer_list>

namespace {

QString uniqueConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("SqlConnection-%1").arg(++counter);
}

// SQLite's primary result codes for a file that is no database or has damaged pages (an extended
// code keeps the primary one in its low byte).
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

bool isDamage(const QSqlError &error) {
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == sqliteCorrupt || code == sqliteNotADatabase);
}

// A journal beside a damaged file belongs to it: left behind, SQLite would play it back into the
// fresh database.
const std::initializer_list<QLatin1String> journals = {QLatin1String("-journal"), QLatin1String("-wal"),
                                                       QLatin1String("-shm")};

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

void SqlConnection::open(const QString &filePath, std::function<void(const SqlOpened &)> done) {
    post([this, filePath, done = std::move(done)] {
        const SqlOpened opened = openNow(filePath);
        if (done) done(opened);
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

SqlOpened SqlConnection::openNow(const QString &filePath) {
    SqlOpened opened;
    if (db_->isOpen()) {
        opened.error = QStringLiteral("already open");
        return opened;
    }
    if (!db_->isValid()) *db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db_->isValid()) {
        opened.error = QStringLiteral("no SQLite driver");
        return opened;
    }
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        opened.error = QStringLiteral("cannot create the folder of %1").arg(filePath);
        return opened;
    }
    db_->setDatabaseName(filePath);
    if (!db_->open()) {
        opened.error = db_->lastError().text();
        return opened;
    }
    opened.damage = damage();
    if (opened.damage.isEmpty()) return opened;
    db_->close();
    opened.movedAside = moveAside(filePath);
    if (opened.movedAside.isEmpty())
        opened.error =
            QStringLiteral("%1 is damaged (%2) and cannot be moved aside").arg(filePath, opened.damage);
    else if (!db_->open())
        opened.error = db_->lastError().text();
    return opened;
}

// SQLite opens any file lazily: the first read of its pages tells.
QString SqlConnection::damage() {
    QSqlQuery check(*db_);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return isDamage(check.lastError()) ? check.lastError().text() : QString();
    QStringList problems;
    while (check.next())
        problems << check.value(0).toString();
    return problems == QStringList{QStringLiteral("ok")} ? QString() : problems.join(QStringLiteral("; "));
}

// Renames the file (and its journal) to "<file>.damaged-<stamp>", numbered when that name is taken.
// Gives the new name, or nothing when the file could not be moved.
QString SqlConnection::moveAside(const QString &filePath) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = filePath + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = filePath + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(filePath, target)) return {};
    for (const QLatin1String suffix : journals)
        if (QFileInfo::exists(filePath + suffix)) QFile::rename(filePath + suffix, target + suffix);
    return target;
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
