#include "scenario/tst_dinofinder.h"

#include "includes/funciones.h"
#include "platform/ui/TouchScroller.h"
#include "support/TestHttpServer.h"

#include <QStringList>
#include <algorithm>

namespace {

// The shipped catalogue's site numbers, nearest first from the default position.
const std::vector<int> todos{31, 13, 21, 14, 32, 6,  15, 36, 12, 5, 16, 22, 7,  29, 0, 4,  1,  25, 2,
                             24, 17, 35, 18, 3,  33, 10, 34, 20, 8, 19, 23, 28, 30, 9, 26, 27, 11};

class Filtros : public Finder {
protected:
    void SetUp() override {
        Finder::SetUp();
        entro();
        cierroExplicacion();
    }
    Ptr<BotonFiltro> boton(int grupo, const QString &codigo) const {
        for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(grupo))
            if (b->codigo == codigo) return b;
        return nullptr;
    }
    // Sets every entry of the panel: on when its code is in `on`.
    void elijo(const QStringList &on) {
        for (int grupo = 1; grupo <= 5; ++grupo)
            for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(grupo))
                if (b->codigo != "0" && b->activo() != on.contains(b->codigo)) df().pulsoFiltro(*b);
    }
    void abroPanel() {
        if (Main::_expFiltros->visible()) return;
        ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    }
    void busco() {
        abroPanel();
        ASSERT_TRUE(tap(enPanel("buscar")));
        EXPECT_FALSE(Main::_expFiltros->visible());
    }
    Ptr<Sprite> bloque(const QString &nombre) const { return findAs<Sprite>(enPanel(nombre)); }
    // Scrolls the panel, when it scrolls, until the object stands inside its window.
    void aLaVista(const DisplayObject &objeto) {
        const auto scroll = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll");
        if (!scroll) return;
        const QRectF ventana = scroll->bounds(stage().get());
        const QRectF caja = objeto.bounds(stage().get());
        if (caja.top() >= ventana.top() && caja.bottom() <= ventana.bottom()) return;
        scroll->scrollTo(scroll->position() + caja.center().y() - ventana.center().y());
    }
    void toco(const QString &familia) {
        const QString ruta = enPanel(familia + "/cabecera");
        ASSERT_TRUE(find(ruta));
        aLaVista(*find(ruta));
        ASSERT_TRUE(tap(enPanel(familia + "/cabecera")));
    }
    const QStringList continentes{"1", "2", "3", "4", "5", "6"};
    const QStringList tipos{"7", "8", "9"};
    const QStringList caracteristicas{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"};
};

TEST_F(Filtros, SelectionsAndTheSitesTheyLetThrough) {
    struct Caso {
        const char *nombre;
        QStringList on;
        std::vector<int> sitios;
    };
    const Caso casos[] = {
        {"everything", continentes + tipos + caracteristicas, todos},
        {"Europe only",
         QStringList{"1"} + tipos + caracteristicas,
         {31, 13, 21, 14, 32, 6, 15, 36, 12, 5, 16, 22, 7, 29, 0, 4}},
        {"Oceania only", QStringList{"6"} + tipos + caracteristicas, {27, 11}},
        {"fossil sites with footprints", continentes + QStringList{"8", "17"}, {28, 27}},
        {"Europe, museums, eggs", {"1", "7", "13"}, {15, 16}},
        {"museums off",
         continentes + QStringList{"8", "9"} + caracteristicas,
         {31, 21, 32, 36, 22, 29, 25, 24, 17, 35, 18, 33, 34, 20, 19, 23, 28, 30, 26, 27}},
        {"no continent", tipos + caracteristicas, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        elijo(c.on);
        busco();
        EXPECT_EQ(enLista(), c.sitios);
        EXPECT_EQ(df().losLugaresActivosPorFiltro.size(), c.sitios.size());
    }
}

TEST_F(Filtros, TheThreeNearestOfWhatTheListShowsKeepTheirMark) {
    const auto color = [](const Ptr<Sprite> &lugar, const char *texto) {
        const auto caja = std::static_pointer_cast<Container>(lugar->getChildByName(texto));
        return std::static_pointer_cast<TextField>(caja->getChildByName("texto"))->format().color;
    };
    const auto marcas = [&] {
        std::vector<quint32> colores;
        for (size_t k = 0; k < numLugares(); ++k) {
            const auto lugar = this->lugar(k);
            EXPECT_EQ(color(lugar, "pais"), color(lugar, "distancia"));
            colores.push_back(color(lugar, "pais"));
        }
        return colores;
    };
    const quint32 o = Main::colorNaranja, a = Main::colorAzulC;
    // Museums off: the three nearest sites are museums, so none of them shows.
    elijo(continentes + QStringList{"8", "9"} + caracteristicas);
    busco();
    ASSERT_GE(df().losLugaresActivosPorFiltro.size(), 4u);
    const std::vector<quint32> filtrada = marcas();
    EXPECT_EQ(std::vector<quint32>(filtrada.begin(), filtrada.begin() + 4),
              (std::vector<quint32>{o, o, o, a}));
    EXPECT_EQ(std::count(filtrada.begin(), filtrada.end(), o), 3);
    // Everything again: the first three are again the nearest ones.
    elijo(continentes + tipos + caracteristicas);
    busco();
    const std::vector<quint32> todas = marcas();
    EXPECT_EQ(std::count(todas.begin(), todas.end(), o), 3);
    EXPECT_EQ(std::vector<quint32>(todas.begin(), todas.begin() + 4), (std::vector<quint32>{o, o, o, a}));
}

// A finger on a row's label or icon, not only on its small circle, switches the row.
TEST_F(Filtros, ARowTakesATapOnItsLabel) {
    abroPanel();
    toco("continentes");
    advance(1100);
    const auto fila = find(enPanel("continentes/filtros/filtro_1"));
    ASSERT_TRUE(fila);
    const Ptr<BotonFiltro> circulo = boton(1, "1");
    const bool antes = circulo->activo();
    const auto etiqueta = std::static_pointer_cast<Container>(fila)->getChildAt(1);
    tapAt(etiqueta->bounds(stage().get()).center());
    EXPECT_NE(circulo->activo(), antes) << "the label switched its row";
}

TEST_F(Filtros, HelpOverTheOpenPanelExplainsThePanel) {
    const auto visibles = [] {
        QStringList nombres;
        for (const auto &hijo : Main::_elementosInformacion->children())
            if (hijo->visible()) nombres << hijo->name();
        return nombres;
    };
    abroPanel();
    EXPECT_EQ(Main::_pantalla, "filtrosDF");
    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    const QStringList sobrePanel = visibles();
    for (const char *pista : {"btnInfoFamiliasDF", "btnInfoBuscarDF", "btnInfoCerrarExpl"})
        EXPECT_TRUE(sobrePanel.contains(pista)) << pista;
    for (const char *debajo : {"expMapa", "btnInfoSelectorDF"})
        EXPECT_FALSE(sobrePanel.contains(debajo)) << debajo << " belongs to the finder beneath";
    // Each hint stands at its control.
    const QPointF buscar = find(enPanel("buscar"))->bounds(stage().get()).center();
    const auto manoBuscar = Main::_elementosInformacion->getChildByName("btnInfoBuscarDF");
    ASSERT_TRUE(manoBuscar);
    EXPECT_LT(QLineF(QPointF(manoBuscar->x(), manoBuscar->y()), buscar).length(), Main::margen);
    Main::_funciones->fInfo({});

    ASSERT_TRUE(tap(enPanel("cerrarFiltros")));
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");
    abroPanel();
    busco();
    EXPECT_EQ(Main::_pantalla, "dfHomeEx") << "applying closes the panel and its help";
}

TEST_F(Filtros, EverythingAgainBringsBackTheSameEntriesInRankOrder) {
    struct Entrada {
        int numero;
        double x;
        QString distancia;
        bool operator==(const Entrada &) const = default;
    };
    const auto entradas = [this] {
        std::vector<Entrada> hay;
        for (size_t k = 0; k < numLugares(); ++k)
            hay.push_back({enLista()[k], lugar(k)->x(), textoDe(*lugar(k), "distancia")});
        return hay;
    };
    const std::vector<Entrada> antes = entradas();
    ASSERT_EQ(antes.size(), 37u);
    elijo({});
    busco();
    EXPECT_TRUE(enLista().empty());
    EXPECT_EQ(Main::_listadoSitios->numChildren(), 0);
    elijo(continentes + tipos + caracteristicas);
    busco();
    EXPECT_EQ(enLista(), todos);
    const std::vector<Entrada> despues = entradas();
    EXPECT_TRUE(despues == antes) << "the same sites, places and distances";
    for (size_t k = 0; k < despues.size(); ++k)
        EXPECT_NEAR(despues[k].x, double(k) * (lugar(k)->width() + Main::margen / 2), 1e-6);
    EXPECT_EQ(antes[0].distancia, "292 KM");
}

TEST_F(Filtros, MuseumsOffDimsTheirCharacteristicsAndKeepsThemSelected) {
    abroPanel();
    df().pulsoFiltro(*boton(2, "7"));
    for (const QString &c : caracteristicas) {
        const auto b = boton(c.toInt() <= 15 ? 3 : c.toInt() <= 17 ? 4 : 5, c);
        ASSERT_TRUE(b) << c.toStdString();
        const auto fila = b->fila.lock();
        const bool gobernada = c.toInt() <= 15;
        EXPECT_DOUBLE_EQ(fila->alpha(), gobernada ? 0.3 : 1) << c.toStdString();
        EXPECT_EQ(fila->mouseChildren(), !gobernada);
        EXPECT_TRUE(b->activo());
    }
    df().pulsoFiltro(*boton(2, "8"));
    EXPECT_DOUBLE_EQ(boton(4, "16")->fila.lock()->alpha(), 0.3);
    EXPECT_DOUBLE_EQ(boton(5, "18")->fila.lock()->alpha(), 1);
    df().pulsoFiltro(*boton(2, "8"));
    EXPECT_DOUBLE_EQ(boton(4, "17")->fila.lock()->alpha(), 1);
    EXPECT_TRUE(boton(4, "17")->fila.lock()->mouseChildren());
}

TEST_F(Filtros, ClosingThePanelWithoutApplyingChangesNothing) {
    abroPanel();
    elijo({"6", "7"});
    ASSERT_TRUE(tap(enPanel("cerrarFiltros")));
    EXPECT_FALSE(Main::_expFiltros->visible());
    EXPECT_EQ(enLista(), todos);
    // The buttons keep their states for the next opening.
    EXPECT_FALSE(boton(1, "1")->activo());
    EXPECT_TRUE(boton(1, "6")->activo());
    // The selector opens and closes the panel.
    abroPanel();
    ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    EXPECT_FALSE(Main::_expFiltros->visible());
}

TEST_F(Filtros, AllMarksFollowTheirFamilyAndDisplayOnlyEntriesDoNothing) {
    abroPanel();
    toco("continentes");
    advance(1100);
    const auto europa = boton(1, "1");
    aLaVista(*europa);
    ASSERT_TRUE(tap(enPanel("continentes/filtros/filtro_1/btn_1_1")));
    EXPECT_FALSE(europa->activo());
    EXPECT_FALSE(boton(1, "0")->activo());
    ASSERT_TRUE(tap(enPanel("continentes/filtros/filtro_1/btn_1_1")));
    EXPECT_TRUE(europa->activo());
    EXPECT_TRUE(boton(1, "0")->activo());

    // The header circles and the headings of groups two and three take no tap of their own.
    toco("caracteristicas");
    advance(1100);
    const auto encabezado = boton(4, "0");
    ASSERT_TRUE(encabezado);
    aLaVista(*encabezado);
    EXPECT_TRUE(encabezado->activo());
    tapAt(encabezado->bounds(stage().get()).center());
    EXPECT_TRUE(encabezado->activo());
    EXPECT_FALSE(encabezado->mouseEnabled());
    // ... but their dot follows the group's other entries.
    df().pulsoFiltro(*boton(4, "16"));
    EXPECT_FALSE(encabezado->activo());
    EXPECT_TRUE(boton(3, "0")->activo());
    df().pulsoFiltro(*boton(4, "16"));
    EXPECT_TRUE(encabezado->activo());
}

TEST_F(Filtros, OpeningAFamilyClosesTheOtherAndMovesWhatIsBelow) {
    const double m = Main::margen;
    abroPanel();
    const auto con = bloque("continentes"), tip = bloque("tipos"), car = bloque("caracteristicas");
    const auto buscar = bloque("buscar");
    const auto bajada = [&](const Ptr<Sprite> &b) {
        return std::static_pointer_cast<Sprite>(b->getChildByName("filtros"))->height() + m / 2;
    };
    toco("continentes");
    advance(1100);
    const double conBaja = bajada(con);
    EXPECT_DOUBLE_EQ(con->y(), df().puntoCon);
    EXPECT_NEAR(tip->y(), df().puntoTip + conBaja, 0.5);
    EXPECT_NEAR(car->y(), df().puntoCar + conBaja, 0.5);
    EXPECT_DOUBLE_EQ(buscar->y(), df().puntoBuscar) << "the apply button stays on its band";
    EXPECT_DOUBLE_EQ(con->getChildByName("filtros")->alpha(), 1);

    toco("tipos");
    // The continents' list goes at once; the types' list fades in after the moves.
    EXPECT_FALSE(con->getChildByName("filtros") && con->getChildByName("filtros")->visible());
    advance(1100);
    const double tipBaja = bajada(tip);
    EXPECT_NEAR(tip->y(), df().puntoTip, 0.5);
    EXPECT_NEAR(car->y(), df().puntoCar + tipBaja, 0.5);
    EXPECT_DOUBLE_EQ(buscar->y(), df().puntoBuscar);
    EXPECT_DOUBLE_EQ(tip->getChildByName("filtros")->alpha(), 1);

    toco("caracteristicas");
    advance(1100);
    EXPECT_NEAR(tip->y(), df().puntoTip, 0.5);
    EXPECT_NEAR(car->y(), df().puntoCar, 0.5);

    // Touching the open family's header closes it; the blocks come back after the fade.
    toco("caracteristicas");
    advance(400);
    EXPECT_TRUE(car->getChildByName("filtros"));
    advance(700);
    EXPECT_FALSE(car->getChildByName("filtros"));
    EXPECT_DOUBLE_EQ(buscar->y(), df().puntoBuscar);
}

TEST_F(Filtros, ReopeningWithinTheCloseStillEndsOpen) {
    const double m = Main::margen;
    abroPanel();
    const auto con = bloque("continentes"), tip = bloque("tipos");
    toco("continentes");
    advance(1100);
    toco("continentes");
    advance(300);
    toco("continentes");
    advance(1500);
    const auto lista = con->getChildByName("filtros");
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->visible());
    EXPECT_DOUBLE_EQ(lista->alpha(), 1);
    EXPECT_NEAR(tip->y(), df().puntoTip + lista->height() + m / 2, 0.5);
    EXPECT_DOUBLE_EQ(bloque("buscar")->y(), df().puntoBuscar);
}

TEST_F(Filtros, ADragThatStartsOnACircleOrAHeaderTogglesAndFoldsNothing) {
    abroPanel();
    toco("caracteristicas");
    advance(1100);
    ASSERT_TRUE(df().isScrollF) << "the open characteristics overflow the panel at 1024 x 768";
    const auto b = boton(3, "12");
    aLaVista(*b);
    const QPointF en = b->bounds(stage().get()).center();
    drag(en, en - QPointF(0, 120));
    advance(50);
    EXPECT_TRUE(b->activo());
    const auto scroll = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll");
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->position(), 0);
    advance(1200);

    const auto cabecera = find(enPanel("caracteristicas/cabecera"));
    aLaVista(*cabecera);
    const QPointF sobre = cabecera->bounds(stage().get()).center();
    drag(sobre, sobre + QPointF(0, 60));
    advance(50);
    EXPECT_TRUE(bloque("caracteristicas")->getChildByName("filtros"));
}

TEST_F(Filtros, ApplyingPutsTheKnobBackAtTheRowsStart) {
    const QPointF desde = df().btnBarra->bounds(stage().get()).center();
    drag(desde, desde + QPointF(300, 0));
    advance(100);
    ASSERT_GT(df().btnBarra->x(), 0);
    elijo(QStringList{"1", "2"} + tipos + caracteristicas);
    busco();
    EXPECT_EQ(df().btnBarra->x(), 0);
    const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->position(), 0);
}

} // namespace
