/*
 * Checks how a pointer capture follows one pointer from a press until its release, cancel or stop.
 * The knob's Press listener starts the capture with the id of the pressing pointer, and the three
 * callbacks append to `seen`. Each test using the knob then drives the stage and compares the
 * strings in order, so an extra, missing or misplaced report fails.
 */
#include "support/StageFixture.h"

#include "platform/scene/PointerCapture.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

namespace {

// A "knob" pressed and captured; `seen` records what the capture reports.
class Capture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        knob = std::make_shared<Sprite>();
        // The filled square spans 0 to 100 on both axes, so a press at (50, 50) starts the capture
        // while one at (500, 500) misses the knob.
        knob->graphics().beginFill(0x808080);
        knob->graphics().drawRect(0, 0, 100, 100);
        knob->graphics().endFill();
        stage()->addChild(knob);
        knob->addEventListener(EventType::Press, [this](const Event &e) {
            capture.start(*knob, e.pointerId,
                          {[this](const Event &ev) { seen << QString("move %1").arg(ev.stagePos.x()); },
                           [this](const Event &ev) { seen << QString("release %1").arg(ev.stagePos.x()); },
                           [this] { seen << "cancel"; }});
        });
    }

    Ptr<Sprite> knob;
    PointerCapture capture;
    QStringList seen;
};

TEST_F(Capture, FollowsMovesAndEndsWithTheReleaseAnywhere) {
    press({50, 50}, 7);
    EXPECT_TRUE(capture.active());
    move({300, 50}, 7);
    release({600, 400}, 7);
    EXPECT_FALSE(capture.active());
    // A capture still listening here would add "move 700" and "release 700" to `seen`.
    move({700, 50}, 7);
    release({700, 50}, 7);
    EXPECT_EQ(seen, QStringList({"move 300", "release 600"})) << "nothing after the release";
}

TEST_F(Capture, ALostTouchIsACancel) {
    press({50, 50}, 7);
    move({200, 50}, 7);
    stage()->pointerCancel(7);
    EXPECT_FALSE(capture.active());
    // This press misses the knob, so no new capture starts, and the release must not reach the
    // callbacks of the cancelled one.
    press({500, 500}, 8);
    release({500, 500}, 8);
    EXPECT_EQ(seen, QStringList({"move 200", "cancel"})) << "a later pointer is not the lost one";
}

TEST_F(Capture, AnObjectThatLeavesTheStageIsACancel) {
    press({50, 50});
    stage()->removeChild(knob);
    EXPECT_FALSE(capture.active());
    release({50, 50});
    EXPECT_EQ(seen, QStringList({"cancel"}));
}

TEST_F(Capture, StoppedOrGoneItReportsNothing) {
    press({50, 50});
    capture.stop();
    move({300, 50});
    stage()->pointerCancel(0);
    release({300, 50});
    EXPECT_TRUE(seen.isEmpty());

    auto gone = std::make_unique<PointerCapture>();
    ASSERT_TRUE(gone->start(*knob, 0, {[this](const Event &) { seen << "move"; }, {}, {}}));
    gone.reset();
    // The press starts the fixture's own capture through the listener. Stopping that one leaves
    // only the destroyed capture that could still write "move".
    press({50, 50});
    capture.stop();
    move({300, 50});
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(Capture, AnObjectOnNoStageCapturesNothing) {
    Sprite loose;
    PointerCapture c;
    EXPECT_FALSE(c.start(loose, 0, {}));
    EXPECT_FALSE(c.active());
}

TEST_F(Capture, OtherPointersAreNotFollowed) {
    press({50, 50}, 7);
    stage()->pointerCancel(9);
    EXPECT_TRUE(capture.active());
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace
