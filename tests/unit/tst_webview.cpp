/*
 * Loads pages from a loopback server into a PageView on a stage and checks what the view reports,
 * what it refuses and what a page can reach. The fixture's abro prepares the engine, creates the
 * view, connects its callbacks and starts the load. Outcomes arrive later through the event loop,
 * so tests pump it until a condition holds or a limit passes. The address rules are also tested
 * alone, through isWebAddress, without an engine.
 */
#include "platform/scene/Stage.h"
#include "platform/web/PageView.h"
#include "platform/web/WebEngine.h"
#include "support/StageFixture.h"
#include "support/TestHttpServer.h"

#include <QDesktopServices>
#include <QStringList>

namespace {

QByteArray html(const QByteArray &body) {
    return "<!doctype html><html><body>" + body + "</body></html>";
}

TestHttpServer::Route pagina(const QByteArray &body) {
    TestHttpServer::Route route;
    route.body = html(body);
    route.contentType = "text/html; charset=utf-8";
    return route;
}

// Stands in for the desktop's mail program: records what it is handed.
class Escritorio : public QObject {
    Q_OBJECT
public:
    QStringList abiertas;
public slots:
    // QDesktopServices calls this slot by its name, given as the string "abro", so renaming it or
    // changing its QUrl parameter would break the connection without a compile error.
    void abro(const QUrl &url) { abiertas << url.toString(); }
};

// The Qt WebEngine views, offscreen, on pages served from loopback.
class QtWebView : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        WebEngine::setInstance(nullptr);
        ASSERT_TRUE(server.isListening());
    }
    void TearDown() override {
        // The view is disposed and released while the stage still exists. It is null when a test
        // ended before abro created one.
        if (vista) vista->dispose();
        vista.reset();
        StageFixture::TearDown();
    }

    // A page view on the stage, its results collected.
    void abro(const QString &ruta) {
        // Preparing the engine finishes asynchronously, so the loop is pumped until the callback
        // sets the flag. A failed ASSERT in this helper returns from the helper only; the calling
        // test carries on.
        bool listo = false;
        WebEngine::instance().prepare([&] { listo = true; });
        ASSERT_TRUE(pumpUntil([&] { return listo; }));
        vista = PageView::create(400, 300);
        // Both callbacks are connected before load, so no early result or refusal is missed.
        vista->setOnFinished([this](bool ok) { resultados << ok; });
        vista->setOnRefused([this](const QString &a) { rechazadas << a; });
        stage()->addChild(vista);
        frame();
        ASSERT_TRUE(vista->load(server.url(ruta).toString()));
    }

    TestHttpServer server;
    Ptr<PageView> vista;
    QList<bool> resultados;
    QStringList rechazadas;
};

TEST_F(QtWebView, ALoopbackPageReportsLoaded) {
    server.setRoute("hola.html", pagina("<h1>Hola</h1>"));
    abro("hola.html");
    ASSERT_TRUE(pumpUntil([&] { return !resultados.isEmpty(); }, 20000));
    // Comparing the whole list also catches a second report for the same load.
    EXPECT_EQ(resultados, QList<bool>{true});
    EXPECT_EQ(server.requestCount("hola.html"), 1);
}

// load still accepts the address, since it is a valid web address, and abro asserts that. The
// failure to connect comes later, as one false from the finished callback.
TEST_F(QtWebView, AMissingServerReportsAFailedLoad) {
    server.stop();
    abro("nada.html");
    ASSERT_TRUE(pumpUntil([&] { return !resultados.isEmpty(); }, 20000));
    EXPECT_EQ(resultados, QList<bool>{false});
}

// The page tries every way out it has, then, still there, tells the server whether a window opened.
TEST_F(QtWebView, APageCannotLeaveTheWebOpenWindowsOrGetPermissions) {
    Escritorio escritorio;
    // Takes over mailto links for this process, so an address handed to the desktop is recorded
    // instead of opening a mail program.
    QDesktopServices::setUrlHandler("mailto", &escritorio, "abro");
    // The timers space out the navigations so that each gets its turn before the next replaces it.
    // window.open returns null when no window opens, and w keeps that result. The last step hangs
    // on the geolocation error callback and waits another 400 ms, past the 180 ms of the latest
    // attempt; the page it asks for encodes whether w was null.
    server.setRoute("escape.html", pagina(R"(<script>
        var w = window.open('/ventana.html');
        location.href = 'file:///etc/hostname';
        setTimeout(function () { location.href = 'mailto:a@example.org'; }, 50);
        setTimeout(function () { location.href = 'javascript:1'; }, 100);
        setTimeout(function () { location.href = 'qrc:/x'; }, 140);
        setTimeout(function () { location.href = 'data:text/html,x'; }, 160);
        setTimeout(function () { location.href = 'view-source:http://127.0.0.1/'; }, 180);
        navigator.geolocation.getCurrentPosition(
            function () { location.href = '/geo-concedida.html'; },
            function () { setTimeout(function () { location.href = w === null ? '/fin-sin-ventana.html' : '/fin-con-ventana.html'; }, 400); });
        </script>)"));
    server.setRoute("fin-sin-ventana.html", pagina("fin"));
    abro("escape.html");
    // Waits for any of the three endings, so a wrong one shows up as a wrong count below instead
    // of a timeout.
    ASSERT_TRUE(pumpUntil(
        [&] {
            return server.requestCount("fin-sin-ventana.html") + server.requestCount("fin-con-ventana.html") +
                       server.requestCount("geo-concedida.html") >
                   0;
        },
        20000));
    EXPECT_EQ(server.requestCount("fin-sin-ventana.html"), 1);
    EXPECT_EQ(server.requestCount("ventana.html"), 0);
    EXPECT_EQ(server.requestCount("geo-concedida.html"), 0);
    // The list must match exactly: of the addresses tried, only this one is reported through the
    // refusal callback.
    EXPECT_EQ(rechazadas, QStringList{"qrc:/x"}) << "what reaches the page's navigation is refused";
    EXPECT_TRUE(escritorio.abiertas.isEmpty()) << "no address is handed to the desktop";
    // The handler object is a local, so it has to be unregistered before it goes out of scope.
    QDesktopServices::unsetUrlHandler("mailto");
}

// Refusal is immediate, as load's return value, and covers the empty address and about:blank too.
// After dispose, even an address that loaded before is refused.
TEST_F(QtWebView, OnlyWebAddressesLoadAndNothingAfterDispose) {
    server.setRoute("hola.html", pagina("hola"));
    abro("hola.html");
    for (const QString direccion :
         {"file:///etc/hostname", "data:text/html,x", "javascript:1", "", "about:blank"})
        EXPECT_FALSE(vista->load(direccion)) << direccion.toStdString();
    vista->dispose();
    EXPECT_TRUE(vista->disposed());
    EXPECT_FALSE(vista->load(server.url("hola.html").toString()));
}

// The scheme is matched without regard to case and surrounding spaces are tolerated, but a space
// inside the host is not. A scheme without a host, or a host without a scheme, does not count.
TEST(WebAddress, OnlyAbsoluteHttpAndHttpsWithAHost) {
    const struct {
        const char *direccion;
        bool web;
    } casos[] = {
        {"http://example.org/", true},
        {"https://example.org/a?b=c#d", true},
        {"HTTP://EXAMPLE.ORG", true},
        {" https://example.org/ ", true},
        {"http://127.0.0.1:8080/x", true},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"data:text/html,x", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.org", false},
        {"", false},
        {"http://", false},
        {"//example.org/x", false},
        {"example.org", false},
        {"http://exa mple.org/", false},
        {"about:blank", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(isWebAddress(QString::fromUtf8(c.direccion)), c.web) << c.direccion;
}

} // namespace

#include "tst_webview.moc"
