#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

// The help overlay of `funciones`: hand pictures laid over the controls of the screen on show, each
// with a text that a tap reveals. Every hint lives in Main::_elementosInformacion for the whole run;
// Main::_pantalla decides which of them the overlay shows.
class funcionesInfo : public funcionesParte<funcionesInfo> {
public:
    // Hint groups: names of hints, appended by the screen that creates each hint (empty at start).
    QStringList arrayInfo1;  // left bar: "logo", "btnMitos", "btnDF", "btnNot", "btnAjustes", "btnInfo"
    QStringList arrayInfo2;  // myths menu
    QStringList arrayInfo3;  // question list
    QStringList arrayInfo4;  // plate
    QStringList arrayInfo5;  // revealed plate or solved puzzle
    QStringList arrayInfo6;  // left bar while the puzzle runs
    QStringList arrayInfo11; // settings

    // Creates the hint `nombre` in the hint layer and gives it: the hand picture `hand` ("hand1" to
    // "hand5") at `punto` (screen pixels), text `texto` of otrosTextos/informacion/hand placed by the
    // side word `lado`, and the smaller subtext `subtexto` below it (-1: none). `anchoTexto` -1
    // sizes the text to its content; any other width wraps it and centres it under the hand.
    // Screens check Main::_elementosInformacion->getChildByName(nombre) first: a hint is made once.
    Ptr<Sprite> creoBtnInfo(const QString &nombre, const QString &hand, int texto, QPointF punto,
                            const QString &lado = QStringLiteral("lado"), int subtexto = -1,
                            double anchoTexto = -1);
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

private:
    struct Ancla {
        WeakPtr<DisplayObject> objetivo;
        QPointF punto;
    };
    // Places the tied hints that are shown; hides those whose target is out of view.
    void colocoPistasAncladas();
    QHash<QString, QList<Ancla>> anclas_;
    QHash<QString, QPointF> origenes_; // where each tied hint was made
    QSet<QString> soloConObjetivo_;    // tied hints that show only with a target on show
};
