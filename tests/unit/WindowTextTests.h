#pragma once

// Texts in the app's window: a one-colour text writes its coverage mask straight into the window's
// backing store, draws as the painter draws it, and stays inside the part of the window being
// repainted. The including test program sets the device pixel ratio its windows have
// (windowRatio) before the application starts, and names the suite (WINDOW_TEXT_SUITE).
#include "support/NoisyBackdrop.h"
#include "support/StageFixture.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/BitmapData.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Host.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>
#include <QtTest/QTest>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr QSize windowSize(320, 200);

struct TextLook {
    const char *fontClass;
    quint32 color;
    double alpha;
    QPointF at;                 // stage pixels
    std::optional<QRectF> clip; // the field's own clip rectangle
};

const TextLook textLooks[] = {
    {"fuenteR", 0xFFFFFF, 1, {10.4, 8.6}, {}},
    {"fuenteB", 0x0D47A1, 0.6, {24, 78}, {}},
    {"fuenteSR", 0xFFF59D, 1, {6, 132}, QRectF(5.5, 3.25, 190.5, 24.5)},
};

// Where the stage's window lies: a window of its own, or a widget inside another one (painted at
// an offset into that one's backing store).
struct Placement {
    const char *what;
    std::optional<QPoint> inside; // the window's place in its parent widget
};

const Placement placements[] = {{"a window of its own", {}},
                                {"a window inside another widget", QPoint(37, 23)}};

int largestChannelDifference(const QImage &a, const QImage &b, const QRegion &within) {
    int most = 0;
    for (const QRect &r : within)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
            }
    return most;
}

int differingPixels(const QImage &a, const QImage &b, const QRegion &within) {
    int count = 0;
    for (const QRect &r : within)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

double colourPictureBytes(const TextField &t) {
    return std::ceil(t.fieldWidth()) * std::ceil(t.fieldHeight()) * 4;
}

// A stage of one-colour texts over a noisy picture, shown in a window.
struct ShownScene {
    Ptr<Stage> stage = std::make_shared<Stage>(windowSize.width(), windowSize.height());
    std::vector<Ptr<TextField>> texts;
    std::unique_ptr<QWidget> topLevel; // the window itself, or the widget it lies in
    Host *host = nullptr;

    void setTextsVisible(bool visible) const {
        for (const Ptr<TextField> &t : texts)
            t->setVisible(visible);
    }
    // What the window's backing store holds where the stage is shown, in device pixels.
    QImage pixels() const {
        QPaintDevice *device = topLevel->backingStore()->paintDevice();
        if (device->devType() != QInternal::Image) return {};
        const QPoint at = host->mapTo(topLevel.get(), QPoint()) * windowRatio;
        return static_cast<QImage *>(device)->copy(QRect(at, windowSize * windowRatio));
    }
};

class WINDOW_TEXT_SUITE : public StageFixture {
protected:
    static void SetUpTestSuite() { FontLibrary::load(QStringLiteral(DINO_ASSETS_DIR "/fonts")); }

    // `byThePainter`: the texts are first drawn where no mask can be written, so from then on the
    // window gets them through the painter from their colour pictures.
    static std::unique_ptr<ShownScene> show(const Placement &placement, bool byThePainter = false) {
        auto s = std::make_unique<ShownScene>();
        if (placement.inside) {
            s->topLevel = std::make_unique<QWidget>();
            s->topLevel->resize(windowSize + QSize(placement.inside->x(), placement.inside->y()) * 2);
            s->host = new Host(s->stage, s->topLevel.get());
            s->host->setGeometry(QRect(*placement.inside, windowSize));
        } else {
            s->topLevel = std::make_unique<Host>(s->stage);
            s->host = static_cast<Host *>(s->topLevel.get());
            s->host->resize(windowSize);
        }
        s->topLevel->show();
        if (!QTest::qWaitForWindowExposed(s->topLevel.get())) return {};
        EXPECT_EQ(s->host->devicePixelRatioF(), windowRatio) << "this program's windows are scaled so";
        const QSize stageSize(s->stage->stageWidth(), s->stage->stageHeight());
        s->stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(noisyBackdrop(stageSize))));
        for (const TextLook &look : textLooks) {
            auto text = std::make_shared<TextField>();
            TextFormat format;
            format.family = FontLibrary::family(look.fontClass);
            format.size = 21;
            format.color = look.color;
            text->setFormat(format);
            text->setMultiline(true);
            text->setWordWrap(true);
            text->setAutoSize(AutoSize::Left);
            text->setFieldWidth(270);
            text->setHtmlText(QStringLiteral("Los dinosaurios vivieron en el <b>Mesozoico</b> y dejaron "
                                             "huellas fósiles"));
            text->setPosition(look.at.x(), look.at.y());
            text->setAlpha(look.alpha);
            text->setClipRect(look.clip);
            s->stage->addChild(text);
            s->texts.push_back(text);
        }
        if (byThePainter) {
            QImage unpremultiplied(stageSize, QImage::Format_ARGB32);
            s->stage->renderTo(unpremultiplied);
        }
        s->host->repaint();
        return s;
    }
};

TEST_F(WINDOW_TEXT_SUITE, OneColourTextsInTheWindowKeepOnlyTheirMasks) {
    for (const Placement &placement : placements) {
        SCOPED_TRACE(placement.what);
        const auto shown = show(placement);
        ASSERT_TRUE(shown);
        for (const Ptr<TextField> &text : shown->texts) {
            EXPECT_GT(text->pictureBytes(), 0);
            EXPECT_LT(text->pictureBytes(), colourPictureBytes(*text) / 4)
                << "the mask replaces the colour picture";
        }
    }
}

TEST_F(WINDOW_TEXT_SUITE, TheWindowShowsTheTextsAsThePainterDrawsThem) {
    for (const Placement &placement : placements) {
        SCOPED_TRACE(placement.what);
        const auto direct = show(placement);
        const auto reference = show(placement, true);
        ASSERT_TRUE(direct && reference);
        for (size_t i = 0; i < direct->texts.size(); ++i) {
            EXPECT_LT(direct->texts[i]->pictureBytes(), colourPictureBytes(*direct->texts[i]) / 4);
            EXPECT_EQ(reference->texts[i]->pictureBytes(), colourPictureBytes(*reference->texts[i]))
                << "the reference is drawn from its colour picture";
        }
        const QImage expected = reference->pixels();
        const QRegion all(expected.rect());
        EXPECT_LE(largestChannelDifference(direct->pixels(), expected, all), 1);

        reference->setTextsVisible(false);
        reference->host->repaint();
        EXPECT_GT(differingPixels(reference->pixels(), expected, all), 3000) << "the texts show";
    }
}

// Pixels outside the repainted part already hold the texts: drawing them again there would blend
// them twice.
TEST_F(WINDOW_TEXT_SUITE, APartialRepaintChangesOnlyTheRepaintedPixels) {
    const struct {
        const char *what;
        QRegion repainted; // widget coordinates
    } parts[] = {
        {"a small rectangle across a line of text", QRegion(40, 10, 60, 18)},
        {"two rectangles across two texts", QRegion(15, 12, 30, 10) + QRegion(150, 80, 40, 30)},
    };
    for (const Placement &placement : placements)
        for (const auto &part : parts) {
            SCOPED_TRACE(testing::Message() << placement.what << ", " << part.what);
            const auto shown = show(placement);
            ASSERT_TRUE(shown);
            const QImage full = shown->pixels();
            shown->host->repaint(part.repainted);
            const QImage partly = shown->pixels();
            QRegion inside;
            for (const QRect &r : part.repainted)
                inside += QRect(r.topLeft() * windowRatio, r.size() * windowRatio);
            const QRegion outside = QRegion(full.rect()).subtracted(inside);
            EXPECT_EQ(differingPixels(partly, full, outside), 0);
            EXPECT_LE(largestChannelDifference(partly, full, inside), 1) << "as a full repaint";
            for (const Ptr<TextField> &text : shown->texts)
                EXPECT_LT(text->pictureBytes(), colourPictureBytes(*text) / 4) << "drawn from its mask";

            shown->setTextsVisible(false);
            shown->host->repaint();
            EXPECT_GT(differingPixels(shown->pixels(), full, inside), 80) << "the repainted part holds text";
        }
}

} // namespace
