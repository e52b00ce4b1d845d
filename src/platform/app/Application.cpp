#include "platform/app/Application.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "platform/web/WebEngine.h"

#include <QApplication>

int Application::run(int argc, char **argv, const WindowSettings &settings,
                     const std::function<void(Stage &)> &start, const std::function<void()> &teardown) {
    prepareWebEngineProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(settings.organization);
    QCoreApplication::setApplicationName(settings.application);

    auto stage = std::make_shared<Stage>(settings.width, settings.height);
    stage->setBackground(settings.background);
    Host host(stage);
    host.setWindowTitle(settings.title);
    host.resize(settings.width, settings.height);
    host.show();
    // The layout is measured once, from the window as it is shown.
    QCoreApplication::processEvents();

    start(*stage);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        stage->removeChildren();
        teardown();
        Ticker::instance().reset();
    });
    return app.exec();
}
