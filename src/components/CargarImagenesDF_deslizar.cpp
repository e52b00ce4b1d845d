#include "components/CargarImagenesDF.h"

#include "Main.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"

namespace {

// Moves an element or strip with the circular ease-out of the swipe, then runs `luego` on it.
void llevo(const Ptr<Sprite> &objeto, double x, double segundos, std::function<void(Sprite &)> luego = {}) {
    WeakPtr<DisplayObject> debil = objeto;
    Tween::to(objeto, segundos, {.x = x, .ease = Ease::CircOut, .onComplete = [debil, luego] {
                                     auto o = std::static_pointer_cast<Sprite>(debil.lock());
                                     if (o && luego) luego(*o);
                                 }});
}

void ocultoSinToques(Sprite &s) {
    s.setVisible(false);
    s.setMouseEnabled(false);
}

void sinToques(Sprite &s) {
    s.setMouseEnabled(false);
}

void muestroConToques(Sprite &s) {
    s.setVisible(true);
    s.setMouseEnabled(true);
}

} // namespace

int CargarImagenesDF::siguiente(int k) const {
    return (k + 1) % int(_arrayElementos.size());
}

int CargarImagenesDF::anterior(int k) const {
    const int n = int(_arrayElementos.size());
    return (k + n - 1) % n;
}

void CargarImagenesDF::pulso(int k, int dedo) {
    Stage *st = stage();
    if (!st || cerrado_ || arrastro_ || k != actual_) return;
    const double A = Main::anchoSeccion;
    const int n = int(_arrayElementos.size());
    const Ptr<Sprite> &actual = _arrayElementos[size_t(k)];
    const Ptr<Sprite> &proximo = _arrayElementos[size_t(siguiente(k))];
    for (size_t i = 0; i < _arrayElementos.size(); ++i) {
        Tween::killTweensOf(_arrayElementos[i].get());
        Tween::killTweensOf(_arrayFranja[i].get());
        _arrayElementos[i]->setVisible(false);
        _arrayFranja[i]->setVisible(false);
    }
    actual->setVisible(true);
    proximo->setVisible(true);
    _arrayFranja[size_t(k)]->setVisible(true);
    // The previous element above, the current under it, the next under that, all below the strips.
    const int encima = [this] {
        int tope = 0;
        for (const Ptr<Sprite> &e : _arrayElementos)
            tope = std::max(tope, getChildIndex(e.get()));
        return tope;
    }();
    if (n >= 3) {
        const Ptr<Sprite> &previo = _arrayElementos[size_t(anterior(k))];
        setChildIndex(proximo, encima);
        setChildIndex(actual, encima);
        setChildIndex(previo, encima);
        previo->setVisible(true);
        previo->setX(actual->x() - A);
        const Ptr<Sprite> &franjaPrevia = _arrayFranja[size_t(anterior(k))];
        franjaPrevia->setVisible(true);
        franjaPrevia->setX(actual->x() - anchoFranja);
        actual->startDrag(false, QRectF(-A, actual->y(), 2 * A, 0));
    } else {
        setChildIndex(actual, encima);
        actual->startDrag(false, QRectF(-A, actual->y(), A, 0));
    }
    arrastro_ = true;
    // A lost touch lets the picture go where it stands, as a release there would.
    arrastre_.start(
        *this, dedo,
        {[this](const Event &) { muevo(); }, [this](const Event &) { suelto(); }, [this] { suelto(); }});
    muevo();
}

void CargarImagenesDF::muevo() {
    if (!arrastro_) return;
    const double A = Main::anchoSeccion, W = anchoFranja + 1;
    const Ptr<Sprite> &actual = _arrayElementos[size_t(actual_)];
    const int prox = siguiente(actual_);
    // The next picture follows underneath at a third of the pace; the strip sweeps across from
    // just beyond the right edge as the picture leaves to the left.
    if (prox != actual_) _arrayElementos[size_t(prox)]->setX(actual->x() / 3 + A / 3);
    _arrayFranja[size_t(actual_)]->setX(actual->x() * (A + W) / A + A);
    if (_arrayElementos.size() >= 3) {
        _arrayElementos[size_t(anterior(actual_))]->setX(actual->x() - A);
        _arrayFranja[size_t(anterior(actual_))]->setX(actual->x() - anchoFranja);
    }
}

void CargarImagenesDF::dejoDeEscuchar() {
    arrastre_.stop();
}

void CargarImagenesDF::detengo() {
    dejoDeEscuchar();
    if (arrastro_ && actual_ < int(_arrayElementos.size())) _arrayElementos[size_t(actual_)]->stopDrag();
    arrastro_ = false;
}

void CargarImagenesDF::suelto() {
    if (!arrastro_) return;
    muevo();
    detengo();
    if (cerrado_) return;
    const double A = Main::anchoSeccion, Wp = anchoFranja;
    const int n = int(_arrayElementos.size());
    const int k = actual_;
    const Ptr<Sprite> &actual = _arrayElementos[size_t(k)];
    const Ptr<Sprite> &proximo = _arrayElementos[size_t(siguiente(k))];
    const Ptr<Sprite> &franja = _arrayFranja[size_t(k)];
    const bool hayPrevio = n >= 3;
    const Ptr<Sprite> &previo = _arrayElementos[size_t(anterior(k))];
    const Ptr<Sprite> &franjaPrevia = _arrayFranja[size_t(anterior(k))];
    const double x = actual->x();
    if (n == 1) {
        // The single picture is its own next: it always comes back.
        llevo(actual, 0, segundosElemento, muestroConToques);
        llevo(franja, x < -umbralSalto * A ? -Wp : (x > umbralSalto * A ? 2 * A : A), segundosFranja);
        return;
    }
    if (x < -umbralSalto * A) {
        actual->setMouseEnabled(false);
        llevo(actual, -A, segundosElemento, ocultoSinToques);
        llevo(proximo, 0, segundosElemento, muestroConToques);
        llevo(franja, -Wp, segundosFranja);
        if (hayPrevio) {
            llevo(previo, -A, segundosElemento, ocultoSinToques);
            llevo(franjaPrevia, -(Wp + A), segundosFranja);
        }
        actual_ = siguiente(k);
    } else if (x > umbralSalto * A && hayPrevio) {
        llevo(actual, A, segundosElemento, ocultoSinToques);
        llevo(proximo, A, segundosElemento, sinToques);
        llevo(franja, 2 * A, segundosFranja);
        llevo(previo, 0, segundosElemento, muestroConToques);
        llevo(franjaPrevia, A, segundosFranja);
        actual_ = anterior(k);
    } else {
        llevo(actual, 0, segundosElemento, muestroConToques);
        llevo(proximo, A, segundosElemento, sinToques);
        llevo(franja, A, segundosFranja);
        if (hayPrevio) {
            llevo(previo, -A, segundosElemento, ocultoSinToques);
            llevo(franjaPrevia, -Wp, segundosFranja);
        }
    }
}
