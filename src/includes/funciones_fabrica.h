#pragma once

#include "Main.h"
#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Shape.h"
#include "platform/ui/TouchScroller.h"

#include <QPointF>
#include <QString>
#include <optional>

// A text field made by the factory. It remembers the embedded font of its style, which a language
// switch gives back when a Japanese text (shown with the device's fonts) gives way to another.
class CampoTexto : public TextField {
public:
    QString fuenteEmbebida;
};

// The screen factory of `funciones`: text blocks, text and picture buttons, lines, scroll windows,
// the emptying of containers and the close control of the explanation overlays. Sizes are screen
// pixels (callers scale design constants by `factor`).
class funcionesFabrica : public funcionesParte<funcionesFabrica> {
public:
    // A container holding one text field named "texto"; neither takes touches. `ancho` -1: one
    // line as wide as the text; otherwise that wide, wrapping and growing downwards.
    Ptr<Sprite> creoTextoNormal(const QString &texto, double tam, quint32 color, double ancho, double led,
                                bool bold, const QString &alinear,
                                const QString &fuente = QStringLiteral("texto"), bool sinTam = false,
                                bool registrar = false, const QString &strIdi = {});
    // A text button named `nombre`: the label over a framed background the label's height + 6
    // high; a click runs `funcion` with the button as current target.
    Ptr<Sprite> creoBoton(const QString &texto, const QString &nombre, double tam, quint32 color,
                          double ancho, double led, bool bold, const QString &alinear, Listener funcion,
                          const QString &strIdi, const QString &fuente = QStringLiteral("texto"),
                          quint32 bgcolor = Main::colorRelleno, quint32 bgcolor2 = Main::colorRelleno2,
                          quint32 linColor = Main::colorLinea, double roundRect = 0);
    // A big picture button named `nombre` with its label below. A press shows the picture "activo";
    // the release that follows, wherever it happens, shows "normal" again and runs `funcion` once.
    Ptr<Sprite> creoBotonMenu(const QString &clipA, const QString &clipB, const QString &nombre,
                              const QString &texto, Listener funcion, const QString &strIdi,
                              std::optional<QPointF> pos, QPointF tam);
    // The height a text of creoTextoNormal would take (its colour and leading aside), laid out by
    // `medidor`, a field kept for measuring: the text is laid out as the field would show it,
    // without a display object for it.
    static double altoTexto(CampoTexto &medidor, const QString &texto, double tam, double ancho, bool bold,
                            const QString &alinear, const QString &fuente = QStringLiteral("texto"),
                            const QString &strIdi = {});
    Ptr<Shape> nuevaLinea(double ancho, double alto, quint32 color, double alpha);
    // Grows a control's touch area (transparent, beneath its picture) around what it shows to a
    // finger's size at the screen's density, within `sitio` (own coordinates: the room its
    // neighbours and the screen's edges leave it), towards where there is room; the picture keeps
    // its size.
    static void amplioToque(Sprite &control, const std::optional<QRectF> &sitio = std::nullopt);
    // Puts `contenido` into a touch scroller named "elscroll" at `posicion` in `contenedor`.
    Ptr<TouchScroller> creoScroll(const Ptr<Container> &contenedor, const Ptr<DisplayObject> &contenido,
                                  double largo, QPointF posicion, bool horizontal = false);
    // Empties a container and everything below it, releasing drawn pictures; anything else is left
    // alone.
    void vaciar(const Ptr<DisplayObject> &objeto);
    // Takes the text fields under `objeto` out of the language registry, for a screen that goes for
    // good: without this, every page or viewer ever opened would stay alive there, and a language
    // switch would refill them all.
    static void olvidoTextos(const DisplayObject &objeto);
    // A control built again for a new language takes `viejo`'s place in `padre`'s layers (on top
    // when there is none); the old one's texts leave the language registry with it.
    static void sustituyo(Container &padre, const Ptr<DisplayObject> &viejo, const Ptr<DisplayObject> &nuevo);
    // The close control of the explanation overlays, chosen by the touched control's name.
    void fCerrar(const Event &e);

    // Japanese texts need the device's fonts: the embedded ones have no Japanese glyphs.
    static bool isJP(const QString &texto);
    // The font family a text is shown with: the device font for Japanese texts (the embedded
    // Japanese font for the coming-soon label), else the style's embedded font.
    static QString fuenteSegunTexto(const QString &texto, const QString &fuenteEmbebida,
                                    const QString &strIdi);
    // A document text as shown: escapes replaced; a malformed escape is logged and left as written.
    static QString textoVisible(const QString &texto);
    // Fades out over 0.5 s, then hides.
    static void desvanezco(const Ptr<DisplayObject> &objeto);

private:
    // Every setting of a factory text, so that a field kept for measuring lays out as a new one.
    static void preparoCampo(CampoTexto &campo, const QString &texto, double tam, quint32 color, double ancho,
                             double led, bool bold, const QString &alinear, const QString &fuente,
                             bool sinTam, const QString &strIdi);
};
