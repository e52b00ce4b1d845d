#pragma once

#include "includes/VisorUrl.h"
#include "platform/scene/Sprite.h"

#include <QString>

class PageView;

// One opening of a web page in the page layer Main::_urlExterna, below the layer's top strip with
// its close control. Made per opening, thrown away on closing.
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

    const QString &direccion() const { return direccion_; }
    const Ptr<PageView> &pagina() const { return pagina_; }

private:
    void inicio();
    void cacheLista();
    void paginaCargada(bool ok);
    QString direccion_;
    double ancho_, alto_;
    Ptr<PageView> pagina_;
    bool esperoCache_ = false;
    bool terminado_ = false;
    int alEscenario_ = 0;
};
