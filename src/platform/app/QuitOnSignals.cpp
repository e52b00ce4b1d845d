#include "platform/app/QuitOnSignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> quitSignals{SIGTERM, SIGINT};
int signalSockets[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop

void onSignal(int) {
    const char byte = 1;
    // Nothing to do if the pipe is full: a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent) {
    Q_ASSERT(signalSockets[0] == -1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        qWarning() << "QuitOnSignals: no socket pair; SIGTERM and SIGINT end the app abruptly";
        return;
    }
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : quitSignals)
        ::sigaction(s, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
    if (signalSockets[0] == -1) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : quitSignals)
        ::sigaction(s, &action, nullptr);
    delete notifier_;
    notifier_ = nullptr;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}
