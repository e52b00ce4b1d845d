#include "includes/ajustes.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

constexpr double fundidoPanel = 0.5;
// A panel fades in only once the one before has faded out, with a short gap.
constexpr double esperaPanel = 0.6;
constexpr double escalaTextoMenu = 1.2;
constexpr double anchoMenu = 400; // design px

// A menu button: its name, the text path of its label, its panel's name, its help hint.
struct BotonMenu {
    const char *nombre;
    const char *ruta;
    const char *panel;
    const char *pista;
    int textoPista;
};

const std::array<BotonMenu, 6> botones{{
    {"btnidi", "ajustes.idiomas.nombre", "panelIdiomas", "btnAjustesIdi", 28},
    {"btnsonido", "ajustes.sonido.nombre", "panelSonido", "btnAjustesSonido", 29},
    {"btnpatrocinadores", "ajustes.patrocinadores.nombre", "panelPatrocinadores", "btnAjustesPatro", 30},
    {"btncolaboradores", "ajustes.colaboradores.nombre", "panelColaboradores", "btnAjustesColab", 31},
    {"btncontactar", "ajustes.contactar.nombre", "panelContacta", "btnAjustesCont", 32},
    {"btncreditos", "ajustes.creditos.nombre", "panelCreditos", "btnAjustesCreditos", 33},
}};
constexpr int panelCreditos = 5;

} // namespace

void ajustes::creoAjustes() {
    Main::isAjustesFirst = true;
    const double m = Main::margen;
    const Ptr<Sprite> &seccion = Main::_losajustes;
    seccion->setName(QStringLiteral("losajustes"));

    // The picture starts at the screen's left edge, under the left bar, and covers the screen;
    // only the part over the section shows.
    const double escala = std::max(Main::ancho / 2048, Main::alto / 1536);
    auto fondo =
        CargarImagenURL::create(QStringLiteral("imgs/fondoAjustes.jpg"), QPointF(2048, 1536), escala);
    fondo->setName(QStringLiteral("fondoAjustes"));
    fondo->setX(-Main::posX);
    fondo->setClipRect(QRectF(Main::posX, 0, Main::anchoSeccion, Main::alto));
    seccion->addChild(fondo);

    creoMenuAjustes();
    const Ptr<DisplayObject> menu = seccion->getChildByName(QStringLiteral("menuAjustes"));
    contenido_ = std::make_shared<Sprite>();
    contenido_->setName(QStringLiteral("contenidoAjustes"));
    contenido_->setX(menu->x() + anchoMenu * Main::factor + 2 * m);
    anchoContenido_ = Main::anchoSeccion - contenido_->x();
    seccion->addChild(contenido_);

    creoIdiomas();
    creoSonido();
    creoPatrocinadores();
    creoColaboradores();
    creoContacta();
    creoCreditos();
}

void ajustes::anadoPanel(const Ptr<Sprite> &panel, const QString &nombre) {
    panel->setName(nombre);
    panel->setVisible(false);
    contenido_->addChild(panel);
    paneles_.push_back(panel);
}

void ajustes::centroPanel(Sprite &panel, double arriba) const {
    const QRectF caja = panel.localBounds();
    panel.setX((anchoContenido_ - caja.width()) / 2 - caja.left());
    panel.setY(arriba >= 0 ? arriba : (Main::alto - caja.height()) / 2 - caja.top());
}

Ptr<Sprite> ajustes::creoBoton(const QString &texto, const QString &nombre, double tam, double ancho,
                               bool bold, Listener funcion, const QString &strIdi) {
    funciones &f = *Main::_funciones;
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    const QString centro = QStringLiteral("center"), estilo = QStringLiteral("texto");
    auto a =
        f.creoTextoNormal(texto, tam, Main::colorTexto, ancho, 0, bold, centro, estilo, false, true, strIdi);
    a->setName(QStringLiteral("a"));
    auto b = f.creoTextoNormal(texto, tam, Main::colorAmarillo, ancho, 0, bold, centro, estilo, false, true,
                               strIdi);
    b->setName(QStringLiteral("b"));
    b->setVisible(false);
    boton->addChild(a);
    boton->addChild(b);
    etiquetas_.push_back({boton, ancho});
    ajustoEtiqueta(etiquetas_.back());
    boton->setMouseChildren(false);
    boton->addEventListener(EventType::Click, std::move(funcion));
    return boton;
}

void ajustes::ajustoEtiqueta(const Etiqueta &etiqueta) {
    // The texts take no touches: the button's own transparent area does. It reaches `margen` above
    // and below the text, up to the lines between the buttons, so a finger a little off still hits.
    const double m = Main::margen;
    Graphics &g = etiqueta.boton->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, -m, etiqueta.ancho, etiqueta.boton->getChildByName(QStringLiteral("a"))->height() + 2 * m);
    g.endFill();
}

void ajustes::ajustoEtiquetas() {
    for (const Etiqueta &etiqueta : etiquetas_)
        ajustoEtiqueta(etiqueta);
}

void ajustes::activoBoton(Container &boton) {
    const Ptr<DisplayObject> a = boton.getChildByName(QStringLiteral("a"));
    const Ptr<DisplayObject> b = boton.getChildByName(QStringLiteral("b"));
    const bool resaltado = b->visible();
    a->setVisible(resaltado);
    b->setVisible(!resaltado);
}

void ajustes::todosFuera(const std::vector<Ptr<Sprite>> &lista) {
    for (const Ptr<Sprite> &boton : lista) {
        boton->getChildByName(QStringLiteral("a"))->setVisible(true);
        boton->getChildByName(QStringLiteral("b"))->setVisible(false);
    }
}

double ajustes::apiloBotones(Sprite &columna, const std::vector<Ptr<Sprite>> &lista, double ancho) {
    const double m = Main::margen;
    double abajo = 0;
    for (size_t i = 0; i < lista.size(); ++i) {
        const Ptr<Sprite> &boton = lista[i];
        if (i > 0) {
            const QString nombre = QStringLiteral("linea%1").arg(i);
            Ptr<DisplayObject> linea = columna.getChildByName(nombre);
            if (!linea) {
                linea = Main::_funciones->nuevaLinea(ancho, 1, Main::colorLinea, 1);
                linea->setName(nombre);
                columna.addChild(linea);
            }
            linea->setY(abajo + m);
            abajo = linea->y() + 1 + m;
        }
        boton->setY(abajo);
        if (boton->parent() != &columna) columna.addChild(boton);
        // The text's bottom: the button's touch area reaches beyond it.
        abajo += boton->getChildByName(QStringLiteral("a"))->height();
    }
    return abajo;
}

void ajustes::creoMenuAjustes() {
    funciones &f = *Main::_funciones;
    const double ancho = anchoMenu * Main::factor;
    auto menu = std::make_shared<Sprite>();
    menu->setName(QStringLiteral("menuAjustes"));
    for (const BotonMenu &datos : botones) {
        const QString ruta = QString::fromLatin1(datos.ruta);
        botonesMenu_.push_back(creoBoton(
            funcionesIdioma::textoActual(ruta), QString::fromLatin1(datos.nombre),
            escalaTextoMenu * Main::tamTxt, ancho, true, [](const Event &e) { Main::_ajustes->fMenu(e); },
            ruta));
    }
    Main::_losajustes->addChild(menu);
    colocoMenu(*menu);

    // Each hint at its button's top right corner, on the screen.
    for (size_t i = 0; i < botones.size(); ++i) {
        const QString nombre = QString::fromLatin1(botones[i].pista);
        const Ptr<Sprite> &boton = botonesMenu_[i];
        f.creoBtnInfo(nombre, QStringLiteral("hand1"), botones[i].textoPista,
                      QPointF(Main::posX + menu->x() + boton->x() + ancho, menu->y() + boton->y()),
                      QStringLiteral("lado"), -1, -1, {GrupoInfo::Ajustes});
        f.anclaPista(nombre, boton, QPointF(ancho, 0));
    }
}

void ajustes::colocoMenu(Sprite &menu) {
    const double alto = apiloBotones(menu, botonesMenu_, anchoMenu * Main::factor);
    menu.setPosition(3 * Main::margen, (Main::alto - alto) / 2);
}

void ajustes::recolocoIdioma() {
    ajustoEtiquetas();
    checkIdioma();
    colocoMenu(static_cast<Sprite &>(*Main::_losajustes->getChildByName(QStringLiteral("menuAjustes"))));
    colocoIdiomas(*paneles_[0]);
    llenoColaboradores(*paneles_[3]);
    colocoContacta(*paneles_[panelContacta]);
    recolocoCreditos();
}

void ajustes::creoSonido() {
    auto panel = Main::_funciones->creoPanelSonido();
    centroPanel(*panel);
    anadoPanel(panel, QString::fromLatin1(botones[1].panel));
}

void ajustes::fMenu(const Event &e) {
    if (bloqueo_ || !e.currentTarget) return;
    const auto tocado = std::find_if(botonesMenu_.begin(), botonesMenu_.end(),
                                     [&e](const Ptr<Sprite> &b) { return b.get() == e.currentTarget; });
    if (tocado == botonesMenu_.end()) return;
    Main::log("menu ajustes: " + e.currentTarget->name());
    abroPanel(int(tocado - botonesMenu_.begin()));
}

void ajustes::abroPanel(int indice) {
    // The panel on show stays as it is: fading it out and in again would only blink.
    if (bloqueo_ || indice == panelActivo_) return;
    paroCreditos();
    todosFuera(botonesMenu_);
    activoBoton(*botonesMenu_[size_t(indice)]);
    cargoSeccion(indice);
}

void ajustes::cargoSeccion(int indice) {
    bloqueo_ = true;
    double espera = 0;
    if (panelActivo_ >= 0) {
        const Ptr<Sprite> &saliente = paneles_[size_t(panelActivo_)];
        WeakPtr<DisplayObject> debil = saliente;
        Tween::to(saliente, fundidoPanel, {.alpha = 0, .onComplete = [debil] {
                                               if (auto p = debil.lock()) p->setVisible(false);
                                           }});
        espera = esperaPanel;
    }
    const Ptr<Sprite> &entrante = paneles_[size_t(indice)];
    entrante->setAlpha(0);
    entrante->setVisible(true);
    const std::weak_ptr<ajustes> yo = Main::_ajustes;
    Tween::to(entrante, fundidoPanel, {.alpha = 1, .delay = espera, .onComplete = [yo, indice] {
                                           if (auto a = yo.lock()) {
                                               a->panelActivo_ = indice;
                                               a->bloqueo_ = false;
                                           }
                                       }});
    if (indice == panelCreditos) inicioCreditos();
}
