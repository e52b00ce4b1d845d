#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <functional>
#include <initializer_list>

class TouchScroller;

// The panel shared by the explanation screens and the credits: `ancho` - `posX` - 4 x `margen`
// wide, `alto` - 4 x `margen` high, centred in the section area, `colorFondo` at 90 % inside a
// 1-pixel `colorLinea` frame, with a close cross at its top right.
namespace funcionesPanel {
double anchoPanel();
double altoPanel();
// The close cross "imgs/btnX.png" named `nombre`, with its wide touch area, placed by the caller.
Ptr<Sprite> creoCruz(const QString &nombre, Listener accion);
// The close cross of a panel's content, named `nombre`. Its hint is made once and serves every
// panel's cross: they all stand in the same place on the screen.
Ptr<Sprite> creoCierrePanel(Sprite &contenido, const QString &nombre, Listener accion);
// Frames `panel`, centres it and puts `contenido` in it: in a scroll window when it is taller
// than the panel (the cross then scrolls away with the rest). Without `marcoVisible` the frame
// is drawn fully transparent (a copy laid over other screens). An `Ajustado` panel is only as
// tall as what it shows (content or scroll window) and margen / 2, centred vertically.
enum class AltoPanel { Fijo, Ajustado };
void montoPanel(const Ptr<Sprite> &panel, const Ptr<Sprite> &contenido, bool marcoVisible = true,
                AltoPanel medida = AltoPanel::Fijo);

// `lleno` fills `panel`, which then shows, opaque, on top of `contenedor`.
void muestroPanelNuevo(const Ptr<Sprite> &panel, const Ptr<Sprite> &contenedor,
                       const std::function<void()> &lleno);
// `lleno` fills `panel` again where it stands (after a language switch); it shows as it was.
void rellenoPanel(const Ptr<Sprite> &panel, const std::function<void()> &lleno);

// A notice's box: the warning picture with `mensaje` to its right and, when given, `cierre` at its
// top right; `colorFondo` at 90 % inside a 1-pixel `colorLinea` frame, margen inside.
Ptr<Sprite> creoCajaAviso(const Ptr<Sprite> &mensaje, const Ptr<Sprite> &cierre = nullptr);

// A filter row's circle, placed in its row, takes the taps of the whole row, label included: a
// transparent area with no outline from the row's left edge, `anchoFila` wide and `altoFila` high
// about the circle's centre.
void tocaFila(Sprite &circulo, double anchoFila, double altoFila);

// A filter panel's apply button on a band of its own at the panel's bottom, under a line, as a
// page's buttons stand: only the families above the band scroll, so the button stays in view
// whatever is open. Puts `boton` into `panel` (in the place of `anterior`, the button of another
// language) with its line "bandaBuscar"; gives the height left above the line for the families.
double pongoEnBanda(Container &panel, const Ptr<Sprite> &boton, const Ptr<Sprite> &anterior = nullptr);
// The families' scroll window of a panel with a band: `alto` high at the panel's top left,
// beneath the band, holding `contenido` scrolled to `posicion`.
Ptr<TouchScroller> pongoVentana(const Ptr<Container> &panel, const Ptr<Sprite> &contenido, double alto,
                                double posicion);
// Takes `contenido` out of the window `ventana` (when there is one) back into `panel`, beneath the
// band, at its top left; the window goes.
void quitoVentana(Container &panel, const Ptr<Sprite> &contenido, Ptr<TouchScroller> &ventana);
// The arrow at the right end of a family's header box `anchoCaja` x `altoCaja`: it points down
// while the family's list is folded, up while it shows (`muestroLista` turns it).
Ptr<Sprite> creoFlechaFamilia(double anchoCaja, double altoCaja);
// A family's list is a child of its block only while shown: a hidden list takes no room in the
// content's measure, so the families scroll no further than what shows.
void muestroLista(Container &bloque, const Ptr<Sprite> &lista, bool muestro);

// Pictures and texts side by side, margen / 2 apart, their tops aligned.
Ptr<Sprite> enFila(std::initializer_list<Ptr<DisplayObject>> piezas);

// A panel's items from the top down, each a gap below the one before.
class Columna {
public:
    explicit Columna(Sprite &bloque) : bloque_(bloque) {}
    void pongo(const Ptr<DisplayObject> &pieza, double x, double hueco = 0);
    // An explanation's heading: its icon and title side by side, centred, and the rule under them.
    void encabezo(const Ptr<DisplayObject> &icono, const Ptr<DisplayObject> &titulo);

private:
    Sprite &bloque_;
    double fin_ = 0;
};
} // namespace funcionesPanel
