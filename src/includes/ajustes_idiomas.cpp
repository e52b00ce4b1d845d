#include "includes/ajustes.h"

#include "Main.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

namespace {

const QString prefijoIdioma = QStringLiteral("idi_");
constexpr double escalaTextoIdioma = 1.2;
constexpr double anchoIdioma = 374; // design px

QList<XmlNode> documentosIdioma() {
    return funcionesIdioma::documentoActual().select(QStringLiteral("idiomas/urlIdioma"));
}

} // namespace

void ajustes::creoIdiomas() {
    auto panel = std::make_shared<Sprite>();
    const QList<XmlNode> etiquetas =
        funcionesIdioma::documentoActual().select(QStringLiteral("ajustes/idiomas/idi"));
    for (int i = 0; i < etiquetas.size(); ++i)
        botonesIdioma_.push_back(creoIdioma(i, etiquetas[i].text()));
    colocoIdiomas(*panel);
    anadoPanel(panel, QStringLiteral("panelIdiomas"));
    idiomaAnterior_ = int(Main::idioma);
    sufijoAnterior_ = Main::_idioma;
    checkIdioma();
}

void ajustes::colocoIdiomas(Sprite &panel) {
    apiloBotones(panel, botonesIdioma_, anchoIdioma * Main::factor);
    centroPanel(panel);
}

Ptr<Sprite> ajustes::creoIdioma(int indice, const QString &texto) {
    return creoBoton(
        texto, prefijoIdioma + QString::number(indice), escalaTextoIdioma * Main::tamTxt,
        anchoIdioma * Main::factor, false, [](const Event &e) { Main::_ajustes->fMenu2(e); },
        QStringLiteral("ajustes.idiomas.idi[%1]").arg(indice));
}

void ajustes::checkIdioma() {
    todosFuera(botonesIdioma_);
    const int actual = int(Main::idioma);
    if (actual >= 0 && actual < int(botonesIdioma_.size())) activoBoton(*botonesIdioma_[size_t(actual)]);
}

void ajustes::fMenu2(const Event &e) {
    if (!e.currentTarget) return;
    const QString nombre = e.currentTarget->name();
    // The whole number after the prefix: a list of more than ten languages stays choosable.
    bool numero = false;
    const int indice =
        nombre.startsWith(prefijoIdioma) ? nombre.mid(prefijoIdioma.size()).toInt(&numero) : -1;
    if (!numero || indice < 0 || indice >= int(botonesIdioma_.size()) ||
        indice >= documentosIdioma().size()) {
        Main::log("Idioma sin documento: " + nombre);
        return;
    }
    todosFuera(botonesIdioma_);
    activoBoton(*botonesIdioma_[size_t(indice)]);
    controlIdioma(indice);
}

void ajustes::controlIdioma(int indice) {
    const XmlNode documento = documentosIdioma().value(indice);
    Main::_idioma = "_" + documento.attribute(QStringLiteral("ext"));
    if (indice == int(Main::idioma)) return;
    Main::log("IdiomaMenu: " + QString::number(indice));
    Main::idioma = indice;
    const int carga = ++cargaIdioma_;
    const std::weak_ptr<ajustes> yo = Main::_ajustes;
    Main::_funciones->cargoXML(
        documento.text().trimmed(),
        [yo, carga](const QString &texto) {
            if (auto a = yo.lock()) a->idiomaCargado(carga, texto);
        },
        true,
        [yo, carga](const QString &) {
            if (auto a = yo.lock()) a->idiomaFallido(carga);
        });
}

void ajustes::idiomaCargado(int carga, const QString &texto) {
    // A later tap has started another load: this document is not the one chosen.
    if (carga != cargaIdioma_) return;
    if (!funcionesIdioma::cambioIdioma(texto)) {
        idiomaFallido(carga);
        return;
    }
    idiomaAnterior_ = int(Main::idioma);
    sufijoAnterior_ = Main::_idioma;
}

void ajustes::idiomaFallido(int carga) {
    if (carga != cargaIdioma_) return;
    Main::log("Idioma no cambiado: sigo en " + QString::number(idiomaAnterior_));
    Main::idioma = idiomaAnterior_;
    Main::_idioma = sufijoAnterior_;
    checkIdioma();
}
