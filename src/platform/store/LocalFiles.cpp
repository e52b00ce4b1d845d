#include "platform/store/LocalFiles.h"

#include "platform/store/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 copyBlockBytes = 1 << 20;
} // namespace

bool LocalFiles::exists(const QString &path) {
    return QFileInfo(path).isFile();
}

qint64 LocalFiles::size(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

QString LocalFiles::copy(const QString &from, const QString &to) {
    const QString folder = QFileInfo(to).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("%1: cannot create folder %2").arg(to, folder);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(from, source.errorString());
    // Not QFile::copy: it waits for the disk on every file, which makes a first start many times
    // slower than cp. Truncating drops what a crash during an earlier copy may have left.
    QFile partial(to + QStringLiteral(".part"));
    if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: %2").arg(partial.fileName(), partial.errorString());
    QByteArray block(copyBlockBytes, Qt::Uninitialized);
    QString error;
    qint64 read = 0;
    while (error.isEmpty() && (read = source.read(block.data(), block.size())) > 0)
        error = FileStore::writeAll(partial, QByteArrayView(block.constData(), read));
    if (error.isEmpty() && read < 0) error = source.errorString();
    if (error.isEmpty() && partial.size() != source.size())
        error = QStringLiteral("%1 of %2 bytes copied").arg(partial.size()).arg(source.size());
    return FileStore::finishPart(partial, to, error);
}
