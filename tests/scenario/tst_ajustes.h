#pragma once

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/LayoutMetrics.h"
#include "includes/ajustes.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "platform/web/RecordingWebEngine.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

inline const QString seccion = "main/contenedor/contenido/losajustes/";
inline const QString menu = seccion + "menuAjustes/";
inline const QString contenido = seccion + "contenidoAjustes/";

// The shipped master document with `cambio` applied to its text.
inline QByteArray maestroCon(const std::function<QString(QString)> &cambio) {
    QFile f(Paths::installPath("xml/configuracion_es.xml"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return cambio(QString::fromUtf8(f.readAll())).toUtf8();
}

// The app started offline on the shipped content and taken into the settings from the myths.
class Ajustes : public AppFixture {
protected:
    // `documento` (when given) replaces the content in use before the settings are built, and
    // `cambio` edits it.
    void entro(QSize tam = defaultStageSize, const QByteArray &documento = {},
               const std::function<void(Xml &)> &cambio = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        ASSERT_TRUE(startToIntro());
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        if (!documento.isEmpty()) {
            Main::XmlExterno = Xml::parse(documento);
            ASSERT_TRUE(Main::XmlExterno);
        }
        if (cambio) cambio(*Main::XmlExterno);
        ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
        advance(600);
        ASSERT_TRUE(Main::isAjustesFirst);
        ASSERT_TRUE(waitForPictures());
    }

    ajustes &a() const { return *Main::_ajustes; }
    ::testing::AssertionResult boton(const QString &nombre) { return tap(menu + nombre); }
    // Taps a menu button and lets the switch end.
    ::testing::AssertionResult abro(const QString &nombre) {
        auto r = boton(nombre);
        advance(1200);
        return r;
    }
    Ptr<Sprite> panel(const QString &nombre) const { return findAs<Sprite>(contenido + nombre); }
    static bool resaltado(const Ptr<DisplayObject> &boton) {
        const auto c = std::static_pointer_cast<Container>(boton);
        return c->getChildByName("b")->visible() && !c->getChildByName("a")->visible();
    }
    static QString textoDe(const Ptr<DisplayObject> &bloque, const QString &hijo = "texto") {
        const auto c = std::dynamic_pointer_cast<Container>(bloque);
        const auto campo = c ? std::dynamic_pointer_cast<TextField>(c->getChildByName(hijo)) : nullptr;
        return campo ? campo->plainText() : QString();
    }
    // Whether some pixel within `zona` is `color` (antialiasing aside).
    static bool hayColor(const QImage &imagen, const QRectF &zona, quint32 color) {
        const QRect r = zona.toAlignedRect().intersected(imagen.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((imagen.pixel(x, y) & 0xFFFFFF) == color) return true;
        return false;
    }
    QRectF enPantalla(const QString &ruta) const {
        const auto o = find(ruta);
        return o ? o->bounds(stage().get()) : QRectF();
    }
};
