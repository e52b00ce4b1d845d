#pragma once

#include "includes/VisorUrl.h"
#include "platform/scene/Sprite.h"

#include <QString>

class PageView;
class Timer;

// One opening of a web page in the page layer Main::_urlExterna, below the layer's top strip with
// its close control (and its back control while the page has history). Made per opening, thrown
// away on closing. A page that fails shows the app's notice instead of anything the engine draws.
class urlExterna : public Sprite, public VisorUrl {
public:
    // The one way a screen opens a web address: shows the page layer and puts a viewer at its
    // bottom, under the top strip. Only http and https addresses open; any other is logged as
    // refused and nothing shows. While a viewer is in the layer a further opening is ignored.
    static void abroPagina(const QString &direccion);

    urlExterna(const QString &direccion, double ancho, double alto);
    ~urlExterna() override;

    // Ends this opening: the native page goes (or, still being prepared, is never made), the layer
    // hides and the screen key comes back. Only the first call acts.
    void destroyUrl() override;
    void vuelvoAtras() override;

    const QString &direccion() const { return direccion_; }
    const Ptr<PageView> &pagina() const { return pagina_; }

    // What the viewer shows: the frame's loading text until the page draws, then the page, or
    // the app's own notice when nothing of it came.
    enum class Estado { Cargando, Mostrada, Fallida };
    Estado estado() const { return estado_; }
    const Ptr<Sprite> &aviso() const { return aviso_; }

private:
    void inicio();
    void cacheLista();
    void paginaCargada(bool ok);
    void paso(Estado estado);
    void creoAviso();
    QString direccion_;
    double ancho_, alto_;
    Ptr<PageView> pagina_;
    Ptr<Sprite> aviso_;
    std::shared_ptr<Timer> espera_;
    Estado estado_ = Estado::Cargando;
    bool esperoCache_ = false;
    bool terminado_ = false;
    int alEscenario_ = 0;
};
