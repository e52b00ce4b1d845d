#include "support/StageFixture.h"

#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <QCoreApplication>
#include <QImage>
#include <QSet>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr quint32 backdrop = 0x102030;
constexpr quint32 buttonColour = 0xE04010;

class StageFixtureTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage()->setBackground(backdrop);
        menu = std::make_shared<Sprite>();
        menu->setName(QStringLiteral("menu"));
        menu->setPosition(100, 50);
        button = std::make_shared<Sprite>();
        button->setName(QStringLiteral("btnMitos"));
        button->graphics().beginFill(buttonColour);
        button->graphics().drawRect(0, 0, 200, 80);
        button->graphics().endFill();
        button->setPosition(20, 30);
        button->addEventListener(EventType::Click, [this](const Event &) { ++clicks; });
        auto label = std::make_shared<Shape>();
        label->setName(QStringLiteral("label"));
        label->graphics().beginFill(0xFFFFFF);
        label->graphics().drawRect(10, 10, 50, 20);
        label->graphics().endFill();
        button->addChild(label);
        menu->addChild(button);
        stage()->addChild(menu);
    }

    Ptr<Sprite> menu, button;
    int clicks = 0;
};

TEST_F(StageFixtureTest, FindsObjectsByNamePath) {
    EXPECT_EQ(find(""), stage());
    EXPECT_EQ(find("menu/btnMitos"), button);
    EXPECT_EQ(findAs<Shape>("menu/btnMitos/label"), button->getChildAt(0));
    EXPECT_EQ(find("menu/btnMitas"), nullptr);
    EXPECT_EQ(find("menu/btnMitos/label/deeper"), nullptr) << "a shape has no children";
    EXPECT_EQ(findAs<Shape>("menu"), nullptr) << "a sprite is no shape";
}

TEST_F(StageFixtureTest, TapPressesTheCentreOfWhatItFinds) {
    EXPECT_TRUE(tap("menu/btnMitos"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tap("menu/btnMitos/label")) << "a part of a control taps the control";
    EXPECT_EQ(clicks, 2);
}

TEST_F(StageFixtureTest, TapFailsWhenTheObjectCannotTakeThePress) {
    EXPECT_FALSE(tap("menu/btnMitas"));
    button->setVisible(false);
    EXPECT_FALSE(tap("menu/btnMitos"));
    button->setVisible(true);
    auto cover = std::make_shared<Sprite>();
    cover->setName(QStringLiteral("cover"));
    cover->graphics().beginFill(0, 0);
    cover->graphics().drawRect(0, 0, 1024, 768);
    cover->graphics().endFill();
    stage()->addChild(cover);
    const auto covered = tap("menu/btnMitos");
    EXPECT_FALSE(covered);
    EXPECT_NE(std::string(covered.message()).find("cover"), std::string::npos) << covered.message();
    EXPECT_EQ(clicks, 0);
}

TEST_F(StageFixtureTest, ShotWritesTheRenderedStage) {
    const QString path = shot(QStringLiteral("stagefixture.png"));
    ASSERT_FALSE(path.isEmpty());
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(1024, 768));
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, backdrop);
    EXPECT_EQ(image.pixel(120 + 150, 80 + 60) & 0xFFFFFF, buttonColour);
}

// A worker result posted back after longer than pump's quiet spell still arrives: the busy thread
// pool keeps pump waiting. The worker stands for slow real work (a decode), so it sleeps in real time.
TEST_F(StageFixtureTest, PumpWaitsForWorkerResults) {
    bool delivered = false;
    auto future = QtConcurrent::run([&delivered] {
        QThread::msleep(300);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    });
    pump();
    EXPECT_TRUE(delivered);
    future.waitForFinished();
}

} // namespace
