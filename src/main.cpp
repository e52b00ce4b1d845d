#include "Main.h"
#include "platform/app/Application.h"
#include "platform/scene/Stage.h"

int main(int argc, char **argv) {
    const WindowSettings window{"Dinosaurios", "dinoapp", "Dinosaurios", Main::colorNegro};
    Application::run(
        argc, argv, window,
        [](Stage &stage) {
            Main::reset();
            stage.addChild(std::make_shared<Main>());
        },
        [] { Main::shutdown(); });
}
