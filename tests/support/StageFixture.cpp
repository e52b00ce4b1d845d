#include "support/StageFixture.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QSaveFile>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>

namespace {

// No socket activity or queued call for this long means the loads in flight have settled.
constexpr int quietMs = 100;
constexpr int pumpSliceMs = 5;

// Counts the events by which real I/O reports back: socket activity and queued calls (worker
// results, replies, deferred completions). Timers do not count: players and caches keep some
// running for good.
class ActivityCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::SockAct:
        case QEvent::SockClose:
        case QEvent::MetaCall:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

void processEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void StageFixture::SetUp() {
    Ticker::instance().setVirtual(true);
    Ticker::instance().reset();
    resetStage(initialStageSize());
}

void StageFixture::TearDown() {
    Ticker::instance().reset();
    stage_.reset();
}

void StageFixture::resetStage(QSize size) {
    stage_ = std::make_shared<Stage>(size.width(), size.height());
}

Ptr<DisplayObject> StageFixture::find(const QString &namePath) const {
    Ptr<DisplayObject> node = stage_;
    for (const QString &name : namePath.split(u'/', Qt::SkipEmptyParts)) {
        if (!node->isContainer()) return nullptr;
        node = std::static_pointer_cast<Container>(node)->getChildByName(name);
        if (!node) return nullptr;
    }
    return node;
}

QString StageFixture::throughScroll(const QString &namePath) const {
    const QString inScroll = QString(namePath).replace(QStringLiteral("?/"), QStringLiteral("elscroll/"));
    return find(inScroll) ? inScroll : QString(namePath).remove(QStringLiteral("?/"));
}

::testing::AssertionResult StageFixture::tap(const QString &namePath) {
    const Ptr<DisplayObject> object = find(namePath);
    if (!object) return ::testing::AssertionFailure() << "no object at \"" << namePath.toStdString() << '"';
    const QPointF centre = object->bounds(stage_.get()).center();
    DisplayObject *hit = stage_->hitTarget(centre);
    // The press may land on a part of the object, or on an ancestor that takes its children's input.
    const auto holds = [](const DisplayObject *outer, const DisplayObject *inner) {
        return outer->isContainer() && static_cast<const Container *>(outer)->contains(inner);
    };
    if (!hit || hit == stage_.get() ||
        !(hit == object.get() || holds(object.get(), hit) || holds(hit, object.get())))
        return ::testing::AssertionFailure()
               << '"' << namePath.toStdString() << "\" does not take the press at (" << centre.x() << ", "
               << centre.y()
               << "): " << (hit ? "\"" + hit->name().toStdString() + "\" does" : "nothing does");
    tapAt(centre);
    return ::testing::AssertionSuccess();
}

void StageFixture::tapAt(QPointF p) {
    press(p);
    release(p);
}

void StageFixture::press(QPointF p, int pointerId) {
    stage_->pointerDown(p, pointerId);
}

void StageFixture::move(QPointF p, int pointerId) {
    stage_->pointerMove(p, pointerId);
}

void StageFixture::release(QPointF p, int pointerId) {
    stage_->pointerUp(p, pointerId);
}

void StageFixture::glide(QPointF from, QPointF to, double ms, int steps) {
    for (int i = 1; i <= steps; ++i) {
        advance(ms / steps);
        move(from + (to - from) * (double(i) / steps));
    }
}

void StageFixture::drag(QPointF from, QPointF to, double ms, int steps) {
    press(from);
    glide(from, to, ms, steps);
    release(to);
}

void StageFixture::advance(double ms) {
    Ticker::instance().advance(ms);
}

void StageFixture::frame() {
    Ticker::instance().runFrame();
}

void StageFixture::pump(int capMs) {
    ActivityCounter activity;
    QCoreApplication::instance()->installEventFilter(&activity);
    QElapsedTimer clock;
    clock.start();
    qint64 lastActivity = 0;
    int seen = 0;
    while (clock.elapsed() < capMs) {
        processEventsFor(pumpSliceMs);
        if (activity.count != seen || QThreadPool::globalInstance()->activeThreadCount() > 0) {
            seen = activity.count;
            lastActivity = clock.elapsed();
        } else if (clock.elapsed() - lastActivity >= quietMs) {
            break;
        }
    }
    QCoreApplication::instance()->removeEventFilter(&activity);
}

bool StageFixture::pumpUntil(const std::function<bool()> &done, int capMs) {
    return QTest::qWaitFor(done, capMs);
}

QString StageFixture::shot(const QString &fileName) {
    const QDir dir(qEnvironmentVariable("DINO_SCREENS_DIR", QStringLiteral("build/screens")));
    const QString path = dir.absoluteFilePath(fileName);
    // Written whole or not at all: a test reads its screenshot back while others write theirs.
    QSaveFile file(path);
    if (!QDir().mkpath(dir.absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        !stage_->snapshot().save(&file, "PNG") || !file.commit()) {
        ADD_FAILURE() << "cannot write the screenshot " << path.toStdString();
        return {};
    }
    return path;
}

namespace {

QString describe(const QRectF &r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool shown(const DisplayObject &object) {
    for (const DisplayObject *o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

} // namespace

::testing::AssertionResult StageFixture::onScreen(const QString &namePath) const {
    return onScreen(find(namePath), namePath);
}

::testing::AssertionResult StageFixture::onScreen(const Ptr<DisplayObject> &object,
                                                  const QString &namePath) const {
    if (!object) return ::testing::AssertionFailure() << namePath.toStdString() << " is missing";
    if (!shown(*object)) return ::testing::AssertionFailure() << namePath.toStdString() << " is hidden";
    const QRectF bounds = object->bounds(stage_.get());
    const QRectF screen = QRectF(0, 0, stage_->stageWidth(), stage_->stageHeight()).adjusted(-1, -1, 1, 1);
    if (bounds.isEmpty() || !screen.contains(bounds))
        return ::testing::AssertionFailure()
               << namePath.toStdString() << " at " << describe(bounds).toStdString() << " leaves the screen";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StageFixture::apart(const QString &a, const QString &b) const {
    const Ptr<DisplayObject> first = find(a), second = find(b);
    if (!first || !second)
        return ::testing::AssertionFailure() << "missing: " << (first ? b : a).toStdString();
    const QRectF r1 = first->bounds(stage_.get()), r2 = second->bounds(stage_.get());
    // Touching edges from rounding are no overlap.
    if (r1.adjusted(0.5, 0.5, -0.5, -0.5).intersects(r2.adjusted(0.5, 0.5, -0.5, -0.5)))
        return ::testing::AssertionFailure()
               << a.toStdString() << " " << describe(r1).toStdString() << " overlaps " << b.toStdString()
               << " " << describe(r2).toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StageFixture::centredIn(const QString &namePath, const QString &within) const {
    const Ptr<DisplayObject> object = find(namePath), outer = find(within);
    if (!object || !outer) return ::testing::AssertionFailure() << "missing: " << namePath.toStdString();
    const double x = object->bounds(stage_.get()).center().x();
    const double centre =
        within.isEmpty() ? stage_->stageWidth() / 2.0 : outer->bounds(stage_.get()).center().x();
    if (std::abs(x - centre) > 1)
        return ::testing::AssertionFailure()
               << namePath.toStdString() << " is centred at x = " << x << ", not at " << centre;
    return ::testing::AssertionSuccess();
}

quint32 StageFixture::pixelAt(QPointF p) const {
    return stage_->snapshot().pixel(p.toPoint()) & 0xFFFFFF;
}

int StageFixture::coloursIn(const QRectF &rect) const {
    const QImage image = stage_->snapshot();
    const QRect area = rect.toAlignedRect().intersected(image.rect());
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}
