#include "platform/store/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 copyBlockBytes = 1 << 20;
} // namespace

bool LocalFiles::exists(const QString &path) {
    return QFileInfo(path).isFile();
}

QString LocalFiles::copyNew(const QString &from, const QString &to) {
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
    qint64 read = 0;
    while ((read = source.read(block.data(), block.size())) > 0)
        if (partial.write(block.constData(), read) != read) break;
    const QString error = read < 0                                  ? source.errorString()
                          : partial.error() != QFileDevice::NoError ? partial.errorString()
                                                                    : QString();
    partial.close();
    if (!error.isEmpty() || !partial.rename(to)) {
        const QString why = error.isEmpty() ? partial.errorString() : error;
        partial.remove();
        return QStringLiteral("%1: %2").arg(to, why);
    }
    return {};
}
