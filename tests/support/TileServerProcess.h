#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// tools/tile-server on a free loopback port, with a tile cache of its own, for as long as the
// object lives.
class TileServerProcess {
public:
    explicit TileServerProcess(const QString &cacheDir = {});
    ~TileServerProcess();
    // Empty when the server did not start; error() then says why.
    const QUrl &baseUrl() const { return base_; }
    const QString &error() const { return error_; }
    QString cachePath() const { return cacheDir_; }

private:
    QTemporaryDir ownCache_;
    QString cacheDir_;
    QProcess process_;
    QUrl base_;
    QString error_;
};
