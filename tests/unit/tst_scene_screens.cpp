/*
 * Draws one large scene with library clips, vector shapes, a masked and a rotated bitmap and
 * several text fields, saves it as an image and probes a few pixels. Helpers build the text fields
 * and a gradient that can be made again for comparison. The fixture loads the fonts and sets the
 * stage size before the scene is put together.
 */
#include "support/StageFixture.h"

#include "platform/scene/AssetLibrary.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The width is fixed and lines wrap within it, so a long text grows downwards. Size 22 is used
// unless the caller gives another.
Ptr<TextField> paragraph(const QString &html, double width, TextAlign align, double size = 22) {
    auto t = std::make_shared<TextField>();
    t->setFieldWidth(width);
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setAutoSize(AutoSize::Left);
    TextFormat f;
    f.family = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.color = 0xF0F0F0;
    f.align = align;
    f.leading = 4;
    t->setFormat(f);
    t->setHtmlText(html);
    return t;
}

// Depends on nothing but the size, so the test can build the same picture a second time and
// compare a pixel with what the stage shows.
QImage gradientPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x2E, 0x7D, 0x32));
    g.setColorAt(1, QColor(0xF9, 0xA8, 0x25));
    p.fillRect(image.rect(), g);
    return image;
}

class Screens : public StageFixture {
protected:
    // Fonts are loaded before the test body creates its text fields and library clips.
    void SetUp() override {
        StageFixture::SetUp();
        FontLibrary::load(
            QStringLiteral(DINO_ASSETS_DIR "/fonts")); // the system sans stands in for missing ones
    }
    // Wide enough for the scene below, which places objects as far out as x 1180 and y 650.
    QSize initialStageSize() const override { return {1400, 900}; }
};

// A sample of everything the tree draws, saved for a person to look at; the probes check that the
// main pieces landed where they were put.
TEST_F(Screens, SampleScene) {
    stage()->setBackground(0x202428);

    auto loading = AssetLibrary::clip(QStringLiteral("cargando"));
    loading->setPosition(20, 20);
    // Goes with the "60%" text set below: the bar is scaled to 0.6 of its height.
    loading->getChildByName(QStringLiteral("franja"))->setScaleY(0.6);
    // The cast is unchecked and getChildByName gives null for an unknown name, so the clip must
    // hold a text field under exactly this name. The same goes for the other named fields in this
    // test.
    std::static_pointer_cast<TextField>(loading->getChildByName(QStringLiteral("avisador")))
        ->setText(QStringLiteral("Guardando contenido...\n ( 12 imágenes nuevas )"));
    std::static_pointer_cast<TextField>(loading->getChildByName(QStringLiteral("porcentaje")))
        ->setText(QStringLiteral("60%"));
    stage()->addChild(loading);

    auto shapes = std::make_shared<Sprite>();
    shapes->setPosition(850, 20);
    auto &g = shapes->graphics();
    g.lineStyle(1, 0x6A6A6A);
    g.beginFill(0x1E1E1E);
    g.drawRoundRect(0, 0, 300, 120, 24);
    g.lineStyle(0);
    g.beginFill(0xE53935, 0.8);
    g.drawCircle(380, 60, 50);
    g.beginFill(0x42A5F5, 0.5);
    g.moveTo(450, 110);
    g.lineTo(520, 10);
    g.lineTo(540, 110);
    g.endFill();
    stage()->addChild(shapes);

    auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(gradientPicture({300, 200})));
    picture->setPosition(850, 180);
    auto round = std::make_shared<Shape>();
    round->graphics().beginFill(0);
    // The mask is a child of the stage and not of the picture, so it is drawn at the picture's
    // stage position, (850,180), with the same 300x200 size. Moving the picture means changing
    // these numbers too.
    round->graphics().drawRoundRect(850, 180, 300, 200, 80);
    stage()->addChild(round);
    picture->setMask(round);
    stage()->addChild(picture);

    auto arrows = std::make_shared<Bitmap>(AssetLibrary::bitmap(QStringLiteral("flechas.png")));
    arrows->setPosition(1180, 200);
    arrows->setScale(0.8);
    arrows->setRotation(20);
    stage()->addChild(arrows);

    auto text = paragraph(
        QStringLiteral("<b>Tyrannosaurus rex</b> vivió al final del <i>Cretácico</i>. "
                       "<font color=\"#FFA800\">Sus dientes</font> medían hasta 30 cm y su mordida era "
                       "una de las más fuertes que se conocen."),
        520, TextAlign::Justify);
    text->setPosition(850, 420);
    stage()->addChild(text);

    auto centred = paragraph(QStringLiteral("Texto centrado\nen dos líneas"), 400, TextAlign::Center, 30);
    centred->setPosition(20, 560);
    stage()->addChild(centred);

    auto scaled = paragraph(QStringLiteral("Escalado x2"), 200, TextAlign::Left, 16);
    scaled->setPosition(500, 560);
    // Doubles the 200 wide field to 400 pixels on the stage; wrapping is still set by the unscaled
    // width.
    scaled->setScale(2);
    stage()->addChild(scaled);

    auto out = AssetLibrary::clip(QStringLiteral("outText"));
    out->setPosition(20, 650);
    std::static_pointer_cast<TextField>(out->getChildByName(QStringLiteral("texto")))
        ->setText(QStringLiteral("Carga en proceso:  0.25\nCarga en proceso:  0.5\ntodo cargado"));
    stage()->addChild(out);

    // The path comes back from saving, and the check that the file exists stops the test before
    // the probes if nothing was written.
    const QString path = shot(QStringLiteral("scene_sample.png"));
    ASSERT_TRUE(QFileInfo::exists(path));
    const QImage image = stage()->snapshot();
    // The clip stands at (20,20), so this is its local point (50,430).
    EXPECT_EQ(image.pixelColor(20 + 50, 20 + 430), QColor(0xFF, 0xA8, 0x00)) << "the loading bar";
    // The picture is neither scaled nor rotated, so stage point (1000,280) must show its pixel
    // (150,100) exactly.
    EXPECT_EQ(image.pixelColor(850 + 150, 180 + 100), gradientPicture({300, 200}).pixelColor(150, 100));
    // Two pixels in from the picture's corner: inside its rectangle but outside the rounded mask,
    // so the stage background shows.
    EXPECT_EQ(image.pixelColor(852, 182), QColor(0x20, 0x24, 0x28)) << "the mask's rounded corner";
}

} // namespace
