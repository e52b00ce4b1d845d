#pragma once

#include "includes/funciones_info.h"
#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>

class Tween;

// The shared frame of `funciones` and the moves between sections: the left bar, the section area
// with the page layer, the puzzle countdown layer, and `fMenu`, the one action of every menu
// control, which dispatches on the touched control's name.
class funcionesMenu : public funcionesParte<funcionesMenu> {
public:
    // The puzzle countdown: a transparent layer over the section area that takes every press while
    // it shows, holding the numerals "num3", "num2" and "num1". Hidden.
    Ptr<Sprite> _contador;

    void fMenu(const Event &e);
    // Leaves the intro for "Mitos", "dinofinder" or "discovery", building the frame on the way.
    void fueraIntro(const QString &objetivo);
    // The left bar: logo, section buttons, the hidden puzzle buttons, settings, help, their hints.
    void creoMenu();
    // The section area's background and the page layer with its loading text and close control.
    void creoContenido();
    void cargoContador();
    // Marks the section button at `posicion` (-1: none) and fades the current section out; the
    // next one shows when the fade has ended.
    void activoMenu(int posicion, const QString &siguiente);
    // Shows `seccion` and hides the other three.
    void activoNueva(const QString &seccion);
    // Back to the section shown before the current one (the myths when there was none).
    void vuelvoDeSeccion();
    // Ends a page viewer open in the page layer.
    void checkUrlExtActiva();
    // The page layer's close control.
    void cierroURL(const Event &e);
    // The page layer's back control.
    static void vuelvoAtrasURL();

    // A picture button named `nombre` that dims while pressed and runs `accion` on a click.
    // `zonaToque` (own coordinates) widens the area that takes the press; by default the picture's.
    // `escala` draws the picture at that scale (1: screen pixels); -1 keeps the layout factor.
    static Ptr<Sprite> creoBotonImagen(const QString &ruta, QPointF tam, const QString &nombre,
                                       Listener accion, std::optional<QRectF> zonaToque = std::nullopt,
                                       double escala = -1);

private:
    // The action of the bar's controls: fMenu.
    Listener accionMenu();
    // A left-bar section entry: its button's position, its section and the music it wants (null:
    // it fades the music out).
    struct EntradaSeccion {
        const char *boton;
        int posicion;
        const char *seccion;
        const char *musica;
    };
    static const std::array<EntradaSeccion, 4> barraSecciones;
    void cambioSeccion(const EntradaSeccion &entrada);
    void creoBotonesSeccion();
    void creoBotonesPuzzle();
    // The clock and the move count above the puzzle column, whose top item stands at `encimaDe`.
    void creoMarcador(double encimaDe);
    // The hint `nombre` at the centre of `control`, 10 pixels up, made once, listed in `grupos`.
    void creoPista(const QString &nombre, int texto, const DisplayObject &control,
                   const QList<GrupoInfo> &grupos);

    // The section shown before the current one, empty until a second one shows.
    QString seccionAnterior_;
    // The fade of the section being left: a newer change takes over from it.
    std::shared_ptr<Tween> cambioPendiente_;
    // The myths section's screen key when it was left, given back on the way in.
    QString pantallaMitos_;
};
