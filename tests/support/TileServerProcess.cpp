#include "support/TileServerProcess.h"

#include <QDir>
#include <QRegularExpression>

namespace {
constexpr int startCapMs = 60000;
}

TileServerProcess::TileServerProcess(const QString &cacheDir)
    : cacheDir_(cacheDir.isEmpty() ? ownCache_.path() : cacheDir) {
    const QString script =
        QDir(QStringLiteral(DINO_ASSETS_DIR "/../tools/tile-server")).filePath("tile-server");
    process_.setProgram(script);
    process_.setArguments({"--port", "0", "--cache", cacheDir_, "--workers", "4"});
    process_.start();
    if (!process_.waitForStarted() || !process_.waitForReadyRead(startCapMs)) {
        error_ = QString::fromUtf8(process_.readAllStandardError()) + process_.errorString();
        return;
    }
    const QString banner = QString::fromUtf8(process_.readLine());
    const auto port = QRegularExpression(R"(http://127\.0\.0\.1:(\d+)/)").match(banner);
    if (port.hasMatch())
        base_ = QUrl(port.captured(0));
    else
        error_ = banner;
}

TileServerProcess::~TileServerProcess() {
    process_.kill();
    process_.waitForFinished();
}
