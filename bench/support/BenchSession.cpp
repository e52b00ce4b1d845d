#include "support/BenchSession.h"

#include "Main.h"
#include "platform/anim/Ticker.h"
#include "platform/media/AudioEngine.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/web/RecordingWebEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

BenchSession::BenchSession(QSize screen, const BenchStart &start) : image_(screen, QImage::Format_RGB32) {
    Ticker::instance().setVirtual(true);
    Ticker::instance().reset();
    Paths::setStorageDir(storage_.path());
    if (start.prepare) start.prepare(storage_.path());
    Paths::setInstallDir({});
    RecordingAudioEngine::install();
    RecordingWebEngine::install();
    stage_ = std::make_shared<Stage>(screen.width(), screen.height());
    Main::reset();
    Main::appURL = start.appUrl;
    Main::logObserver = [this](const QString &line) { started_ = started_ || line == u"Contenido Final"; };
    app_ = std::make_shared<Main>();
    stage_->addChild(app_);
    if (start.started) start.started();
    pumpUntil(
        [this, &start] {
            if (start.clockRuns) Ticker::instance().advance(Ticker::framePeriod);
            return started_;
        },
        start.capMs);
    Main::logObserver = nullptr;
}

BenchSession::~BenchSession() {
    stage_->removeChild(app_);
    app_.reset();
    Main::shutdown();
    AudioEngine::setInstance(nullptr);
    WebEngine::setInstance(nullptr);
    Paths::setStorageDir({});
    Ticker::instance().reset();
}

void BenchSession::frame() {
    Ticker::instance().runFrame();
    stage_->renderTo(image_);
}

bool BenchSession::pumpUntil(const std::function<bool()> &done, int capMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < capMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThreadPool::globalInstance()->waitForDone(1);
    }
    return done();
}
