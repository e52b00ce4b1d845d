#include "platform/anim/Ticker.h"

#include "platform/scene/Stage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int realFrameIntervalMs = 16;
// Sums of framePeriod drift by a few ulps from the grid; this much is still "on" a grid point.
constexpr double gridToleranceMs = 1e-6;

// frame * 1000 / 60 rather than frame * framePeriod: exact wherever the grid point is a whole
// number of milliseconds (frame 60 is 1000, not 1000.0000000000001).
double gridTime(long long frame) {
    return static_cast<double>(frame) * 1000.0 / 60.0;
}

// Work registered with the ticker. A frame runs over a snapshot of entries; removing an entry marks
// it dead, so a snapshot taken earlier skips it and keeps its callback alive while it runs.
template <class Payload> class EntryList {
public:
    struct Entry {
        int id;
        Payload payload;
        bool alive = true;
    };
    using Snapshot = std::vector<std::shared_ptr<Entry>>;

    void add(int id, Payload payload) {
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(payload)}));
    }
    template <class Match> void removeIf(Match match) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry> &e) {
            if (!match(*e)) return false;
            e->alive = false;
            return true;
        });
    }
    void remove(int id) {
        removeIf([id](const Entry &e) { return e.id == id; });
    }
    // Takes every entry out, marked dead, for the caller to run their drop callbacks.
    Snapshot takeAll() {
        for (auto &e : entries_)
            e->alive = false;
        return std::exchange(entries_, {});
    }
    const Snapshot &entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    Snapshot entries_;
};

struct FrameTask {
    std::function<bool(double)> run;
    std::function<void()> dropped;
};

struct StageRepaint {
    // Weak: a stage that is gone without removing itself is skipped, never painted.
    std::weak_ptr<Stage> stage;
    std::function<void()> repaint;
};

} // namespace

struct Ticker::Impl {
    EntryList<FrameTask> timerTasks, tweenTasks;
    EntryList<std::function<void()>> listeners;
    EntryList<StageRepaint> stages;
    int nextId = 1;
    bool inFrame = false;
    bool repaintPosted = false;

    QElapsedTimer clock;
    // Owned by the application object, so it never outlives the event loop it runs on.
    QPointer<QTimer> realTimer;

    double virtualNow = 0;
    long long virtualFrames = 0; // grid points already run since virtual time 0

    EntryList<FrameTask> &tasks(Phase phase) { return phase == Phase::Timers ? timerTasks : tweenTasks; }

    static void runTasks(EntryList<FrameTask> &list, double time) {
        const auto snapshot = list.entries();
        for (const auto &entry : snapshot) {
            if (!entry->alive) continue;
            if (!entry->payload.run(time) && entry->alive)
                list.removeIf([&](const auto &e) { return &e == entry.get(); });
        }
    }

    void repaintDirtyStages() {
        const auto snapshot = stages.entries();
        for (const auto &entry : snapshot) {
            const auto stage = entry->payload.stage.lock();
            if (!entry->alive || !stage || !stage->dirty()) continue;
            stage->clearDirty();
            entry->payload.repaint();
        }
    }

    bool anyStageDirty() const {
        return std::ranges::any_of(stages.entries(), [](const auto &e) {
            const auto stage = e->payload.stage.lock();
            return stage && stage->dirty();
        });
    }
};

Ticker &Ticker::instance() {
    static Ticker ticker;
    return ticker;
}

Ticker::Ticker() : d_(std::make_unique<Impl>()) {
    d_->clock.start();
}

Ticker::~Ticker() = default;

void Ticker::setVirtual(bool v) {
    if (v == virtual_) return;
    virtual_ = v;
    d_->virtualNow = 0;
    d_->virtualFrames = 0;
    if (virtual_) {
        if (d_->realTimer) d_->realTimer->stop();
    } else {
        wake();
    }
}

double Ticker::now() const {
    if (virtual_) return d_->virtualNow;
    return static_cast<double>(d_->clock.nsecsElapsed()) / 1e6;
}

void Ticker::advance(double ms) {
    Q_ASSERT(!d_->inFrame);
    if (!virtual_) {
        qWarning("Ticker::advance: the clock is real; only virtual time can be advanced");
        return;
    }
    double target = d_->virtualNow + std::max(ms, 0.0);
    const long long nearest = std::llround(target * 60.0 / 1000.0);
    if (std::abs(gridTime(nearest) - target) < gridToleranceMs)
        target = std::max(gridTime(nearest), d_->virtualNow);
    while (gridTime(d_->virtualFrames + 1) <= target)
        runFrame();
    d_->virtualNow = target;
}

void Ticker::runFrame() {
    if (!virtual_) {
        frame(now());
        return;
    }
    ++d_->virtualFrames;
    d_->virtualNow = gridTime(d_->virtualFrames);
    frame(d_->virtualNow);
}

void Ticker::frame(double time) {
    // A nested event loop inside a callback must not start a frame within the frame.
    if (d_->inFrame) return;
    d_->inFrame = true;
    Impl::runTasks(d_->timerTasks, time);
    Impl::runTasks(d_->tweenTasks, time);
    const auto listeners = d_->listeners.entries();
    for (const auto &entry : listeners)
        if (entry->alive) entry->payload();
    d_->repaintDirtyStages();
    d_->inFrame = false;
    if (!virtual_ && !hasWork() && d_->realTimer) d_->realTimer->stop();
}

int Ticker::addFrameListener(std::function<void()> fn) {
    const int id = d_->nextId++;
    d_->listeners.add(id, std::move(fn));
    wake();
    return id;
}

void Ticker::removeFrameListener(int id) {
    d_->listeners.remove(id);
}

void Ticker::addStage(const std::shared_ptr<Stage> &stage, std::function<void()> repaint) {
    Q_ASSERT(stage);
    removeStage(stage.get());
    d_->stages.add(d_->nextId++, StageRepaint{stage, std::move(repaint)});
    wake();
}

void Ticker::removeStage(Stage *stage) {
    d_->stages.removeIf([stage](const auto &e) {
        const auto registered = e.payload.stage.lock();
        return !registered || registered.get() == stage;
    });
}

void Ticker::repaintSoon() {
    auto *app = QCoreApplication::instance();
    if (virtual_ || d_->repaintPosted || !app) return;
    d_->repaintPosted = true;
    QMetaObject::invokeMethod(
        app,
        [this] {
            d_->repaintPosted = false;
            if (!virtual_ && !d_->inFrame) d_->repaintDirtyStages();
        },
        Qt::QueuedConnection);
}

void Ticker::wake() {
    if (virtual_ || !hasWork()) return;
    if (!d_->realTimer) {
        auto *app = QCoreApplication::instance();
        if (!app) return;
        d_->realTimer = new QTimer(app);
        d_->realTimer->setTimerType(Qt::PreciseTimer);
        d_->realTimer->setInterval(realFrameIntervalMs);
        connect(d_->realTimer, &QTimer::timeout, this, [this] { frame(now()); });
    }
    if (!d_->realTimer->isActive()) d_->realTimer->start();
}

bool Ticker::isRunning() const {
    return d_->realTimer && d_->realTimer->isActive();
}

void Ticker::reset() {
    Q_ASSERT(!d_->inFrame);
    auto timers = d_->timerTasks.takeAll();
    auto tweens = d_->tweenTasks.takeAll();
    d_->listeners.takeAll();
    d_->virtualNow = 0;
    d_->virtualFrames = 0;
    for (const auto *dropped : {&timers, &tweens})
        for (const auto &entry : *dropped)
            if (entry->payload.dropped) entry->payload.dropped();
    if (d_->realTimer && !hasWork()) d_->realTimer->stop();
}

int Ticker::addFrameTask(std::function<bool(double)> task, Phase phase, std::function<void()> dropped) {
    const int id = d_->nextId++;
    d_->tasks(phase).add(id, FrameTask{std::move(task), std::move(dropped)});
    wake();
    return id;
}

void Ticker::removeFrameTask(int id) {
    d_->timerTasks.remove(id);
    d_->tweenTasks.remove(id);
}

bool Ticker::hasWork() const {
    return !d_->timerTasks.empty() || !d_->tweenTasks.empty() || !d_->listeners.empty() ||
           d_->anyStageDirty();
}
