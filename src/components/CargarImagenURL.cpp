#include "components/CargarImagenURL.h"

#include "Main.h"
#include "platform/anim/Tween.h"
#include "platform/store/Paths.h"

namespace {
constexpr double fundidoSegundos = 1.0;
constexpr double pasoRetardo = 0.1; // seconds of delay per numAlpha step
} // namespace

Ptr<CargarImagenURL> CargarImagenURL::create(const QString &url, std::optional<QPointF> tam, double escala,
                                             bool transicion, double numAlpha, bool descargable) {
    auto imagen =
        std::make_shared<CargarImagenURL>(Clave(), url, tam, escala, transicion, numAlpha, descargable);
    imagen->cargo();
    return imagen;
}

Ptr<CargarImagenURL> CargarImagenURL::reserva(const QString &url, std::optional<QPointF> tam, double escala,
                                              bool descargable) {
    return std::make_shared<CargarImagenURL>(Clave(), url, tam, escala, false, 0, descargable);
}

CargarImagenURL::CargarImagenURL(Clave, const QString &ruta, std::optional<QPointF> tam, double escala,
                                 bool transicion, double numAlpha, bool descargable)
    : url(ruta), _descargable(descargable), _transicion(transicion), _numAlpha(numAlpha) {
    if (escala != sinEscala) {
        _escala = escala;
        _factor = false;
    }
    if (!tam) return;
    ancho = tam->x() * escalaDibujo();
    alto = tam->y() * escalaDibujo();
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, ancho, alto);
    graphics().endFill();
}

CargarImagenURL::~CargarImagenURL() {
    PictureLoader::cancel(carga_);
}

double CargarImagenURL::escalaDibujo() const {
    return _factor ? Main::factor : _escala;
}

QString CargarImagenURL::origen() const {
    if (PictureLoader::isWebAddress(url)) return url;
    if (Main::storage && _descargable) return Main::storageUrl + "/" + url;
    return Paths::installPath(url);
}

void CargarImagenURL::cargo() {
    WeakPtr<DisplayObject> debil = weak_from_this();
    carga_ = PictureLoader::load(origen(), escalaDibujo(), [debil](const LoadedPicture &imagen) {
        if (auto yo = debil.lock()) static_cast<CargarImagenURL *>(yo.get())->llegada(imagen);
    });
}

void CargarImagenURL::cargoSiFalta() {
    if (!carga_ && !_bitmapdata) cargo();
}

void CargarImagenURL::llegada(const LoadedPicture &imagen) {
    carga_ = 0;
    if (!imagen.ok()) {
        Main::log("ioErrorHandler: " + imagen.error);
        return;
    }
    _bitmapdata = imagen.pixels;
    _bitmap = std::make_shared<Bitmap>(_bitmapdata, true);
    addChildAt(_bitmap, 0);
    if (!_transicion) return;
    _bitmap->setAlpha(0);
    Tween::to(_bitmap, fundidoSegundos, {.alpha = 1, .delay = _numAlpha * pasoRetardo});
}

void CargarImagenURL::disposeBM() {
    Main::log("disposo: " + url);
    PictureLoader::cancel(carga_);
    carga_ = 0;
    if (_bitmapdata) _bitmapdata->dispose();
}
