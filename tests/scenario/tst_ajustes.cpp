#include "scenario/tst_ajustes.h"

namespace {

// The master document with `n` sponsors of its own, pictures "imagenes/ajustes/patroI.png".
QByteArray conPatrocinadores(int n) {
    return maestroCon([n](QString s) {
        QString lista = "<patrocinadores><nombre>Patrocinadores</nombre>";
        for (int i = 0; i < n; ++i)
            lista += QString("<patrocinador><imagen fecha=\"2026/12/1 10:00 AM\" w=\"455\" h=\"287\" "
                             "peso=\"1\">imagenes/ajustes/patro%1.png</imagen>"
                             "<url>https://patrocinador%1.test/</url></patrocinador>")
                         .arg(i);
        s.replace(QRegularExpression("<patrocinadores>.*</patrocinadores>",
                                     QRegularExpression::DotMatchesEverythingOption),
                  lista + "</patrocinadores>");
        return s;
    });
}

// The master document with `n` collaborators of its own, short enough for three cells a row.
QByteArray conColaboradores(int n) {
    return maestroCon([n](QString s) {
        QString lista = "<listado>";
        for (int i = 0; i < n; ++i)
            lista += QString("<colaborador><nombre>Colaborador %1</nombre>"
                             "<url>https://c%1.test/</url></colaborador>")
                         .arg(i);
        s.replace(QRegularExpression("<listado>.*</listado>", QRegularExpression::DotMatchesEverythingOption),
                  lista + "</listado>");
        return s;
    });
}

} // namespace

TEST_F(Ajustes, FirstEntryShowsSixButtonsAndNoPanel) {
    entro();
    EXPECT_EQ(Main::_pantalla, "ajustes");
    ASSERT_EQ(a().botonesMenu().size(), 6u);
    for (const auto &b : a().botonesMenu())
        EXPECT_FALSE(resaltado(b)) << b->name().toStdString();
    ASSERT_EQ(a().paneles().size(), 6u);
    for (const auto &p : a().paneles())
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_EQ(a().panelActivo(), -1);
    shot("ajustes_sin_panel_1024.png");
}

TEST_F(Ajustes, AFirstTapFadesItsPanelInAndALaterSwitchTakesLongerAndLocksTheMenu) {
    entro();
    ASSERT_TRUE(boton("btnsonido"));
    const auto sonido = a().paneles()[1];
    EXPECT_TRUE(resaltado(find(menu + "btnsonido")));
    EXPECT_TRUE(sonido->visible());
    EXPECT_TRUE(a().cambiando());
    advance(250);
    EXPECT_GT(sonido->alpha(), 0.1);
    EXPECT_LT(sonido->alpha(), 0.9);
    advance(300);
    EXPECT_DOUBLE_EQ(sonido->alpha(), 1);
    EXPECT_FALSE(a().cambiando()) << "a first panel takes 0.5 s";
    EXPECT_EQ(a().panelActivo(), 1);

    ASSERT_TRUE(boton("btncontactar"));
    const auto contacto = a().paneles()[4];
    advance(300);
    ASSERT_TRUE(boton("btnidi")) << "taps during the switch are ignored";
    EXPECT_FALSE(resaltado(find(menu + "btnidi")));
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
    advance(250);
    EXPECT_FALSE(sonido->visible()) << "the shown panel has faded out and is hidden";
    EXPECT_DOUBLE_EQ(contacto->alpha(), 0) << "the new one waits 0.6 s";
    advance(500);
    EXPECT_TRUE(a().cambiando());
    EXPECT_GT(contacto->alpha(), 0.5);
    advance(100);
    EXPECT_FALSE(a().cambiando()) << "a later switch takes 1.1 s";
    EXPECT_DOUBLE_EQ(contacto->alpha(), 1);
    EXPECT_EQ(a().panelActivo(), 4);
    EXPECT_FALSE(a().paneles()[0]->visible()) << "the tap during the switch opened nothing";

    // The button of the panel on show does nothing at all.
    ASSERT_TRUE(boton("btncontactar"));
    EXPECT_FALSE(a().cambiando());
    advance(600);
    EXPECT_DOUBLE_EQ(contacto->alpha(), 1);
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
}

TEST_F(Ajustes, TheMenuFollowsItsDesign) {
    entro();
    const double f = Main::factor, m = Main::margen;
    const auto columna = find(seccion + "menuAjustes");
    ASSERT_TRUE(columna);
    EXPECT_DOUBLE_EQ(columna->x(), 3 * m);
    EXPECT_NEAR(enPantalla(seccion + "menuAjustes").center().y(), Main::alto / 2, 1);
    const QStringList pistas = {"btnAjustesIdi",   "btnAjustesSonido", "btnAjustesPatro",
                                "btnAjustesColab", "btnAjustesCont",   "btnAjustesCreditos"};
    EXPECT_EQ(Main::_funciones->grupoInfo(GrupoInfo::Ajustes), pistas);
    double abajo = -1;
    for (int i = 0; i < 6; ++i) {
        const auto &b = a().botonesMenu()[size_t(i)];
        EXPECT_NEAR(b->width(), 400 * f, 1);
        if (i > 0) {
            EXPECT_NEAR(b->y(), abajo + 2 * m + 1, 0.5) << "a line margen below and above";
        }
        abajo = b->y() + b->getChildByName("a")->height();
        const auto pista = Main::_elementosInformacion->getChildByName(pistas[i]);
        ASSERT_TRUE(pista);
        EXPECT_DOUBLE_EQ(pista->x(), Main::posX + columna->x() + b->x() + 400 * f);
        EXPECT_DOUBLE_EQ(pista->y(), columna->y() + b->y());
    }
    const auto area = find(seccion + "contenidoAjustes");
    EXPECT_DOUBLE_EQ(area->x(), 3 * m + 400 * f + 2 * m);

    // A tap a little below a label, short of the line, still hits its button.
    const QRectF sonido = enPantalla(menu + "btnsonido/a");
    tapAt(QPointF(sonido.center().x(), sonido.bottom() + m * 0.8));
    EXPECT_TRUE(resaltado(find(menu + "btnsonido")));

    // The help overlay shows the settings hints here.
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    for (const QString &p : pistas)
        EXPECT_TRUE(Main::_elementosInformacion->getChildByName(p)->visible()) << p.toStdString();
}

TEST_F(Ajustes, ALabelWhoseWordIsWiderThanItsButtonShrinksUntilItFits) {
    entro(defaultStageSize, {}, [](Xml &doc) {
        doc.at("ajustes/colaboradores/nombre").setText("Fuentes y agradecimientos");
        doc.at("ajustes/contactar/nombre").setText("Kontaktmöglichkeiten");
    });
    const auto campo = [this](const QString &boton, const char *estado) {
        return findAs<TextField>(menu + boton + "/" + estado + "/texto");
    };
    const double ancho = 400 * Main::factor, tam = 1.2 * Main::tamTxt;
    EXPECT_DOUBLE_EQ(campo("btnsonido", "a")->shownSize(), tam) << "a label that fits keeps its size";
    for (const char *boton : {"btncolaboradores", "btncontactar"})
        for (const char *estado : {"a", "b"}) {
            const auto c = campo(boton, estado);
            EXPECT_LT(c->shownSize(), tam) << boton;
            EXPECT_FALSE(c->breaksWords()) << boton;
            // Each word on a line of its own at most: no word is broken.
            const int palabras = int(c->plainText().split(' ').size());
            EXPECT_LE(c->numLines(), palabras) << boton;
            TextField palabra;
            TextFormat formato = c->format();
            formato.size = c->shownSize();
            palabra.setFormat(formato);
            palabra.setAutoSize(AutoSize::Left);
            for (const QString &p : c->plainText().split(' ')) {
                palabra.setText(p);
                EXPECT_LE(palabra.textWidth(), ancho) << p.toStdString();
            }
        }
    EXPECT_EQ(campo("btncontactar", "a")->numLines(), 1);
}

TEST_F(Ajustes, LeavingAndComingBackKeepsTheShownPanelAndTheHighlight) {
    entro();
    ASSERT_TRUE(abro("btncontactar"));
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(600);
    EXPECT_FALSE(Main::_losajustes->visible());
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(600);
    EXPECT_EQ(Main::_pantalla, "ajustes");
    EXPECT_TRUE(a().paneles()[4]->visible());
    EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
    EXPECT_EQ(Main::_losajustes->numChildren(), 3) << "built once: background, menu, content area";
}

class AjustesEnPantalla : public Ajustes, public ::testing::WithParamInterface<QSize> {};

TEST_P(AjustesEnPantalla, EveryPanelLiesInTheContentAreaOnScreen) {
    entro(GetParam());
    const QString tam = QString("%1").arg(GetParam().width());
    const QRectF area(Main::posX + find(seccion + "contenidoAjustes")->x(), 0,
                      Main::ancho - Main::posX - find(seccion + "contenidoAjustes")->x(), Main::alto);
    const QRectF menuEnPantalla = enPantalla(seccion + "menuAjustes");
    EXPECT_LT(menuEnPantalla.right(), area.left());
    shot("ajustes_menu_" + tam + ".png");
    for (int i = 0; i < 6; ++i) {
        const auto &b = a().botonesMenu()[size_t(i)];
        ASSERT_TRUE(abro(b->name()));
        const auto &p = a().paneles()[size_t(i)];
        // The roll is shown halfway up its way (the eased curve is there at 29 % of the pass).
        if (i == 5) advance(38000);
        ASSERT_TRUE(waitForPictures());
        const QImage imagen(shot("ajustes_" + p->name() + "_" + tam + ".png"));
        ASSERT_FALSE(imagen.isNull());
        const QRectF caja = p->bounds(stage().get());
        EXPECT_GE(caja.left(), area.left() - 0.5) << p->name().toStdString();
        EXPECT_LE(caja.right(), area.right() + 0.5) << p->name().toStdString();
        EXPECT_GE(caja.top(), -0.5) << p->name().toStdString();
        EXPECT_LE(caja.bottom(), Main::alto + 0.5) << p->name().toStdString();
        EXPECT_GT(caja.width(), area.width() / 8) << p->name().toStdString() << ": the panel shows something";
        // The chosen button's label shows in yellow, the others' in white.
        for (const auto &otro : a().botonesMenu()) {
            const QRectF texto = otro->getChildByName("a")->bounds(stage().get());
            EXPECT_EQ(hayColor(imagen, texto, Main::colorAmarillo), otro == b) << otro->name().toStdString();
            EXPECT_EQ(hayColor(imagen, texto, Main::colorTexto), otro != b) << otro->name().toStdString();
        }
    }
    // Halfway the rolling text runs through the middle of its window.
    const QImage imagen(shot("ajustes_creditos_mitad_" + tam + ".png"));
    const QRectF ventana = enPantalla(contenido + "panelCreditos/ventanaCreditos");
    const QRectF medio(ventana.left(), ventana.top() + ventana.height() / 3, ventana.width(),
                       ventana.height() / 3);
    const QRectF texto = a().textoCreditos()->bounds(stage().get());
    EXPECT_LT(texto.top(), medio.top());
    EXPECT_TRUE(hayColor(imagen, medio.intersected(texto), Main::colorTexto));
    EXPECT_FALSE(
        hayColor(imagen, QRectF(ventana.left(), 0, ventana.width(), ventana.top() - 1), Main::colorTexto))
        << "nothing of the text above the window";
}

INSTANTIATE_TEST_SUITE_P(Tamanos, AjustesEnPantalla, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

struct Patrocinio {
    int patrocinadores;
    bool unete;
};

class AjustesPatrocinadores : public Ajustes, public ::testing::WithParamInterface<Patrocinio> {};

TEST_P(AjustesPatrocinadores, SponsorsStackAndTheJoinUsBoxTakesTheThirdSlot) {
    const int n = GetParam().patrocinadores;
    // Downloadable pictures are read from private storage.
    QDir().mkpath(storageDir() + "/imagenes/ajustes");
    for (int i = 0; i < n; ++i) {
        QImage foto(455, 287, QImage::Format_RGB32);
        foto.fill(qRgb(40 + 60 * i, 120, 200));
        ASSERT_TRUE(foto.save(storageDir() + QString("/imagenes/ajustes/patro%1.png").arg(i)));
    }
    entro(defaultStageSize, conPatrocinadores(n));
    ASSERT_TRUE(abro("btnpatrocinadores"));
    ASSERT_TRUE(waitForPictures());
    const double f = Main::factor, m = Main::margen;
    const auto panel = a().paneles()[2];
    const QString ruta = contenido + "panelPatrocinadores/";
    for (int i = 0; i < n; ++i) {
        const auto p = find(ruta + QString("patrocinador%1").arg(i));
        ASSERT_TRUE(p) << i;
        EXPECT_NEAR(p->y(), (287 * f + m) * i, 1e-9);
        EXPECT_NEAR(p->width(), 455 * f, 0.5);
    }
    const auto unete = find(ruta + "unetePatrocinadores");
    EXPECT_EQ(bool(unete), GetParam().unete);
    if (unete) {
        EXPECT_NEAR(unete->y(), 2 * (287 * f + m), 1e-9) << "the third slot, whatever the number";
        EXPECT_NEAR(unete->width(), 455 * f, 0.5);
    }
    const QRectF caja = panel->bounds(stage().get());
    const double area = Main::posX + find(seccion + "contenidoAjustes")->x();
    EXPECT_NEAR(caja.center().x(), (area + Main::ancho) / 2, 1);
    EXPECT_NEAR(caja.center().y(), Main::alto / 2, 1);

    const QString foto = shot(QString("ajustes_patrocinadores_%1_1024.png").arg(n));
    const QImage imagen(foto);
    for (int i = 0; i < n; ++i) {
        const QPointF centro = find(ruta + QString("patrocinador%1").arg(i))->bounds(stage().get()).center();
        EXPECT_EQ(imagen.pixel(centro.toPoint()), qRgb(40 + 60 * i, 120, 200))
            << "the sponsor's picture shows";
    }
    if (unete) {
        tapAt(unete->bounds(stage().get()).center());
        advance(1200);
        EXPECT_TRUE(web().views().empty()) << "the join-us box opens no page";
        EXPECT_EQ(a().panelActivo(), ajustes::panelContacta) << "it leads to the contact panel";
        EXPECT_TRUE(resaltado(find(menu + "btncontactar")));
        EXPECT_FALSE(resaltado(find(menu + "btnpatrocinadores")));
        ASSERT_TRUE(abro("btnpatrocinadores"));
    }
    if (n > 0) {
        // A sponsor opens at once, even while the drag flag is up.
        Main::_isMouseMoved = true;
        ASSERT_TRUE(tap(ruta + QString("patrocinador%1").arg(n - 1)));
        frame();
        ASSERT_EQ(web().views().size(), 1u);
        const auto visor = web().last();
        EXPECT_EQ(visor->loads, QStringList{QString("https://patrocinador%1.test/").arg(n - 1)});
        EXPECT_TRUE(Main::_urlExterna->visible());
        ASSERT_TRUE(web().paint(visor));
        frame();
        const double arriba = 109 * f + m;
        EXPECT_EQ(visor->rect, QRectF(Main::posX, arriba, Main::anchoSeccion, Main::alto - arriba).toRect());
    }
}

INSTANTIATE_TEST_SUITE_P(Listas, AjustesPatrocinadores,
                         ::testing::Values(Patrocinio{0, true}, Patrocinio{2, true}, Patrocinio{3, false}));

TEST_F(Ajustes, TheShippedSponsorsFollowTheSameRule) {
    entro();
    const int n = int(Main::XmlExterno->select("ajustes/patrocinadores/patrocinador").size());
    ASSERT_TRUE(abro("btnpatrocinadores"));
    const auto panel = a().paneles()[2];
    EXPECT_EQ(bool(find(contenido + "panelPatrocinadores/unetePatrocinadores")), n < 3);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(find(contenido + QString("panelPatrocinadores/patrocinador%1").arg(i))) << i;
    EXPECT_EQ(panel->numChildren(), n + (n < 3 ? 1 : 0));
}

TEST_F(Ajustes, WithNoCollaboratorsTheJoinUsCellComesFirst) {
    entro(defaultStageSize, conColaboradores(0));
    ASSERT_TRUE(abro("btncolaboradores"));
    const auto rejilla = findAs<Sprite>(contenido + "panelColaboradores/rejillaColaboradores");
    ASSERT_TRUE(rejilla);
    ASSERT_EQ(rejilla->numChildren(), 1);
    EXPECT_EQ(rejilla->getChildAt(0)->name(), "uneteColaboradores");
    EXPECT_DOUBLE_EQ(rejilla->getChildAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(rejilla->getChildAt(0)->y(), 0);
    EXPECT_TRUE(rejilla->getChildAt(0)->isContainer());
}

TEST_F(Ajustes, TheCollaboratorsJoinUsCellOpensTheContactPanel) {
    entro(defaultStageSize, conColaboradores(2));
    ASSERT_TRUE(abro("btncolaboradores"));
    ASSERT_TRUE(tap(contenido + "panelColaboradores/rejillaColaboradores/uneteColaboradores"));
    advance(1200);
    EXPECT_EQ(a().panelActivo(), ajustes::panelContacta);
    EXPECT_TRUE(panel("panelContacta")->visible());
    EXPECT_FALSE(panel("panelColaboradores")->visible());
    EXPECT_TRUE(web().views().empty());
}

TEST_F(Ajustes, CollaboratorsFillAGridOfThreeThatScrollsWhenTallAndADragOpensNothing) {
    entro(defaultStageSize, conColaboradores(13));
    ASSERT_TRUE(abro("btncolaboradores"));
    const double m = Main::margen;
    const double ancho = Main::anchoSeccion - find(seccion + "contenidoAjustes")->x();
    const double lado = (ancho - 4 * m) / 3;
    const auto scroll = findAs<TouchScroller>(contenido + "panelColaboradores/elscroll");
    ASSERT_TRUE(scroll) << "fifteen cells are taller than the screen";
    EXPECT_NEAR(scroll->windowHeight(), Main::alto - 4 * m - m / 2, 0.5);
    const auto rejilla = std::static_pointer_cast<Sprite>(scroll->content());
    ASSERT_EQ(rejilla->numChildren(), 14);
    for (int k = 0; k < 14; ++k) {
        const auto celda = rejilla->getChildAt(k);
        EXPECT_NEAR(celda->x(), (lado + m) * (k % 3), 1e-9) << k;
        EXPECT_NEAR(celda->y(), (lado + m) * (k / 3), 1e-9) << k;
        EXPECT_NEAR(celda->width(), lado, 0.5) << k;
    }
    EXPECT_EQ(rejilla->getChildAt(13)->name(), "uneteColaboradores") << "always last";
    const auto celda0 = std::static_pointer_cast<Container>(rejilla->getChildAt(0));
    EXPECT_EQ(textoDe(celda0->getChildByName("nombreColaborador")), "Colaborador 0");
    EXPECT_FALSE(celda0->getChildByName("lineaColaborador")) << "no line in the document, none on the card";
    EXPECT_EQ(textoDe(celda0->getChildByName("direccionColaborador")).remove(QChar(0x200B)), "c0.test")
        << "the link without its scheme and closing slash";
    const QRectF panel = a().paneles()[3]->bounds(stage().get());
    EXPECT_NEAR(panel.top(), 2 * m, 0.5);

    const QPointF centro = rejilla->getChildAt(1)->bounds(stage().get()).center();
    drag(centro, centro - QPointF(0, 60));
    advance(100);
    EXPECT_TRUE(web().views().empty()) << "a drag over a cell is no tap";
    advance(1000);
    EXPECT_GT(scroll->position(), 0) << "the drag moved the grid";
    scroll->scrollTo(0);
    ASSERT_TRUE(tap(contenido + "panelColaboradores/elscroll/rejillaColaboradores/colaborador1"));
    frame();
    ASSERT_EQ(web().views().size(), 1u);
    EXPECT_EQ(web().last()->loads, QStringList{"https://c1.test/"});
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_FALSE(web().last()->alive);
    EXPECT_EQ(Main::_pantalla, "ajustes") << "closing gives the settings their screen key back";
}

// The shipped cards at the small layouts: every text at least the smallest step's body size as laid
// out, no word broken, inside its cell; the cells in the content area.
class AjustesTarjetas : public Ajustes, public ::testing::WithParamInterface<QSize> {};

TEST_P(AjustesTarjetas, EveryCardTextIsAtLeastTheSmallestBodySizeAndInsideItsCell) {
    entro(GetParam());
    ASSERT_TRUE(abro("btncolaboradores"));
    auto rejilla = findAs<Sprite>(contenido + "panelColaboradores/elscroll/rejillaColaboradores");
    if (!rejilla) rejilla = findAs<Sprite>(contenido + "panelColaboradores/rejillaColaboradores");
    ASSERT_TRUE(rejilla);
    const int n = int(Main::XmlExterno->select("ajustes/colaboradores/listado/colaborador").size());
    ASSERT_GT(n, 0);
    ASSERT_EQ(rejilla->numChildren(), n + 1);
    const double ancho = Main::anchoSeccion - find(seccion + "contenidoAjustes")->x();
    double menor = 1e9;
    int textos = 0;
    for (int k = 0; k < n; ++k) {
        const auto celda = std::static_pointer_cast<Container>(rejilla->getChildAt(k));
        EXPECT_LE(celda->x() + celda->width(), ancho) << k;
        const QRectF caja(celda->x(), celda->y(), celda->width(), celda->height());
        for (int t = 0; t < celda->numChildren(); ++t) {
            const auto bloque = std::dynamic_pointer_cast<Container>(celda->getChildAt(t));
            const auto campo = bloque ? std::dynamic_pointer_cast<TextField>(bloque->getChildAt(0)) : nullptr;
            ASSERT_TRUE(campo) << k << ": the card's texts are text fields, not lettering in a picture";
            const std::string cual =
                QString("%1 %2 \"%3\"").arg(k).arg(bloque->name(), campo->plainText()).toStdString();
            menor = std::min(menor, campo->shownSize());
            ++textos;
            EXPECT_GE(campo->shownSize(), LayoutMetrics::tamTxtMinimo) << cual;
            EXPECT_FALSE(campo->breaksWords()) << cual;
            const QRectF r(celda->x() + bloque->x(), celda->y() + bloque->y(), bloque->width(),
                           bloque->height());
            EXPECT_TRUE(caja.contains(r)) << cual;
        }
    }
    EXPECT_GE(textos, 2 * n) << "a name and an address on every card";
    std::printf("%dx%d: %d card texts, the smallest at %.1f px\n", GetParam().width(), GetParam().height(),
                textos, menor);
    shot(QString("ajustes_colaboradores_%1x%2.png").arg(GetParam().width()).arg(GetParam().height()));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, AjustesTarjetas, ::testing::Values(QSize(1024, 768), QSize(800, 480)));

TEST_F(Ajustes, TheContactPanelStacksItsTwoTextsAroundALineAndOpensNothing) {
    entro();
    ASSERT_TRUE(abro("btncontactar"));
    const double m = Main::margen;
    const auto primero = find(contenido + "panelContacta/textoContacto0");
    const auto segundo = find(contenido + "panelContacta/textoContacto1");
    ASSERT_TRUE(primero && segundo);
    EXPECT_NEAR(segundo->y(), primero->y() + primero->height() + 2 * m + 1, 0.5);
    tapAt(primero->bounds(stage().get()).center());
    tapAt(segundo->bounds(stage().get()).center());
    frame();
    EXPECT_TRUE(web().views().empty());
}

class FondoAjustes : public Ajustes, public ::testing::WithParamInterface<QSize> {};

TEST_P(FondoAjustes, TheBackgroundCoversTheSectionAndNothingLeftOfIt) {
    entro(GetParam());
    const auto fondo = findAs<CargarImagenURL>(seccion + "fondoAjustes");
    ASSERT_TRUE(fondo);
    EXPECT_DOUBLE_EQ(fondo->x(), -Main::posX) << "from the screen's left edge";
    EXPECT_GE(fondo->ancho, Main::ancho - 0.5) << "as wide as the screen";
    EXPECT_GE(fondo->alto, Main::alto - 0.5);
    const QRectF visible = fondo->bounds(stage().get());
    EXPECT_NEAR(visible.left(), Main::posX, 0.5) << "nothing of it shows under the left bar";
    EXPECT_NEAR(visible.right(), Main::ancho, 0.5);
    const QImage imagen(shot(QString("ajustes_fondo_%1.png").arg(GetParam().width())));
    // The section's own fill would show where the picture does not reach.
    const QColor borde = imagen.pixelColor(int(Main::ancho) - 2, int(Main::alto) / 4);
    EXPECT_NE(borde.rgb() & 0xFFFFFF, Main::colorFondo);
}

INSTANTIATE_TEST_SUITE_P(Tamanos, FondoAjustes,
                         ::testing::Values(QSize(1024, 768), QSize(960, 640), QSize(1280, 720)));

TEST_F(Ajustes, TheSoundPanelIsCentredInTheContentAreaAndSwitchesTheSound) {
    entro();
    ASSERT_TRUE(abro("btnsonido"));
    const QRectF panel = a().paneles()[1]->bounds(stage().get());
    const double area = Main::posX + find(seccion + "contenidoAjustes")->x();
    EXPECT_NEAR(panel.center().x(), (area + Main::ancho) / 2, 1);
    EXPECT_NEAR(panel.center().y(), Main::alto / 2, 1);
    ASSERT_TRUE(audio().isPlaying("sonidos/TEMA_PRINCIPAL.mp3")) << "the myths theme goes on";
    ASSERT_TRUE(tap(contenido + "panelSonido/sonidoOff"));
    EXPECT_FALSE(Main::_isSoundGeneral);
    EXPECT_TRUE(audio().playing().empty());
    ASSERT_TRUE(tap(contenido + "panelSonido/sonidoOn"));
    EXPECT_TRUE(Main::_isSoundGeneral);
    EXPECT_TRUE(audio().isPlaying("sonidos/TEMA_PRINCIPAL.mp3")) << "the music set aside comes back";
}
