#pragma once

#include "Main.h"
#include "includes/dinofinder.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDomDocument>
#include <functional>
#include <vector>

inline const QString seccionDF = "main/contenedor/contenido/dinof/";

// The app started offline on the shipped content, its intro left for the site finder, which is
// built online (as with a connection) unless a test says otherwise.
class Finder : public AppFixture {
protected:
    using Edicion = std::function<void(QDomDocument &)>;

    // `edito` changes the document in use before the section reads it; `antes` runs before start-up.
    void entro(bool enLinea = true, QSize tam = defaultStageSize, const Edicion &edito = {},
               const std::function<void()> &antes = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        ASSERT_TRUE(startToIntro(antes));
        if (edito) {
            QDomDocument doc;
            ASSERT_TRUE(doc.setContent(Main::XmlExterno->toBytes()));
            edito(doc);
            Main::XmlExterno = Xml::parse(doc.toByteArray());
        }
        construyo(enLinea);
    }
    // Enters the finder from the intro, with this connectivity.
    void construyo(bool enLinea) {
        Main::netInf = enLinea;
        ASSERT_TRUE(tap("main/intro/menus/dinofinder"));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
    }
    void cierroExplicacion() {
        ASSERT_TRUE(tap(throughScroll(seccionDF + "expDF/?/contenidoExplicacion/cerrarExplicacionDF")));
        advance(600);
    }
    dinofinder &df() const { return *Main::_df; }
    // A path inside the filter panel's content, which may stand in a scroll window, or on the
    // panel's band (the apply button).
    QString enPanel(const QString &ruta) const {
        const QString directo = seccionDF + "expFiltros/losFiltrosContenido/" + ruta;
        const QString banda = seccionDF + "expFiltros/" + ruta;
        if (find(directo)) return directo;
        return find(banda) ? banda : seccionDF + "expFiltros/elscroll/losFiltrosContenido/" + ruta;
    }

    // Site numbers of the entries on the list, in the order they stand.
    std::vector<int> enLista() const {
        std::vector<int> numeros;
        for (int puesto : df().lugares().orden())
            numeros.push_back(df().losLugaresObjetos[size_t(puesto)].numero);
        return numeros;
    }
    // How many entries the row shows, and the entry at place `rango` of the row: built when near
    // the row's view, so the row is scrolled to it when it is not.
    size_t numLugares() const { return df().lugares().orden().size(); }
    Ptr<Sprite> lugar(size_t rango) const {
        const FilasCercanas &lugares = df().lugares();
        if (rango >= lugares.orden().size()) return nullptr;
        const int puesto = lugares.orden()[rango];
        if (!df().lugarDe(puesto))
            if (const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll"))
                scroll->scrollTo(lugares.lugar(int(rango)));
        return df().lugarDe(puesto);
    }
    static QString textoDe(const Container &entrada, const QString &nombre) {
        const auto caja = std::dynamic_pointer_cast<Container>(entrada.getChildByName(nombre));
        const auto campo =
            caja ? std::dynamic_pointer_cast<TextField>(caja->getChildByName("texto")) : nullptr;
        return campo ? campo->plainText() : QString();
    }
    static quint32 colorDe(const Container &entrada, const QString &nombre) {
        const auto caja = std::dynamic_pointer_cast<Container>(entrada.getChildByName(nombre));
        const auto campo =
            caja ? std::dynamic_pointer_cast<TextField>(caja->getChildByName("texto")) : nullptr;
        return campo ? campo->format().color : 0;
    }
    // Every `sitio` of the document is kept only when `conservo` says so for its index.
    static Edicion sitios(const std::function<bool(int)> &conservo) {
        return [conservo](QDomDocument &doc) {
            QDomElement df = doc.documentElement().firstChildElement("dinofinder");
            std::vector<QDomElement> quitar;
            int i = 0;
            for (QDomElement s = df.firstChildElement("sitio"); !s.isNull();
                 s = s.nextSiblingElement("sitio"), ++i)
                if (!conservo(i)) quitar.push_back(s);
            for (QDomElement &s : quitar)
                df.removeChild(s);
        };
    }
};
