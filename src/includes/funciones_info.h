#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

// The help overlay of `funciones`: hand pictures laid over the controls of the screen on show, each
// with a text that a tap reveals. Every hint lives in Main::_elementosInformacion for the whole run;
// Main::_pantalla decides which of them the overlay shows.
// A hint group: the hints of one screen or bar, which the overlay shows by the screen key.
enum class GrupoInfo {
    Barra,       // left bar: "logo", "btnMitos", "btnDF", "btnNot", "btnAjustes", "btnInfo"
    MitosMenu,   // myths menu
    Preguntas,   // question list
    Lamina,      // plate
    Revelada,    // revealed plate or solved puzzle
    BarraPuzzle, // left bar while the puzzle runs
    Ajustes,     // settings
};

class funcionesInfo : public funcionesParte<funcionesInfo> {
public:
    // The hint `nombre`, made the first time in the hint layer, the same hint every time after
    // (whatever the other arguments then say: a hint is made once per run); its name is put into
    // each of `grupos` that lacks it. A new hint has the hand picture `hand` ("hand1" to "hand5")
    // at `punto` (screen pixels), text `texto` of otrosTextos/informacion/hand placed by the side
    // word `lado`, and the smaller subtext `subtexto` below it (-1: none). `anchoTexto` -1 sizes
    // the text to its content; any other width wraps it and centres it under the hand.
    Ptr<Sprite> creoBtnInfo(const QString &nombre, const QString &hand, int texto, QPointF punto,
                            const QString &lado = QStringLiteral("lado"), int subtexto = -1,
                            double anchoTexto = -1, const QList<GrupoInfo> &grupos = {});
    // The names of a group's hints, in the order they were first given (empty at start).
    const QStringList &grupoInfo(GrupoInfo grupo) const;
    // The hint (or other content) of that name in the hint layer; null while there is none.
    static Ptr<DisplayObject> pistaExistente(const QString &nombre);
    // Builds the overlay under the hint layer (a transparent base and the dim layer that closes it)
    // and hides it. Once, when the intro is left.
    void creoInformacion();
    // The help button's and the dim layer's action: chooses the hints, then opens or closes the overlay.
    void fInfo(const Event &e = {});
    // Hides every hint and every text, then shows the hints of the current Main::_pantalla.
    void checkInfo();
    // Shows each existing hint named in the groups; names not created yet are skipped.
    void activoInfoSeccion(const QList<QStringList> &grupos);
    // Hides the texts (every child after the hand) of every hint.
    void desactivoTodosInfo();
    // Ties hint `nombre` to `objetivo`, for targets that move after the hint was made, such as a
    // control on a page or panel that scrolls: each time the hints are chosen, the hint stands at
    // `punto` of the target (in its own coordinates), and is hidden while the target's centre lies
    // outside the screen or outside a window that clips it. A hint tied to several targets (one
    // hint serving the close crosses of several panels) follows the latest tied one on show; with
    // none on show (a page that has gone) it stands where it was made, unless `soloConObjetivo`:
    // then it is hidden (a hint about a gesture the screen on show does not offer).
    void anclaPista(const QString &nombre, const Ptr<DisplayObject> &objetivo, QPointF punto,
                    bool soloConObjetivo = false);
    // The first time a screen key is on show, the help button pulses once, so a child learns where
    // help is. Run after every tap and by the screens whose key changes later (a reveal, a section).
    void vigiloPantalla();
    // Every text a child can see, outside the help overlay: on show, cut by the screen and the
    // windows that clip it, and not covered whole by a picture drawn above it (a plate's strips,
    // a board). Screen pixels.
    static QList<QRectF> textosALaVista();

private:
    Ptr<Sprite> nuevaPista(const QString &nombre, const QString &hand, int texto, QPointF punto,
                           const QString &lado, int subtexto, double anchoTexto);
    QStringList &grupo(GrupoInfo grupo);
    // The group's list in `info`, const or not.
    template <class Info> static auto &grupoDe(Info &info, GrupoInfo grupo);

    QStringList arrayInfo1, arrayInfo2, arrayInfo3, arrayInfo4, arrayInfo5, arrayInfo6, arrayInfo11;

    // Puts the texts of `pista`, shown, on the first side of its hand (the one it was made with,
    // then the others) where they stay on the screen and overlap no text on show.
    void colocoTextos(Container &pista);
    struct Ancla {
        WeakPtr<DisplayObject> objetivo;
        QPointF punto;
    };
    // Places the tied hints that are shown; hides those whose target is out of view.
    void colocoPistasAncladas();
    QHash<QString, QList<Ancla>> anclas_;
    QHash<QString, QPointF> origenes_; // where each tied hint was made
    QSet<QString> soloConObjetivo_;    // tied hints that show only with a target on show
    QHash<QString, QPointF> posTexto_; // where each hint's text was put when it was made
    QSet<QString> pantallasVistas_;
};
