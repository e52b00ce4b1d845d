#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFileDevice;

struct FileRead {
    QByteArray data;
    QString error; // empty exactly on success
    bool ok() const { return error.isEmpty(); }
};

// Whole-file reads and writes that say what went wrong.
class FileStore {
public:
    static FileRead read(const QString &path);
    // Writes a temporary file beside the target and renames it over the target, so a failure or a
    // crash mid-write leaves the previous file whole. Missing parent folders are created. Returns
    // the error text, empty on success.
    static QString write(const QString &path, const QByteArray &data);
    // Keeps a file of private storage out of the device's backups (nothing to do on desktop).
    static void excludeFromBackup(const QString &path);
    // Writes all of `data` to an open file and flushes it, then checks that the file holds what
    // was written. A short write (a full disk, a size limit) is an error with the system's reason.
    // Returns the error text, empty on success.
    static QString writeAll(QFileDevice &file, QByteArrayView data);
};
