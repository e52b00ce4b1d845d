// The solution page as a child meets it on a screen too short for it: the buttons stay in reach,
// the texts scroll, the help hints follow what they point at; and the strips' arrows.
#include "components/SpriteBitmap.h"
#include "includes/funciones_pagina.h"
#include "platform/scene/Shape.h"
#include "tst_mitos_lamina.h"

#include <QImage>

namespace {

const QStringList botones{"btnVolverLista", "btnVolverJugar", "btnAnterior", "btnSiguiente"};

// The question with the longest explanation in the document in use (coming-soon ones have none).
int respuestaMasLarga() {
    int mejor = 0;
    qsizetype largo = -1;
    for (int i = 0; i < int(Main::totalPreguntas); ++i) {
        const QString ruta = QString("mitos/preguntas/pregunta[%1]/").arg(i);
        if (Main::XmlExterno->text(ruta + "tipo") == "proximamente") continue;
        const qsizetype n = Main::XmlExterno->text(ruta + "texto").size();
        if (n > largo) largo = n, mejor = i;
    }
    return mejor;
}

bool esFondo(QColor c) {
    return c == QColor(QRgb(0xFF000000 | Main::colorFondo));
}

class MitosPagina : public MitosLamina {
protected:
    // Whether a press at the centre of `o` reaches it.
    bool tomaToque(const DisplayObject &o) {
        const DisplayObject *hit = stage()->hitTarget(o.bounds(stage().get()).center());
        return hit && (hit == &o || (o.isContainer() && static_cast<const Container &>(o).contains(hit)));
    }
    Ptr<DisplayObject> pista(const QString &nombre) const {
        return Main::_elementosInformacion->getChildByName(nombre);
    }
};

class MitosPaginaLarga : public MitosPagina, public ::testing::WithParamInterface<QSize> {};

TEST_P(MitosPaginaLarga, TheButtonsStayInReachWhileOnlyTheTextsScroll) {
    entro(GetParam());
    abro(respuestaMasLarga());
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    const double m = Main::margen, banda = funcionesPagina::altoTextosPagina();
    const auto scroll = scrollDe(1);
    ASSERT_TRUE(scroll) << "the longest answer fits " << tam.toStdString();
    EXPECT_DOUBLE_EQ(scroll->windowHeight(), banda) << "the texts scroll above the buttons' band";
    ASSERT_TRUE(scroll->indicator());
    EXPECT_EQ(scroll->indicator()->alpha(), 0) << "nothing moved yet";

    revelo(1);
    advance(500);
    esperoFotos();
    const QRectF verdict = veredicto(1)->bounds(stage().get());
    EXPECT_EQ(veredicto(1)->alpha(), 1);
    EXPECT_GE(verdict.top(), 0);
    EXPECT_LE(verdict.bottom(), banda + 1e-6) << "the reveal scrolls the verdict into view";
    EXPECT_GT(scroll->indicator()->alpha(), 0) << "the page shows that it scrolls";

    std::map<QString, QRectF> antes;
    for (const QString &b : botones) {
        const auto boton = control(1, b);
        ASSERT_TRUE(boton) << b.toStdString();
        const QRectF r = boton->bounds(stage().get());
        antes[b] = r;
        EXPECT_GE(r.left(), Main::posX) << b.toStdString();
        EXPECT_LE(r.right(), Main::ancho) << b.toStdString();
        EXPECT_GE(r.top(), banda) << b.toStdString() << " stands on the band";
        EXPECT_NEAR(r.bottom(), Main::alto - m, 1.5) << b.toStdString();
        EXPECT_TRUE(tomaToque(*boton)) << b.toStdString() << " takes taps";
    }

    const QImage imagen(shot("mitos_pagina_larga_" + tam + ".png"));
    ASSERT_FALSE(imagen.isNull());
    for (const QString &b : botones) {
        const QRect r = antes[b].toAlignedRect() & imagen.rect();
        bool pintado = false;
        for (int y = r.top(); y <= r.bottom() && !pintado; y += 2)
            for (int x = r.left(); x <= r.right() && !pintado; x += 2)
                pintado = !esFondo(imagen.pixelColor(x, y));
        EXPECT_TRUE(pintado) << b.toStdString() << " shows";
    }
    // Between the play-again and previous buttons lies bare band: no text runs into it.
    const int yFila = int(antes["btnAnterior"].center().y());
    for (int x = int(antes["btnVolverJugar"].right()) + 4; x < int(antes["btnAnterior"].left()) - 4; x += 3)
        ASSERT_TRUE(esFondo(imagen.pixelColor(x, yFila))) << "text in the band at x " << x;
    bool amarillo = false;
    const QRect rv = verdict.toAlignedRect() & imagen.rect();
    for (int y = rv.top(); y <= rv.bottom() && !amarillo; ++y)
        for (int x = rv.left(); x <= rv.right() && !amarillo; ++x) {
            const QColor c = imagen.pixelColor(x, y);
            amarillo = c.red() > 200 && c.green() > 120 && c.blue() < 80;
        }
    EXPECT_TRUE(amarillo) << "the yellow verdict shows";

    const double alRevelar = scroll->position();
    const double x = Main::posX + Main::anchoSeccion / 2;
    drag({x, 0.2 * banda}, {x, 0.8 * banda});
    advance(1100);
    EXPECT_LT(scroll->position(), alRevelar) << "the texts scroll";
    for (const QString &b : botones)
        EXPECT_EQ(control(1, b)->bounds(stage().get()), antes[b]) << b.toStdString() << " does not move";
    advance(1000 * (TouchScroller::indicatorRestSeconds + TouchScroller::indicatorFadeSeconds) + 100);
    EXPECT_EQ(scroll->indicator()->alpha(), 0) << "the indicator fades once the page rests";

    ASSERT_TRUE(toco(1, "btnVolverJugar"));
    EXPECT_EQ(Main::_pantalla, "lamina");
}

INSTANTIATE_TEST_SUITE_P(Tamanos, MitosPaginaLarga, ::testing::Values(QSize(1024, 768), QSize(960, 640)));

TEST_F(MitosPagina, AHintOnAScrolledPageStandsOnItsTargetOrHides) {
    entro({960, 640});
    abro(respuestaMasLarga());
    revelo(1);
    advance(1000);
    const auto scroll = scrollDe(1);
    ASSERT_TRUE(scroll);
    const auto peq = control(1, "imgLaminaPeq");

    scroll->scrollTo(Main::margen);
    fn().fInfo();
    ASSERT_TRUE(Main::_informacion->visible());
    const auto imagen = pista("btnInfoImgA");
    ASSERT_TRUE(imagen);
    EXPECT_TRUE(imagen->visible());
    const QPointF esquina = peq->bounds(stage().get()).bottomRight();
    EXPECT_NEAR(imagen->x(), esquina.x(), 1e-6) << "the hint stands by the small plate where it is now";
    EXPECT_NEAR(imagen->y(), esquina.y(), 1e-6);
    fn().fInfo();

    scroll->scrollTo(scroll->maxPosition());
    ASSERT_LT(peq->bounds(stage().get()).center().y(), 0) << "the small plate is scrolled out";
    fn().fInfo();
    EXPECT_FALSE(imagen->visible()) << "a hint whose target is out of view is not shown";
    const auto lista = pista("btnInfoVLista");
    ASSERT_TRUE(lista && lista->visible());
    const QRectF boton = control(1, "btnVolverLista")->bounds(stage().get());
    const QRectF mano = std::static_pointer_cast<Container>(lista)->getChildAt(0)->bounds(stage().get());
    EXPECT_NEAR(mano.center().x(), boton.center().x(), 1) << "the buttons' hints stand above the buttons";
    EXPECT_LE(lista->y() + 82 * Main::factor, boton.top());
    fn().fInfo();

    scroll->scrollTo(0);
    fn().fInfo();
    EXPECT_TRUE(imagen->visible()) << "scrolled back, the hint shows again";
}

TEST_F(MitosPagina, TheStripsArrowsPointUpAndDown) {
    entro();
    abro(0);
    for (int k = 0; k < 3; ++k) {
        Ptr<SpriteBitmap> flechas;
        for (const auto &hijo : tercio(1, k)->children())
            if (auto s = std::dynamic_pointer_cast<SpriteBitmap>(hijo)) flechas = s;
        ASSERT_TRUE(flechas && flechas->_bitmap);
        EXPECT_GT(flechas->height(), flechas->width()) << "the arrows stand upright";
        const QImage img = flechas->_bitmap->bitmapData()->image();
        const int cx = img.width() / 2, h = img.height();
        EXPECT_GT(qAlpha(img.pixel(cx, h / 5)), 200) << "an arrow in the upper part";
        EXPECT_GT(qAlpha(img.pixel(cx, 4 * h / 5)), 200) << "an arrow in the lower part";
        EXPECT_LT(qAlpha(img.pixel(2, h / 2)), 50) << "nothing at the sides";
        EXPECT_LT(qAlpha(img.pixel(img.width() - 3, h / 2)), 50);
    }
}

} // namespace
