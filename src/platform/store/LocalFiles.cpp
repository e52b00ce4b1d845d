#include "platform/store/LocalFiles.h"

#include "platform/store/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 copyBlockBytes = 1 << 20;

// Through a buffer of ours, where the kernel cannot copy between the two files.
QString copyThroughBuffer(QFile &source, QFile &target) {
    QByteArray block(copyBlockBytes, Qt::Uninitialized);
    QString error;
    qint64 read = 0;
    while (error.isEmpty() && (read = source.read(block.data(), block.size())) > 0)
        error = FileStore::writeAll(target, QByteArrayView(block.constData(), read));
    if (error.isEmpty() && read < 0) error = source.errorString();
    return error;
}

// The kernel copies between the files (no pages through the process, nothing to allocate: a
// first start copies a few hundred files).
QString copyInKernel(QFile &source, QFile &target) {
    qint64 done = 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(source.handle(), nullptr, target.handle(), nullptr,
                                                 size_t(copyBlockBytes) * 64, 0);
        if (copied == 0) return {};
        if (copied > 0) {
            done += copied;
            continue;
        }
        if (errno == EINTR) continue;
        // Not between these file systems, or not on this kernel: nothing was copied yet.
        if (done == 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
            return copyThroughBuffer(source, target);
        return QString::fromLocal8Bit(std::strerror(errno));
    }
}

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
    QString error = copyInKernel(source, partial);
    if (error.isEmpty() && partial.size() != source.size())
        error = QStringLiteral("%1 of %2 bytes copied").arg(partial.size()).arg(source.size());
    return FileStore::finishPart(partial, to, error);
}

QString LocalFiles::flushToDisk(const QString &dir) {
    const int folder = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return QStringLiteral("%1: %2").arg(dir, QString::fromLocal8Bit(std::strerror(errno)));
    const bool flushed = ::syncfs(folder) == 0;
    const int reason = errno;
    ::close(folder);
    return flushed ? QString()
                   : QStringLiteral("%1: %2").arg(dir, QString::fromLocal8Bit(std::strerror(reason)));
}
