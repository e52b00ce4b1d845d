#include "platform/store/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool LocalFiles::exists(const QString &path) {
    return QFileInfo(path).isFile();
}

QString LocalFiles::copyNew(const QString &from, const QString &to) {
    const QString folder = QFileInfo(to).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("%1: cannot create folder %2").arg(to, folder);
    const QString partial = to + QStringLiteral(".part");
    // A crash during an earlier copy may have left its temporary file.
    QFile::remove(partial);
    QFile source(from);
    if (!source.copy(partial)) {
        const QString error = source.errorString();
        QFile::remove(partial);
        return QStringLiteral("%1: %2").arg(from, error);
    }
    QFile copy(partial);
    if (!copy.rename(to)) {
        const QString error = copy.errorString();
        QFile::remove(partial);
        return QStringLiteral("%1: %2").arg(to, error);
    }
    return {};
}
