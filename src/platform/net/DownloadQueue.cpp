#include "platform/net/DownloadQueue.h"

#include <QMetaObject>
#include <algorithm>

DownloadQueue::DownloadQueue(int concurrency, QObject *parent)
    : QObject(parent), concurrency_(std::max(1, concurrency)) {}

DownloadQueue::~DownloadQueue() {
    cancel();
}

void DownloadQueue::add(DownloadEntry entry) {
    Q_ASSERT(!started_);
    entries_.push_back(std::move(entry));
}

void DownloadQueue::start() {
    Q_ASSERT(!started_);
    started_ = true;
    for (const DownloadEntry &entry : entries_) {
        results_.push_back({entry.key, entry.url, {}});
        states_.push_back({0, false, 0, std::max<qint64>(0, entry.sizeHint)});
    }
    if (entries_.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!cancelled_ && onFinished) onFinished(results_);
            },
            Qt::QueuedConnection);
        return;
    }
    launchNext();
}

void DownloadQueue::cancel() {
    cancelled_ = true;
    for (EntryState &state : states_) {
        if (state.running) Http::cancel(state.request);
        state.running = false;
    }
}

void DownloadQueue::launchNext() {
    int running =
        int(std::count_if(states_.begin(), states_.end(), [](const EntryState &s) { return s.running; }));
    for (; !cancelled_ && running < concurrency_ && next_ < size(); ++running, ++next_) {
        const int index = next_;
        EntryState &state = states_[index];
        state.running = true;
        state.request = Http::get(
            entries_[index].url, [this, index](const HttpResponse &response) { entryDone(index, response); },
            [this, index](qint64 received, qint64 total) { entryProgress(index, received, total); },
            entries_[index].limits);
    }
}

void DownloadQueue::entryProgress(int index, qint64 received, qint64 total) {
    EntryState &state = states_[index];
    state.received = std::max(state.received, received);
    if (total > 0) state.expected = total;
    state.expected = std::max(state.expected, state.received);
    reportProgress();
}

void DownloadQueue::entryDone(int index, const HttpResponse &response) {
    EntryState &state = states_[index];
    state.running = false;
    // A finished entry weighs what it actually brought, so done and total meet at the end.
    state.received = std::max(state.received, qint64(response.body.size()));
    state.expected = state.received;
    results_[index].response = response;
    ++finished_;
    launchNext();
    reportProgress();
    if (onEntryDone && !cancelled_) onEntryDone(index, results_[index]);
    if (!keepBodies) results_[index].response.body = QByteArray();
    if (finished_ == size() && onFinished && !cancelled_) onFinished(results_);
}

void DownloadQueue::reportProgress() {
    if (!onProgress || cancelled_) return;
    qint64 done = 0;
    qint64 total = 0;
    for (const EntryState &state : states_) {
        done += state.received;
        total += state.expected;
    }
    onProgress(done, total);
}
