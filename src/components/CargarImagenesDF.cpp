#include "components/CargarImagenesDF.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/elementos.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Bitmap.h"
#include "platform/store/Paths.h"
#include "platform/xml/XmlNode.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr QPointF tamCerrar(146, 157); // design pixels
constexpr QPointF tamVer(82, 83);
constexpr QPointF tamFlecha(28, 109);
constexpr double radioAnillo = 40, grosorAnillo = 8, grosorPista = 3, opacidadPista = 0.25;
constexpr int pasosAnillo = 72;
constexpr int textoPistaCerrar = 12, textoPistaImagen = 27, textoPistaVer = 25;
constexpr QPointF centroPistaImagen(59, 69);

// A per-run counter names each load uniquely, whatever the clock says.
int siguienteCarga() {
    static int n = 0;
    return ++n;
}

// The ring of the loading progress: a faint full track under the arc done so far.
void dibujoAnillo(Sprite &anillo, double fraccion) {
    Graphics &g = anillo.graphics();
    g.clear();
    g.lineStyle(grosorPista, 0xFFFFFF, opacidadPista);
    g.drawCircle(0, 0, radioAnillo);
    if (fraccion <= 0) return;
    g.lineStyle(grosorAnillo, Main::colorAzulC);
    const int pasos = std::max(1, int(std::ceil(pasosAnillo * std::min(fraccion, 1.0))));
    for (int i = 0; i <= pasos; ++i) {
        const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * std::min(fraccion, 1.0) * i / pasos;
        const double x = radioAnillo * std::cos(a), y = radioAnillo * std::sin(a);
        i == 0 ? g.moveTo(x, y) : g.lineTo(x, y);
    }
}

} // namespace

Ptr<CargarImagenesDF> CargarImagenesDF::create(std::function<void()> alCerrar,
                                               std::function<void()> alMostrar) {
    return std::make_shared<CargarImagenesDF>(std::move(alCerrar), std::move(alMostrar));
}

CargarImagenesDF::CargarImagenesDF(std::function<void()> alCerrar, std::function<void()> alMostrar)
    : alCerrar_(std::move(alCerrar)), alMostrar_(std::move(alMostrar)) {
    setName(QStringLiteral("museoDF"));
    factorOk = std::max(Main::anchoSeccion / 2048, Main::alto / 1536);
    anchoFranja = 2 * 294 * Main::factor + 2 * Main::margen - 1;
}

CargarImagenesDF::~CargarImagenesDF() {
    dejoDeEscuchar();
    for (const RegistroCarga &r : _arraydatos)
        PictureLoader::cancel(r.carga);
}

void CargarImagenesDF::iniciarCola(const XmlNode &sitio) {
    const int tipo = int(sitio.number(QStringLiteral("filtros.tipo.@t")));
    nombreSitio_ = sitio.text(QStringLiteral("nombre")).trimmed();
    const QList<XmlNode> imagenes = sitio.select(QStringLiteral("contenido/imagenes/imagen"));
    RegistroCarga base;
    base.tipo = tipo;
    if (!imagenes.isEmpty()) {
        const XmlNode primera = imagenes.front();
        if (tipo == 1) {
            const XmlNode logo = sitio.child(QStringLiteral("logotipo"));
            base.logotipo = logo.text();
            base.tamLogo = QPointF(logo.number(QStringLiteral("@w")), logo.number(QStringLiteral("@h")));
            base.superficie = primera.attribute(QStringLiteral("superficie"));
        } else {
            base.localidad = primera.attribute(QStringLiteral("localidad"));
            base.fotografo = primera.attribute(QStringLiteral("fotografo"));
            base.coordenadas = QStringLiteral("Long: ") + primera.text(QStringLiteral("img1.longitud")) +
                               QStringLiteral("</n>Lat: ") + primera.text(QStringLiteral("img1.latitud"));
        }
    }
    const auto carga = [&base](const XmlNode &imagen, const XmlNode &img, const QString &nombre,
                               double doble) {
        RegistroCarga r = base;
        r.asociado = int(imagen.number(QStringLiteral("@asociado")));
        r.nombre = nombre + QString::number(r.asociado);
        r.nombreUnico = r.nombre + QStringLiteral("_%1").arg(siguienteCarga());
        r.ruta = img.text();
        r.tam = QPointF(img.number(QStringLiteral("@w")), img.number(QStringLiteral("@h")));
        r.estimado = img.number(QStringLiteral("@estimado"));
        r.isDoble = doble;
        r.iconos = imagen.attribute(QStringLiteral("numIcos"));
        return r;
    };
    for (const XmlNode &imagen : imagenes) {
        if (imagen.number(QStringLiteral("@isDoble")) == 2) {
            nuevaCarga(carga(imagen, imagen.child(QStringLiteral("img1")), QStringLiteral("imgA"), 2.1));
            nuevaCarga(carga(imagen, imagen.child(QStringLiteral("img2")), QStringLiteral("imgB"), 2.2));
        } else {
            nuevaCarga(carga(imagen, imagen.child(QStringLiteral("img1")), QStringLiteral("img"), 1));
        }
    }
    anillo_ = std::make_shared<Sprite>();
    anillo_->setName(QStringLiteral("progreso"));
    anillo_->setMouseEnabled(false);
    anillo_->setPosition(Main::anchoSeccion / 2, Main::alto / 2);
    addChild(anillo_);
    dibujoAnillo(*anillo_, 0);
    creoCerrar();
    cargoSiguientes();
}

void CargarImagenesDF::nuevaCarga(RegistroCarga registro) {
    _arraydatos.push_back(std::move(registro));
}

void CargarImagenesDF::cargoSiguientes() {
    if (_arraydatos.empty()) {
        creoVista();
        return;
    }
    WeakPtr<DisplayObject> debil = weak_from_this();
    for (size_t i = 0; i < _arraydatos.size(); ++i) {
        RegistroCarga &r = _arraydatos[i];
        // A path from the document stays inside its folders; anything else is a failed load.
        if (!isSafeRelativePath(r.ruta)) {
            Main::log("Imagen rechazada: " + r.ruta);
            r.carga = PictureLoader::load(QString(), 1, [debil, i](const LoadedPicture &imagen) {
                if (auto v = std::static_pointer_cast<CargarImagenesDF>(debil.lock())) v->llegada(i, imagen);
            });
            continue;
        }
        const QString origen = Main::storage ? Main::storageUrl + "/" + r.ruta : Paths::installPath(r.ruta);
        r.carga = PictureLoader::load(origen, 1, [debil, i](const LoadedPicture &imagen) {
            if (auto v = std::static_pointer_cast<CargarImagenesDF>(debil.lock())) v->llegada(i, imagen);
        });
    }
}

void CargarImagenesDF::llegada(size_t indice, const LoadedPicture &imagen) {
    RegistroCarga &r = _arraydatos[indice];
    r.carga = 0;
    if (imagen.ok()) {
        r.imagen = imagen.pixels;
    } else {
        r.fallida = true;
        Main::log("Imagen no cargada: " + r.ruta + " (" + imagen.error + ")");
    }
    ++cargadas_;
    progreso();
    if (cargadas_ == _arraydatos.size()) creoVista();
}

void CargarImagenesDF::progreso() {
    double total = 0, hecho = 0;
    for (const RegistroCarga &r : _arraydatos) {
        const double peso = std::max(r.estimado, 1.0);
        total += peso;
        if (r.imagen || r.fallida) hecho += peso;
    }
    if (anillo_) dibujoAnillo(*anillo_, total > 0 ? hecho / total : 1);
}

void CargarImagenesDF::creoCerrar() {
    const double f = Main::factor, m = Main::margen;
    cerrar_ = std::make_shared<Sprite>();
    cerrar_->setName(QStringLiteral("btnCerrarMuseo"));
    cerrar_->addChild(CargarImagenURL::create(QStringLiteral("imgs/icoCerrarMuseo.png"), tamCerrar));
    cerrar_->setMouseChildren(false);
    cerrar_->setPosition(Main::anchoSeccion - (tamCerrar.x() * f + m), m / 2);
    // A touch-down closes, before any swipe could start.
    cerrar_->addEventListener(EventType::Press, [this](const Event &e) {
        e.stopPropagation();
        if (cerrado_) return;
        cerrado_ = true;
        detengo();
        if (alCerrar_) alCerrar_();
    });
    addChild(cerrar_);
    Main::_funciones->creoBtnInfo(QStringLiteral("btnInfoCerrarDF"), QStringLiteral("hand1"),
                                  textoPistaCerrar, QPointF(Main::posX + cerrar_->x(), cerrar_->y()),
                                  QStringLiteral("izquierda"));
    Main::_funciones->creoBtnInfo(QStringLiteral("btnInfoImgDF"), QStringLiteral("hand4"), textoPistaImagen,
                                  QPointF(Main::ancho / 2, Main::alto / 2) - centroPistaImagen);
}

void CargarImagenesDF::creoVista() {
    // Faces A and B of a double image share their number and keep their queue order.
    std::stable_sort(_arraydatos.begin(), _arraydatos.end(),
                     [](const RegistroCarga &a, const RegistroCarga &b) { return a.asociado < b.asociado; });
    if (anillo_) removeChild(anillo_);
    anillo_.reset();

    const double f = Main::factor, m = Main::margen;
    flechaIzq_ = CargarImagenURL::create(QStringLiteral("imgs/flechaIzq.png"), tamFlecha);
    flechaIzq_->setName(QStringLiteral("flechaIzq"));
    flechaIzq_->setPosition(Main::anchoSeccion - (tamFlecha.x() * f + m / 2),
                            (Main::alto - tamFlecha.y() * f) / 2);
    flechaDer_ = CargarImagenURL::create(QStringLiteral("imgs/flechaDer.png"), tamFlecha);
    flechaDer_->setName(QStringLiteral("flechaDer"));
    flechaDer_->setPosition(m / 2, (Main::alto - tamFlecha.y() * f) / 2);
    for (const Ptr<Sprite> &flecha : {flechaIzq_, flechaDer_}) {
        flecha->setMouseEnabled(false);
        flecha->setMouseChildren(false);
    }

    for (const RegistroCarga &r : _arraydatos)
        creoClip(r);
    // With fewer than three pictures there is nothing to swipe back to; with one, nothing to swipe.
    flechaDer_->setVisible(_arrayElementos.size() >= 3);
    flechaIzq_->setVisible(_arrayElementos.size() >= 2);
    reordenoClips();
    // Above every picture, below the strips that pass during a swipe.
    if (!_arrayElementos.empty())
        addChildAt(creoFicha(_arraydatos.front()), getChildIndex(_arrayElementos.front().get()) + 1);
    addChild(flechaIzq_);
    addChild(flechaDer_);
    addChild(cerrar_);
    // The swipe hint shows where its cue does: over a site with something to swipe to.
    if (const auto pista = funcionesInfo::pistaExistente(QStringLiteral("btnInfoImgDF")))
        Main::_funciones->anclaPista(QStringLiteral("btnInfoImgDF"), flechaIzq_,
                                     flechaIzq_->globalToLocal(Main::_elementosInformacion->localToGlobal(
                                         QPointF(pista->x(), pista->y()))),
                                     true);

    for (RegistroCarga &r : _arraydatos)
        r.imagen.reset();
    Main::_elementos->garbageC();
    if (alMostrar_) alMostrar_();
}

Ptr<BitmapData> CargarImagenesDF::lienzo(const RegistroCarga &r) const {
    // The picture covers the section from its top-left corner, cut at the right and bottom; the
    // canvas is the section's size whatever the document says about the picture.
    auto canvas = std::make_shared<BitmapData>(int(std::ceil(Main::anchoSeccion)), int(std::ceil(Main::alto)),
                                               false, 0xFF000000);
    if (!r.imagen || r.imagen->disposed()) return canvas;
    const double ancho = r.tam.x() > 0 ? r.tam.x() : r.imagen->width();
    const double alto = r.tam.y() > 0 ? r.tam.y() : r.imagen->height();
    const QTransform escala =
        QTransform::fromScale(ancho * factorOk / r.imagen->width(), alto * factorOk / r.imagen->height());
    canvas->draw(*r.imagen, escala, true);
    return canvas;
}

void CargarImagenesDF::creoClip(const RegistroCarga &r) {
    auto imagen = std::make_shared<Bitmap>(lienzo(r));
    if (r.isDoble == 2.2) {
        // Face B goes into the element made last, above face A and below the see button.
        if (_arrayElementos.empty()) return;
        const Ptr<Sprite> &elemento = _arrayElementos.back();
        imagen->setName(QStringLiteral("caraB"));
        imagen->setVisible(false);
        elemento->addChildAt(imagen, std::min(1, elemento->numChildren()));
        return;
    }
    auto elemento = std::make_shared<Sprite>();
    elemento->setName(QStringLiteral("clip_%1").arg(r.asociado));
    elemento->setVisible(false);
    const int k = int(_arrayElementos.size());
    elemento->addEventListener(EventType::Press, [this, k](const Event &e) { pulso(k, e.pointerId); });
    // A finger that leaves the picture ends its swipe as a lift would.
    elemento->addEventListener(EventType::RollOut, [this](const Event &) { suelto(); });
    if (r.isDoble == 2.1) {
        Main::_pantalla = QStringLiteral("museoDF2");
        imagen->setName(QStringLiteral("caraA"));
        elemento->addChild(imagen);
        const double f = Main::factor;
        Sprite *e = elemento.get();
        auto ver = funcionesMenu::creoBotonImagen(
            QStringLiteral("imgs/icoVer.png"), tamVer, QStringLiteral("btnVer"), [this, e](const Event &) {
                if (!Main::_isMouseMoved) verDesplegar(std::static_pointer_cast<Sprite>(e->self()));
            });
        ver->setPosition(cerrar_->x() + (tamCerrar.x() - tamVer.x()) * f / 2,
                         cerrar_->y() + tamCerrar.y() * f + Main::margen / 4);
        // The see button is a button, not the start of a swipe.
        ver->addEventListener(EventType::Press, [](const Event &ev) { ev.stopPropagation(); });
        elemento->addChild(ver);
        Main::_funciones->creoBtnInfo(QStringLiteral("btnInfoVer"), QStringLiteral("hand1"), textoPistaVer,
                                      QPointF(Main::posX + ver->x(), ver->y()), QStringLiteral("izquierda"));
    } else {
        imagen->setName(QStringLiteral("imagen"));
        elemento->addChild(imagen);
    }
    _arrayElementos.push_back(elemento);
    _arrayFranja.push_back(creoFranja(r));
}

bool CargarImagenesDF::tieneCaras() const {
    return std::any_of(_arrayElementos.begin(), _arrayElementos.end(),
                       [](const Ptr<Sprite> &e) { return bool(e->getChildByName(QStringLiteral("caraA"))); });
}

void CargarImagenesDF::verDesplegar(const Ptr<Sprite> &elemento) {
    const Ptr<DisplayObject> a = elemento->getChildByName(QStringLiteral("caraA"));
    const Ptr<DisplayObject> b = elemento->getChildByName(QStringLiteral("caraB"));
    if (!a || !b) return;
    WeakPtr<DisplayObject> debilA = a;
    WeakPtr<DisplayObject> debilB = b;
    if (!b->visible()) {
        b->setAlpha(0);
        b->setVisible(true);
        Tween::to(b, segundosCara, {.alpha = 1.0, .onComplete = [debilA] {
                                        if (auto cara = debilA.lock()) cara->setVisible(false);
                                    }});
    } else {
        a->setVisible(true);
        Tween::to(b, segundosCara, {.alpha = 0.0, .onComplete = [debilB] {
                                        if (auto cara = debilB.lock()) cara->setVisible(false);
                                    }});
    }
}

void CargarImagenesDF::reordenoClips() {
    const double A = Main::anchoSeccion;
    for (auto it = _arrayElementos.rbegin(); it != _arrayElementos.rend(); ++it) {
        (*it)->setX(A / 3);
        (*it)->setMouseEnabled(false);
        addChild(*it);
    }
    for (auto it = _arrayFranja.rbegin(); it != _arrayFranja.rend(); ++it) {
        (*it)->setX(2 * A);
        addChild(*it);
    }
    if (_arrayElementos.empty()) return;
    actual_ = 0;
    const Ptr<Sprite> &primero = _arrayElementos.front();
    primero->setX(0);
    primero->setVisible(true);
    primero->setAlpha(0);
    WeakPtr<DisplayObject> debil = primero;
    Tween::to(primero, segundosElemento, {.alpha = 1.0, .onComplete = [debil] {
                                              if (auto e = std::static_pointer_cast<Sprite>(debil.lock()))
                                                  e->setMouseEnabled(true);
                                          }});
    _arrayFranja.front()->setX(A);
    _arrayFranja.front()->setVisible(true);
    _arrayFranja.back()->setX(-anchoFranja);
    _arrayFranja.back()->setVisible(true);
}
