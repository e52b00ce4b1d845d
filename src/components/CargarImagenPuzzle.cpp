#include "components/CargarImagenPuzzle.h"

#include "Main.h"
#include "platform/store/Paths.h"

#include <cmath>

Ptr<CargarImagenPuzzle> CargarImagenPuzzle::create(const QString &url, QPointF tam, int numLamina,
                                                   double escala, Avisos avisos) {
    auto puzzle = std::make_shared<CargarImagenPuzzle>(url, tam, numLamina, escala, std::move(avisos));
    puzzle->cargo();
    return puzzle;
}

CargarImagenPuzzle::CargarImagenPuzzle(const QString &ruta, QPointF tamano, int numLamina, double escala,
                                       Avisos avisos)
    : url(ruta), tam(tamano), _numLamina(numLamina), _escala(escala), avisos_(std::move(avisos)) {
    setName(QStringLiteral("imgPuzzle"));
}

CargarImagenPuzzle::~CargarImagenPuzzle() {
    PictureLoader::cancel(carga_);
}

void CargarImagenPuzzle::cargo() {
    const QString origen = Main::storage ? Main::storageUrl + "/" + url : Paths::installPath(url);
    WeakPtr<DisplayObject> debil = weak_from_this();
    carga_ = PictureLoader::load(origen, _escala, [debil](const LoadedPicture &imagen) {
        if (auto yo = debil.lock()) static_cast<CargarImagenPuzzle &>(*yo).llegada(imagen);
    });
}

void CargarImagenPuzzle::llegada(const LoadedPicture &imagen) {
    carga_ = 0;
    if (!imagen.ok()) {
        Main::log("ioErrorHandler: " + imagen.error);
        if (avisos_.fallido) avisos_.fallido();
        return;
    }
    // The plate arrives drawn at the cover scale; the board takes its top left section-sized part.
    const Ptr<BitmapData> &escalada = imagen.pixels;
    const int w = std::min(escalada->width(), int(std::lround(Main::anchoSeccion)));
    const int h = std::min(escalada->height(), int(std::lround(Main::alto)));
    _bitmap = std::make_shared<BitmapData>(w, h, true);
    _bitmap->copyPixels(*escalada, QRect(0, 0, w, h), QPoint(0, 0));
    escalada->dispose();

    const int n = Main::_numPiezas;
    _puzzleDeslizante = std::make_shared<PuzzleDeslizante>(n * n);
    _puzzleDeslizante->setName(QStringLiteral("puzzleDeslizante"));
    _puzzleDeslizante->alResolver = avisos_.resuelto;
    _puzzleDeslizante->alaVista = avisos_.alaVista;
    if (avisos_.contado) {
        const PuzzleDeslizante *tablero = _puzzleDeslizante.get();
        _puzzleDeslizante->alContar = [tablero, contado = avisos_.contado] { contado(*tablero); };
    }
    addChild(_puzzleDeslizante);
    _puzzleDeslizante->updateImage(n, _bitmap);
    if (avisos_.contado) avisos_.contado(*_puzzleDeslizante);
    if (avisos_.cargado) avisos_.cargado(_numLamina, _puzzleDeslizante);
}

void CargarImagenPuzzle::reloadPuzzle() {
    if (_puzzleDeslizante && avisos_.cuentaAtras) avisos_.cuentaAtras(_puzzleDeslizante);
}

void CargarImagenPuzzle::cierroPuzzle() {
    if (_puzzleDeslizante) _puzzleDeslizante->cierroPuzzle();
}

void CargarImagenPuzzle::nuevoPuzzle() {
    if (!_puzzleDeslizante || !_bitmap) return;
    const int n = Main::_numPiezas;
    desarmoVigia();
    _puzzleDeslizante->nuevoNivel(n * n);
    _puzzleDeslizante->updateImage(n, _bitmap);
    if (avisos_.cuentaAtras) avisos_.cuentaAtras(_puzzleDeslizante);
}

void CargarImagenPuzzle::ayudaPuzzle() {
    PuzzleDeslizante *tablero = _puzzleDeslizante.get();
    if (!tablero) return;
    if (tablero->getshowImageOK()) {
        tablero->showImageOK(false);
        desarmoVigia();
        return;
    }
    tablero->showImageOK(true);
    desarmoVigia();
    WeakPtr<DisplayObject> debil = weak_from_this();
    vigia_ = tablero->addEventListener(EventType::Press, [debil](const Event &) {
        auto yo = debil.lock();
        if (!yo) return;
        auto &cargador = static_cast<CargarImagenPuzzle &>(*yo);
        cargador._puzzleDeslizante->showImageOK(false);
        cargador.desarmoVigia();
    });
}

void CargarImagenPuzzle::desarmoVigia() {
    if (vigia_ && _puzzleDeslizante) _puzzleDeslizante->removeEventListener(vigia_);
    vigia_ = 0;
}

void CargarImagenPuzzle::disposeBM() {
    Main::log("disposo: " + url);
    PictureLoader::cancel(carga_);
    carga_ = 0;
    cierroPuzzle();
    if (_puzzleDeslizante) _puzzleDeslizante->liberoPiezas();
    if (_bitmap) _bitmap->dispose();
}
