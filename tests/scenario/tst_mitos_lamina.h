#pragma once

// The plate viewer's scenario tests share this fixture: the app started offline on the shipped
// content, in the myths section's list in Discover mode, and helpers to reach the two stages.
#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "components/CargarImagenURL.h"
#include "editoPreguntas.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDomDocument>

inline const QString grupo =
    "main/contenedor/contenido/mitos/preguntas/contenidoMitos/contenidoMitosDescubre/";
inline const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
constexpr int ultimaActual = 13; // the shipped list ends with two coming-soon questions

inline QString escenario(int cual) {
    return grupo + (cual == 2 ? "lamina2/" : "lamina/");
}
inline QString pagina(int cual) {
    return escenario(cual) + "contenidoMito/";
}
inline QString sonidoDe(int pregunta) {
    return QString("sonidos/mitos/pregunta_%1.mp3").arg(pregunta + 1, 2, 10, QChar('0'));
}

// Pictures still on their way.
inline int fotosPendientes(const DisplayObject &o) {
    int pendientes = 0;
    if (const auto *foto = dynamic_cast<const CargarImagenURL *>(&o)) pendientes += foto->cargando();
    if (o.isContainer())
        for (const auto &hijo : static_cast<const Container &>(o).children())
            pendientes += fotosPendientes(*hijo);
    return pendientes;
}

inline QString textoDe(const DisplayObject &caja) {
    const auto campo =
        std::static_pointer_cast<TextField>(static_cast<const Container &>(caja).getChildByName("texto"));
    return campo ? campo->plainText() : QString();
}

// The first object named `nombre` under `o`, depth first.
inline Ptr<DisplayObject> buscoEn(const DisplayObject &o, const QString &nombre) {
    if (!o.isContainer()) return nullptr;
    for (const auto &hijo : static_cast<const Container &>(o).children()) {
        if (hijo->name() == nombre) return hijo;
        if (auto dentro = buscoEn(*hijo, nombre)) return dentro;
    }
    return nullptr;
}

// The name path of an object from the stage, as tap() takes it.
inline QString rutaDe(const DisplayObject &o) {
    QStringList nombres;
    for (const DisplayObject *d = &o; d && d->parent(); d = d->parent())
        nombres.prepend(d->name());
    return nombres.join('/');
}

inline void ponTexto(QDomElement e, const QString &texto) {
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(texto));
}

// The app started offline on the shipped content, in the myths section's list in Discover mode.
class MitosLamina : public AppFixture {
protected:
    funciones &fn() const { return *Main::_funciones; }

    // `edito` changes the document in use before the section reads it.
    void entro(QSize tam = defaultStageSize, const std::function<void(QDomElement)> &edito = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        startApp();
        app->setName("main");
        ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000))
            << "the start never ended";
        if (edito) {
            ASSERT_TRUE(editoPreguntas(edito));
        }
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        if (!Main::_isMitos) fn().cargoMitos();
        Main::tipoMitos = "descubre";
        fn().inicioMitosDescubre();
        advance(1100);
        esperoFotos();
    }

    void esperoFotos() {
        ASSERT_TRUE(pumpUntil([this] { return fotosPendientes(*stage()) == 0; }));
    }

    Ptr<CargarImagenLamina> cargador(int cual) const {
        return findAs<CargarImagenLamina>(escenario(cual) + "lalamina/imgLamina");
    }
    // Real I/O until the plate on stage `cual` has been cut into its strips.
    bool cortada(int cual) {
        return pumpUntil([&] { return cargador(cual) && cargador(cual)->parte3; });
    }
    Ptr<Sprite> tercio(int cual, int k) const {
        return findAs<Sprite>(escenario(cual) + QString("lalamina/imgLamina/parte%1").arg(k + 1));
    }

    // Opens question `i` as a row of the list does and lets its stage slide in.
    void abro(int i) {
        Main::preguntaActual = i;
        fn().cargoLamina(i);
        ASSERT_TRUE(cortada(1));
        advance(1100);
        esperoFotos();
    }
    // Steps with previous (-1) or next (1) and waits for the new plate on stage `cual` to come in.
    void paso(int sentido, int cual) {
        sentido > 0 ? fn().laminaSiguiente() : fn().laminaAnterior();
        ASSERT_TRUE(cortada(cual));
        advance(1600);
    }

    // Drags strip `k` of stage `cual` by `dy`, from low on the screen when going up and from high
    // when going down, so the finger stays on the screen.
    void deslizo(int cual, int k, double dy) {
        const double x = tercio(cual, k)->bounds(stage().get()).center().x();
        const double y0 = dy < 0 ? 0.9 * Main::alto : 0.1 * Main::alto;
        drag({x, y0}, {x, y0 + dy});
    }
    void revelo(int cual) {
        for (int k = 0; k < 3; ++k)
            deslizo(cual, k, -0.8 * Main::alto);
        advance(1200);
    }

    // A control of stage `cual`'s page, inside its scroll window or not.
    Ptr<DisplayObject> control(int cual, const QString &nombre) const {
        const auto pag = find(pagina(cual));
        return pag ? buscoEn(*pag, nombre) : nullptr;
    }
    Ptr<TouchScroller> scrollDe(int cual) const { return findAs<TouchScroller>(pagina(cual) + "elscroll"); }
    // Taps a control of the page, first scrolling the texts to it when it lies among them.
    ::testing::AssertionResult toco(int cual, const QString &nombre) {
        const auto c = control(cual, nombre);
        if (!c) return ::testing::AssertionFailure() << "no control " << nombre.toStdString();
        if (const auto scroll = scrollDe(cual); scroll && buscoEn(*scroll->content(), nombre))
            scroll->scrollTo(c->bounds(scroll->content().get()).top() - Main::margen);
        return tap(rutaDe(*c));
    }
    Ptr<DisplayObject> veredicto(int cual) const { return control(cual, "resultado"); }
    QString titular(int cual) const {
        const auto contenido = std::dynamic_pointer_cast<Container>(control(cual, "elcontenido"));
        return contenido && contenido->numChildren() > 1 ? textoDe(*contenido->getChildAt(1)) : QString();
    }
    static QString titularDe(int pregunta) {
        return Main::XmlExterno->text(QString("mitos/preguntas/pregunta[%1]/titular").arg(pregunta));
    }
    static bool bEncima() {
        const Container *g = Main::_lamina->parent();
        return g->getChildIndex(Main::_lamina2.get()) > g->getChildIndex(Main::_lamina.get());
    }
    static bool vacio(int cual) {
        const Ptr<Sprite> &e = cual == 2 ? Main::_lamina2 : Main::_lamina;
        return std::static_pointer_cast<Container>(e->getChildByName("contenidoMito"))->numChildren() == 0 &&
               std::static_pointer_cast<Container>(e->getChildByName("lalamina"))->numChildren() == 0;
    }
};
