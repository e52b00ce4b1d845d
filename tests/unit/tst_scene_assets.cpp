#include "platform/scene/AssetLibrary.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Assets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.isValid());
        AssetLibrary::setRoot(lib.path());
    }
    void TearDown() override { AssetLibrary::setRoot(QString()); }
    void writePicture(const QString &name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(lib.filePath(name)));
        AssetLibrary::setRoot(lib.path()); // forget what was read before
    }
    QTemporaryDir lib;
};

TEST_F(Assets, TheLoadingClipHasItsNamedParts) {
    const auto clip = AssetLibrary::clip(QStringLiteral("cargando"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->width(), 800);
    EXPECT_EQ(clip->height(), 500);
    const auto franja = clip->getChildByName(QStringLiteral("franja"));
    const auto avisador =
        std::dynamic_pointer_cast<TextField>(clip->getChildByName(QStringLiteral("avisador")));
    const auto porcentaje =
        std::dynamic_pointer_cast<TextField>(clip->getChildByName(QStringLiteral("porcentaje")));
    const auto logo = clip->getChildByName(QStringLiteral("logQVCargando"));
    ASSERT_TRUE(franja && avisador && porcentaje && logo);
    EXPECT_EQ(logo->bounds(), QRectF(207, 40, 386, 240));

    EXPECT_EQ(franja->bounds(), QRectF(40, 60, 24, 380));
    franja->setScaleY(0.5);
    EXPECT_EQ(franja->bounds(), QRectF(40, 250, 24, 190)) << "the bar grows upwards from its bottom";

    avisador->setText(QStringLiteral("Comprobando actualización..."));
    EXPECT_EQ(avisador->x(), 206);
    EXPECT_EQ(avisador->width(), 388);
    EXPECT_TRUE(avisador->wordWrap());
    EXPECT_EQ(avisador->format().align, TextAlign::Center);
    EXPECT_EQ(avisador->format().size, 22);
    EXPECT_EQ(avisador->format().color, 0xFFFFFFu);
    EXPECT_TRUE(porcentaje->format().bold);
    EXPECT_EQ(porcentaje->format().size, 28);
    EXPECT_EQ(porcentaje->bounds().topLeft(), QPointF(206, 400));
}

TEST_F(Assets, EachClipIsANewInstance) {
    const auto a = AssetLibrary::clip(QStringLiteral("cargando"));
    const auto b = AssetLibrary::clip(QStringLiteral("cargando"));
    EXPECT_NE(a, b);
    EXPECT_NE(a->getChildByName(QStringLiteral("franja")), b->getChildByName(QStringLiteral("franja")));
    EXPECT_EQ(AssetLibrary::clip(QStringLiteral("noSuchClip")), nullptr);
}

TEST_F(Assets, TheDebugBoxAndTheBoard) {
    const auto out = AssetLibrary::clip(QStringLiteral("outText"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 600);
    EXPECT_EQ(out->height(), 240);
    const auto texto = std::dynamic_pointer_cast<TextField>(out->getChildByName(QStringLiteral("texto")));
    ASSERT_NE(texto, nullptr);
    texto->setText(QStringLiteral("uno\ndos\ntres"));
    EXPECT_EQ(texto->numLines(), 3);
    EXPECT_EQ(texto->width(), 580);

    const auto board = AssetLibrary::clip(QStringLiteral("Tablero"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->width(), 1400);
    EXPECT_EQ(board->height(), 1100);
    const auto interior = board->getChildByName(QStringLiteral("interior"));
    ASSERT_NE(interior, nullptr);
    EXPECT_EQ(interior->bounds(), QRectF(100, 100, 1200, 900));
    interior->setWidth(1700);
    interior->setHeight(1300);
    EXPECT_EQ(interior->bounds(), QRectF(100, 100, 1700, 1300)) << "stretched to a section's size";
}

TEST_F(Assets, PicturesFromTheLibraryReplaceThePlaceholders) {
    writePicture(QStringLiteral("tablero_interior.png"), {1200, 900}, Qt::darkGreen);
    writePicture(QStringLiteral("cargando_logo.png"), {386, 240}, Qt::blue);
    const auto board = AssetLibrary::clip(QStringLiteral("Tablero"));
    const auto interior =
        std::dynamic_pointer_cast<Bitmap>(board->getChildByName(QStringLiteral("interior")));
    ASSERT_NE(interior, nullptr);
    EXPECT_EQ(interior->bitmapData()->image().pixelColor(5, 5), QColor(Qt::darkGreen));

    auto stage = std::make_shared<Stage>(800, 500);
    stage->addChild(AssetLibrary::clip(QStringLiteral("cargando")));
    EXPECT_EQ(stage->snapshot().pixelColor(300, 100), QColor(Qt::blue));
}

TEST_F(Assets, TheArrowsBitmap) {
    const auto placeholder = AssetLibrary::bitmap(QStringLiteral("flechas.png"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->width(), 80);
    EXPECT_EQ(placeholder->height(), 200) << "the strips move up and down";
    EXPECT_TRUE(placeholder->transparent());
    EXPECT_EQ(qAlpha(placeholder->image().pixel(2, 2)), 0);
    EXPECT_EQ(placeholder->image().pixel(40, 30), 0xFFFFFFFFu) << "the arrow up";
    EXPECT_EQ(placeholder->image().pixel(40, 170), 0xFFFFFFFFu) << "the arrow down";
    EXPECT_EQ(qAlpha(placeholder->image().pixel(12, 100)), 0) << "nothing points sideways";

    writePicture(QStringLiteral("flechas.png"), {100, 50}, Qt::yellow);
    EXPECT_EQ(AssetLibrary::bitmap(QStringLiteral("flechas.png"))->width(), 100);
    const auto first = AssetLibrary::bitmap(QStringLiteral("flechas.png"));
    first->dispose();
    EXPECT_EQ(AssetLibrary::bitmap(QStringLiteral("flechas.png"))->width(), 100)
        << "one disposal spares the rest";

    EXPECT_EQ(AssetLibrary::bitmap(QStringLiteral("missing.png")), nullptr);
    EXPECT_EQ(AssetLibrary::bitmap(QStringLiteral("../flechas.png")), nullptr) << "file names only";
}

TEST(Fonts, ClassesMapToLoadedFamiliesOrTheSystemSans) {
    EXPECT_FALSE(FontLibrary::deviceFamily().isEmpty());
    EXPECT_EQ(FontLibrary::family(QStringLiteral("noSuchClass")), FontLibrary::deviceFamily());

    QTemporaryDir fonts;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                            fonts.filePath(QStringLiteral("fuenteB.ttf"))));
    FontLibrary::load(fonts.path());
    EXPECT_EQ(FontLibrary::family(QStringLiteral("fuenteB")), "DejaVu Sans");
    EXPECT_EQ(FontLibrary::family(QStringLiteral("fuenteD")), FontLibrary::deviceFamily())
        << "not shipped here";
    FontLibrary::load(fonts.path());
    EXPECT_EQ(FontLibrary::family(QStringLiteral("fuenteB")), "DejaVu Sans")
        << "loading again changes nothing";
}

TEST(Fonts, EveryShippedFontFileLoads) {
    const QString shipped = QStringLiteral(DINO_ASSETS_DIR "/fonts");
    FontLibrary::load(shipped);
    const QStringList families = QFontDatabase::families();
    for (const char *name : {"fuenteR", "fuenteB", "fuenteSR", "fuenteSB", "fuenteD", "Hand", "fuenteJ",
                             "SensationRegularItalic"}) {
        const QString className = QString::fromLatin1(name);
        const bool present = QFile::exists(shipped + '/' + className + ".ttf") ||
                             QFile::exists(shipped + '/' + className + ".otf");
        SCOPED_TRACE(name);
        if (present)
            EXPECT_TRUE(families.contains(FontLibrary::family(className)));
        else
            EXPECT_EQ(FontLibrary::family(className), FontLibrary::deviceFamily());
    }
}

} // namespace
