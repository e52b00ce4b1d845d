/*
 * Drives the viewer for external pages against a recording web engine, with the tests playing the
 * engine's part: they report that a view has painted, finished, failed, been refused an address or
 * gained history. A test first enters the discoveries, then opens an address through
 * urlExterna::abroPagina, and needs a frame before the view exists. It then checks three things
 * against each other: the app's page layer, the state recorded for the native view, and the log.
 * The screen to return to, the open flag and the text registry are static members of Main, so
 * closing has to put them back in order.
 */
#include "Main.h"
#include "includes/funciones.h"
#include "includes/urlExterna.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/web/PageView.h"
#include "platform/web/RecordingWebEngine.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QImage>

namespace {

// The outcome of a load is reported by hand through web(), so nothing has to answer at this
// address.
const QString pagina = "http://127.0.0.1:9/noticia.html";

// The app past its intro in the discoveries, where the page layer's frame exists.
class UrlExterna : public AppFixture {
protected:
    void entro() {
        ASSERT_TRUE(startToIntro());
        ASSERT_TRUE(tap("main/intro/menus/discovery"));
        advance(1100);
        // Set by hand so that closing a page has a known screen to return to; the tests compare
        // _pantalla and _pantallaOld with this name.
        Main::_pantalla = "inicioDis";
    }

    // Opens an address as every opener does, and lets the page cache get ready.
    void abro(const QString &direccion = pagina) {
        urlExterna::abroPagina(direccion);
        frame();
    }

    bool cargandoVisible() const { return Main::_urlExterna->getChildByName("txtCargandoExt")->visible(); }
    // The layer has three children of its own: the loading text, the close control and the back
    // control. What exceeds them is a viewer, so 0 means closed. Adding a fixed child to the layer
    // means changing the 3.
    int visores() const { return int(Main::_urlExterna->children().size()) - 3; }
};

class UrlExternaTam : public UrlExterna, public ::testing::WithParamInterface<QSize> {
protected:
    QSize initialStageSize() const override { return GetParam(); }
};

TEST_P(UrlExternaTam, APageOpensBelowTheTopStripLoadsAndClosesBack) {
    const QSize tam = GetParam();
    entro();
    // Called directly and not through abro(), because the checks up to the next frame are about
    // the moment before the view is made.
    urlExterna::abroPagina(pagina);
    EXPECT_TRUE(Main::_urlExterna->visible());
    EXPECT_EQ(Main::_pantalla, "urlExt");
    EXPECT_EQ(Main::_pantallaOld, "inicioDis");
    EXPECT_TRUE(cargandoVisible());
    EXPECT_TRUE(logged("URL externa: " + pagina));
    frame();

    ASSERT_EQ(web().views().size(), 1u);
    const auto vista = web().last();
    EXPECT_TRUE(Main::uExtActivo);
    EXPECT_EQ(vista->loads, QStringList{pagina});
    EXPECT_EQ(vista->stage, stage().get());
    EXPECT_FALSE(vista->shown) << "nothing of the page before it draws";
    EXPECT_TRUE(cargandoVisible());
    // Painting is what reveals the native view. Until then it stays hidden and the loading text
    // takes its place.
    ASSERT_TRUE(web().paint(vista));
    frame();
    EXPECT_TRUE(vista->shown);
    EXPECT_FALSE(cargandoVisible());
    // The strip is 109 units high in the design, scaled by the factor and moved down by the
    // margin: with a factor of 2 and a margin of 0 the page would start at 218. The page takes the
    // rest of the height.
    const double arriba = 109 * Main::factor + Main::margen;
    EXPECT_EQ(vista->rect, QRectF(Main::posX, arriba, Main::anchoSeccion, Main::alto - arriba).toRect());
    EXPECT_LE(vista->rect.bottom(), tam.height());
    const auto cerrar = find("main/urlExterna/cerrarURL");
    EXPECT_LT(cerrar->bounds(stage().get()).center().y(), arriba) << "the close control stays tappable";

    // Under the native page the layer is black, and its strip holds the close control.
    ASSERT_TRUE(waitForPictures());
    const QImage abierta(shot(QString("urlexterna-%1.png").arg(tam.width())));
    ASSERT_FALSE(abierta.isNull());
    // Sampled 3 pixels in from the lower left corner of the page area. The mask drops the alpha
    // byte that pixel() returns, so that the value can be compared with a plain RGB colour.
    EXPECT_EQ(abierta.pixel(Main::posX + 3, tam.height() - 3) & 0xFFFFFF, Main::colorNegro);
    const QPointF centroCerrar = cerrar->bounds(stage().get()).center();
    EXPECT_NE(abierta.pixel(centroCerrar.toPoint()) & 0xFFFFFF, Main::colorNegro)
        << "the close control shows";

    EXPECT_TRUE(web().finish(vista, true));
    EXPECT_FALSE(cargandoVisible());
    EXPECT_TRUE(logged("URL cargada"));
    EXPECT_FALSE(find("main/urlExterna/atrasURL")->visible()) << "no history, no back control";

    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_FALSE(vista->alive);
    EXPECT_EQ(web().liveViews(), 0);
    EXPECT_FALSE(Main::uExtActivo);
    EXPECT_FALSE(Main::_urlExterna->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDis");
    EXPECT_EQ(visores(), 0);
    frame();
    EXPECT_EQ(web().views().size(), 1u) << "closing makes no view";
}

INSTANTIATE_TEST_SUITE_P(Tamanos, UrlExternaTam, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

TEST_F(UrlExterna, AFailedLoadShowsTheAppsNoticeInItsLanguageWithTheCloseControl) {
    entro();
    abro();
    const auto vista = web().last();
    // Fails without having painted, so the notice has to replace the loading text while the view
    // stays hidden.
    ASSERT_TRUE(web().finish(vista, false));
    frame();
    EXPECT_FALSE(cargandoVisible());
    EXPECT_FALSE(vista->shown) << "never the engine's own error page";
    EXPECT_FALSE(logged("URL cargada"));
    EXPECT_TRUE(logged("URL no cargada: " + pagina));
    const auto aviso = find("main/urlExterna/visorURL/avisoURL");
    ASSERT_TRUE(onScreen(aviso, "the notice"));
    ASSERT_TRUE(waitForPictures());
    const QImage imagen(shot("urlexterna-aviso.png"));
    const QRectF caja = aviso->bounds(stage().get());
    EXPECT_NEAR(caja.center().x(), Main::posX + Main::anchoSeccion / 2, 1) << "centred below the strip";
    EXPECT_NE(imagen.pixel(find("main/urlExterna/cerrarURL")->bounds(stage().get()).center().toPoint()) &
                  0xFFFFFF,
              Main::colorNegro)
        << "the close control shows beside it";
    // Child 1 of the notice is the message. It may be the text field itself or a container whose
    // first child is the text field, and both forms are accepted.
    const auto mensaje = std::static_pointer_cast<Container>(aviso)->getChildAt(1);
    const auto texto = std::dynamic_pointer_cast<TextField>(
        mensaje->isContainer() ? std::static_pointer_cast<Container>(mensaje)->getChildAt(0) : mensaje);
    ASSERT_TRUE(texto);
    EXPECT_TRUE(texto->plainText().startsWith("No se ha podido abrir esta página."))
        << texto->plainText().toStdString();
    EXPECT_TRUE(std::find(Main::_arrayRutaXml.begin(), Main::_arrayRutaXml.end(),
                          "otrosTextos.paginanocargada.texto") != Main::_arrayRutaXml.end())
        << "registered for the language switch";
    EXPECT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_EQ(web().liveViews(), 0);
    EXPECT_TRUE(std::find(Main::_arrayRutaXml.begin(), Main::_arrayRutaXml.end(),
                          "otrosTextos.paginanocargada.texto") == Main::_arrayRutaXml.end())
        << "a closed viewer's notice leaves the registry: a child tapping pages offline all day "
           "would otherwise keep every one";
    // The two lists run in parallel, a text field and its path in the XML at the same index, so
    // removing a notice must shorten both.
    EXPECT_EQ(Main::_arrayTextField.size(), size_t(Main::_arrayRutaXml.size()));
}

TEST_F(UrlExterna, TheLoadingTextStaysUntilThePageDrawsOrThirtySecondsPass) {
    entro();
    abro();
    const auto vista = web().last();
    // 29000 and then 1100 ms make 30100, so the two checks lie on either side of the 30 second
    // limit.
    advance(29000);
    EXPECT_TRUE(cargandoVisible()) << "a slow server: still loading";
    EXPECT_FALSE(vista->shown);
    EXPECT_FALSE(logged("URL no cargada: " + pagina));
    advance(1100);
    EXPECT_FALSE(cargandoVisible());
    EXPECT_TRUE(find("main/urlExterna/visorURL/avisoURL")->visible()) << "no answer: the notice";
    EXPECT_TRUE(logged("URL no cargada: " + pagina));

    // The limit does not give up the view: a late paint still shows the page and takes the notice
    // away.
    ASSERT_TRUE(web().paint(vista));
    frame();
    EXPECT_TRUE(vista->shown) << "a page that draws at last shows";
    EXPECT_FALSE(find("main/urlExterna/visorURL/avisoURL")->visible());
}

TEST_F(UrlExterna, ATopFrameSentOffTheWebIsLoggedAndItsFailureShowsTheNotice) {
    entro();
    abro();
    const auto vista = web().last();
    ASSERT_TRUE(web().paint(vista));
    // A refused address is logged but is no failed load, so the page that has already painted
    // stays until the failure is reported below.
    ASSERT_TRUE(web().refuse(vista, "about:blank"));
    EXPECT_TRUE(logged("URL rechazada: about:blank"));
    EXPECT_FALSE(logged("URL no cargada: " + pagina)) << "the page still shows";
    ASSERT_TRUE(web().finish(vista, false));
    frame();
    EXPECT_FALSE(vista->shown);
    EXPECT_TRUE(find("main/urlExterna/visorURL/avisoURL")->visible());
}

TEST_F(UrlExterna, TheBackControlShowsWhileThePageHasHistory) {
    entro();
    abro();
    const auto vista = web().last();
    const auto atras = find("main/urlExterna/atrasURL");
    ASSERT_TRUE(atras);
    ASSERT_TRUE(web().paint(vista));
    EXPECT_FALSE(atras->visible());
    ASSERT_TRUE(web().history(vista, true));
    ASSERT_TRUE(onScreen(atras, "the back control"));
    const double arriba = 109 * Main::factor + Main::margen;
    EXPECT_LT(atras->bounds(stage().get()).bottom(), arriba) << "in the strip, above the page";
    EXPECT_TRUE(apart("main/urlExterna/atrasURL", "main/urlExterna/cerrarURL"));

    // A followed link that fails shows the notice; back brings the page before it.
    ASSERT_TRUE(web().finish(vista, false));
    frame();
    EXPECT_TRUE(find("main/urlExterna/visorURL/avisoURL")->visible());
    // Going back starts a new wait: the notice goes, the loading text returns, and the view is
    // shown again once it paints.
    ASSERT_TRUE(tap("main/urlExterna/atrasURL"));
    EXPECT_EQ(vista->backs, 1);
    EXPECT_TRUE(cargandoVisible());
    EXPECT_FALSE(find("main/urlExterna/visorURL/avisoURL")->visible());
    ASSERT_TRUE(web().paint(vista));
    ASSERT_TRUE(web().history(vista, false));
    frame();
    EXPECT_TRUE(vista->shown);
    EXPECT_FALSE(atras->visible());

    // History is switched on again so that the control is visible before the tap; otherwise the
    // check after closing would pass without closing having done anything.
    ASSERT_TRUE(web().history(vista, true));
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_FALSE(atras->visible()) << "the next opening starts without it";
}

TEST_F(UrlExterna, OnlyWebAddressesReachTheEngine) {
    entro();
    // Covers other schemes, an http address without a host, a relative name, an empty string and
    // blanks. Each must be refused before the layer opens, so the screen name stays as it was.
    for (const QString direccion :
         {"file:///etc/passwd", "data:text/html,<b>x</b>", "javascript:alert(1)", "mailto:a@b.org", "",
          "ftp://127.0.0.1/x", "http://", "noticia.html", "  "}) {
        SCOPED_TRACE(direccion.toStdString());
        urlExterna::abroPagina(direccion);
        // Allows time for a view to appear, in case the refusal came only after one had been asked
        // for.
        advance(100);
        EXPECT_TRUE(logged("URL rechazada: " + direccion));
        EXPECT_FALSE(Main::_urlExterna->visible());
        EXPECT_EQ(Main::_pantalla, "inicioDis");
        EXPECT_EQ(visores(), 0);
    }
    EXPECT_TRUE(web().views().empty());
    EXPECT_EQ(web().preparations(), 0);
    // Schemes are case-insensitive, so this one is accepted, and the address reaches the engine
    // with its spelling unchanged.
    abro("HTTPS://example.org/a?b=1");
    EXPECT_EQ(web().loads(), QStringList{"HTTPS://example.org/a?b=1"});
}

TEST_F(UrlExterna, APageKeptFromAnotherSchemeIsLogged) {
    entro();
    abro();
    const auto vista = web().last();
    ASSERT_TRUE(vista->refused);
    // Calls the view's callback directly, the way an engine reports an address it kept from
    // loading.
    vista->refused("mailto:a@b.org");
    EXPECT_TRUE(logged("URL rechazada: mailto:a@b.org"));
}

TEST_F(UrlExterna, TwoOpeningsInOneTurnLeaveOneLiveViewAndNoneAfterClose) {
    entro();
    urlExterna::abroPagina(pagina);
    // No frame passes between the two calls, so the first opening has no view yet and must already
    // block the second. Otherwise _pantallaOld would become urlExt and closing would lead back to
    // the page layer.
    urlExterna::abroPagina("http://127.0.0.1:9/otra.html");
    advance(100);
    EXPECT_EQ(visores(), 1);
    EXPECT_EQ(web().liveViews(), 1);
    EXPECT_EQ(web().loads(), QStringList{pagina});
    EXPECT_EQ(Main::_pantallaOld, "inicioDis") << "the ignored opening keeps the screen to go back to";
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    advance(100);
    EXPECT_EQ(web().liveViews(), 0);
    EXPECT_EQ(Main::_pantalla, "inicioDis");
}

TEST_F(UrlExterna, ClosingWhileThePageIsPreparedMakesNoView) {
    entro();
    // Holds the opening between the request and the making of the view, so that the close falls
    // into that gap. When the preparation is released, it must find the opening cancelled.
    web().holdPreparations(true);
    urlExterna::abroPagina(pagina);
    advance(100);
    ASSERT_EQ(web().pendingPreparations(), 1);
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_FALSE(Main::_urlExterna->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDis");
    web().releasePreparations();
    advance(100);
    EXPECT_TRUE(web().views().empty());
    EXPECT_FALSE(Main::uExtActivo);

    web().holdPreparations(false);
    abro();
    EXPECT_EQ(web().liveViews(), 1) << "the next opening works";
}

TEST_F(UrlExterna, ASectionChangeClosesThePageFirst) {
    entro();
    abro();
    const auto vista = web().last();
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    EXPECT_FALSE(vista->alive);
    EXPECT_FALSE(Main::_urlExterna->visible());
    EXPECT_EQ(visores(), 0);
    advance(600);
    EXPECT_EQ(Main::seccionActual, "mitos");
}

TEST_F(UrlExterna, TheSameAddressTwiceMakesTwoViewersEachLoadingAfresh) {
    entro();
    // The second opening must not reuse the first view, even for the same address: two views, two
    // loads, and none alive at the end.
    for (int vez = 0; vez < 2; ++vez) {
        abro();
        ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    }
    ASSERT_EQ(web().views().size(), 2u);
    EXPECT_EQ(web().loads(), QStringList({pagina, pagina}));
    EXPECT_EQ(web().liveViews(), 0);
}

TEST_F(UrlExterna, TheNativeViewFollowsThePageLayer) {
    entro();
    abro();
    const auto vista = web().last();
    ASSERT_TRUE(web().paint(vista));
    frame();
    ASSERT_TRUE(vista->shown);
    // The native view is not part of the scene, so it does not inherit the layer's visibility or
    // position. Both have to be passed on at each frame, which is why a frame follows each change.
    Main::_urlExterna->setVisible(false);
    frame();
    EXPECT_FALSE(vista->shown);
    Main::_urlExterna->setVisible(true);
    Main::_urlExterna->setX(Main::posX + 10);
    frame();
    EXPECT_TRUE(vista->shown);
    EXPECT_EQ(vista->rect.x(), qRound(Main::posX + 10));
}

TEST_F(UrlExterna, APageIsMutedWhileTheSoundIsOff) {
    entro();
    // Each setting gets an opening of its own, because the check is on the view that was just
    // made.
    for (const bool sonido : {true, false}) {
        Main::_isSoundGeneral = sonido;
        abro();
        EXPECT_EQ(web().last()->muted, !sonido);
        ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    }
}

} // namespace
