#include "Main.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "platform/web/WebEngine.h"

#include <QApplication>

namespace {
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;
} // namespace

int main(int argc, char **argv) {
    prepareWebEngineProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Dinosaurios");
    QCoreApplication::setApplicationName("dinoapp");

    auto stage = std::make_shared<Stage>(windowWidth, windowHeight);
    stage->setBackground(Main::colorNegro);
    Host host(stage);
    host.setWindowTitle("Dinosaurios");
    host.resize(windowWidth, windowHeight);
    host.show();
    // The layout is measured once, from the window as it is shown.
    QCoreApplication::processEvents();

    Main::reset();
    stage->addChild(std::make_shared<Main>());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        stage->removeChildren();
        Main::shutdown();
        Ticker::instance().reset();
    });
    return app.exec();
}
