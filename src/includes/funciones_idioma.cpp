#include "includes/funciones_idioma.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/ajustes.h"
#include "includes/dinofinder.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "includes/funciones_fabrica.h"
#include "platform/xml/Xml.h"

#include <algorithm>

namespace {

const QString nombreUnete = QStringLiteral("imagenUnete");
const QPointF tamUnete(300, 200);

// The field takes the new text with the font its language needs; format, width and place stay.
void rellenoTexto(TextField &campo, const QString &texto, const QString &ruta) {
    const QString visible = funcionesFabrica::textoVisible(texto);
    const auto *propio = dynamic_cast<const CampoTexto *>(&campo);
    const QString embebida = propio ? propio->fuenteEmbebida : campo.format().family;
    const QString familia = funcionesFabrica::fuenteSegunTexto(visible, embebida, ruta);
    if (familia != campo.format().family) {
        TextFormat formato = campo.format();
        formato.family = familia;
        campo.setFormat(formato);
    }
    if (campo.htmlText() != visible) campo.setHtmlText(visible);
}

} // namespace

QList<funcionesIdioma::ComponenteRuta>
funcionesIdioma::checkXMLListadoIdioma(const QStringList &componentes) {
    QList<ComponenteRuta> lista;
    lista.reserve(componentes.size());
    for (const QString &componente : componentes) {
        const qsizetype abre = componente.lastIndexOf(u'[');
        const qsizetype cierra = componente.indexOf(u']', abre + 1);
        bool ok = false;
        const int posicion =
            abre < 0 || cierra < 0 ? -1 : componente.sliced(abre + 1, cierra - abre - 1).toInt(&ok);
        if (ok && posicion >= 0)
            lista.append({componente.first(abre), posicion});
        else
            lista.append({componente, -1});
    }
    return lista;
}

QString funcionesIdioma::textoDeRuta(const Xml &documento, const QString &ruta) {
    QList<XmlNode> actual{documento.root()};
    for (const ComponenteRuta &c : checkXMLListadoIdioma(ruta.split(u'.'))) {
        if (c.nombre.isEmpty()) return {};
        // A row of a list under one parent: straight to it, without listing its thousand siblings.
        if (actual.size() == 1 && c.posicion >= 0 && !c.nombre.startsWith(u'@')) {
            const XmlNode fila = actual.first().child(c.nombre, c.posicion);
            if (fila.isNull()) return {};
            actual = {fila};
            continue;
        }
        QList<XmlNode> coincidencias;
        for (const XmlNode &nodo : actual)
            coincidencias += nodo.select(c.nombre);
        if (c.posicion >= 0)
            coincidencias = c.posicion < coincidencias.size() ? QList<XmlNode>{coincidencias[c.posicion]}
                                                              : QList<XmlNode>{};
        if (coincidencias.isEmpty()) return {};
        actual = std::move(coincidencias);
    }
    return actual.first().text();
}

const Xml &funcionesIdioma::documentoActual() {
    static const Xml vacio;
    return Main::XmlExterno ? *Main::XmlExterno : vacio;
}

QString funcionesIdioma::textoActual(const QString &ruta) {
    return textoDeRuta(documentoActual(), ruta);
}

bool funcionesIdioma::cambioIdioma(const QString &texto) {
    Main::log("Idioma cargado: " + QString::number(Main::idioma));
    XmlError error;
    std::shared_ptr<Xml> documento = Xml::parse(texto.toUtf8(), &error);
    if (!documento) {
        // The texts stay in the language they were in.
        Main::log("Error leyendo XML de idioma: " + error.toString());
        return false;
    }
    Main::XmlExterno = documento;
    Main::_idioma =
        "_" + documento->text(QStringLiteral("idiomas/urlIdioma[%1]/@ext").arg(int(Main::idioma)));

    const size_t registrados = std::min(Main::_arrayTextField.size(), size_t(Main::_arrayRutaXml.size()));
    for (size_t i = 0; i < registrados; ++i) {
        const QString &ruta = Main::_arrayRutaXml[qsizetype(i)];
        rellenoTexto(*Main::_arrayTextField[i], textoDeRuta(*documento, ruta), ruta);
    }

    if (Main::primeraVezIdi) {
        Main::primeraVezIdi = false;
        Main::log("idioma visible 0");
        funcionesFabrica::desvanezco(Main::_menuIdiomas);
    }
    cambioImgIdiomaAjustes();
    // What a text's size places is laid out again, as a start in this language would.
    if (Main::_isNots) Main::_discovery->recolocoIdioma();
    if (Main::_isFinder) Main::_df->recolocoIdioma();
    if (Main::_isMitos) Main::_funciones->recolocoMitos();
    if (Main::isAjustesFirst) Main::_ajustes->recolocoIdioma();
    return true;
}

void funcionesIdioma::cambioImgIdiomaAjustes() {
    for (const Ptr<Sprite> &panel : {Main::_imgColab, Main::_imgPatro}) {
        if (!panel) continue;
        const Ptr<DisplayObject> vieja = panel->getChildByName(nombreUnete);
        if (!vieja) continue;
        const int indice = panel->getChildIndex(vieja.get());
        panel->removeChild(vieja);
        auto nueva = CargarImagenURL::create("imgs/unete" + Main::_idioma + ".png", tamUnete);
        nueva->setName(nombreUnete);
        const QPointF centro = panel->localBounds().center();
        nueva->setPosition(centro.x() - nueva->ancho / 2, centro.y() - nueva->alto / 2);
        panel->addChildAt(nueva, indice);
    }
}
