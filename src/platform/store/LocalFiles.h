#pragma once

#include <QString>

// File system questions and copies beside FileStore's reads and writes.
class LocalFiles {
public:
    // A regular file (not a folder) at the path.
    static bool exists(const QString &path);
    // Its size in bytes; -1 when there is no regular file.
    static qint64 size(const QString &path);
    // Copies a file: into a temporary file beside the target, checked whole, then renamed over the
    // target, so a crash or a full disk mid-copy never leaves a partial file under the target's
    // name and leaves an earlier target as it was. Missing parent folders are created. Unlike
    // FileStore::write it does not wait for the disk: a copy can always be made again from its
    // source. Returns the error text, empty on success.
    static QString copy(const QString &from, const QString &to);
    // Waits until everything written to the file system that holds `dir` is on the disk (one wait
    // for a whole set of copies). Returns the error text, empty on success.
    static QString flushToDisk(const QString &dir);
};
