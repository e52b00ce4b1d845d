#include "support/AppFixture.h"

#include "Main.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "support/TestHttpServer.h"

namespace {
// An address where nothing listens: the monitor reports "unreachable" at once.
const QString closedServer = "http://127.0.0.1:9/";
} // namespace

void AppFixture::SetUp() {
    StageFixture::SetUp();
    storage_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(storage_->isValid());
    Paths::setStorageDir(storage_->path());
    Paths::setInstallDir({});
    Main::logObserver = [this](const QString &line) { log_ << line; };
    audio_ = &RecordingAudioEngine::install();
}

void AppFixture::TearDown() {
    if (app && app->parent()) stage()->removeChild(app);
    app.reset();
    Main::shutdown();
    Main::logObserver = nullptr;
    DeviceInfo::inject(std::nullopt);
    AudioEngine::setInstance(nullptr);
    Paths::setStorageDir({});
    server_.reset();
    StageFixture::TearDown();
}

TestHttpServer &AppFixture::server() {
    if (!server_) server_ = std::make_unique<TestHttpServer>();
    return *server_;
}

void AppFixture::startApp(const std::function<void()> &beforeStart) {
    Main::reset();
    Main::appURL = server_ ? server_->baseUrl().toString() : closedServer;
    if (beforeStart) beforeStart();
    app = std::make_shared<Main>();
    stage()->addChild(app);
}

bool AppFixture::waitForMonitor(int capMs) {
    return pumpUntil([this] { return logged("Monitor activo"); }, capMs);
}

int AppFixture::logIndex(const QString &prefix) const {
    for (int i = 0; i < log_.size(); ++i)
        if (log_[i].startsWith(prefix)) return i;
    return -1;
}
