// A text field draws the same wherever it is drawn: a text of one colour written straight into a
// 32-bit frame from its coverage mask, and any text through the painter from its colour picture
// (what a frame of another format always gets).
#include "platform/scene/Bitmap.h"
#include "platform/scene/BitmapData.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "support/NoisyBackdrop.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QSize frameSize(480, 260);

const QString words = QStringLiteral("Los dinosaurios vivieron durante el <b>Mesozoico</b> y dejaron "
                                     "huellas <b>fósiles</b> en todos los continentes del planeta");

enum class Mask { None, Ellipse, Rectangle };

struct Look {
    const char *what;
    QString fontClass;
    quint32 color;
    double alpha = 1;
    QPointF at;                 // the field's place in its holder
    QPointF holderAt;           // the holder's place on the stage
    std::optional<QRectF> clip; // the holder's clip rectangle
    Mask mask = Mask::None;     // a shape on the stage that masks the holder
    double rotation = 0;
    double scale = 1;
};

struct Scene {
    Ptr<Stage> stage;
    Ptr<TextField> text;
};

Scene build(const Look &look) {
    Scene s{std::make_shared<Stage>(frameSize.width(), frameSize.height()), std::make_shared<TextField>()};
    s.stage->setBackground(0x102030);
    s.stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(noisyBackdrop(frameSize))));
    TextFormat format;
    format.family = FontLibrary::family(look.fontClass);
    format.size = 27;
    format.color = look.color;
    s.text->setFormat(format);
    s.text->setMultiline(true);
    s.text->setWordWrap(true);
    s.text->setAutoSize(AutoSize::Left);
    s.text->setFieldWidth(330);
    s.text->setHtmlText(words);
    s.text->setPosition(look.at.x(), look.at.y());
    s.text->setAlpha(look.alpha);
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(look.holderAt.x(), look.holderAt.y());
    holder->setRotation(look.rotation);
    holder->setScale(look.scale);
    holder->setClipRect(look.clip);
    holder->addChild(s.text);
    s.stage->addChild(holder);
    if (look.mask != Mask::None) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0xFFFFFF);
        if (look.mask == Mask::Ellipse)
            shape->graphics().drawEllipse(40, 20, 300, 170);
        else
            shape->graphics().drawRect(20.5, 10.25, 250.5, 120.75);
        s.stage->addChild(shape);
        holder->setMask(shape);
    }
    return s;
}

QImage drawn(const Scene &s, QImage::Format format) {
    QImage frame(frameSize, format);
    s.stage->renderTo(frame);
    return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int largestChannelDifference(const QImage &a, const QImage &b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// Pixels the text changed: the same scene without its text tells them apart.
int textPixels(const QImage &withText, const Look &look) {
    Scene bare = build(look);
    bare.text->setVisible(false);
    const QImage without = drawn(bare, QImage::Format_ARGB32);
    int changed = 0;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            changed += withText.pixel(x, y) != without.pixel(x, y);
    return changed;
}

double colourPictureBytes(const TextField &t) {
    return std::ceil(t.fieldWidth()) * std::ceil(t.fieldHeight()) * 4;
}

class TextFieldDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontLibrary::load(QStringLiteral(DINO_ASSETS_DIR "/fonts")); }

    // A scene whose field was first drawn into a non-premultiplied frame, which only the painter
    // can draw into: from then on it draws through the painter. Its holder is then changed back
    // and forth, so its next drawing is not yet from the holder's cached picture.
    static Scene paintedByThePainter(const Look &look) {
        Scene s = build(look);
        drawn(s, QImage::Format_ARGB32);
        s.text->setX(look.at.x() + 1);
        s.text->setX(look.at.x());
        return s;
    }

    // Draws the look twice (the second drawing may come from the holder's cached picture) into a
    // premultiplied frame and an opaque frame, against the same drawings of a field drawn by the
    // painter. Returns the reference's last premultiplied drawing; `masked` tells the direct
    // field's picture afterwards.
    QImage expectSameEverywhere(const Look &look, bool *masked = nullptr) {
        SCOPED_TRACE(look.what);
        QImage last;
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const Scene reference = paintedByThePainter(look);
            const Scene direct = build(look);
            for (int drawing = 0; drawing < 2; ++drawing) {
                last = drawn(reference, format);
                EXPECT_LE(largestChannelDifference(drawn(direct, format), last), 1)
                    << "format " << format << ", drawing " << drawing;
            }
            if (masked) *masked = direct.text->pictureBytes() < colourPictureBytes(*direct.text) / 4;
        }
        return last;
    }
};

TEST_F(TextFieldDrawing, AOneColourTextDrawsAsThePainterDrawsIt) {
    const Look looks[] = {
        {"white on the shipped regular face", "fuenteR", 0xFFFFFF, 1, {13, 7}, {}, {}},
        {"dark green, bold words, translucent", "fuenteB", 0x1B5E20, 0.6, {20, 30}, {}, {}},
        {"red, faint, partly above and left of the frame", "fuenteSR", 0xC62828, 0.35, {-37, -21}, {}, {}},
        {"black, past the right and bottom edges", "Hand", 0x000000, 1, {300, 190}, {}, {}},
        {"a fractional place", "fuenteSB", 0xFFF59D, 1, {10.4, 20.6}, {3.3, 1.7}, {}},
        {"a clip rectangle on whole pixels",
         "fuenteR",
         0xFFFFFF,
         1,
         {0, 0},
         {40, 30},
         QRectF(10, 5, 200, 90)},
        {"a clip rectangle between pixels, translucent",
         "fuenteB",
         0x0D47A1,
         0.8,
         {-5.5, 2},
         {31.6, 12.2},
         QRectF(6.5, 4.25, 217.75, 101.5)},
        {"an elliptic mask", "fuenteR", 0xFFFFFF, 1, {12, 8}, {}, {}, Mask::Ellipse},
        {"a rectangular mask between pixels", "fuenteSR", 0xFFFFFF, 0.9, {12, 8}, {}, {}, Mask::Rectangle},
    };
    for (const Look &look : looks) {
        bool masked = false;
        const QImage expected = expectSameEverywhere(look, &masked);
        EXPECT_TRUE(masked) << look.what << ": drawn from its mask";
        EXPECT_GT(textPixels(expected, look), 500) << look.what << ": the text shows";
    }
}

TEST_F(TextFieldDrawing, AOneColourTextKeepsOnlyItsMask) {
    const Scene scene = build({"white", "fuenteR", 0xFFFFFF, 1, {10, 10}, {}, {}});
    drawn(scene, QImage::Format_ARGB32_Premultiplied);
    EXPECT_GT(scene.text->pictureBytes(), 0);
    EXPECT_LT(scene.text->pictureBytes(), colourPictureBytes(*scene.text) / 4)
        << "the mask replaces the colour picture";

    scene.text->setFormat(TextFormat{FontLibrary::family(QStringLiteral("fuenteR")), 27, 0xFF0000});
    drawn(scene, QImage::Format_ARGB32);
    EXPECT_EQ(scene.text->pictureBytes(), colourPictureBytes(*scene.text))
        << "drawn where no mask can be written: the colour picture alone";
}

// Several colours, a rotation or a scale leave the text to the painter: it keeps its colour picture
// and draws as a field that was only ever drawn by the painter.
TEST_F(TextFieldDrawing, OtherTextsAndTransformsTakeThePaintersPath) {
    const Look twoColours{"a word in another colour", "fuenteR", 0xFFFFFF, 1, {15, 10}, {}, {}};
    const Look looks[] = {
        {"rotated", "fuenteR", 0xFFFFFF, 1, {0, 0}, {120, 20}, {}, Mask::None, 12},
        {"scaled up", "fuenteB", 0xFFFFFF, 0.7, {0, 0}, {10, 5}, {}, Mask::None, 0, 1.4},
        {"scaled down", "fuenteR", 0x000000, 1, {0, 0}, {10, 5}, {}, Mask::None, 0, 0.75},
    };
    for (const Look &look : looks) {
        const QImage expected = expectSameEverywhere(look);
        EXPECT_GT(textPixels(expected, look), 500) << look.what;
        const Scene scene = build(look);
        drawn(scene, QImage::Format_ARGB32_Premultiplied);
        EXPECT_GE(double(scene.text->pictureBytes()),
                  0.9 * colourPictureBytes(*scene.text) * look.scale * look.scale)
            << look.what;
    }

    const Scene mixed = build(twoColours);
    mixed.text->setHtmlText(QStringLiteral("Los <font color=\"#ff0000\">dinosaurios</font> vivieron"));
    const QImage image = drawn(mixed, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(mixed.text->pictureBytes(), colourPictureBytes(*mixed.text));
    int red = 0, white = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 15; x < 345; ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 220 && qGreen(p) < 40 && qBlue(p) < 40;
            white += qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(white, 40);
}

// A field once drawn turned keeps drawing right when it stands straight again, and a field whose
// text changes is drawn from its new text.
TEST_F(TextFieldDrawing, AFieldFollowsItsTransformAndItsText) {
    const Look straight{"straight", "fuenteR", 0xFFFFFF, 1, {10, 10}, {20, 20}, {}};
    const Scene scene = build(straight);
    const auto holder = scene.text->parent();
    holder->setRotation(20);
    drawn(scene, QImage::Format_ARGB32_Premultiplied);
    holder->setRotation(0);
    EXPECT_LE(largestChannelDifference(drawn(scene, QImage::Format_ARGB32_Premultiplied),
                                       drawn(build(straight), QImage::Format_ARGB32)),
              1);

    const Scene changing = build(straight);
    drawn(changing, QImage::Format_ARGB32_Premultiplied);
    changing.text->setHtmlText(QStringLiteral("Tiranosaurio"));
    Scene other = build(straight);
    other.text->setHtmlText(QStringLiteral("Tiranosaurio"));
    EXPECT_LE(largestChannelDifference(drawn(changing, QImage::Format_ARGB32_Premultiplied),
                                       drawn(other, QImage::Format_ARGB32)),
              1);
}

} // namespace
