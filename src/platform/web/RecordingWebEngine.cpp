#include "platform/web/RecordingWebEngine.h"

#include "platform/anim/Ticker.h"

#include <utility>

namespace {

class RecordingWebView : public WebView {
public:
    explicit RecordingWebView(std::shared_ptr<RecordingWebEngine::Record> record)
        : record_(std::move(record)) {
        record_->finished = [this](bool ok) { reportFinished(ok); };
        record_->refused = [this](const QString &address) { reportRefused(address); };
    }
    ~RecordingWebView() override {
        record_->alive = false;
        record_->shown = false;
        record_->finished = nullptr;
        record_->refused = nullptr;
    }
    void place(const Stage *stage, const QRect &rect, bool shown) override {
        record_->stage = stage;
        record_->shown = shown;
        if (shown) record_->rect = rect;
    }
    void load(const QString &address) override { record_->loads << address; }
    void setMuted(bool muted) override { record_->muted = muted; }

private:
    std::shared_ptr<RecordingWebEngine::Record> record_;
};

} // namespace

RecordingWebEngine &RecordingWebEngine::install() {
    auto engine = std::make_unique<RecordingWebEngine>();
    RecordingWebEngine &installed = *engine;
    setInstance(std::move(engine));
    return installed;
}

RecordingWebEngine::~RecordingWebEngine() {
    Ticker::instance().removeFrameTask(task_);
}

void RecordingWebEngine::prepare(Ready ready) {
    ++preparations_;
    pending_.push_back(std::move(ready));
    if (!hold_) schedule();
}

void RecordingWebEngine::schedule() {
    if (task_) return;
    task_ = Ticker::instance().addFrameTask(
        [this](double) {
            task_ = 0;
            if (!hold_) releasePreparations();
            return false;
        },
        Ticker::Phase::Timers, [this] { task_ = 0; });
}

void RecordingWebEngine::releasePreparations() {
    for (Ready &ready : std::exchange(pending_, {}))
        if (ready) ready();
}

std::unique_ptr<WebView> RecordingWebEngine::createView() {
    auto record = std::make_shared<Record>();
    views_.push_back(record);
    return std::make_unique<RecordingWebView>(record);
}

int RecordingWebEngine::liveViews() const {
    int live = 0;
    for (const auto &view : views_)
        live += view->alive ? 1 : 0;
    return live;
}

QStringList RecordingWebEngine::loads() const {
    QStringList all;
    for (const auto &view : views_)
        all << view->loads;
    return all;
}

bool RecordingWebEngine::finish(const std::shared_ptr<Record> &view, bool ok) {
    if (!view || !view->alive || !view->finished) return false;
    const WebView::Finished finished = view->finished;
    finished(ok);
    return true;
}
