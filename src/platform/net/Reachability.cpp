#include "platform/net/Reachability.h"

Reachability::Reachability(QUrl url, QObject *parent) : QObject(parent), url_(std::move(url)) {
    timer_.setInterval(defaultIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &Reachability::probeNow);
}

Reachability::~Reachability() {
    stop();
}

void Reachability::start(std::function<void(bool)> onReport) {
    onReport_ = std::move(onReport);
    timer_.start();
    probeNow();
}

void Reachability::stop() {
    timer_.stop();
    if (probe_) Http::cancel(probe_);
    probe_ = 0;
}

void Reachability::probeNow() {
    if (probe_) return;
    probe_ = Http::head(url_, [this](const HttpResponse &response) { probed(response); },
                        {.deadlineMs = probeTimeoutMs_});
}

void Reachability::probed(const HttpResponse &response) {
    probe_ = 0;
    const bool reachable = response.status > 0;
    if (reported_ == reachable) return;
    reported_ = reachable;
    if (onReport_) onReport_(reachable);
}
