#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFile;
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
    // Writes the target's name + ".part" beside it, waits for the disk and renames it over the
    // target, so a failure or a crash mid-write leaves the previous file whole. Missing parent
    // folders are created. Returns the error text, empty on success.
    static QString write(const QString &path, const QByteArray &data);
    // Removes every ".part" file below the folder: what writes and copies cut short by the end of
    // the process left. Gives how many.
    static int removePartFiles(const QString &dir);
    // Keeps a file of private storage out of the device's backups (nothing to do on desktop).
    static void excludeFromBackup(const QString &path);
    // Writes all of `data` to an open file and flushes it, then checks that the file holds what
    // was written. A short write (a full disk, a size limit) is an error with the system's reason.
    // Returns the error text, empty on success.
    static QString writeAll(QFileDevice &file, QByteArrayView data);
    // Ends the write of a part file beside `target`: with no `error`, closes it and renames it over
    // the target; otherwise, or when the rename fails, removes it. Returns the error text, which
    // names the target, empty on success.
    static QString finishPart(QFile &partial, const QString &target, QString error);
};
