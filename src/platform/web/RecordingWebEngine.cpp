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
        record_->painted = [this] { reportPainted(); };
        record_->history = [this](bool canGoBack) { reportHistory(canGoBack); };
    }
    ~RecordingWebView() override {
        record_->alive = false;
        record_->shown = false;
        record_->finished = nullptr;
        record_->refused = nullptr;
        record_->painted = nullptr;
        record_->history = nullptr;
    }
    void place(const Stage *stage, const QRect &rect, bool shown) override {
        record_->stage = stage;
        record_->shown = shown;
        if (shown) record_->rect = rect;
    }
    void load(const QString &address) override { record_->loads << address; }
    void setMuted(bool muted) override { record_->muted = muted; }
    void goBack() override { ++record_->backs; }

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

namespace {

// Runs a copy of a live view's notice: the notice may end the view, and with it the original.
template <typename Notice, typename... Args>
bool notify(const std::shared_ptr<RecordingWebEngine::Record> &view,
            Notice RecordingWebEngine::Record::*notice, Args &&...args) {
    if (!view || !view->alive || !((*view).*notice)) return false;
    const Notice copy = (*view).*notice;
    copy(std::forward<Args>(args)...);
    return true;
}

} // namespace

bool RecordingWebEngine::finish(const std::shared_ptr<Record> &view, bool ok) {
    return notify(view, &Record::finished, ok);
}

bool RecordingWebEngine::paint(const std::shared_ptr<Record> &view) {
    return notify(view, &Record::painted);
}

bool RecordingWebEngine::history(const std::shared_ptr<Record> &view, bool canGoBack) {
    return notify(view, &Record::history, canGoBack);
}

bool RecordingWebEngine::refuse(const std::shared_ptr<Record> &view, const QString &address) {
    return notify(view, &Record::refused, address);
}
