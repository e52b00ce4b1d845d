#pragma once

#include <QString>

// File system questions and copies beside FileStore's reads and writes.
class LocalFiles {
public:
    // A regular file (not a folder) at the path.
    static bool exists(const QString &path);
    // Copies a file to a path that does not exist yet: into a temporary file beside the target,
    // then renamed to it, so a crash mid-copy never leaves a partial file under the target's name.
    // Missing parent folders are created. Unlike FileStore::write it does not wait for the disk: a
    // copy can always be made again from its source. Returns the error text, empty on success.
    static QString copyNew(const QString &from, const QString &to);
};
