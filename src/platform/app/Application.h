#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

class Stage;

// What the window is called and how it first opens.
struct WindowSettings {
    QString organization;
    QString application;
    QString title;
    quint32 background = 0;
};

// What the window opens on: the screen in device-independent pixels, the part of it windows may
// take (without panels and docks), its physical size (empty when unknown) and whether it takes
// touch.
struct ScreenShape {
    QSize size;
    QSize available;
    QSizeF millimetres;
    bool touch = false;
};

// How the window first opens: full screen, or a window of this size.
struct OpeningWindow {
    bool fullScreen = false;
    QSize size;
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
// The window opens at the shape of the screen the user holds, so the layout is measured for it:
// full screen on a screen no larger than a tablet's or one that takes touch; on a desktop monitor
// a window of the screen's shape, four fifths of the available area's width or height (so full
// screen afterwards shows no bars). Qt's -geometry, when given, overrides it.
OpeningWindow openingWindow(const ScreenShape &screen);
} // namespace Application
