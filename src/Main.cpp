#include "Main.h"

#include "AppConfig.h"
#include "components/CargarImagenCola.h"
#include "includes/LayoutMetrics.h"
#include "includes/ajustes.h"
#include "includes/bbdd.h"
#include "includes/detect.h"
#include "includes/dinofinder.h"
#include "includes/discovery.h"
#include "includes/elementos.h"
#include "includes/files.h"
#include "includes/funciones.h"
#include "includes/netInfo.h"
#include "platform/anim/Tween.h"
#include "platform/device/PositionSource.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/FontLibrary.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"

#include <cstdio>

std::function<void(const QString &)> Main::logObserver;

std::shared_ptr<Xml> Main::XmlExterno;
QString Main::url;
QString Main::carpeta;
QString Main::appURL;
QString Main::tileURL;
bool Main::storage;
QString Main::storageUrl;
bool Main::actuCompleta;
std::shared_ptr<CargarImagenCola> Main::colaArchivos;
std::vector<EntradaActualizacion> Main::_actualizacion;
double Main::idioma;
QString Main::_idioma;
std::vector<Ptr<TextField>> Main::_arrayTextField;
QStringList Main::_arrayRutaXml;
bool Main::primeraVez;
bool Main::primeraVezIdi;

Stage *Main::_stage;
DeviceRecord Main::_device;
std::shared_ptr<PositionSource> Main::geo;
GeoPosicion Main::myGeo;
bool Main::netInf;
bool Main::_debug;
Ptr<Container> Main::_out;
int Main::gcCount;

double Main::ancho, Main::alto, Main::factor, Main::tamTxt, Main::margen, Main::posX, Main::anchoSeccion;

QString Main::_fuenteR, Main::_fuenteB, Main::_fuenteSR, Main::_fuenteSB, Main::_fuenteD, Main::_fuenteHand,
    Main::_fuenteJ, Main::_fuenteitalicFont;

std::shared_ptr<funciones> Main::_funciones;
std::shared_ptr<files> Main::_files;
std::shared_ptr<detect> Main::_detect;
std::shared_ptr<netInfo> Main::_netInfo;
std::shared_ptr<bbdd> Main::_bbdd;
std::shared_ptr<elementos> Main::_elementos;
std::shared_ptr<dinofinder> Main::_df;
std::shared_ptr<discovery> Main::_discovery;
std::shared_ptr<ajustes> Main::_ajustes;

Ptr<Container> Main::_cargando;
Ptr<Sprite> Main::_contenedor, Main::_contenido, Main::_menu, Main::_mitos, Main::_dinof, Main::_elmapa,
    Main::_noticias, Main::_losajustes, Main::_intro, Main::_menuIdiomas, Main::_urlExterna,
    Main::_informacion, Main::_elementosInformacion, Main::_creditos;
Ptr<Sprite> Main::_menuGrl, Main::_submenuPuzzle;
Ptr<Sprite> Main::_submenuMitos, Main::_preguntas, Main::_preguntasListado, Main::_nivelPz, Main::_nivelPz2,
    Main::_puzzle, Main::_puzzle2;
Ptr<Sprite> Main::_contenidoMitos, Main::_contenidoMitosDescubre, Main::_contenidoMitosJuega, Main::_lamina,
    Main::_lamina2;
Ptr<Sprite> Main::_resultado, Main::_puntosMitoResuelto, Main::_puntostiempoPuzzle, Main::_puntosMOVPuzzle;
Ptr<Sprite> Main::_puntuacionFinal, Main::_expMitos;
Ptr<Sprite> Main::_expDF, Main::_expFiltros, Main::_listadoDF, Main::_barraDF, Main::_menuDF,
    Main::_listadoSitios, Main::_museo;
Ptr<Sprite> Main::_expFiltrosNews, Main::_expNoticias;
Ptr<Sprite> Main::_imgColab, Main::_imgPatro;

QString Main::seccionActual;
QString Main::_pantalla;
QString Main::_pantallaOld;
bool Main::uExtActivo;
bool Main::_isMitos, Main::_isFinder, Main::_isNots, Main::isAjustesFirst;
bool Main::isDFSin;
bool Main::isDesSin, Main::isDesSin2;
std::vector<double> Main::_arrPos;
bool Main::_isMouseMoved;

QString Main::tipoMitos;
double Main::preguntaActual;
double Main::totalPreguntas;
QVariantList Main::arrayLamina;
int Main::_numPiezas;
double Main::_puntosBase;
double Main::_puntActual, Main::_puntMasAltaActual;
bool Main::_isBest;
QVariantList Main::_datosPuzzle;
double Main::museoActual, Main::altoDF, Main::posYMapa;
bool Main::_isSoundGeneral;

namespace {
constexpr double slideSeconds = 0.5;
constexpr double logoRestX = 207;
constexpr double avisoRestX = 206;
constexpr double logoStartX = -500;
constexpr double debugLinesPerMessage = 2;

// The text field of a library clip's child.
Ptr<TextField> campo(const Ptr<Container> &clip, const QString &nombre) {
    return std::dynamic_pointer_cast<TextField>(clip->getChildByName(nombre));
}

// The debug box shows its own area only: the text scrolls up inside it.
Ptr<Container> creoCajaDebug() {
    Ptr<Container> caja = AssetLibrary::clip("outText");
    caja->setName("outText");
    caja->setClipRect(caja->localBounds());
    caja->setMouseEnabled(false);
    caja->setMouseChildren(false);
    if (auto texto = campo(caja, "texto")) {
        texto->setMultiline(true);
        texto->setWordWrap(true);
        texto->setAutoSize(AutoSize::Left);
    }
    return caja;
}

// Appends a line and scrolls two lines, never past the last line.
void escriboEnCaja(const Ptr<Container> &caja, const QString &mensaje) {
    const Ptr<TextField> texto = campo(caja, "texto");
    if (!texto) return;
    texto->setText(texto->plainText().isEmpty() ? mensaje : texto->plainText() + "\n" + mensaje);
    const double linea = texto->textHeight() / std::max(1, texto->numLines());
    const double actual = texto->y();
    const double ultimaAbajo = caja->clipRect()->bottom() - texto->textHeight();
    texto->setY(std::min(actual, std::max(actual - debugLinesPerMessage * linea, ultimaAbajo)));
}
} // namespace

Main::Main() {
    log("Here we go");
    if (stage()) {
        inicio();
        return;
    }
    addedListener_ = addEventListener(EventType::AddedToStage, [this](const Event &e) {
        if (e.target != this) return;
        removeEventListener(addedListener_);
        inicio();
    });
}

Main::~Main() = default;

void Main::reset() {
    XmlExterno.reset();
    url = "configuracion_es.xml";
    carpeta = "xml";
    appURL = appconfig::appUrl;
    tileURL = appconfig::tileUrl;
    storage = false;
    storageUrl.clear();
    actuCompleta = false;
    colaArchivos.reset();
    _actualizacion.clear();
    idioma = 0;
    _idioma = "_es";
    _arrayTextField.clear();
    _arrayRutaXml.clear();
    primeraVez = true;
    primeraVezIdi = true;

    _stage = nullptr;
    _device = {};
    geo.reset();
    myGeo = {39.7647, 3.1534};
    netInf = false;
    _debug = appconfig::debug;
    _out.reset();
    gcCount = 0;

    ancho = 1536;
    alto = 2048;
    factor = unset;
    tamTxt = 21;
    margen = 30;
    posX = unset;
    anchoSeccion = unset;

    FontLibrary::load(Paths::installDir() + "/fonts");
    AssetLibrary::setRoot(Paths::installDir() + "/lib");
    _fuenteR = FontLibrary::family("fuenteR");
    _fuenteB = FontLibrary::family("fuenteB");
    _fuenteSR = FontLibrary::family("fuenteSR");
    _fuenteSB = FontLibrary::family("fuenteSB");
    _fuenteD = FontLibrary::family("fuenteD");
    _fuenteHand = FontLibrary::family("Hand");
    _fuenteJ = FontLibrary::family("fuenteJ");
    _fuenteitalicFont = FontLibrary::family("SensationRegularItalic");

    seccionActual = "intro";
    _pantalla.clear();
    _pantallaOld.clear();
    uExtActivo = false;
    _isMitos = _isFinder = _isNots = isAjustesFirst = false;
    isDFSin = false;
    isDesSin = isDesSin2 = false;
    _arrPos.clear();
    _isMouseMoved = false;

    tipoMitos = "juega";
    preguntaActual = 0;
    totalPreguntas = 0;
    arrayLamina.clear();
    _numPiezas = 2;
    _puntosBase = 50;
    _puntActual = _puntMasAltaActual = unset;
    _isBest = false;
    _datosPuzzle.clear();
    museoActual = altoDF = posYMapa = unset;
    _isSoundGeneral = true;

    creoServicios();
    creoContenedores();
}

void Main::shutdown() {
    XmlExterno.reset();
    colaArchivos.reset();
    _arrayTextField.clear();
    geo.reset();
    _out.reset();
    _cargando.reset();
    _funciones.reset();
    _files.reset();
    _detect.reset();
    _netInfo.reset();
    _bbdd.reset();
    _elementos.reset();
    _df.reset();
    _discovery.reset();
    _ajustes.reset();
    for (Ptr<Sprite> *c : contenedores())
        c->reset();
    _stage = nullptr;
}

void Main::creoServicios() {
    _funciones = std::make_shared<funciones>();
    _files = std::make_shared<files>();
    _detect = std::make_shared<detect>();
    _netInfo = std::make_shared<netInfo>();
    _bbdd = std::make_shared<bbdd>();
    _elementos = std::make_shared<elementos>();
    _df = std::make_shared<dinofinder>();
    _discovery = std::make_shared<discovery>();
    _ajustes = std::make_shared<ajustes>();
}

std::vector<Ptr<Sprite> *> Main::contenedores() {
    return {&_contenedor,
            &_contenido,
            &_menu,
            &_mitos,
            &_dinof,
            &_elmapa,
            &_noticias,
            &_losajustes,
            &_intro,
            &_menuIdiomas,
            &_urlExterna,
            &_informacion,
            &_elementosInformacion,
            &_creditos,
            &_menuGrl,
            &_submenuPuzzle,
            &_submenuMitos,
            &_preguntas,
            &_preguntasListado,
            &_nivelPz,
            &_nivelPz2,
            &_puzzle,
            &_puzzle2,
            &_contenidoMitos,
            &_contenidoMitosDescubre,
            &_contenidoMitosJuega,
            &_lamina,
            &_lamina2,
            &_resultado,
            &_puntosMitoResuelto,
            &_puntostiempoPuzzle,
            &_puntosMOVPuzzle,
            &_puntuacionFinal,
            &_expMitos,
            &_expDF,
            &_expFiltros,
            &_listadoDF,
            &_barraDF,
            &_menuDF,
            &_listadoSitios,
            &_museo,
            &_expFiltrosNews,
            &_expNoticias,
            &_imgColab,
            &_imgPatro};
}

void Main::creoContenedores() {
    _cargando.reset();
    for (Ptr<Sprite> *c : contenedores())
        *c = std::make_shared<Sprite>();
}

void Main::log(const QString &message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (logObserver) logObserver(message);
    if (_debug && _out) escriboEnCaja(_out, message);
}

void Main::monitorActivo() {
    log("Monitor activo");
    _funciones->cargoXML(carpeta + "/" + url, [](const QString &texto) { _funciones->xmlCompleto(texto); });
}

void Main::inicio() {
    _stage = stage();
    log("Init");
    // Tests stand in a position source of their own before start-up.
    if (!geo) geo = std::make_shared<PositionSource>();
    if (geo->available()) geo->start([](double lat, double lon) { myGeo = {lat, lon}; });
    _netInfo->netInfoF();
    _detect->detectar();
    _bbdd->inicioBBDD();
    const LayoutMetrics m = LayoutMetrics::calcular(_device.dispositivo, _stage->stageWidth(),
                                                    _stage->stageHeight(), _device.screenX, _device.screenY);
    ancho = m.ancho;
    alto = m.alto;
    factor = m.factor;
    tamTxt = m.tamTxt;
    margen = m.margen;
    creoContenido();
}

void Main::creoContenido() {
    _cargando = AssetLibrary::clip("cargando");
    _cargando->setName("cargando");
    _cargando->setPosition((ancho - _cargando->width()) / 2, (alto - _cargando->height()) / 2);
    const auto franja = _cargando->getChildByName("franja");
    const auto avisador = campo(_cargando, "avisador");
    const auto porcentaje = campo(_cargando, "porcentaje");
    const auto logo = _cargando->getChildByName("logQVCargando");
    franja->setScaleY(1);
    avisador->setHtmlText("Comprobando actualización...");
    porcentaje->setVisible(false);
    porcentaje->setX(ancho);
    logo->setX(logoStartX);
    avisador->setX(ancho);
    Tween::to(logo, slideSeconds, {.x = logoRestX});
    Tween::to(avisador, slideSeconds, {.x = avisoRestX});

    addChild(_cargando);
    _contenedor->addChild(_contenido);
    _contenedor->addChild(_menu);
    for (const auto &s : {_mitos, _dinof, _noticias, _losajustes})
        _contenido->addChild(s);
    _dinof->addChild(_elmapa);
    addChild(_contenedor);
    addChild(_intro);
    addChild(_urlExterna);
    _urlExterna->setVisible(false);
    _informacion->addChild(_elementosInformacion);
    addChild(_informacion);
    addChild(_creditos);

    if (_debug) {
        _out = creoCajaDebug();
        _out->setY(alto - _out->clipRect()->height());
        addChild(_out);
    }
}
