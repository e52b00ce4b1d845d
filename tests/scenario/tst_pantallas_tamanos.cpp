// Every screen at every screen size a child may hold, from a small phone to a large tablet and
// from 4:3 to 21:9: controls on screen, apart and large enough for a finger at the screen's
// density, texts inside their boxes with no word broken, and readable against what the screen
// shows under them.
#include "Main.h"
#include "com/puzzle/main/PuzzleDeslizante.h"
#include "components/CargarImagenPuzzle.h"
#include "components/CargarImagenesDF.h"
#include "includes/dinofinder.h"
#include "includes/funciones.h"
#include "platform/device/DeviceInfo.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A stage size with the density of a screen of that size people own.
struct Medida {
    QSize tam;
    double dpi;
};

const Medida medidas[] = {
    {{800, 480}, 187},   // a 5-inch phone
    {{960, 640}, 330},   // a 3.5-inch phone
    {{1024, 768}, 132},  // a 9.7-inch tablet
    {{1280, 800}, 149},  // a 10-inch tablet
    {{1920, 1080}, 96},  // a desktop monitor
    {{2048, 1536}, 264}, // a 9.7-inch tablet, dense
    {{2400, 1080}, 400}, // a 6.6-inch 20:9 phone
    {{2560, 1600}, 302}, // a 10-inch 16:10 tablet
};

constexpr double mmPorPulgada = 25.4;
// A row's or a column's pitch is laid out by design constants and may fall a pixel or two short
// of the finger's 7 mm where neighbours leave no room to grow.
constexpr double holguraToque = 0.95;
constexpr double toqueMm = 7;
constexpr double contrasteTexto = 4.5;
constexpr double contrasteTitular = 3; // text of twice the body size or more

double luminancia(QRgb c) {
    const auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(c)) + 0.7152 * canal(qGreen(c)) + 0.0722 * canal(qBlue(c));
}

double contraste(QRgb a, QRgb b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What of an object the stage shows: its bounds within every clip and mask above it.
QRectF visible(const DisplayObject &o, const Stage &stage) {
    QRectF r = o.bounds(&stage);
    for (const DisplayObject *d = o.parent(); d; d = d->parent())
        if (d->clipRect() || d->mask()) r = r.intersected(d->bounds(&stage));
    return r;
}

bool tomaToques(const DisplayObject &o) {
    return o.hasEventListener(EventType::Click) || o.hasEventListener(EventType::Press) ||
           o.hasEventListener(EventType::Release);
}

QString ruta(const DisplayObject &o) {
    QStringList nombres;
    for (const DisplayObject *d = &o; d && d->parent(); d = d->parent())
        nombres.prepend(d->name());
    return nombres.join('/');
}

// Whether `a` is drawn after (above) `b`.
bool encima(const DisplayObject *a, const DisplayObject *b) {
    std::vector<const DisplayObject *> ca, cb;
    for (const DisplayObject *d = a; d; d = d->parent())
        ca.insert(ca.begin(), d);
    for (const DisplayObject *d = b; d; d = d->parent())
        cb.insert(cb.begin(), d);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size() || i == cb.size() || i == 0) return i == cb.size();
    const auto *padre = static_cast<const Container *>(ca[i - 1]);
    return padre->getChildIndex(ca[i]) > padre->getChildIndex(cb[i]);
}

bool dentro(const DisplayObject *a, const DisplayObject *de) {
    for (const DisplayObject *d = a; d; d = d->parent())
        if (d == de) return true;
    return false;
}

struct Control {
    const DisplayObject *objeto;
    QRectF zona; // stage pixels
};

struct Texto {
    Ptr<TextField> campo;
    QRectF zona;
};

void recorro(const Ptr<DisplayObject> &o, std::vector<Ptr<DisplayObject>> &todos) {
    if (!o->visible() || o->alpha() <= 0 || o->isMask()) return;
    todos.push_back(o);
    if (o->isContainer())
        for (const auto &hijo : static_cast<const Container &>(*o).children())
            recorro(hijo, todos);
}

// A screen of the table: how to reach it from the intro of a fresh start.
struct Pantalla {
    const char *nombre;
    std::function<void(class Pantallas &)> llego;
};

class Pantallas : public AppFixture,
                  public ::testing::WithParamInterface<std::tuple<Medida, const Pantalla *>> {
public:
    void TearDown() override {
        DeviceInfo::inject(std::nullopt);
        AppFixture::TearDown();
    }
    void arranco(const Medida &m) {
        resetStage(m.tam);
        DeviceInfo info = DeviceInfo::fromSystem();
        info.screenWidth = m.tam.width();
        info.screenHeight = m.tam.height();
        info.dpi = m.dpi;
        DeviceInfo::inject(info);
        ASSERT_TRUE(startToIntro());
    }
    void espero(double ms) {
        advance(ms);
        ASSERT_TRUE(waitForPictures());
        advance(100);
    }
    void toco(const QString &r) {
        ASSERT_TRUE(tap(r));
        espero(1500);
    }
    // The first path that exists.
    QString primera(const QStringList &rutas) const {
        for (const QString &r : rutas)
            if (find(r)) return r;
        return rutas.front();
    }
    void introSinIdiomas() {
        if (Main::_menuIdiomas && Main::_menuIdiomas->visible()) {
            ASSERT_TRUE(tap("main/intro/menuIdiomas/listaIdiomas/idioma_0"));
            pump(500);
            espero(1500);
        }
    }
    void mitos() {
        introSinIdiomas();
        toco("main/intro/menus/mitos");
    }
    void listaMitos(const char *modo) {
        mitos();
        const QString sub = "main/contenedor/contenido/mitos/submenuMitos/";
        toco(primera({sub + "expMitos/contenidoExplicacion/cerrarExplicacionMitos",
                      sub + "expMitos/elscroll/contenidoExplicacion/cerrarExplicacionMitos"}));
        toco(sub + modo);
    }
    QString filaMitos(int i) const {
        const QString l = "main/contenedor/contenido/mitos/preguntas/preguntasListado/";
        return primera({l + QString("elscroll/elcontenido/pregunta%1").arg(i),
                        l + QString("elcontenido/pregunta%1").arg(i)});
    }
    void finder() {
        introSinIdiomas();
        Main::netInf = true;
        toco("main/intro/menus/dinofinder");
        const QString s = "main/contenedor/contenido/dinof/";
        toco(primera({s + "expDF/contenidoExplicacion/cerrarExplicacionDF",
                      s + "expDF/elscroll/contenidoExplicacion/cerrarExplicacionDF"}));
    }
    void filtros() {
        finder();
        const QString s = "main/contenedor/contenido/dinof/";
        toco(s + "menuDF/btnSelector");
        toco(primera({s + "expFiltros/losFiltrosContenido/continentes/cabecera",
                      s + "expFiltros/elscroll/losFiltrosContenido/continentes/cabecera"}));
    }
    // The easiest board of the first question, its countdown over.
    void tablero() {
        listaMitos("juegaMitos");
        toco(filaMitos(0));
        const QString chip = primera({"main/contenedor/contenido/mitos/nivelPz/nivel0/ficha_0_0_2"});
        ASSERT_TRUE(tap(chip));
        ASSERT_TRUE(pumpUntil([] { return funcionesPuzzle::cargadorActual() != nullptr; }));
        espero(8000);
    }
    // Walks the gap of the 2 x 2 board round the square until every piece is home.
    void resuelvo() {
        const auto t = funcionesPuzzle::cargadorActual()->_puzzleDeslizante;
        ASSERT_TRUE(t && t->_playing);
        for (int k = 0; k < 24 && t->_playing; ++k) {
            const QPoint g = t->modelo().gap();
            const QPoint c = k % 2 == 0 ? QPoint(1 - g.x(), g.y()) : QPoint(g.x(), 1 - g.y());
            t->muevePieza(*t->tablero[size_t(c.x())][size_t(c.y())]);
        }
        pump(500);
        espero(6000);
    }
    // The detail view of a site with three pictures.
    void museo() {
        finder();
        Main::museoActual = 12;
        Main::_df->cargarMuseo(12);
        ASSERT_TRUE(pumpUntil([] {
            const auto v = Main::_museo->numChildren()
                               ? std::dynamic_pointer_cast<CargarImagenesDF>(Main::_museo->getChildAt(0))
                               : nullptr;
            return v && !v->_arrayElementos.empty();
        }));
        espero(1500);
    }
    void noticias() {
        introSinIdiomas();
        Main::netInf = true;
        toco("main/intro/menus/discovery");
        const QString s = "main/contenedor/contenido/noticias/";
        if (find(s + "expNoticias/contenidoExplicacion/cerrarExplicacionNots"))
            toco(s + "expNoticias/contenidoExplicacion/cerrarExplicacionNots");
    }
    void ajustes(const char *boton) {
        mitos();
        toco("main/contenedor/menu/ajustes");
        if (boton) toco(QString("main/contenedor/contenido/losajustes/menuAjustes/") + boton);
    }

    // Everything the checks below find wrong on the screen on show, one line each.
    QStringList fallos() const {
        QStringList f;
        const Stage &s = *stage();
        const QRectF pantalla(0, 0, s.stageWidth(), s.stageHeight());
        const QRectF margenRedondeo = pantalla.adjusted(-1, -1, 1, 1);
        const double minimo = std::round(toqueMm * Main::_device.screenDPI / mmPorPulgada);
        std::vector<Ptr<DisplayObject>> todos;
        recorro(stage(), todos);

        std::vector<Control> controles, vecinos; // vecinos: in view, also those that take no press now
        std::vector<Texto> textos;
        for (const auto &o : todos) {
            const QRectF zona = visible(*o, s);
            if (zona.isEmpty() || !zona.intersects(pantalla)) continue;
            if (auto t = std::dynamic_pointer_cast<TextField>(o)) {
                textos.push_back({t, zona});
                continue;
            }
            if (!o->isContainer() || !tomaToques(*o) || dynamic_cast<const Stage *>(o.get())) continue;
            vecinos.push_back({o.get(), zona});
            // On show: a press at its middle reaches it.
            DisplayObject *diana = stage()->hitTarget(zona.center());
            if (!diana || !dentro(diana, o.get())) continue;
            controles.push_back({o.get(), zona});
        }
        // A surface that others stand on (a scroll window, the map) is no control of its own here.
        std::erase_if(controles, [&](const Control &c) {
            return std::any_of(controles.begin(), controles.end(), [&](const Control &d) {
                return &d != &c && d.objeto != c.objeto && dentro(d.objeto, c.objeto);
            });
        });
        for (const Control &c : controles) {
            if (!margenRedondeo.contains(c.zona)) f << ruta(*c.objeto) + ": leaves the screen";
            bool agrandable = true; // the neighbours leave room for a finger-sized area
            const QRectF agrandada = c.zona.adjusted(
                -std::max(0.0, (minimo - c.zona.width()) / 2), -std::max(0.0, (minimo - c.zona.height()) / 2),
                std::max(0.0, (minimo - c.zona.width()) / 2), std::max(0.0, (minimo - c.zona.height()) / 2));
            for (const Control &d : vecinos) {
                if (d.objeto == c.objeto || dentro(d.objeto, c.objeto) || dentro(c.objeto, d.objeto))
                    continue;
                const QRectF roce = agrandada.intersected(d.zona);
                if (roce.width() > 0 && roce.height() > 0) agrandable = false;
            }
            for (const Control &d : controles) {
                if (&d == &c || dentro(d.objeto, c.objeto) || dentro(c.objeto, d.objeto)) continue;
                const QRectF comun = c.zona.intersected(d.zona);
                // Map markers stand where their sites are, and may overlap.
                const bool marcas = c.objeto->parent() && c.objeto->parent()->parent() &&
                                    d.objeto->parent() && c.objeto->parent()->parent()->name() == "markers" &&
                                    d.objeto->parent()->parent() == c.objeto->parent()->parent();
                // A button standing on a surface it lies within (a strip to drag) is no overlap.
                const bool encimaDe = (c.zona.contains(d.zona) && encima(d.objeto, c.objeto)) ||
                                      (d.zona.contains(c.zona) && encima(c.objeto, d.objeto));
                if (comun.width() > 1 && comun.height() > 1 && &c < &d && !marcas && !encimaDe)
                    f << ruta(*c.objeto) + " overlaps " + ruta(*d.objeto);
            }
            if (!pantalla.contains(agrandada)) agrandable = false;
            // Its whole area counts, also where a scroll window or the map cuts it off for now.
            const QRectF entera = c.objeto->bounds(stage().get());
            if (agrandable &&
                (entera.width() < minimo * holguraToque || entera.height() < minimo * holguraToque))
                f << QString("%1: takes %2 x %3 px, a finger needs %4")
                         .arg(ruta(*c.objeto))
                         .arg(entera.width(), 0, 'f', 0)
                         .arg(entera.height(), 0, 'f', 0)
                         .arg(minimo);
        }

        const QImage con = s.snapshot();
        for (const Texto &t : textos) {
            TextField &campo = *t.campo;
            if (campo.plainText().trimmed().isEmpty()) continue;
            campo.setVisible(false);
            const QImage sin = s.snapshot();
            campo.setVisible(true);
            // Where the text changes the picture, and by how much.
            const QRect area = t.zona.toAlignedRect().intersected(con.rect());
            std::vector<QRgb> nucleo; // the background under each pixel the text changes
            QRectF pintado;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb a = con.pixel(x, y), b = sin.pixel(x, y);
                    const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                    if (d == 0) continue;
                    pintado |= QRectF(x, y, 1, 1);
                    nucleo.push_back(b);
                }
            // Covered by what stands above it: nothing changes, or a panel above takes the press there.
            if (nucleo.empty()) continue;
            const DisplayObject *arriba = stage()->hitTarget(pintado.center());
            if (arriba && !dentro(&campo, arriba) && encima(arriba, &campo)) continue;
            const QString nombre = ruta(campo) + " \"" + campo.plainText().left(24) + "\"";
            if (!margenRedondeo.contains(pintado)) f << nombre + ": leaves the screen";
            if (campo.breaksWords()) f << nombre + ": a word is broken";
            if (campo.textWidth() > campo.fieldWidth() + 1 || campo.textHeight() > campo.fieldHeight() + 1)
                f << nombre + ": runs out of its box";
            // The row, button or panel it stands on.
            for (const DisplayObject *d = campo.parent(); d; d = d->parent()) {
                const auto *fondo = dynamic_cast<const Sprite *>(d);
                if (!fondo || !fondo->graphics().hasInk() || d == stage().get()) continue;
                const QRectF suyo = (d->globalTransform()).mapRect(fondo->graphics().bounds());
                if (!suyo.adjusted(-1, -1, 1, 1).contains(t.zona)) f << nombre + ": leaves " + ruta(*d);
                break;
            }
            // The text's colour, at the opacity it is shown with, over what the screen shows under
            // each pixel it covers. The middle of those contrasts counts (a star of a night sky under
            // one letter is no unreadable text); and no light patch as large as half a letter (the
            // moon under a few words) may stand under it at less than the large text's contrast.
            double opacidad = 1;
            for (const DisplayObject *d = &campo; d; d = d->parent())
                opacidad *= d->alpha();
            const QColor tinta = QColor::fromRgb(campo.format().color);
            const auto mezcla = [opacidad](int de, int bajo) {
                return int(std::lround(opacidad * de + (1 - opacidad) * bajo));
            };
            std::vector<double> ratios;
            for (const QRgb fondo : nucleo) {
                const QRgb visto =
                    qRgb(mezcla(tinta.red(), qRed(fondo)), mezcla(tinta.green(), qGreen(fondo)),
                         mezcla(tinta.blue(), qBlue(fondo)));
                ratios.push_back(contraste(visto, fondo));
            }
            const double tamEnPantalla = campo.shownSize() * campo.globalTransform().m22();
            const auto claros =
                std::count_if(ratios.begin(), ratios.end(), [](double r) { return r < contrasteTitular; });
            if (double(claros) >= tamEnPantalla * tamEnPantalla / 2)
                f << QString("%1: %2 of its pixels on a light patch, below %3:1")
                         .arg(nombre)
                         .arg(claros)
                         .arg(contrasteTitular);
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            const double medido = ratios[ratios.size() / 2];
            const double pedido = tamEnPantalla >= 2 * Main::tamTxt ? contrasteTitular : contrasteTexto;
            if (medido < pedido)
                f << QString("%1: contrast %2:1, needs %3:1").arg(nombre).arg(medido, 0, 'f', 1).arg(pedido);
        }
        return f;
    }
};

// Faults known and left to the screens' own work, by screen ("" for any), stage size (empty for
// any) and a part of the fault's line. Each says why; the lead keeps the list short.
struct Excepcion {
    const char *pantalla;
    QSize tam;
    const char *parte;
    const char *porque;
};

const Excepcion excepciones[] = {
    {"idiomas",
     {},
     "main/intro/menus/",
     "until a language is chosen, the intro's row waits half below the screen, under the language panel"},
    {"filtros",
     {},
     "/expFiltros/",
     "the finder's filter panel (issue 27): its family headers' labels run past their boxes, the apply "
     "button \"buscar\" stays small, and its close cross's touch square (78 px at any size) reaches "
     "under the selector"},
    {"noticias",
     {},
     "cerrarExplicacionNots",
     "the panel's close cross keeps a touch square of 78 px at any size, which reaches under the "
     "filter button on small screens"},
    {"nivel",
     {960, 640},
     "ficha_",
     "at 3:2 the level choice's last row of chips falls below the screen (the level screen's layout, "
     "issue 26)"},
    {"listaSitios",
     {},
     "/markers/",
     "map markers stand where their sites are: brought together by the zoom they overlap, and a "
     "number may stand over a neighbour's ring"},
};

bool exceptuado(const QString &fallo, const char *pantalla, QSize tam) {
    return std::any_of(std::begin(excepciones), std::end(excepciones), [&](const Excepcion &e) {
        return (!*e.pantalla || QLatin1String(e.pantalla) == QLatin1String(pantalla)) &&
               (e.tam.isEmpty() || e.tam == tam) && fallo.contains(QLatin1String(e.parte));
    });
}

const Pantalla pantallas[] = {
    {"idiomas", [](Pantallas &p) { p.espero(1500); }},
    {"intro", [](Pantallas &p) { p.introSinIdiomas(); }},
    {"explicacionMitos", [](Pantallas &p) { p.mitos(); }},
    {"listaMitos", [](Pantallas &p) { p.listaMitos("descubreMitos"); }},
    {"lamina",
     [](Pantallas &p) {
         p.listaMitos("descubreMitos");
         p.toco(p.filaMitos(0));
         p.espero(2000);
     }},
    {"nivel",
     [](Pantallas &p) {
         p.listaMitos("juegaMitos");
         p.toco(p.filaMitos(0));
     }},
    {"tablero", [](Pantallas &p) { p.tablero(); }},
    {"resultado",
     [](Pantallas &p) {
         p.tablero();
         p.resuelvo();
     }},
    {"listaSitios", [](Pantallas &p) { p.finder(); }},
    {"museo", [](Pantallas &p) { p.museo(); }},
    {"filtros", [](Pantallas &p) { p.filtros(); }},
    {"noticias", [](Pantallas &p) { p.noticias(); }},
    {"ajustes", [](Pantallas &p) { p.ajustes(nullptr); }},
    {"ajustesIdiomas", [](Pantallas &p) { p.ajustes("btnidi"); }},
    {"ajustesSonido", [](Pantallas &p) { p.ajustes("btnsonido"); }},
    {"ajustesPatrocinadores", [](Pantallas &p) { p.ajustes("btnpatrocinadores"); }},
    {"ajustesColaboradores", [](Pantallas &p) { p.ajustes("btncolaboradores"); }},
    {"ajustesContactar", [](Pantallas &p) { p.ajustes("btncontactar"); }},
    {"creditos",
     [](Pantallas &p) {
         p.mitos();
         p.toco("main/contenedor/menu/siglas");
     }},
};

TEST_P(Pantallas, ControlesYTextosCabenSeAlcanzanYSeLeen) {
    const auto &[medida, pantalla] = GetParam();
    arranco(medida);
    pantalla->llego(*this);
    ASSERT_FALSE(HasFatalFailure());
    shot(QString("tamanos-%1-%2x%3.png")
             .arg(pantalla->nombre)
             .arg(medida.tam.width())
             .arg(medida.tam.height()));
    QStringList f = fallos();
    f.removeIf([&](const QString &fallo) { return exceptuado(fallo, pantalla->nombre, medida.tam); });
    EXPECT_TRUE(f.isEmpty()) << f.join("\n").toStdString();
}

std::vector<const Pantalla *> todas() {
    std::vector<const Pantalla *> r;
    for (const Pantalla &p : pantallas)
        r.push_back(&p);
    return r;
}

std::string nombreDe(const ::testing::TestParamInfo<Pantallas::ParamType> &info) {
    const Medida &m = std::get<0>(info.param);
    return QString("%1_%2x%3")
        .arg(std::get<1>(info.param)->nombre)
        .arg(m.tam.width())
        .arg(m.tam.height())
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tamanos, Pantallas,
                         ::testing::Combine(::testing::ValuesIn(medidas), ::testing::ValuesIn(todas())),
                         nombreDe);

} // namespace
