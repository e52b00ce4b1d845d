#pragma once

#include "platform/scene/Ptr.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class DisplayObject;
class Stage;

// Base of the tests that drive a display tree: each test gets a fresh offscreen stage and the
// virtual clock, reset before and after it. Objects are found by "/"-separated child names from
// the stage root ("menu/btnMitos"); input goes in at stage points, as the Host would send it.
class StageFixture : public ::testing::Test {
protected:
    static constexpr QSize defaultStageSize{1024, 768};

    void SetUp() override;
    void TearDown() override;
    // The size SetUp gives the stage; table tests override it or call resetStage.
    virtual QSize initialStageSize() const { return defaultStageSize; }
    // Replaces the stage with a fresh, empty one.
    void resetStage(QSize size);

    const Ptr<Stage> &stage() const { return stage_; }

    // The object at a name path, or nullptr; "" is the stage itself.
    Ptr<DisplayObject> find(const QString &namePath) const;
    template <class T> Ptr<T> findAs(const QString &namePath) const {
        return std::dynamic_pointer_cast<T>(find(namePath));
    }
    // A panel's content stands in a scroll window ("elscroll") only when it is taller than the
    // panel: `namePath` with its "?/" step made "elscroll/" where that path exists, else dropped.
    QString throughScroll(const QString &namePath) const;
    // Presses and releases the centre of the object's stage bounds. Fails when the object is
    // missing or something else takes the press there (covered, hidden, outside a clip).
    ::testing::AssertionResult tap(const QString &namePath);
    void tapAt(QPointF p);

    void press(QPointF p, int pointerId = 0);
    void move(QPointF p, int pointerId = 0);
    void release(QPointF p, int pointerId = 0);
    // `steps` even moves from `from` to `to`, spread over `ms` of virtual time.
    void glide(QPointF from, QPointF to, double ms = 160, int steps = 10);
    // Press at `from`, glide to `to`, release there.
    void drag(QPointF from, QPointF to, double ms = 160, int steps = 10);

    // Virtual time: runs the frames that fall within `ms`.
    void advance(double ms);
    void frame(); // exactly one frame

    // Real I/O only (sockets, worker threads): processes Qt events until nothing has arrived for a
    // short while and the thread pool is idle, or the cap passes. Virtual time does not move.
    void pump(int capMs = 5000);
    // Processes Qt events until `done` holds or the cap passes; returns `done()`.
    bool pumpUntil(const std::function<bool()> &done, int capMs = 5000);

    // Renders the stage to "<DINO_SCREENS_DIR or build/screens>/<fileName>" and gives the path
    // (empty, and a failure, when the file cannot be written). Tests run at once in many
    // processes: a name is used by one test only.
    QString shot(const QString &fileName);

    // What a screenshot test checks besides writing the picture.
    // The object is on show (visible up its chain, not transparent) and its stage bounds lie
    // inside the stage, a pixel of rounding allowed.
    ::testing::AssertionResult onScreen(const QString &namePath) const;
    ::testing::AssertionResult onScreen(const Ptr<DisplayObject> &object, const QString &label) const;
    // The stage bounds of two objects do not intersect.
    ::testing::AssertionResult apart(const QString &a, const QString &b) const;
    // The object's centre is within a pixel of the horizontal centre of `within` (the stage for "").
    ::testing::AssertionResult centredIn(const QString &namePath, const QString &within = {}) const;
    // The rendered stage's colour at a point, as 0xRRGGBB.
    quint32 pixelAt(QPointF p) const;
    // How many distinct colours a rectangle of the rendered stage holds: 1 is a flat fill, where
    // nothing was drawn.
    int coloursIn(const QRectF &rect) const;

private:
    Ptr<Stage> stage_;
};
