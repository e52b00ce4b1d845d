#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A font every test machine has (fonts-dejavu-core), with a real bold face.
const QString testFamily = QStringLiteral("DejaVu Sans");
const QString sentence =
    QStringLiteral("Los dinosaurios vivieron durante el Mesozoico en todos los continentes");

TextFormat format(double size = 20, TextAlign align = TextAlign::Left, double leading = 0) {
    TextFormat f;
    f.family = testFamily;
    f.size = size;
    f.color = 0xFFFFFF;
    f.align = align;
    f.leading = leading;
    return f;
}

// The field as the text factory makes it: `width` -1 sizes to the text, any other width wraps.
Ptr<TextField> field(const QString &html, double width = -1, TextFormat f = format(),
                     AutoSize anchor = AutoSize::Left) {
    auto t = std::make_shared<TextField>();
    if (width != -1) {
        t->setFieldWidth(width);
        t->setMultiline(true);
        t->setWordWrap(true);
    }
    t->setAutoSize(anchor);
    t->setFormat(f);
    t->setHtmlText(html);
    return t;
}

QImage render(const Ptr<DisplayObject> &o, QSize size = {700, 300}) {
    auto stage = std::make_shared<Stage>(size.width(), size.height());
    stage->addChild(o);
    return stage->snapshot();
}

int lit(const QImage &image, QRect area, int threshold = 128) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) >= threshold) ++n;
    return n;
}

// The rightmost column with ink within the rows [top, bottom].
int rightmostInk(const QImage &image, int top, int bottom) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(image.pixel(x, y)) > 64) return x;
    return -1;
}

TEST(TextLayout, NoWidthGivesOneLineAsWideAsItsText) {
    const auto t = field(sentence);
    EXPECT_EQ(t->numLines(), 1);
    EXPECT_GT(t->width(), 400);
    EXPECT_DOUBLE_EQ(t->width(), t->textWidth());
    EXPECT_DOUBLE_EQ(t->height(), t->textHeight());
    t->setText(QStringLiteral("Hola"));
    EXPECT_LT(t->width(), 100) << "the box follows the text";
}

TEST(TextLayout, AWidthWrapsAndGrowsDownwards) {
    const auto t = field(QStringLiteral("Hola"), 300);
    const double oneLine = t->height();
    EXPECT_EQ(t->numLines(), 1);
    t->setHtmlText(sentence);
    EXPECT_GE(t->numLines(), 3);
    EXPECT_DOUBLE_EQ(t->width(), 300);
    EXPECT_LE(t->textWidth(), 300);
    EXPECT_GT(t->height(), 2.5 * oneLine);
    EXPECT_DOUBLE_EQ(t->bounds().top(), 0);
}

TEST(TextLayout, AnchorsKeepTheirEdgeWhenTheTextChanges) {
    struct Case {
        AutoSize anchor;
        TextAlign align;
        const char *what;
        std::function<double(QRectF)> edge;
    };
    const Case cases[] = {
        {AutoSize::Left, TextAlign::Left, "left", [](QRectF r) { return r.left(); }},
        {AutoSize::Left, TextAlign::Justify, "justify anchors left", [](QRectF r) { return r.left(); }},
        {AutoSize::Center, TextAlign::Center, "centre", [](QRectF r) { return r.center().x(); }},
        {AutoSize::Right, TextAlign::Right, "right", [](QRectF r) { return r.right(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = field(QStringLiteral("12"), -1, format(20, c.align), c.anchor);
        t->setX(200);
        EXPECT_DOUBLE_EQ(t->bounds().left(), 200) << "the first text starts at the origin";
        const double before = c.edge(t->bounds());
        const double narrow = t->width();
        t->setText(QStringLiteral("12345678"));
        EXPECT_GT(t->width(), 2 * narrow);
        EXPECT_NEAR(c.edge(t->bounds()), before, 1e-9);
        t->setText(QString());
        t->setText(QStringLiteral("1"));
        EXPECT_NEAR(c.edge(t->bounds()), before, 1e-9) << "through an empty text too";
    }
}

TEST(TextLayout, AFixedBoxKeepsItsSize) {
    const auto t = std::make_shared<TextField>();
    t->setFieldWidth(120);
    t->setFieldHeight(30);
    t->setFormat(format());
    t->setText(sentence);
    EXPECT_DOUBLE_EQ(t->width(), 120);
    EXPECT_DOUBLE_EQ(t->height(), 30);
}

TEST(TextLayout, LineBreaksParagraphsAndLeading) {
    EXPECT_EQ(field(QStringLiteral("uno\ndos\r\ntres"))->numLines(), 3) << "line feeds become line breaks";
    EXPECT_EQ(field(QStringLiteral("uno<br>dos"))->numLines(), 2);
    const auto paragraphs = field(QStringLiteral("<p>uno</p><p>dos</p>"));
    const auto breaks = field(QStringLiteral("uno<br>dos"));
    EXPECT_EQ(paragraphs->numLines(), 2);
    EXPECT_DOUBLE_EQ(paragraphs->height(), breaks->height()) << "paragraphs have no margins of their own";
    EXPECT_EQ(field(QStringLiteral("a    b"))->plainText(), "a b") << "white space collapses";

    const double tight = field(QStringLiteral("uno<br>dos<br>tres"), -1, format(20))->height();
    const double loose =
        field(QStringLiteral("uno<br>dos<br>tres"), -1, format(20, TextAlign::Left, 10))->height();
    EXPECT_GE(loose - tight, 20) << "10 extra pixels between each of the lines";
}

// A label in a fixed place: its widest word wider than the field is broken between letters,
// unless the field fits its words, which it does again for the next text.
TEST(TextLayout, AFieldThatFitsItsWordsShrinksUntilItsWidestWordFits) {
    const QString palabra = QStringLiteral("Descubrimientos");
    auto rota = field(palabra, 250, format(30));
    EXPECT_TRUE(rota->breaksWords()) << "the word is broken today";
    auto cabe = field(palabra, 250, format(30));
    cabe->setFitWords(true);
    EXPECT_FALSE(cabe->breaksWords());
    EXPECT_LT(cabe->shownSize(), 30);
    EXPECT_GE(cabe->shownSize(), 15);
    EXPECT_EQ(cabe->numLines(), 1);
    EXPECT_LE(cabe->textWidth(), 250);
    cabe->setHtmlText(QStringLiteral("Mitos y verdades"));
    EXPECT_EQ(cabe->shownSize(), 30) << "short words keep the format's size";
    EXPECT_FALSE(cabe->breaksWords());
    EXPECT_EQ(cabe->numLines(), 2) << "it wraps between words";
}

TEST(TextLayout, PlainTextIsNotMarkup) {
    const auto t = field(QString());
    t->setText(QStringLiteral("1 < 2 <b>"));
    EXPECT_EQ(t->plainText(), "1 < 2 <b>");
}

TEST(TextDrawing, JustifiedParagraphsFillTheWidth) {
    const QString text = sentence + QStringLiteral(" y dejaron huellas fósiles");
    const auto left = field(text, 400);
    const auto justified = field(text, 400, format(20, TextAlign::Justify));
    const int firstLineBottom = int(left->height() / left->numLines()) - 2;
    const int leftEdge = rightmostInk(render(left), 2, firstLineBottom);
    const int justifiedEdge = rightmostInk(render(justified), 2, firstLineBottom);
    EXPECT_GE(justifiedEdge, 396);
    EXPECT_LT(leftEdge, justifiedEdge - 4);
    EXPECT_EQ(justified->width(), 400);
}

TEST(TextDrawing, HtmlBoldAndColourShowInThePixels) {
    const QImage plain = render(field(QStringLiteral("WWWW")));
    const QImage bold = render(field(QStringLiteral("<b>WWWW</b>")));
    const QRect area(0, 0, 200, 40);
    EXPECT_GT(lit(bold, area), lit(plain, area) * 5 / 4);

    const QImage mixed = render(field(QStringLiteral("II<font color=\"#ff0000\">MMMM</font>")));
    int red = 0, white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb p = mixed.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            white += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 20) << "the format's colour for the rest";
}

TEST(TextDrawing, RedrawsWhenTheTextChanges) {
    const auto t = field(QStringLiteral("uno"));
    auto stage = std::make_shared<Stage>(200, 50);
    stage->addChild(t);
    const QImage before = stage->snapshot();
    EXPECT_EQ(stage->snapshot(), before);
    t->setText(QStringLiteral("dos"));
    EXPECT_NE(stage->snapshot(), before);
    t->setFormat(format(20, TextAlign::Left));
    t->setText(QStringLiteral("uno"));
    EXPECT_EQ(stage->snapshot(), before);
}

// A stem of "I" scaled 4 times keeps edges of about a pixel: the text is drawn at the scale it is
// shown at, not enlarged from a small picture.
TEST(TextDrawing, ScaledTextStaysSharp) {
    auto holder = std::make_shared<Sprite>();
    const auto t = field(QStringLiteral("I"), -1, format(16));
    holder->addChild(t);
    holder->setScale(4);
    const QImage image = render(holder, {200, 120});
    const int row = int(t->height() * 4 / 2);
    int partial = 0, full = 0;
    for (int x = 0; x < 200; ++x) {
        const int g = qGray(image.pixel(x, row));
        partial += g > 30 && g < 225;
        full += g >= 225;
    }
    EXPECT_GE(full, 4);
    EXPECT_LE(partial, 4);
}

// A text far taller than any picture kept whole: wherever it is shown, it is drawn sharp and the part
// shown is the part that lies there.
TEST(TextDrawing, ALongTextIsSharpWhereverItIsShown) {
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << (i % 2 ? QStringLiteral("I") : QStringLiteral("II"));
    const auto t = field(lines.join(QStringLiteral("<br>")), -1, format(20));
    ASSERT_GT(t->height(), 8000);
    auto stage = std::make_shared<Stage>(100, 300);
    stage->addChild(t);
    QImage previous;
    for (double y : {0.0, -3000.0, -3010.0, -8000.0 + 300}) {
        SCOPED_TRACE(y);
        t->setY(y);
        const QImage image = stage->snapshot();
        EXPECT_NE(image, previous);
        previous = image;
        int full = 0, partial = 0;
        for (int py = 0; py < 300; ++py)
            for (int px = 0; px < 100; ++px) {
                const int g = qGray(image.pixel(px, py));
                full += g >= 225;
                partial += g > 30 && g < 225;
            }
        EXPECT_GT(full, 300);
        EXPECT_LT(partial, full / 2) << "crisp stems";
    }
}

} // namespace
