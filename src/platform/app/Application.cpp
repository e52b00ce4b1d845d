#include "platform/app/Application.h"

#include "platform/anim/Ticker.h"
#include "platform/app/QuitOnSignals.h"
#include "platform/memory/MemoryReclaim.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/web/WebEngine.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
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
    const QSize size = Application::openingSize(QSize(settings.width, settings.height),
                                                screen ? screen->availableGeometry().size() : QSize());
    auto stage = std::make_shared<Stage>(size.width(), size.height());
    stage->setBackground(settings.background);
    Host host(stage);
    host.setWindowTitle(settings.title);
    host.resize(size);
    host.show();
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

QSize Application::openingSize(QSize wanted, QSize available) {
    if (available.isEmpty() || (wanted.width() <= available.width() && wanted.height() <= available.height()))
        return wanted;
    // The largest size of the wanted shape that fits.
    return wanted.scaled(available, Qt::KeepAspectRatio);
}

void Application::run(int argc, char **argv, const WindowSettings &settings,
                      const std::function<void(Stage &)> &start, const std::function<void()> &teardown) {
    endProcess(runApp(argc, argv, settings, start, teardown));
}
