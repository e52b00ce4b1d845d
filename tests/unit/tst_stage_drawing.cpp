#include "support/StageFixture.h"

#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"

#include <QImage>

namespace {

class StageDrawing : public StageFixture {};

TEST_F(StageDrawing, InAWindowTheWorkWaitsForTheNextDrawingThenRunsOnce) {
    stage()->setOnDirty([] {}); // as a window showing the stage does
    int runs = 0;
    stage()->afterNextDrawing([&runs] { ++runs; });
    advance(100);
    EXPECT_EQ(runs, 0) << "nothing has been drawn yet";
    QImage image(stage()->stageWidth(), stage()->stageHeight(), QImage::Format_RGB32);
    stage()->renderTo(image);
    EXPECT_EQ(runs, 0) << "the work runs on a frame, not inside the drawing";
    frame();
    EXPECT_EQ(runs, 1);
    stage()->renderTo(image);
    advance(100);
    EXPECT_EQ(runs, 1);
}

TEST_F(StageDrawing, InTheAppsWindowTheWorkWaitsForTheWindowsPainting) {
    {
        Host window(stage());
        EXPECT_TRUE(stage()->shownInWindow());
        int runs = 0;
        stage()->afterNextDrawing([&runs] { ++runs; });
        advance(100);
        EXPECT_EQ(runs, 0) << "the window has not painted the stage yet";
        window.grab(); // paints the window, and the stage in it
        frame();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_FALSE(stage()->shownInWindow());
}

TEST_F(StageDrawing, AStageNoWindowShowsRunsTheWorkAtOnce) {
    int runs = 0;
    stage()->afterNextDrawing([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    advance(100);
    EXPECT_EQ(runs, 1);
}

} // namespace
