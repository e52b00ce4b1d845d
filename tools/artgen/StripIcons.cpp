// The information strip icons of the site detail view, one set per language folder.
#include "Kinds.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Translations.h"

#include <QPainter>
#include <functional>

namespace art::kinds {

namespace {

// Where the app writes its own caption over the icon, and so where the icon stays calm and dark.
enum class Caption { None, Top, Bottom };

struct StripIcon {
    int code;
    const char *name;
    bool wide;
    Caption caption;
    QColor disc;
    std::function<void(QPainter &, const QRectF &)> picture;
};

std::function<void(QPainter &, const QRectF &)> glyphPicture(QPainterPath (*glyph)(), const QColor &ink) {
    return [glyph, ink](QPainter &p, const QRectF &box) {
        look::glyph(p,
                    glyphs::place(glyph(), box.adjusted(box.width() * 0.2, box.height() * 0.2,
                                                        -box.width() * 0.2, -box.height() * 0.2)),
                    ink, Qt::transparent, 0, true);
    };
}

std::function<void(QPainter &, const QRectF &)> creaturePicture(Figure (*make)(), Tint (*tint)(),
                                                                double fill) {
    return [make, tint, fill](QPainter &p, const QRectF &box) {
        const Figure f = make();
        const double scale = std::min(box.width() * fill / f.width, box.height() * fill / f.height);
        drawFigure(p, f, tint(),
                   {QPointF(box.center().x(), box.center().y() + f.height * scale / 2), f.height * scale});
    };
}

void skeletonPicture(QPainter &p, const QRectF &box) {
    const Figure f = creatures::tyrannosaurus();
    const double scale = box.width() * 0.74 / f.width;
    QTransform t;
    t.translate(box.center().x() - f.width * scale / 2, box.center().y() + f.height * scale / 2);
    t.scale(scale, scale);
    const QPainterPath bones = t.map(skeleton(f));
    softShadow(p, bones, QPointF(0, 3), 4, QColor(0, 0, 0, 150));
    outline(p, bones, shade(pal::bone, -0.55), 3);
    fillLit(p, bones, pal::bone);
}

void animatronicPicture(QPainter &p, const QRectF &box) {
    const QRectF head(126, -118, 80, 80);
    const QRectF area =
        box.adjusted(box.width() * 0.1, box.height() * 0.12, -box.width() * 0.1, -box.height() * 0.1);
    paintFigure(p, creatures::tyrannosaurus(), tints::green(), fitUnits(head, area));
    const QPainterPath gear =
        glyphs::place(glyphs::gear(), QRectF(area.left(), area.bottom() - area.height() * 0.45,
                                             area.width() * 0.45, area.height() * 0.45));
    look::glyph(p, gear, pal::lightGrey, pal::dark, 2, true);
}

void footprintsPicture(QPainter &p, const QRectF &box) {
    const double s = box.width() * 0.38;
    for (int i = 0; i < 2; ++i) {
        QTransform t;
        t.translate(box.left() + box.width() * (0.32 + 0.34 * i),
                    box.top() + box.height() * (0.62 - 0.26 * i));
        t.rotate(20);
        look::glyph(p, t.map(glyphs::place(glyphs::footprint(), QRectF(-s / 2, -s / 2, s, s))), pal::sand,
                    Qt::transparent, 0, true);
    }
}

void unknownPicture(QPainter &p, const QRectF &box) {
    const Figure f = creatures::raptor(false);
    const double scale = box.width() * 0.72 / f.width;
    QTransform t;
    t.translate(box.center().x() - f.width * scale / 2, box.center().y() + f.height * scale * 0.55);
    t.scale(scale, scale);
    p.fillPath(t.map(silhouette(f)), QColor(0x12, 0x30, 0x48));
    p.fillPath(textAround(QStringLiteral("?"), font(Face::Bold, box.height() * 0.55),
                          box.center() + QPointF(0, -box.height() * 0.05)),
               pal::yellow);
}

void coordinatesPicture(QPainter &p, const QRectF &box) {
    glyphPicture(glyphs::globe, pal::lightBlue)(p, box);
    const double s = box.width() * 0.34;
    look::glyph(
        p,
        glyphs::place(glyphs::pin(), QRectF(box.center().x() - s / 2, box.top() + box.height() * 0.08, s, s)),
        pal::orange, Qt::white, 2, true);
}

std::vector<StripIcon> catalogue() {
    const QColor info(0x1E, 0x5A, 0x86);
    const QColor fossil(0x8A, 0x5A, 0x2E);
    const QColor group(0x2F, 0x6B, 0x2A);
    const QColor data(0x3A, 0x3E, 0x44);
    return {
        {0, "ico_superficie", false, Caption::Top, data, glyphPicture(glyphs::floorPlan, pal::yellow)},
        {1, "info_reconstruccion", false, Caption::None, info, skeletonPicture},
        {2, "info_animatronic", false, Caption::None, info, animatronicPicture},
        {3, "info_fosiles", false, Caption::None, fossil, glyphPicture(glyphs::ammonite, pal::sand)},
        {4, "info_espectaculos", false, Caption::None, info, glyphPicture(glyphs::theatreMask, pal::yellow)},
        {5, "info_cine3D", false, Caption::None, info, glyphPicture(glyphs::glasses3d, pal::lightBlue)},
        {6, "info_RA", false, Caption::None, info, glyphPicture(glyphs::tablet, pal::white)},
        {7, "icoHuellas2", false, Caption::None, fossil, footprintsPicture},
        {8, "icoHuesos2", false, Caption::None, fossil, glyphPicture(glyphs::bone, pal::bone)},
        {9, "icoCoordenadas", true, Caption::None, data, coordinatesPicture},
        {10, "icoPoblacion", true, Caption::Bottom, data, glyphPicture(glyphs::houses, pal::yellow)},
        {11, "icoAutor", true, Caption::Bottom, data, glyphPicture(glyphs::camera, pal::lightBlue)},
        {12, "suaropodo", false, Caption::None, group,
         creaturePicture(creatures::brachiosaurus, tints::orange, 0.78)},
        {13, "desconocido", false, Caption::None, group, unknownPicture},
        {14, "tireoforos", false, Caption::None, group,
         creaturePicture(creatures::stegosaurus, tints::blue, 0.86)},
        {15, "ceratopsios", false, Caption::None, group,
         creaturePicture(creatures::triceratops, tints::orange, 0.86)},
        {16, "paquicefa", false, Caption::None, group,
         creaturePicture(creatures::pachycephalosaurus, tints::yellow, 0.82)},
        {17, "hornitopodos", false, Caption::None, group,
         creaturePicture(creatures::parasaurolophus, tints::purple, 0.84)},
        {18, "tereopodos", false, Caption::None, group,
         creaturePicture(creatures::tyrannosaurus, tints::green, 0.86)},
        {19, "icoEntreNosotros2", false, Caption::None, group,
         creaturePicture(creatures::bird, tints::red, 0.7)},
        {20, "icoOtros2", false, Caption::None, group,
         creaturePicture(creatures::pteranodon, tints::teal, 0.86)},
    };
}

QImage drawIcon(const StripIcon &icon, const QString &label) {
    const int w = icon.wide ? 572 : 294;
    const int h = 294;
    Canvas c(w, h);
    QPainter &p = c.p;
    const QRectF card(6, 6, w - 12, h - 12);
    look::tile(p, card, 34, pal::fill, shade(icon.disc, 0.25), false);
    QRectF picture;
    QRectF text;
    switch (icon.caption) {
    case Caption::None:
        if (icon.wide) {
            picture = QRectF(card.left() + 20, card.top() + 20, card.height() - 40, card.height() - 40);
            text = QRectF(picture.right() + 16, card.top() + 20, card.right() - picture.right() - 36,
                          card.height() - 40);
        } else {
            picture = QRectF(card.center().x() - 86, card.top() + 12, 172, 172);
            text = QRectF(card.left() + 16, card.bottom() - 90, card.width() - 32, 82);
        }
        break;
    case Caption::Top:
        picture = QRectF(card.center().x() - 62, card.top() + 96, 124, 124);
        text = QRectF(card.left() + 16, card.bottom() - 58, card.width() - 32, 48);
        break;
    case Caption::Bottom:
        picture = QRectF(card.left() + 24, card.top() + 18, 150, 150);
        text = QRectF(picture.right() + 16, card.top() + 18, card.right() - picture.right() - 40, 150);
        break;
    }
    const QPointF centre = picture.center();
    const double r = picture.width() / 2;
    const QPainterPath disc = circle(centre, r);
    fillVertical(p, disc, shade(icon.disc, 0.15), shade(icon.disc, -0.2));
    outline(p, disc, shade(icon.disc, 0.35), 3);
    p.save();
    p.setClipPath(disc);
    icon.picture(p, picture);
    p.restore();
    drawLabel(p, text, {label, Face::Bold, icon.wide ? 54.0 : 40.0, Qt::white});
    return c.take();
}

} // namespace

void stripIcons(Output &out) {
    const std::vector<StripIcon> icons = catalogue();
    for (const words::Language &language : words::languages())
        for (const StripIcon &icon : icons) {
            const QString path =
                QStringLiteral("imgs/_%1/%2_%1.png").arg(language.code, QString::fromLatin1(icon.name));
            out.png(path, drawIcon(icon, words::stripLabel(icon.code, language.code)),
                    QStringLiteral("site detail strip icon %1 (%2)").arg(icon.code).arg(language.code));
        }
}

} // namespace art::kinds
