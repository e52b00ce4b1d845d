#pragma once

#include <QSize>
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
// fills the stage once the window is shown (its size is then known, and the stage keeps it: a
// resized window scales the picture); `teardown` drops what the app holds of the platform while
// Qt is still whole, after the stage has been emptied. The app ends the same way when its window
// is closed and on SIGTERM or SIGINT (status 0); when the display goes away, Qt ends the process
// (status 1) and it ends at once, without a teardown on a half-gone Qt. Either way the process ends
// inside run(), without the libraries' static destructors.
namespace Application {
[[noreturn]] void run(int argc, char **argv, const WindowSettings &settings,
                      const std::function<void(Stage &)> &start, const std::function<void()> &teardown);
// The window's first size: `wanted`, or on a smaller screen the largest size of its shape that
// fits `available`.
QSize openingSize(QSize wanted, QSize available);
} // namespace Application
