#pragma once

#include "platform/store/FileStore.h"

#include <QByteArray>
#include <QString>

// Downloaded bodies kept on disk until they are used, rather than all in memory at once: one folder
// of the cache, emptied when made and when dropped (what a killed run left goes at the next one).
// Nothing here needs to survive a crash, so writes are not synced.
class StagingFolder {
public:
    // `name` is a folder of Paths::cacheDir().
    explicit StagingFolder(const QString &name);
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Keeps the bytes under the number; gives the error text, empty on success.
    QString put(int number, const QByteArray &bytes);
    // The bytes kept under the number, which are removed from the folder.
    FileRead take(int number);

private:
    QString pathOf(int number) const;
    void empty();

    QString dir_;
};
