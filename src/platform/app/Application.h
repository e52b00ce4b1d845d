#pragma once

#include <QString>
#include <functional>

class Stage;

// What the window is called and how it first opens.
struct WindowSettings {
    QString organization;
    QString application;
    QString title;
    int width = 0;
    int height = 0;
    quint32 background = 0;
};

// Runs the app: the application object, the window with its stage, and an orderly end. `start`
// fills the stage once the window is shown (its size is then known); `teardown` drops what the
// app holds of the platform while Qt is still whole, after the stage has been emptied.
namespace Application {
int run(int argc, char **argv, const WindowSettings &settings, const std::function<void(Stage &)> &start,
        const std::function<void()> &teardown);
}
