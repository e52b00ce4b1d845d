#pragma once

#include "platform/store/FileStore.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

// Downloaded bodies kept on disk until they are used, rather than all in memory at once. Each
// folder is one run's own, `<name>-XXXXXX` in the cache, held by a lock file while the run lives:
// two instances of the app (a desktop user's second window, tests side by side) never take each
// other's bodies. The folder goes when dropped; what a killed run left goes when the next folder of
// the same name is made, once its owner is gone. Nothing here needs to survive a crash, so writes
// are not synced.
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
    // The folder in use; empty when it could not be made (every put then fails).
    QString path() const { return dir_; }

private:
    QString pathOf(int number) const;

    QString dir_;
    std::unique_ptr<QLockFile> lock_;
};
