#pragma once

#include "platform/net/Http.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

// Watches whether a server answers. Qt's network information says nothing about a given server, so
// this sends it a HEAD request: any HTTP answer (even 404) counts as reachable; a refused
// connection, a timeout or a name that does not resolve as not. The first probe's result is always
// reported; after that only changes are.
class Reachability : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultIntervalMs = 30000;
    static constexpr int defaultProbeTimeoutMs = 3000;

    explicit Reachability(QUrl url, QObject *parent = nullptr);
    ~Reachability() override;

    void setInterval(int ms) { timer_.setInterval(ms); }
    void setProbeTimeout(int ms) { probeTimeoutMs_ = ms; }

    // Probes at once and then every interval.
    void start(std::function<void(bool reachable)> onReport);
    void stop();
    // One probe now, unless one is already running.
    void probeNow();

    bool probing() const { return probe_ != 0; }
    // The last reported state; empty before the first report.
    std::optional<bool> reachable() const { return reported_; }

private:
    void probed(const HttpResponse &response);

    QUrl url_;
    QTimer timer_;
    int probeTimeoutMs_ = defaultProbeTimeoutMs;
    std::function<void(bool)> onReport_;
    Http::RequestId probe_ = 0;
    std::optional<bool> reported_;
};
