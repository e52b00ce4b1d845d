#include "platform/app/Application.h"

#include "platform/anim/Ticker.h"
#include "platform/app/QuitOnSignals.h"
#include "platform/memory/MemoryReclaim.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/web/WebEngine.h"

#include <QApplication>
#include <QInputDevice>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// What must go while Qt is whole, when the event loop has quit: left to the static destructors,
// the registry would outlive Qt.
std::function<void()> &pendingTeardown() {
    static std::function<void()> teardown;
    return teardown;
}

void runPendingTeardown() {
    if (auto teardown = std::exchange(pendingTeardown(), {})) teardown();
}

// Qt ends the process itself, with exit(1) from inside the event loop, when the connection to the
// display breaks. By then some of Qt's own globals are gone, so neither the teardown nor the
// static destructors can run safely: the process ends at once, with Qt's status. What is stored
// stays whole: the database commits every statement and files are replaced atomically.
void endAtOnceIfTheLoopWasCut() {
    if (!pendingTeardown()) return;
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

// Once the application object is gone nothing of the app is left to end, and the libraries'
// static destructors are not run: Qt Multimedia 6.4 disconnects from PulseAudio in one of them
// without taking its own lock, and the process aborts when a message from the sound server
// arrives at that moment (the end of a sound just stopped is such a message).
[[noreturn]] void endProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// The largest tablets measure 13 inches across; a larger screen is a desktop monitor or a laptop's.
constexpr double largestTabletDiagonalMm = 13 * 25.4;
constexpr double desktopWindowShare = 0.8;

// Qt's -geometry (the window's size and place, for a projector) is read by the application object,
// which takes it out of argv: look for it first.
bool geometryGiven(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "-geometry") || !std::strcmp(argv[i], "--geometry")) return true;
    return false;
}

bool anyTouchScreen() {
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice *d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

ScreenShape shapeOf(const QScreen *screen) {
    if (!screen) return {};
    return {screen->geometry().size(), screen->availableGeometry().size(), screen->physicalSize(),
            anyTouchScreen()};
}

int runApp(int argc, char **argv, const WindowSettings &settings, const std::function<void(Stage &)> &start,
           const std::function<void()> &teardown) {
    // No Qt::AA_ShareOpenGLContexts: with it the application object makes a GL context at once and
    // loads the GL driver. Only Qt WebEngine needs that context; the web module makes it when the
    // first page is asked for (WebModule).
    prepareWebEngineProcess();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(settings.organization);
    QCoreApplication::setApplicationName(settings.application);
    MemoryReclaim::mapLargeBlocksApart();
    const QuitOnSignals quitOnSignals;
    if (Paths::installDir().isEmpty()) {
        std::fprintf(stderr,
                     "%s: no shipped content: neither %s/../share/dinoapp nor %s/assets is a folder\n",
                     qPrintable(settings.application), qPrintable(QCoreApplication::applicationDirPath()),
                     qPrintable(QCoreApplication::applicationDirPath()));
        return EXIT_FAILURE;
    }

    const QScreen *screen = QGuiApplication::primaryScreen();
    const OpeningWindow opening = Application::openingWindow(shapeOf(screen));
    auto stage = std::make_shared<Stage>(opening.size.width(), opening.size.height());
    stage->setBackground(settings.background);
    Host host(stage);
    host.setWindowTitle(settings.title);
    if (opening.fullScreen && !geometryGiven(argc, argv)) {
        // Without a window manager a full-screen request alone leaves the window at its size.
        host.setGeometry(screen->geometry());
        host.showFullScreen();
    } else {
        host.resize(opening.size);
        host.show();
    }
    // The layout is measured once, from the window as it is shown; later sizes scale the picture.
    QCoreApplication::processEvents();
    host.keepStageSize();

    start(*stage);
    pendingTeardown() = [stage, teardown] {
        stage->removeChildren();
        teardown();
        Ticker::instance().reset();
    };
    std::atexit(endAtOnceIfTheLoopWasCut);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, runPendingTeardown);
    return app.exec();
}

} // namespace

OpeningWindow Application::openingWindow(const ScreenShape &screen) {
    // No screen known (an offscreen run): the 4:3 of the design space.
    if (screen.size.isEmpty()) return {false, QSize(1024, 768)};
    const QSizeF mm = screen.millimetres;
    const bool tabletSized = !mm.isEmpty() && std::hypot(mm.width(), mm.height()) <= largestTabletDiagonalMm;
    if (tabletSized || screen.touch) return {true, screen.size};
    const QSize available = screen.available.isEmpty() ? screen.size : screen.available;
    const QSize room(int(std::lround(available.width() * desktopWindowShare)),
                     int(std::lround(available.height() * desktopWindowShare)));
    return {false, screen.size.scaled(room, Qt::KeepAspectRatio)};
}

void Application::run(int argc, char **argv, const WindowSettings &settings,
                      const std::function<void(Stage &)> &start, const std::function<void()> &teardown) {
    endProcess(runApp(argc, argv, settings, start, teardown));
}
