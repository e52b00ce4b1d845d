/*
 * Cuts a picture into pieces, lets the player slide them around the gap, and times and counts the
 * game until every piece is home. modelo_ decides where pieces stand; sincronizoTablero copies
 * each change into tablero and the gap fields, and the pieces then glide to match. updateImage
 * must come before play, which does nothing without pieces. During a game a press runs through
 * muevePieza to comprueba, while a timer feeds cuentoTiempo. The board has to be owned by a shared
 * pointer, because its listeners and timer reach it through weak_from_this.
 */
#include "com/puzzle/main/PuzzleDeslizante.h"

#include "Main.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/random/Random.h"
#include "platform/scene/AssetLibrary.h"

namespace {
constexpr double segundoMs = 1000;
// Sums of frame periods fall a hair short of a whole second.
constexpr double holguraMs = 1e-3;
constexpr double fundidoFinal = 0.5; // seconds: the final piece comes back when solved
constexpr quint32 fondoPieza = 0xFF000000;
} // namespace

PuzzleDeslizante::PuzzleDeslizante(int nivel) : _nivel(PuzzleBoard::shuffleFactor(nivel)) {
    creoCapas();
}

PuzzleDeslizante::~PuzzleDeslizante() {
    if (_temporizador) _temporizador->stop();
}

void PuzzleDeslizante::creoCapas() {
    Tablero = AssetLibrary::clip(QStringLiteral("Tablero"));
    if (Tablero) {
        if (auto interior = Tablero->getChildByName(QStringLiteral("interior"))) {
            interior->setPosition(0, 0);
            interior->setWidth(Main::anchoSeccion);
            interior->setHeight(Main::alto);
            // Stretched over the section, the inner part hides the frame beneath it whole: the
            // frame need not be drawn every frame.
            for (const Ptr<DisplayObject> &parte : Tablero->children())
                if (parte != interior) parte->setVisible(false);
        }
        addChild(Tablero);
    }
    // The backdrop's frame reaches past the section; nothing of the board shows outside it.
    setClipRect(QRectF(0, 0, Main::anchoSeccion, Main::alto));
    // Added after the backdrop so that the pieces draw over it; updateImage adds imagePuzzle later
    // still, above both.
    container = std::make_shared<Sprite>();
    container->setName(QStringLiteral("container"));
    containerPiezas = std::make_shared<Sprite>();
    containerPiezas->setName(QStringLiteral("containerPiezas"));
    container->addChild(containerPiezas);
    addChild(container);
}

// With _num 3, column 1 and row 2 give id 5. An id outside the list gives null, as it does before
// the first picture is cut.
Ptr<Pieza> PuzzleDeslizante::pieza(int columna, int fila) const {
    const int id = columna * _num + fila;
    return id >= 0 && id < int(piezas_.size()) ? piezas_[size_t(id)] : nullptr;
}

void PuzzleDeslizante::liberoPiezas() {
    _playing = false;
    cierroPuzzle();
    tablero.clear();
    for (const Ptr<Pieza> &p : piezas_) {
        p->remove();
        // The final piece hangs from container and the others from containerPiezas, so each leaves
        // through its own parent.
        if (p->parent()) p->parent()->removeChild(p);
    }
    piezas_.clear();
    piezaFinal.reset();
    if (imagePuzzle && imagePuzzle->parent()) imagePuzzle->parent()->removeChild(imagePuzzle);
    imagePuzzle.reset();
}

// Clears the old board, then fills piezas_ column by column, so that a piece's index equals its id
// in modelo_: with n = 3, column 1, row 2 is pushed sixth, at index 5. Changing the loop order
// would break every lookup by id.
void PuzzleDeslizante::updateImage(int n, const Ptr<BitmapData> &imagen) {
    Q_ASSERT(n >= 2 && imagen);
    _num = n;
    _max = n - 1;
    liberoPiezas();
    modelo_.reset(n);
    // A re-cut while the whole picture shows brings the pieces back.
    _show = false;
    // A fade started by showImageOK would otherwise go on changing the alpha and could hide the
    // new pieces when it ends.
    Tween::killTweensOf(containerPiezas.get());
    containerPiezas->setAlpha(1);
    containerPiezas->setVisible(true);

    imagePuzzle = std::make_shared<Bitmap>(imagen, true);
    imagePuzzle->setName(QStringLiteral("imagePuzzle"));
    imagePuzzle->setVisible(false);
    imagePuzzle->setAlpha(0);
    addChild(imagePuzzle);

    // Whole-number division: a picture 500 pixels wide with n = 3 gives pieces 166 wide, and its
    // last 2 pixel columns belong to no piece.
    const int pw = imagen->width() / n, ph = imagen->height() / n;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            auto pixeles = std::make_shared<BitmapData>(pw, ph, false, fondoPieza);
            pixeles->copyPixels(*imagen, QRect(c * pw, r * ph, pw, ph), QPoint(0, 0));
            auto p = std::make_shared<Pieza>(std::move(pixeles));
            p->setName(QStringLiteral("pieza_%1_%2").arg(c).arg(r));
            p->setInitX(c);
            p->setInitY(r);
            // The piece owns this listener, so a shared pointer to itself in the capture would
            // keep it alive for good. The board is held weakly to avoid the same kind of cycle.
            Pieza *yo = p.get();
            WeakPtr<DisplayObject> debil = weak_from_this();
            p->addEventListener(EventType::Press, [debil, yo](const Event &) {
                if (auto yoTablero = debil.lock())
                    static_cast<PuzzleDeslizante &>(*yoTablero).muevePieza(*yo);
            });
            p->setMouseEnabled(false);
            piezas_.push_back(p);
            if (c == _max && r == _max) {
                piezaFinal = p;
                container->addChild(p);
            } else {
                containerPiezas->addChild(p);
            }
        }
    }
    currentX = currentY = _max;
    sincronizoTablero();
}

// Rebuilds the grid from nothing, which leaves the gap's cell null. It has to follow every change
// to modelo_ and precede sigoModelo, which reads tablero.
void PuzzleDeslizante::sincronizoTablero() {
    tablero.assign(size_t(_num), std::vector<Ptr<Pieza>>(size_t(_num)));
    for (int x = 0; x < _num; ++x)
        for (int y = 0; y < _num; ++y)
            if (const int id = modelo_.at(x, y); id != PuzzleBoard::empty)
                tablero[size_t(x)][size_t(y)] = piezas_[size_t(id)];
    currentX = modelo_.gap().x();
    currentY = modelo_.gap().y();
}

void PuzzleDeslizante::sigoModelo() {
    for (int x = 0; x < _num; ++x) {
        for (int y = 0; y < _num; ++y) {
            const Ptr<Pieza> &p = tablero[size_t(x)][size_t(y)];
            if (!p) continue;
            // Each axis is set only when it differs, so pieces that stayed put start no new glide.
            if (p->posX() != x) p->setPosX(x);
            if (p->posY() != y) p->setPosY(y);
        }
    }
}

void PuzzleDeslizante::tocanPiezas() {
    const bool tocan = _playing && !_show;
    for (const Ptr<Pieza> &p : piezas_)
        p->setMouseEnabled(tocan && p != piezaFinal);
}

// _playing is set before desordena because tocanPiezas, called there, reads it. The shuffle starts
// from a solved board and uses legal moves only, so the game can be solved by undoing them.
void PuzzleDeslizante::play() {
    if (piezas_.empty()) return;
    _playing = true;
    modelo_.reset(_num);
    sincronizoTablero();
    if (piezaFinal) {
        Tween::killTweensOf(piezaFinal.get());
        piezaFinal->setVisible(false);
    }
    desordena();
    _tiempo = 0;
    _numMov = 0;
    jugadoMs_ = 0;
    vistoEn_ = Ticker::instance().now();
    if (_temporizador) _temporizador->stop();
    WeakPtr<DisplayObject> debil = weak_from_this();
    // Every frame: a pause (the board hidden by another screen) must not count a second begun.
    _temporizador = Timer::create(Ticker::framePeriod, 0, [debil] {
        if (auto yoTablero = debil.lock()) static_cast<PuzzleDeslizante &>(*yoTablero).cuentoTiempo();
    });
    _temporizador->start();
    if (alContar) alContar();
}

// vistoEn_ advances even while the board is unseen, so a hidden stretch is dropped instead of
// being added in one go on return.
void PuzzleDeslizante::cuentoTiempo() {
    const double ahora = Ticker::instance().now();
    if (!alaVista || alaVista()) jugadoMs_ += ahora - vistoEn_;
    vistoEn_ = ahora;
    // If the frames sum to 2999.9995 ms, the margin lifts the total past 3000 and 3 seconds are
    // counted, not 2.
    const int segundos = int((jugadoMs_ + holguraMs) / segundoMs);
    if (segundos == _tiempo) return;
    _tiempo = segundos;
    if (alContar) alContar();
}

void PuzzleDeslizante::desordena() {
    // A factor of 30 on a 3 x 3 board makes 90 probe steps.
    modelo_.shuffle(_nivel * _num, Random::next);
    sincronizoTablero();
    // Pieces whose cell the model changed glide there once, however many steps moved them.
    for (int id = 0; id + 1 < int(piezas_.size()); ++id) {
        const QPoint celda = modelo_.cellOf(id);
        piezas_[size_t(id)]->setPosX(celda.x());
        piezas_[size_t(id)]->setPosY(celda.y());
    }
    tocanPiezas();
}

void PuzzleDeslizante::muevePieza(Pieza &p) {
    if (!_playing || _show) return;
    // The cell pressed is the piece's current cell, not its place on screen, so a piece still
    // gliding answers for its destination.
    modelo_.press(QPoint(p.posX(), p.posY()));
    sincronizoTablero();
    sigoModelo();
    ++_numMov;
    // comprueba reports the last move itself, so alContar is called here only while the puzzle is
    // unsolved.
    if (!comprueba() && alContar) alContar();
}

bool PuzzleDeslizante::comprueba() {
    if (!modelo_.solved()) return false;
    _playing = false;
    tocanPiezas();
    if (piezaFinal) {
        piezaFinal->setVisible(true);
        piezaFinal->setAlpha(0);
        Tween::to(piezaFinal, fundidoFinal, {.alpha = 1, .ease = Ease::Linear});
    }
    // Takes in the time since the last frame before the clock stops, so that _tiempo is up to date
    // when it is stored below.
    cuentoTiempo();
    cierroPuzzle();
    // Stored before alResolver runs, so its handler can already read the result.
    Main::_datosPuzzle = {_tiempo, _numMov};
    if (alContar) alContar();
    if (alResolver) alResolver();
    return true;
}

void PuzzleDeslizante::showImageOK(bool show) {
    _show = show;
    tocanPiezas();
    if (!imagePuzzle) return;
    // Both layers must be visible for the cross-fade, since an earlier one may have hidden the
    // layer now fading in.
    imagePuzzle->setVisible(true);
    containerPiezas->setVisible(true);
    const double t = Pieza::TIME;
    // Whichever of the two ends transparent is hidden at the end of its fade.
    const auto ocultoAlFinal = [](const Ptr<DisplayObject> &o, bool ocultar) -> std::function<void()> {
        WeakPtr<DisplayObject> debil = o;
        return [debil, ocultar] {
            if (auto d = debil.lock(); d && ocultar) d->setVisible(false);
        };
    };
    Tween::to(
        imagePuzzle, t,
        {.alpha = show ? 1.0 : 0.0, .ease = Ease::Linear, .onComplete = ocultoAlFinal(imagePuzzle, !show)});
    Tween::to(containerPiezas, t,
              {.alpha = show ? 0.0 : 1.0,
               .ease = Ease::Linear,
               .onComplete = ocultoAlFinal(containerPiezas, show)});
}

void PuzzleDeslizante::cierroPuzzle() {
    if (_temporizador) _temporizador->stop();
}

// Only desordena reads the factor, so a game under way keeps its layout and the new level counts
// from the next shuffle. 12 is stored as 30, 45 as 45.
void PuzzleDeslizante::nuevoNivel(int nivel) {
    _nivel = PuzzleBoard::shuffleFactor(nivel);
}
