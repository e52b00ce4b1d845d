/*
 * Gets a peer's median by running it as a child process and sets it beside the app's figure. A
 * peer figure of zero or less gives no ratio and marks the repetition as an error.
 */
#include "support/Peer.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

namespace peer {

double runProgram(const QString &name, const QStringList &arguments) {
    QProcess process;
    // The peer's stderr goes straight through, while its stdout is kept for the median_ms match
    // below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(DINO_PEERS_DIR "/") + name, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "peer %s failed: %s\n", qPrintable(name), qPrintable(process.errorString()));
        return -1;
    }
    const auto match = QRegularExpression(QStringLiteral("median_ms=([0-9.]+)"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

void compare(benchmark::State &state, const std::function<double()> &app,
             const std::function<double()> &peer) {
    // Kept across calls and shared by every benchmark in the process: calls 0, 2 and 4 run the app
    // first, 1 and 3 the peer.
    static int repetition = 0;
    const bool peerFirst = repetition++ % 2 == 1;
    double peerMs = peerFirst ? peer() : 0;
    const double appMs = app();
    if (!peerFirst) peerMs = peer();
    state.counters["app_ms"] = appMs;
    state.counters["peer_ms"] = peerMs;
    if (peerMs > 0)
        state.counters["ratio"] = appMs / peerMs;
    else
        state.SkipWithError("the peer gave no figure");
}

} // namespace peer
