#pragma once

#include "includes/DeviceRecord.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <limits>
#include <vector>

class Stage;
class Xml;
class PositionSource;
class funciones;
class files;
class detect;
class netInfo;
class bbdd;
class elementos;
class dinofinder;
class discovery;
class ajustes;
class CargarImagenCola;
struct EntradaActualizacion;

struct GeoPosicion {
    double latitud;
    double longitud;
};

// The application root and the registry of shared state. The registry is the class's static
// fields: every screen reads and writes them directly. reset() puts every field back to its start
// value (tests run many apps in one process).
class Main : public Sprite {
public:
    Main();
    ~Main() override;

    static void log(const QString &message);
    static void monitorActivo();
    static void reset();
    // Drops every registry field that holds platform objects, before Qt's own teardown.
    static void shutdown();

    // Tests observe the diagnostic output through this (nullptr: none).
    static std::function<void(const QString &)> logObserver;

    static constexpr double unset = std::numeric_limits<double>::quiet_NaN();

    // Content and language
    static std::shared_ptr<Xml> XmlExterno;
    static QString url;
    static QString carpeta;
    static QString appURL;
    static QString tileURL;
    static bool storage;
    static QString storageUrl;
    static bool actuCompleta;
    static std::shared_ptr<CargarImagenCola> colaArchivos;
    static std::vector<EntradaActualizacion> _actualizacion;
    static double idioma;
    static QString _idioma;
    static std::vector<Ptr<TextField>> _arrayTextField;
    static QStringList _arrayRutaXml;
    static bool primeraVez;
    static bool primeraVezIdi;

    // Device and environment
    static Stage *_stage;
    static DeviceRecord _device;
    static std::shared_ptr<PositionSource> geo;
    static GeoPosicion myGeo;
    static bool netInf;
    static bool _debug;
    static Ptr<Container> _out;
    static int gcCount;

    // Layout metrics
    static double ancho;
    static double alto;
    static double factor;
    static double tamTxt;
    static double margen;
    static double posX;
    static double anchoSeccion;

    // Palette
    static constexpr quint32 colorAzul = 0x01446D;
    static constexpr quint32 colorAzulC = 0x87D6FF;
    static constexpr quint32 colorAmarillo = 0xFFA800;
    static constexpr quint32 colorLinea = 0x6A6A6A;
    static constexpr quint32 colorRelleno = 0x1E1E1E;
    static constexpr quint32 colorRelleno2 = 0x3E3E3E;
    static constexpr quint32 colorFondo = 0x0B0C0C;
    static constexpr quint32 colorTexto = 0xFFFFFF;
    static constexpr quint32 colorTextoGris = 0xC6C6C6;
    static constexpr quint32 colorNegro = 0x000000;
    static constexpr quint32 colorNaranja = 0xF26522;
    // Lighter tones for texts on the dark backgrounds, where the palette's own colour reads at
    // under 2:1: colorAzul's hue (6.4:1 on colorFondo) and a grey for a quiet title (5.8:1).
    static constexpr quint32 colorAzulSobreOscuro = 0x3A9BD8;
    static constexpr quint32 colorGrisSobreOscuro = 0x8C8C8C;

    // Fonts: family names of the embedded font classes
    static QString _fuenteR;
    static QString _fuenteB;
    static QString _fuenteSR;
    static QString _fuenteSB;
    static QString _fuenteD;
    static QString _fuenteHand;
    static QString _fuenteJ;
    static QString _fuenteitalicFont;

    // Services
    static std::shared_ptr<funciones> _funciones;
    static std::shared_ptr<files> _files;
    static std::shared_ptr<detect> _detect;
    static std::shared_ptr<netInfo> _netInfo;
    static std::shared_ptr<bbdd> _bbdd;
    static std::shared_ptr<elementos> _elementos;
    static std::shared_ptr<dinofinder> _df;
    static std::shared_ptr<discovery> _discovery;
    static std::shared_ptr<ajustes> _ajustes;

    // Layers, bottom to top
    static Ptr<Container> _cargando;
    static Ptr<Sprite> _contenedor;
    static Ptr<Sprite> _contenido;
    static Ptr<Sprite> _menu;
    static Ptr<Sprite> _mitos;
    static Ptr<Sprite> _dinof;
    static Ptr<Sprite> _elmapa;
    static Ptr<Sprite> _noticias;
    static Ptr<Sprite> _losajustes;
    static Ptr<Sprite> _intro;
    static Ptr<Sprite> _menuIdiomas;
    static Ptr<Sprite> _urlExterna;
    static Ptr<Sprite> _informacion;
    static Ptr<Sprite> _elementosInformacion;
    static Ptr<Sprite> _creditos;

    // Containers that the sections fill
    static Ptr<Sprite> _menuGrl, _submenuPuzzle;
    static Ptr<Sprite> _submenuMitos, _preguntas, _preguntasListado, _nivelPz, _nivelPz2, _puzzle, _puzzle2;
    static Ptr<Sprite> _contenidoMitos, _contenidoMitosDescubre, _contenidoMitosJuega, _lamina, _lamina2;
    static Ptr<Sprite> _resultado, _puntosMitoResuelto, _puntostiempoPuzzle, _puntosMOVPuzzle;
    static Ptr<Sprite> _puntuacionFinal, _expMitos;
    static Ptr<Sprite> _expDF, _expFiltros, _listadoDF, _barraDF, _menuDF, _listadoSitios, _museo;
    static Ptr<Sprite> _expFiltrosNews, _expNoticias;
    static Ptr<Sprite> _imgColab, _imgPatro;

    // Navigation state
    static QString seccionActual;
    static QString _pantalla;
    static QString _pantallaOld;
    static bool uExtActivo;
    static bool _isMitos, _isFinder, _isNots, isAjustesFirst;
    static bool isDFSin;
    static bool isDesSin, isDesSin2;
    static std::vector<double> _arrPos;
    static bool _isMouseMoved;

    // Section state
    static QString tipoMitos;
    static double preguntaActual;
    static double totalPreguntas;
    static QVariantList arrayLamina;
    static int _numPiezas;
    static double _puntosBase;
    static double _puntActual, _puntMasAltaActual;
    static bool _isBest;
    static QVariantList _datosPuzzle;
    static double museoActual, altoDF, posYMapa;
    static bool _isSoundGeneral;

private:
    void inicio();
    void creoContenido();
    static void creoServicios();
    static void creoContenedores();
    static std::vector<Ptr<Sprite> *> contenedores();
    int addedListener_ = 0;
};
