#include "platform/store/StagingFolder.h"

#include "platform/store/Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

namespace {

const QString lockName = QStringLiteral(".lock");

// Removes the folders of the name whose owner is gone. A lock counts as stale only when its process
// has ended, never by age: a slow update keeps its folder however long it takes.
void sweepLeftOvers(const QString &parent, const QString &name) {
    const QStringList folders =
        QDir(parent).entryList({name + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        const QString path = parent + QLatin1Char('/') + folder;
        const QString lockPath = path + QLatin1Char('/') + lockName;
        // A folder without its lock is being made this moment by another run.
        if (!QFile::exists(lockPath)) continue;
        QLockFile owner(lockPath);
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0)) continue;
        owner.unlock();
        QDir(path).removeRecursively();
    }
}

} // namespace

StagingFolder::StagingFolder(const QString &name) {
    const QString parent = Paths::cacheDir();
    if (!QDir().mkpath(parent)) return;
    sweepLeftOvers(parent, name);
    QTemporaryDir made(parent + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    if (!made.isValid()) return;
    auto lock = std::make_unique<QLockFile>(made.filePath(lockName));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return;
    made.setAutoRemove(false);
    dir_ = made.path();
    lock_ = std::move(lock);
}

StagingFolder::~StagingFolder() {
    if (dir_.isEmpty()) return;
    lock_->unlock();
    QDir(dir_).removeRecursively();
}

QString StagingFolder::pathOf(int number) const {
    return dir_ + QLatin1Char('/') + QString::number(number);
}

QString StagingFolder::put(int number, const QByteArray &bytes) {
    if (dir_.isEmpty()) return QStringLiteral("no staging folder in %1").arg(Paths::cacheDir());
    QFile file(pathOf(number));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    const QString error = FileStore::writeAll(file, bytes);
    if (!error.isEmpty()) file.remove();
    return error;
}

FileRead StagingFolder::take(int number) {
    FileRead read = FileStore::read(pathOf(number));
    QFile::remove(pathOf(number));
    return read;
}
