// Frame, hit-test and text costs of the display tree. Run from the build directory:
//   bench/scene_bench            (each benchmark reports the median of 5 repetitions)
// Goals: BM_SlideFrame/2048 <= 4 ms and no slower than BM_SlideFramePeer/2048 (the same page in
// QGraphicsView); BM_HitTest <= 5 us per point; BM_TextRedraw <= 0.2 ms.
#include "platform/scene/Bitmap.h"
#include "platform/scene/BitmapData.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "support/BenchApp.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The design space of every screen, and the left menu bar beside the sections.
constexpr int designWidth = 2048;
constexpr int designHeight = 1536;
constexpr double menuBarWidth = 163;
constexpr int stripCount = 3;
constexpr int textCount = 40;
constexpr int shapeCount = 100;
constexpr int iconCount = 50;
constexpr double iconSize = 64;
constexpr double textSize = 42;
constexpr double textWidth = 600;
// A slide moves the section by fractions of a pixel from frame to frame.
constexpr double slideStep = 3.7;
constexpr double slideRange = 40;

const QString words =
    QStringLiteral("Los dinosaurios vivieron durante el Mesozoico y dejaron huellas fósiles "
                   "en todos los continentes del planeta");

QImage paintedImage(int w, int h, bool transparent, quint32 seed) {
    QImage image(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor::fromRgb(QRandomGenerator(seed).generate() | 0xFF000000));
    gradient.setColorAt(1, QColor::fromRgb(QRandomGenerator(seed + 1).generate() | 0xFF000000));
    p.setBrush(gradient);
    p.setPen(Qt::NoPen);
    if (transparent)
        p.drawEllipse(QRectF(0, 0, w, h));
    else
        p.drawRect(QRectF(0, 0, w, h));
    return image;
}

QString linesOfText(int lines) {
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << words.section(u' ', i % 6, i % 6 + 2);
    return out.join(QStringLiteral("<br>"));
}

// One plate-like page of a section, described once and built in both display systems.
struct PageSpec {
    struct Text {
        QPointF pos;
        QString html;
    };
    struct Box {
        QRectF rect;
        quint32 rgb;
        double corner;
    };
    double scale;
    QSizeF stage;
    QImage section;
    std::vector<QImage> strips;
    std::vector<Text> texts;
    std::vector<Box> boxes;
    std::vector<std::pair<QPointF, QImage>> icons;
};

PageSpec makePage(int stageWidth) {
    PageSpec page;
    page.scale = double(stageWidth) / designWidth;
    const double s = page.scale;
    page.stage = QSizeF(designWidth * s, designHeight * s);
    const int sectionW = int((designWidth - menuBarWidth) * s);
    const int sectionH = int(designHeight * s);
    page.section = paintedImage(sectionW, sectionH, false, 1);
    for (int i = 0; i < stripCount; ++i)
        page.strips.push_back(paintedImage(sectionW / stripCount, sectionH, false, 10 + i));
    QRandomGenerator rng(42);
    const auto within = [&](double extent) { return rng.bounded(extent); };
    for (int i = 0; i < textCount; ++i)
        page.texts.push_back(
            {QPointF(within(sectionW - textWidth * s), within(sectionH * 0.8)), linesOfText(1 + i % 10)});
    for (int i = 0; i < shapeCount; ++i) {
        const double w = (20 + within(300)) * s, h = (2 + within(120)) * s;
        page.boxes.push_back({QRectF(within(sectionW - w), within(sectionH - h), w, h),
                              quint32(rng.generate() & 0xFFFFFF), i % 2 ? 12 * s : 0});
    }
    for (int i = 0; i < iconCount; ++i)
        page.icons.emplace_back(QPointF(within(sectionW - iconSize * s), within(sectionH - iconSize * s)),
                                paintedImage(int(iconSize * s), int(iconSize * s), true, 100 + i));
    return page;
}

struct StagePage {
    Ptr<Stage> stage;
    Ptr<Sprite> section;
};

StagePage buildStagePage(const PageSpec &page) {
    StagePage built{std::make_shared<Stage>(int(page.stage.width()), int(page.stage.height())),
                    std::make_shared<Sprite>()};
    auto &section = *built.section;
    section.addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(page.section)));
    for (size_t i = 0; i < page.strips.size(); ++i) {
        auto strip = std::make_shared<Bitmap>(std::make_shared<BitmapData>(page.strips[i]));
        strip->setX(double(i) * page.strips[i].width());
        section.addChild(strip);
    }
    for (const auto &box : page.boxes) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().lineStyle(1, 0x6A6A6A);
        shape->graphics().beginFill(box.rgb, 0.9);
        if (box.corner > 0)
            shape->graphics().drawRoundRect(0, 0, box.rect.width(), box.rect.height(), box.corner);
        else
            shape->graphics().drawRect(0, 0, box.rect.width(), box.rect.height());
        shape->graphics().endFill();
        shape->setPosition(box.rect.x(), box.rect.y());
        section.addChild(shape);
    }
    for (const auto &[pos, image] : page.icons) {
        auto icon = std::make_shared<Bitmap>(std::make_shared<BitmapData>(image));
        icon->setPosition(pos.x(), pos.y());
        section.addChild(icon);
    }
    for (const auto &text : page.texts) {
        auto field = std::make_shared<TextField>();
        TextFormat format;
        format.size = textSize * page.scale;
        format.color = 0xFFFFFF;
        field->setFormat(format);
        field->setMultiline(true);
        field->setWordWrap(true);
        field->setAutoSize(AutoSize::Left);
        field->setFieldWidth(textWidth * page.scale);
        field->setHtmlText(text.html);
        field->setPosition(text.pos.x(), text.pos.y());
        section.addChild(field);
    }
    built.stage->addChild(built.section);
    return built;
}

struct PeerPage {
    std::unique_ptr<QGraphicsScene> scene = std::make_unique<QGraphicsScene>();
    std::unique_ptr<QGraphicsView> view;
    QGraphicsItemGroup *section = nullptr;
};

PeerPage buildPeerPage(const PageSpec &page) {
    PeerPage built;
    QGraphicsScene &scene = *built.scene;
    scene.setSceneRect(QRectF(QPointF(0, 0), page.stage));
    scene.setBackgroundBrush(Qt::black);
    built.section = scene.createItemGroup({});
    const auto addPixmap = [&](const QImage &image, QPointF pos) {
        auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
        item->setTransformationMode(Qt::SmoothTransformation);
        item->setPos(pos);
        built.section->addToGroup(item);
    };
    addPixmap(page.section, {});
    for (size_t i = 0; i < page.strips.size(); ++i)
        addPixmap(page.strips[i], QPointF(double(i) * page.strips[i].width(), 0));
    for (const auto &box : page.boxes) {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), box.rect.size()), box.corner / 2, box.corner / 2);
        QGraphicsItem *item = box.corner > 0 ? static_cast<QGraphicsItem *>(new QGraphicsPathItem(path))
                                             : new QGraphicsRectItem(QRectF(QPointF(0, 0), box.rect.size()));
        auto *shape = static_cast<QAbstractGraphicsShapeItem *>(item);
        QColor fill = QColor::fromRgb(box.rgb);
        fill.setAlphaF(0.9f);
        shape->setBrush(fill);
        shape->setPen(QPen(QColor(0x6A, 0x6A, 0x6A), 1));
        item->setPos(box.rect.topLeft());
        built.section->addToGroup(item);
    }
    for (const auto &[pos, image] : page.icons)
        addPixmap(image, pos);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(textSize * page.scale));
    for (const auto &text : page.texts) {
        auto *item = new QGraphicsTextItem;
        item->document()->setDocumentMargin(0);
        item->setFont(font);
        item->setDefaultTextColor(Qt::white);
        item->setTextWidth(textWidth * page.scale);
        item->setHtml(text.html);
        item->setPos(text.pos);
        built.section->addToGroup(item);
    }
    built.view = std::make_unique<QGraphicsView>(&scene);
    built.view->setFrameShape(QFrame::NoFrame);
    built.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    built.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    built.view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
    built.view->resize(page.stage.toSize());
    return built;
}

double slideOffset(int64_t frame) {
    return std::fmod(double(frame) * slideStep, slideRange);
}

void BM_SlideFrame(benchmark::State &state) {
    const PageSpec spec = makePage(int(state.range(0)));
    StagePage page = buildStagePage(spec);
    QImage frame(spec.stage.toSize(), QImage::Format_ARGB32_Premultiplied);
    const double home = menuBarWidth * spec.scale;
    int64_t n = 0;
    for (auto _ : state) {
        page.section->setX(home + slideOffset(n++));
        page.stage->renderTo(frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_SlideFramePeer(benchmark::State &state) {
    const PageSpec spec = makePage(int(state.range(0)));
    PeerPage page = buildPeerPage(spec);
    QImage frame(spec.stage.toSize(), QImage::Format_ARGB32_Premultiplied);
    const QRectF target(QPointF(0, 0), spec.stage);
    const double home = menuBarWidth * spec.scale;
    int64_t n = 0;
    for (auto _ : state) {
        page.section->setX(home + slideOffset(n++));
        QPainter painter(&frame);
        page.view->render(&painter, target, target.toRect());
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// A deep screen: 40 rows of 49 controls each (shapes, touch areas, pictures and texts).
void BM_HitTest(benchmark::State &state) {
    constexpr int rows = 40, perRow = 49, points = 1000;
    auto stage = std::make_shared<Stage>(designWidth, designHeight);
    QRandomGenerator rng(7);
    const auto within = [&](double extent) { return rng.bounded(extent); };
    const auto icon = std::make_shared<BitmapData>(32, 32, true, 0xFF336699);
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_shared<Sprite>();
        row->setPosition(within(designWidth - 400), within(designHeight - 200));
        row->graphics().beginFill(0x1E1E1E, 0);
        row->graphics().drawRect(0, 0, 400, 200);
        row->graphics().endFill();
        for (int c = 0; c < perRow; ++c) {
            Ptr<DisplayObject> child;
            switch (c % 4) {
            case 0: {
                auto shape = std::make_shared<Shape>();
                shape->graphics().beginFill(0x808080);
                shape->graphics().drawRect(0, 0, 10 + within(60), 10 + within(30));
                shape->graphics().endFill();
                child = shape;
                break;
            }
            case 1: {
                auto button = std::make_shared<Sprite>();
                button->graphics().beginFill(0x3E3E3E);
                button->graphics().drawRoundRect(0, 0, 10 + within(80), 10 + within(40), 12);
                button->graphics().endFill();
                child = button;
                break;
            }
            case 2:
                child = std::make_shared<Bitmap>(icon);
                break;
            default: {
                auto text = std::make_shared<TextField>();
                text->setText(QStringLiteral("Texto"));
                child = text;
                break;
            }
            }
            child->setPosition(within(340), within(170));
            row->addChild(child);
        }
        stage->addChild(row);
    }
    std::vector<QPointF> probes;
    for (int i = 0; i < points; ++i)
        probes.emplace_back(within(designWidth), within(designHeight));
    for (auto _ : state)
        for (const QPointF &p : probes)
            benchmark::DoNotOptimize(stage->hitTarget(p));
    state.SetItemsProcessed(state.iterations() * points);
    state.counters["per_point"] = benchmark::Counter(
        double(state.iterations() * points), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A long explanation text, laid out once and then only drawn again (as every frame of a slide
// does). It is taller than the screen, as in a scroll window, so only the screen's part is drawn.
void BM_TextRedraw(benchmark::State &state) {
    constexpr int wordCount = 1000;
    constexpr double longTextWidth = 1600;
    const double s = double(state.range(0)) / designWidth;
    QStringList html;
    for (int i = 0; i < wordCount; ++i) {
        const QString word = words.section(u' ', i % 16, i % 16);
        html << (i % 50 == 0 ? QStringLiteral("<b>%1</b>").arg(word) : word);
    }
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = textSize * s;
    format.color = 0xFFFFFF;
    field->setFormat(format);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(AutoSize::Left);
    field->setFieldWidth(longTextWidth * s);
    field->setHtmlText(html.join(u' '));
    QImage frame(QSize(int(designWidth * s), int(designHeight * s)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(0xFF203040); // the picture under the text
    QPainter painter(&frame);
    field->paint(painter, 1.0);
    for (auto _ : state) {
        field->paint(painter, 1.0);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["field_height"] = field->fieldHeight();
    state.counters["picture_kb"] = double(field->pictureBytes()) / 1024;
}

DINO_BENCHMARK(BM_SlideFrame, benchmark::kMillisecond)->Arg(2048)->Arg(1024);
DINO_BENCHMARK(BM_SlideFramePeer, benchmark::kMillisecond)->Arg(2048);
DINO_BENCHMARK(BM_HitTest, benchmark::kMicrosecond);
DINO_BENCHMARK(BM_TextRedraw, benchmark::kMicrosecond)->Arg(2048)->Arg(1024);

} // namespace

int main(int argc, char **argv) {
    return BenchApp::main(argc, argv);
}
