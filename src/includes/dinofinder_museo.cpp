#include "includes/dinofinder.h"

#include "Main.h"
#include "components/CargarImagenesDF.h"
#include "includes/elementos.h"
#include "includes/funciones.h"
#include "includes/mapasMM.h"
#include "platform/anim/Tween.h"
#include "platform/xml/Xml.h"

namespace {

constexpr double opacidadFondoMuseo = 0.7;
constexpr double segundosCierre = 1.0;
constexpr int cercaCiudad = 15, cercaCampo = 10;

XmlNode sitio(int indice) {
    return funcionesIdioma::documentoActual().at(QStringLiteral("dinofinder.sitio[%1]").arg(indice));
}

void mapaToca(bool toca) {
    const auto &mapa = Main::_df->map;
    if (!mapa) return;
    mapa->setMouseEnabled(toca);
    mapa->setMouseChildren(toca);
}

} // namespace

void dinofinder::cargoMapa() {
    map = std::make_shared<mapasMM>(Main::anchoSeccion, Main::altoDF, 0, 0);
    Main::_elmapa->addChild(map);
}

void dinofinder::cargoMuseoAmpliado() {
    const Ptr<Sprite> &museo = Main::_museo;
    museo->setName(QStringLiteral("museo"));
    // The backdrop is the layer's own drawing: emptying the layer keeps it.
    museo->graphics().clear();
    museo->graphics().beginFill(Main::colorNegro, opacidadFondoMuseo);
    museo->graphics().drawRect(0, 0, Main::anchoSeccion, Main::alto);
    museo->graphics().endFill();
    museo->setVisible(false);
    museo->setMouseEnabled(false);
    museo->setMouseChildren(false);
    Main::_dinof->addChild(museo);
}

void dinofinder::cargarMuseo(int indice) {
    const XmlNode elemento = sitio(indice);
    if (elemento.isNull() || elemento.text(QStringLiteral("nombre.@gratuito")) == u"Si") {
        Main::log(QStringLiteral("Sitio sin detalle: %1").arg(indice));
        return;
    }
    // A site without pictures has nothing to show: it acts as a plain listing.
    if (elemento.select(QStringLiteral("contenido/imagenes/imagen")).isEmpty()) {
        Main::log(QStringLiteral("Sitio sin imágenes: %1").arg(indice));
        return;
    }
    // One view at a time: a second opening while one is there changes nothing.
    if (Main::_museo->numChildren() > 0) return;
    mapaToca(false);
    Main::_museo->setVisible(true);
    Main::_museo->setAlpha(1);
    auto vista =
        CargarImagenesDF::create([] { Main::_df->cerrarMuseo(); },
                                 [] { Main::_funciones->empiezoMusica(funcionesSonido::temaPrincipal); });
    vista->iniciarCola(elemento);
    Main::_museo->setMouseEnabled(true);
    Main::_museo->setMouseChildren(true);
    Main::_museo->addChild(vista);
    Main::log(QStringLiteral("Museo: %1").arg(indice));
    Main::_pantalla = QStringLiteral("museoDF");
}

void dinofinder::cerrarMuseo() {
    Main::_funciones->fundoMusica();
    Main::_pantalla = QStringLiteral("dfHomeEx");
    Tween::to(Main::_museo, segundosCierre, {.alpha = 0.0, .ease = Ease::CircOut, .onComplete = [] {
                                                 const Ptr<Sprite> &museo = Main::_museo;
                                                 museo->setMouseEnabled(false);
                                                 museo->setMouseChildren(false);
                                                 museo->setVisible(false);
                                                 museo->setAlpha(1);
                                                 Main::_funciones->vaciar(museo);
                                                 Main::_elementos->garbageC();
                                                 mapaToca(true);
                                             }});
}

QString dinofinder::pantallaMuseo() const {
    if (!Main::_museo->visible() || Main::_museo->numChildren() == 0) return {};
    const auto vista = std::dynamic_pointer_cast<CargarImagenesDF>(Main::_museo->getChildAt(0));
    return vista && vista->tieneCaras() ? QStringLiteral("museoDF2") : QStringLiteral("museoDF");
}

void dinofinder::enfocoSitio(int puesto) {
    if (!map || !map->map || puesto < 0 || puesto >= int(map->_marcas.size())) return;
    const RegistroSitio &r = map->_marcas[size_t(puesto)];
    const bool ciudad = sitio(r.numero).text(QStringLiteral("coordenadas.@ciudad")) == u"1";
    map->map->centreOn({r.coordenadas.latitud, r.coordenadas.longitud}, ciudad ? cercaCiudad : cercaCampo);
    map->actuoEnMarcas(map->_marcasMapaAmpliadoClips, true, 2, true, puesto);
}
