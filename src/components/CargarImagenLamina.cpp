#include "components/CargarImagenLamina.h"

#include "Main.h"
#include "components/SpriteBitmap.h"
#include "platform/scene/Bitmap.h"
#include "platform/store/Paths.h"

#include <array>
#include <cmath>

namespace {

constexpr int tercios = 3;

// Column edges in whole pixels, so the three strips tile the section without seams or overlap.
int bordeColumna(int k) {
    return int(std::lround(k * Main::anchoSeccion / tercios));
}

} // namespace

Ptr<CargarImagenLamina> CargarImagenLamina::create(const QString &url, QPointF tam, int numLamina,
                                                   double escala, Avisos avisos) {
    auto lamina = std::make_shared<CargarImagenLamina>(url, tam, numLamina, escala);
    lamina->avisos_ = std::move(avisos);
    lamina->cargo();
    return lamina;
}

CargarImagenLamina::CargarImagenLamina(const QString &ruta, QPointF tamano, int numLamina, double escala)
    : url(ruta), tam(tamano), _numLamina(numLamina), _escala(escala) {
    setName(QStringLiteral("imgLamina"));
    // Only the strips take presses; the loader itself never hides the page.
    setMouseEnabled(false);
}

CargarImagenLamina::~CargarImagenLamina() {
    PictureLoader::cancel(carga_);
}

void CargarImagenLamina::cargo() {
    const QString origen = Main::storage ? Main::storageUrl + "/" + url : Paths::installPath(url);
    WeakPtr<DisplayObject> debil = weak_from_this();
    carga_ = PictureLoader::load(origen, _escala, [debil](const LoadedPicture &imagen) {
        if (auto yo = debil.lock()) static_cast<CargarImagenLamina *>(yo.get())->llegada(imagen);
    });
}

void CargarImagenLamina::llegada(const LoadedPicture &imagen) {
    carga_ = 0;
    if (!imagen.ok()) {
        Main::log("ioErrorHandler: " + imagen.error);
        if (avisos_.fallida) avisos_.fallida();
        return;
    }
    // The loader has already drawn the plate at the cover scale; each strip shows its column of
    // it, cropped from the top left corner, sharing its pixels, so the plate is held once.
    Ptr<BitmapData> escalada = imagen.pixels;
    const QRect plancha(0, 0, escalada->width(), escalada->height());
    const int altoTercio = int(std::lround(Main::alto));
    std::array<Ptr<Sprite> *, tercios> partes{&parte1, &parte2, &parte3};
    for (int k = 0; k < tercios; ++k) {
        const int x = bordeColumna(k);
        const int ancho = bordeColumna(k + 1) - x;
        auto tercio = std::make_shared<Sprite>();
        tercio->setName(QStringLiteral("parte%1").arg(k + 1));
        tercio->setMouseChildren(false);
        const QRect columna = QRect(x, 0, ancho, altoTercio).intersected(plancha);
        if (!columna.isEmpty())
            tercio->addChild(std::make_shared<Bitmap>(escalada->shareRect(columna), true));
        auto flechas = std::make_shared<SpriteBitmap>(QStringLiteral("flechas.png"));
        flechas->setScale(Main::factor);
        flechas->setPosition((ancho - flechas->width()) / 2, (altoTercio - flechas->height()) / 2);
        tercio->addChild(flechas);
        tercio->setX(x);
        addChild(tercio);
        *partes[size_t(k)] = tercio;
    }
    escalada->dispose();

    if (avisos_.cortada) avisos_.cortada(*this);
}

void CargarImagenLamina::disposeBM() {
    Main::log("disposo: " + url);
    PictureLoader::cancel(carga_);
    carga_ = 0;
    for (const Ptr<Sprite> &tercio : {parte1, parte2, parte3}) {
        if (!tercio || tercio->numChildren() == 0) continue;
        if (auto imagen = std::dynamic_pointer_cast<Bitmap>(tercio->getChildAt(0));
            imagen && imagen->bitmapData())
            imagen->bitmapData()->dispose();
    }
}
