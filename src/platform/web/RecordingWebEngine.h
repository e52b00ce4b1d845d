#pragma once

#include "platform/web/WebEngine.h"

#include <QStringList>
#include <vector>

// A web engine for tests: nothing is drawn or fetched. It keeps a record of every view it made
// (what it loaded, where it was put, whether it is still alive) and lets the test end loads and
// preparations. Preparations end on the next frame of the Ticker, unless held.
class RecordingWebEngine : public WebEngine {
public:
    struct Record {
        QStringList loads;
        QRect rect;
        bool shown = false;
        bool muted = false;
        bool alive = true;
        const Stage *stage = nullptr;
        int backs = 0; // how many times the view was sent back
        WebView::Finished finished;
        WebView::Refused refused;
        WebView::Painted painted;
        WebView::History history;
    };

    // Makes an engine, installs it as the WebEngine instance and gives it.
    static RecordingWebEngine &install();
    ~RecordingWebEngine() override;

    void prepare(Ready ready) override;
    std::unique_ptr<WebView> createView() override;

    // Every view made so far, oldest first; records outlive their views.
    const std::vector<std::shared_ptr<Record>> &views() const { return views_; }
    int liveViews() const;
    // Every address loaded by any view, in order.
    QStringList loads() const;
    // The newest view's record, or nullptr.
    std::shared_ptr<Record> last() const { return views_.empty() ? nullptr : views_.back(); }
    // Ends the current load of a live view (its finished notice runs); false when it is gone.
    bool finish(const std::shared_ptr<Record> &view, bool ok = true);
    // The page of a live view draws for the first time (its painted notice runs).
    bool paint(const std::shared_ptr<Record> &view);
    // A live view's history changes: it can go back or no longer.
    bool history(const std::shared_ptr<Record> &view, bool canGoBack);
    // A live view's page tries to go to `address`, which the view refuses (its refused notice runs).
    bool refuse(const std::shared_ptr<Record> &view, const QString &address);

    // While held, preparations wait for releasePreparations() instead of the next frame.
    void holdPreparations(bool hold) { hold_ = hold; }
    void releasePreparations();
    int pendingPreparations() const { return int(pending_.size()); }
    int preparations() const { return preparations_; }

private:
    void schedule();
    std::vector<std::shared_ptr<Record>> views_;
    std::vector<Ready> pending_;
    bool hold_ = false;
    int preparations_ = 0;
    int task_ = 0;
};
