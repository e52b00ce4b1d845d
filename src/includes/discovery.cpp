#include "includes/discovery.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/filtroNoticias.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

namespace {

constexpr double opacidadAviso = 0.7;

const QString rutaNoticias = QStringLiteral("discovery.noticias.noticia");

XmlNode documento() {
    return funcionesIdioma::documentoActual().root();
}

// The toggles' names: "btn_" + family + "_" + value.
QStringList camposDe(const QString &nombre) {
    return nombre.split(u'_');
}

QString unoEncendidos(const std::vector<Ptr<Sprite>> &familia) {
    QStringList encendidos;
    for (size_t i = 1; i < familia.size(); ++i)
        if (discovery::estaActivo(*familia[i])) encendidos << camposDe(familia[i]->name()).value(2);
    return encendidos.join(u',');
}

} // namespace

Ptr<Sprite> discovery::texto(const QString &ruta, double tam, quint32 color, double ancho, bool bold,
                             const QString &fuente, bool registrar, const QString &alinear) {
    const QString contenido = funcionesIdioma::textoActual(ruta);
    return Main::_funciones->creoTextoNormal(contenido, tam, color, ancho, 0, bold, alinear, fuente, false,
                                             registrar, ruta);
}

void discovery::creoDiscovery() {
    const Ptr<Sprite> &seccion = Main::_noticias;
    seccion->setName(QStringLiteral("noticias"));
    Main::_isNots = true;
    listado_ = std::make_shared<Sprite>();
    listado_->setName(QStringLiteral("listado"));
    barra_ = std::make_shared<Sprite>();
    barra_->setName(QStringLiteral("barra"));
    seccion->addChild(listado_);
    seccion->addChild(barra_);

    // The item's theme and knowledge values and its date are read once, here, like the rest of
    // the catalogue.
    valores_.clear();
    for (const XmlNode &noticia : documento().select(QStringLiteral("discovery/noticias/noticia")))
        valores_.push_back({filtroNoticias::valorTema(noticia.text(QStringLiteral("icono"))),
                            filtroNoticias::valorConocimiento(noticia.text(QStringLiteral("nivel"))),
                            noticia.text(QStringLiteral("lugar/@fecha")).trimmed()});

    cargoMenuSuperior();
    creoNoticias();
    creoSelectorFiltros();
    creoExplicacionNots(seccion);

    fondo_ = std::make_shared<Sprite>();
    fondo_->setName(QStringLiteral("fondo"));
    fondo_->graphics().beginFill(Main::colorNegro);
    fondo_->graphics().drawRect(0, 0, Main::anchoSeccion, Main::alto);
    fondo_->graphics().endFill();
    seccion->addChildAt(fondo_, 0);

    Main::_pantalla = QStringLiteral("inicioDis");
    if (!Main::netInf) {
        Main::log(QStringLiteral("No hay conexión"));
        cargoNohayConexion();
        Main::isDesSin = true;
    }
}

void discovery::entroDeNuevo() {
    if (!Main::netInf) {
        if (!Main::isDesSin2) cargoNohayConexion();
        muestroAviso(true);
    } else if (notS) {
        muestroAviso(false);
    }
}

void discovery::muestroAviso(bool muestro) {
    if (muestro && !notS->visible()) {
        // The notice stands alone: the list, the bar and the panels are put away, each as it was.
        for (const Ptr<DisplayObject> &capa : Main::_noticias->children())
            if (capa != fondo_ && capa != notS && capa->visible()) {
                capa->setVisible(false);
                tapadas_.push_back(capa);
            }
    } else if (!muestro) {
        for (const Ptr<DisplayObject> &capa : tapadas_)
            capa->setVisible(true);
        tapadas_.clear();
    }
    notS->setVisible(muestro);
}

void discovery::cargoNohayConexion() {
    Main::isDesSin2 = true;
    if (!notS) notS = std::make_shared<Sprite>();
    notS->setName(QStringLiteral("notS"));
    Graphics &velo = notS->graphics();
    velo.clear();
    velo.beginFill(Main::colorNegro, opacidadAviso);
    velo.drawRect(0, 0, Main::anchoSeccion, Main::alto);
    velo.endFill();
    llenoAviso();
    // Above everything in the section: while it shows it takes every tap there.
    Main::_noticias->addChild(notS);
    notS->setVisible(false);
    muestroAviso(true);
}

void discovery::recolocoIdioma() {
    // Boxes sized by their texts are built again, each where and as it was.
    if (notS && Main::isDesSin2) llenoAviso();
    recolocoListado();
    if (contenidoFiltros_) recolocoFiltros();
    if (Main::_expNoticias->parent())
        funcionesPanel::rellenoPanel(Main::_expNoticias, [this] { llenoExplicacionNots(); });
}

void discovery::llenoAviso() {
    const double m = Main::margen;
    auto mensaje = texto(QStringLiteral("otrosTextos.sininternetdes.texto"), Main::tamTxt, Main::colorTexto,
                         Main::anchoSeccion / 2 - 2 * m);
    auto caja = funcionesPanel::creoCajaAviso(
        mensaje, funcionesPanel::creoCruz(QStringLiteral("cerrarAviso"),
                                          [](const Event &) { Main::_funciones->vuelvoDeSeccion(); }));
    const double ancho = caja->contentBounds().width(), alto = caja->contentBounds().height();
    caja->setPosition((Main::anchoSeccion - ancho) / 2, (Main::alto - alto) / 2);
    Main::_funciones->vaciar(notS);
    notS->addChild(caja);
}

double discovery::checkFiltro(int indice, bool tema) const {
    if (indice < 0 || indice >= int(valores_.size())) return Main::unset;
    return tema ? valores_[size_t(indice)].tema : valores_[size_t(indice)].conocimiento;
}

bool discovery::estaActivo(const DisplayObject &boton) {
    if (!boton.isContainer()) return false;
    const auto punto = static_cast<const Container &>(boton).getChildByName(QStringLiteral("activo"));
    return punto && punto->visible();
}

Ptr<Sprite> discovery::creoBtnCirculo(bool activo, const QString &nombre) {
    const double radio = Main::margen / 4;
    auto boton = std::make_shared<Sprite>();
    boton->setName(nombre);
    Graphics &g = boton->graphics();
    g.lineStyle(1, Main::colorTexto);
    g.beginFill(0, 0);
    g.drawCircle(radio, radio, radio);
    g.endFill();
    const double lado = 2 * radio + 1; // the circle as drawn, its line included
    auto punto = std::make_shared<Shape>();
    punto->setName(QStringLiteral("activo"));
    punto->graphics().beginFill(Main::colorTexto);
    punto->graphics().drawCircle(radio, radio, lado / 4);
    punto->graphics().endFill();
    punto->setVisible(activo);
    boton->addChild(punto);
    // The tap lands on a transparent square half as large again as the circle, centred on it.
    auto zona = std::make_shared<Shape>();
    zona->setName(QStringLiteral("zona"));
    const double ladoZona = 1.5 * lado;
    zona->graphics().beginFill(0, 0);
    zona->graphics().drawRect(radio - ladoZona / 2, radio - ladoZona / 2, ladoZona, ladoZona);
    zona->graphics().endFill();
    boton->addChild(zona);
    boton->setMouseChildren(false);

    const QStringList campos = camposDe(nombre);
    const QString familia = campos.value(1);
    if (familia == u"1")
        losFiltrosTemas.push_back(boton);
    else if (familia == u"2")
        losFiltrosCono.push_back(boton);
    else {
        // Belongs to no family: shown, never collected, and it does not react.
        Main::log("Filtro sin familia: " + nombre);
        return boton;
    }
    if (campos.value(2) != u"0") {
        Sprite *b = boton.get();
        boton->addEventListener(EventType::Click, [b](const Event &) {
            const auto marca = b->getChildByName(QStringLiteral("activo"));
            marca->setVisible(!marca->visible());
            Main::_discovery->miroActivos(std::static_pointer_cast<Sprite>(b->self()));
        });
    }
    return boton;
}

void discovery::miroActivos(const Ptr<Sprite> &boton) {
    const QString familia = camposDe(boton->name()).value(1);
    std::vector<Ptr<Sprite>> &lista = familia == u"1" ? losFiltrosTemas : losFiltrosCono;
    if (lista.empty()) return;
    bool todos = true;
    for (size_t i = 1; i < lista.size(); ++i)
        todos = todos && estaActivo(*lista[i]);
    lista[0]->getChildByName(QStringLiteral("activo"))->setVisible(todos);
}

void discovery::aplicarFiltro(const Event &) {
    filtrosTemas = unoEncendidos(losFiltrosTemas);
    filtrosCono = unoEncendidos(losFiltrosCono);
    activoSegunFiltros();
    activoPorFiltros();
    Main::_expFiltrosNews->setVisible(false);
}

void discovery::activoSegunFiltros() {
    filtroAplicado_ = true;
    arrayNoticiasActivas.clear();
    for (int indice = 0; indice < numNoticias(); ++indice)
        if (pasaFiltros(indice)) arrayNoticiasActivas.push_back(indice);
}
