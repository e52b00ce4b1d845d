#include "Main.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/scene/Stage.h"
#include "platform/ui/TouchScroller.h"
#include "platform/web/RecordingWebEngine.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QImage>
#include <iostream>

namespace {

// The app past its intro into the discoveries.
class Discovery : public AppFixture {
protected:
    void entro(const std::function<void()> &antes = {}) {
        ASSERT_TRUE(startToIntro(antes));
        ASSERT_TRUE(tap("main/intro/menus/discovery"));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
    }
    discovery &dis() const { return *Main::_discovery; }
};

TEST_F(Discovery, Look) {
    entro();
    std::cerr << "isNots " << Main::_isNots << " vis " << Main::_noticias->visible() << " n " << Main::_noticias->numChildren() << " seccion " << Main::seccionActual.toStdString() << " alpha " << Main::_noticias->alpha() << " parent " << (Main::_noticias->parent()!=nullptr) << "\n";
    shot("dis-exp.png");
    Main::_expNoticias->setVisible(false);
    if (dis().notS) dis().notS->setVisible(false);
    shot("dis-list.png");
    Main::_expFiltrosNews->setVisible(true);
    shot("dis-filtros.png");
}

} // namespace
