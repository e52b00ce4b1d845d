#pragma once

#include "support/StageFixture.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Main;
class PositionSource;
class RecordingAudioEngine;
class RecordingWebEngine;
class TestHttpServer;

// A fresh app on the offscreen stage: its own private storage (a temp folder), the shipped assets
// (or a fixture tree), the virtual clock, the recording audio and web engines, and the diagnostic output
// captured line by line.
class AppFixture : public StageFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a loopback content server; the app built after this call uses it as appURL.
    TestHttpServer &server();
    // Resets the registry, points appURL at the test server (or a closed port), runs `beforeStart`
    // (to change registry fields start-up reads), then builds Main and puts it on the stage, which
    // runs start-up.
    void startApp(const std::function<void()> &beforeStart = {});
    // Pumps real I/O until the first connectivity report has started content loading.
    bool waitForMonitor(int capMs = 8000);
    // Starts the app (named "main", so name paths start there) offline on the shipped content and
    // pumps until its start has ended on the intro.
    ::testing::AssertionResult startToIntro(const std::function<void()> &beforeStart = {});
    // The same, shown in a window (the stage draws only when asked), up to the intro built and
    // before its first frame: its pictures are still on their way.
    ::testing::AssertionResult startInWindowToIntro();
    // Pumps until every picture on the stage whose file exists has arrived.
    ::testing::AssertionResult waitForPictures();

    // A position source replaying tests/fixtures/nmea/<name>.nmea (the Zaragoza fix: 41.65, -0.89).
    static std::shared_ptr<PositionSource> nmeaSource(const QString &name = QStringLiteral("zaragoza"));

    const QStringList &logLines() const { return log_; }
    bool logged(const QString &line) const { return log_.contains(line); }
    // Index of the first line starting with `prefix`, or -1.
    int logIndex(const QString &prefix) const;
    QString storageDir() const { return storage_->path(); }
    RecordingAudioEngine &audio() const { return *audio_; }
    RecordingWebEngine &web() const { return *web_; }

    std::shared_ptr<Main> app;

private:
    ::testing::AssertionResult startToBuiltIntro(const std::function<void()> &beforeStart);

    std::unique_ptr<QTemporaryDir> storage_;
    std::unique_ptr<QTemporaryDir> cache_;
    std::unique_ptr<TestHttpServer> server_;
    RecordingAudioEngine *audio_ = nullptr;
    RecordingWebEngine *web_ = nullptr;
    QStringList log_;
};
