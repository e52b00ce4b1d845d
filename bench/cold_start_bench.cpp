// Cold start: the built app started as a child process on a private Xvfb screen (the real xcb
// platform) and timed from outside, by reading the screen's pixels, until its window shows the
// intro's picture. The first start, not timed, fills the private storage as a first run does and
// takes the picture the intro settles on; every timed start is a second start on that storage.
// COLD_START_APP=<path> times another build of the app. Its peer (bench/peers/cold_start_peer.cpp)
// is a minimal Qt Widgets program showing that settled picture, timed the same way from its start
// to the picture on the screen, in turns with the app.
// Goal: ratio (intro_ms over the peer's) <= 1.5.
#include "support/BenchApp.h"
#include "support/Peer.h"

#include <QImage>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Rows of the 1024 x 768 window (at the screen's top left, where Xvfb without a window manager
// puts it) read on every poll: the intro's picture, its language panel and its section buttons.
constexpr int windowWidth = 1024;
constexpr std::array probeRows{40, 120, 300, 480, 690, 752};
using Pixels = std::vector<unsigned long>;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts a program with the given environment changes, its output to `log`; 0 on failure.
pid_t spawn(const std::vector<std::string> &argv, const std::map<std::string, std::string> &changes,
            const std::string &log) {
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (!changes.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto &[name, value] : changes)
        environment.push_back(name + '=' + value);
    std::vector<char *> args, envp;
    for (const auto &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    for (const auto &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends a child: politely, then after five seconds for good.
void end(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto start = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() - start > 5s) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(2ms);
    }
}

// A private Xvfb screen with a black root and a connection to it.
class Screen {
public:
    explicit Screen(const QString &xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string program = xvfb.toStdString();
        std::vector<const char *> args{program.c_str(), "-displayfd", "3",   "-br",  "-screen", "0",
                                       "1280x900x24",   "-nolisten",  "tcp", nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char **>(args.data()), environ))
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) return;
        name_ = ':' + number;
        display_ = XOpenDisplay(name_.c_str());
    }
    ~Screen() {
        if (display_) XCloseDisplay(display_);
        end(pid_);
    }
    bool ok() const { return display_ != nullptr; }
    const std::string &name() const { return name_; }

    // The window's area at the top left of the screen, `height` rows.
    QImage picture(int height) const {
        XImage *shot = XGetImage(display_, DefaultRootWindow(display_), 0, 0, windowWidth, unsigned(height),
                                 AllPlanes, ZPixmap);
        if (!shot) return {};
        QImage image(windowWidth, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < windowWidth; ++x)
                image.setPixel(x, y, 0xFF000000u | (XGetPixel(shot, x, y) & 0xFFFFFF));
        XDestroyImage(shot);
        return image;
    }

    Pixels pixels() const {
        Pixels pixels;
        pixels.reserve(probeRows.size() * windowWidth);
        for (const int y : probeRows) {
            XImage *row =
                XGetImage(display_, DefaultRootWindow(display_), 0, y, windowWidth, 1, AllPlanes, ZPixmap);
            if (!row) return {};
            for (int x = 0; x < windowWidth; ++x)
                pixels.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
            XDestroyImage(row);
        }
        return pixels;
    }

private:
    pid_t pid_ = 0;
    std::string name_;
    Display *display_ = nullptr;
};

bool blank(const Pixels &pixels) {
    for (const unsigned long p : pixels)
        if (p) return false;
    return true;
}

// Nearly all pixels within a small distance of the settled picture's (a decoder or a text may
// differ by a shade, a moving detail in a few places).
bool shows(const Pixels &pixels, const Pixels &settled) {
    if (pixels.size() != settled.size() || settled.empty()) return false;
    size_t near = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        bool close = true;
        for (int shift : {0, 8, 16}) {
            const int a = int(pixels[i] >> shift & 0xFF), b = int(settled[i] >> shift & 0xFF);
            close = close && std::abs(a - b) <= 24;
        }
        near += close;
    }
    return near >= pixels.size() * 97 / 100;
}

// Polls the screen every millisecond until `done` holds of its pixels; false after `cap`.
template <class Done> bool pollUntil(const Screen &screen, Done done, std::chrono::milliseconds cap) {
    const auto start = Clock::now();
    while (Clock::now() - start < cap) {
        if (done(screen.pixels())) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

QString appPath() {
    const QByteArray chosen = qgetenv("COLD_START_APP");
    return chosen.isEmpty() ? QStringLiteral(DINO_APP_PATH) : QString::fromLocal8Bit(chosen);
}

void BM_ColdStartToIntro(benchmark::State &state) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        state.SkipWithError(
            "Xvfb is not installed (scripts/install-deps installs it): no screen to start on");
        return;
    }
    const Screen screen(xvfb);
    QTemporaryDir home;
    if (!screen.ok() || !home.isValid()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::string dir = home.path().toStdString();
    mkdir((dir + "/runtime").c_str(), 0700);
    const std::map<std::string, std::string> environment{
        {"DISPLAY", screen.name()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", dir + "/runtime"},
        {"XDG_DATA_HOME", dir + "/data"},
        {"XDG_CACHE_HOME", dir + "/cache"},
        {"XDG_CONFIG_HOME", dir + "/config"},
    };
    const std::vector<std::string> argv{appPath().toStdString()};
    const std::string log = dir + "/app.log";

    // The first start fills the private storage; the second shows the picture the intro settles on
    // (the same for every later start).
    Pixels settled;
    QImage settledPicture;
    for (int start = 0; start < 2; ++start) {
        const pid_t warmUp = spawn(argv, environment, log);
        std::optional<Clock::time_point> steadySince;
        const bool steady = warmUp && pollUntil(
                                          screen,
                                          [&](const Pixels &pixels) {
                                              if (blank(pixels) || pixels != settled) {
                                                  settled = pixels;
                                                  steadySince = Clock::now();
                                                  return false;
                                              }
                                              return Clock::now() - *steadySince > 2s;
                                          },
                                          60s);
        // The peer shows what the settled picture's rows show: the window's area down to the last
        // row read.
        if (steady) settledPicture = screen.picture(probeRows.back() + 1);
        end(warmUp);
        if (!steady || !pollUntil(screen, blank, 10s)) {
            state.SkipWithError(("the app did not settle on its intro; see " + log).c_str());
            return;
        }
    }
    if (std::count(settled.begin(), settled.end(), 0ul) > long(settled.size()) / 2) {
        state.SkipWithError(("the settled picture is mostly black, not the intro; see " + log).c_str());
        return;
    }

    const QString picturePath = home.path() + "/settled.png";
    if (!settledPicture.save(picturePath)) {
        state.SkipWithError("the settled picture could not be kept for the peer");
        return;
    }
    // Time from a start of `program` to the settled picture on the screen (and to its first
    // drawing); negative when it never showed.
    const auto timeStart = [&](const std::vector<std::string> &program, double *firstDrawingMs) {
        const auto start = Clock::now();
        const pid_t started = spawn(program, environment, log);
        std::optional<double> firstDrawing;
        const bool shown = started && pollUntil(
                                          screen,
                                          [&](const Pixels &pixels) {
                                              if (!firstDrawing && !blank(pixels))
                                                  firstDrawing = msSince(start);
                                              return shows(pixels, settled);
                                          },
                                          20s);
        const double ms = msSince(start);
        end(started);
        if (firstDrawingMs) *firstDrawingMs = firstDrawing.value_or(ms);
        return shown && pollUntil(screen, blank, 10s) ? ms : -1.0;
    };
    const auto app = [&] {
        double firstDrawingMs = 0, introMs = 0;
        for (auto _ : state) {
            double firstDrawing = 0;
            const double intro = timeStart(argv, &firstDrawing);
            state.PauseTiming();
            if (intro < 0) {
                state.SkipWithError(("the intro did not show; see " + log).c_str());
                break;
            }
            firstDrawingMs += firstDrawing;
            introMs += intro;
            state.ResumeTiming();
        }
        const double runs = double(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["first_drawing_ms"] = firstDrawingMs / runs;
        state.counters["intro_ms"] = introMs / runs;
        return introMs / runs;
    };
    const auto peer = [&] {
        const std::vector<std::string> program{DINO_PEERS_DIR "/cold_start_peer", picturePath.toStdString()};
        double total = 0;
        for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i) {
            const double ms = timeStart(program, nullptr);
            if (ms < 0) return -1.0;
            total += ms;
        }
        return total / double(state.max_iterations);
    };
    peer::compare(state, app, peer);
}

} // namespace

DINO_BENCHMARK(BM_ColdStartToIntro, benchmark::kMillisecond, 4);

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
