#pragma once

#include "platform/net/Http.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

// One file of a queue. `sizeHint` stands in for the size in the overall progress until the server
// tells the real one (a server may send no Content-Length).
struct DownloadEntry {
    QString key;
    QUrl url;
    qint64 sizeHint = 0;
    HttpLimits limits = {};
};

struct DownloadResult {
    QString key;
    QUrl url;
    HttpResponse response;
};

// Downloads its entries, starting them in queue order with at most `concurrency` at a time. Each
// entry is reported as it finishes (a failure does not stop the others); completion hands over
// every result in queue order. All reports come on later turns of the event loop than start().
// Callbacks may cancel the queue but must not delete it (deleteLater is fine).
class DownloadQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultConcurrency = 4;

    explicit DownloadQueue(int concurrency = defaultConcurrency, QObject *parent = nullptr);
    ~DownloadQueue() override;

    void add(DownloadEntry entry);
    int size() const { return int(entries_.size()); }

    // The entry's position in the queue and its result.
    std::function<void(int index, const DownloadResult &)> onEntryDone;
    // Bytes received over the whole queue and the expected total; `done` never decreases, and the
    // two are equal at the end.
    std::function<void(qint64 done, qint64 total)> onProgress;
    std::function<void(const std::vector<DownloadResult> &)> onFinished;
    // False: a body is handed to onEntryDone only, and the results keep every outcome without it,
    // so a queue of many large files never holds them all at once.
    bool keepBodies = true;

    void start();
    // Stops every running download; no report follows.
    void cancel();

    bool finished() const { return finished_ == size() && started_; }
    const std::vector<DownloadResult> &results() const { return results_; }

private:
    struct EntryState {
        Http::RequestId request = 0;
        bool running = false;
        qint64 received = 0;
        qint64 expected = 0;
    };
    void launchNext();
    void entryProgress(int index, qint64 received, qint64 total);
    void entryDone(int index, const HttpResponse &response);
    void reportProgress();

    int concurrency_;
    std::vector<DownloadEntry> entries_;
    std::vector<EntryState> states_;
    std::vector<DownloadResult> results_;
    int next_ = 0;
    int finished_ = 0;
    bool started_ = false;
    bool cancelled_ = false;
};
