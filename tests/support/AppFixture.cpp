#include "support/AppFixture.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PositionSource.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/web/RecordingWebEngine.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <algorithm>

namespace {
// An address where nothing listens: the monitor reports "unreachable" at once.
const QString closedServer = "http://127.0.0.1:9/";
constexpr int startCapMs = 15000;

// No picture in the tree is still on its way (a failed one has ended its load).
bool picturesArrived(const DisplayObject &o) {
    const auto *foto = dynamic_cast<const CargarImagenURL *>(&o);
    if (foto && foto->cargando()) return false;
    if (!o.isContainer()) return true;
    const auto &children = static_cast<const Container &>(o).children();
    return std::all_of(children.begin(), children.end(), [](const auto &c) { return picturesArrived(*c); });
}
} // namespace

void AppFixture::SetUp() {
    StageFixture::SetUp();
    storage_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(storage_->isValid());
    Paths::setStorageDir(storage_->path());
    Paths::setInstallDir({});
    cache_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(cache_->isValid());
    Paths::setCacheDir(cache_->path());
    Main::logObserver = [this](const QString &line) { log_ << line; };
    audio_ = &RecordingAudioEngine::install();
    web_ = &RecordingWebEngine::install();
}

void AppFixture::TearDown() {
    if (app && app->parent()) stage()->removeChild(app);
    app.reset();
    Main::shutdown();
    Main::logObserver = nullptr;
    DeviceInfo::inject(std::nullopt);
    AudioEngine::setInstance(nullptr);
    WebEngine::setInstance(nullptr);
    Paths::setStorageDir({});
    Paths::setCacheDir({});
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
    // No map tiles unless a test serves them.
    Main::tileURL = closedServer;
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

::testing::AssertionResult AppFixture::startToIntro(const std::function<void()> &beforeStart) {
    if (auto built = startToBuiltIntro(beforeStart); !built) return built;
    return waitForPictures();
}

::testing::AssertionResult AppFixture::startInWindowToIntro() {
    stage()->setOnDirty([] {});
    return startToBuiltIntro({});
}

::testing::AssertionResult AppFixture::startToBuiltIntro(const std::function<void()> &beforeStart) {
    startApp(beforeStart);
    app->setName("main");
    if (!pumpUntil([this] { return logged("Contenido Final"); }, startCapMs))
        return ::testing::AssertionFailure() << "the start never ended";
    return ::testing::AssertionSuccess();
}

std::shared_ptr<PositionSource> AppFixture::nmeaSource(const QString &name) {
    auto *file = new QFile(QString(qgetenv("DINO_FIXTURES_DIR")) + "/nmea/" + name + ".nmea");
    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    file->setParent(nmea);
    nmea->setDevice(file);
    return std::make_shared<PositionSource>(nmea);
}

::testing::AssertionResult AppFixture::waitForPictures() {
    if (pumpUntil([this] { return picturesArrived(*stage()); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pictures still loading";
}
