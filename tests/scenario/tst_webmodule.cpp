#include "Main.h"
#include "includes/urlExterna.h"
#include "platform/store/Paths.h"
#include "platform/web/PageView.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebModule.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QOpenGLContext>
#include <QTemporaryDir>

namespace {

const QString webModule = QStringLiteral("libdinoweb.so");
const QString webEngineLibrary = QStringLiteral("libQt6WebEngineCore.so");

// Whether a library of that name is mapped into this process.
bool mapped(const QString &library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(QLatin1Char('/') + library);
}

// Qt's warnings while one is alive.
class Warnings {
public:
    Warnings() {
        current() = this;
        previous_ =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg) current()->lines << text;
            });
    }
    ~Warnings() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QStringList lines;

private:
    static Warnings *&current() {
        static Warnings *warnings = nullptr;
        return warnings;
    }
    QtMessageHandler previous_;
};

// The app with the real web engine behind the recording one, a page served on loopback.
class WebModuleTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestHttpServer::Route route;
        route.body = "<!doctype html><html><body><h1>Noticia</h1></body></html>";
        route.contentType = "text/html; charset=utf-8";
        pageServer.setRoute("noticia.html", route);
        page = pageServer.url("noticia.html").toString();
    }
    void TearDown() override {
        WebModule::setFile({});
        AppFixture::TearDown();
    }

    // The page opened from the discoveries, as a news row opens it, on the Qt engine.
    void openPage() {
        WebEngine::setInstance(nullptr);
        ASSERT_TRUE(tap("main/intro/menus/discovery"));
        advance(1100);
        urlExterna::abroPagina(page);
        frame();
    }

    // Serves `body` with `status` as the page, starts the app and opens it.
    void openServed(const QByteArray &body, int status = 200) {
        TestHttpServer::Route route;
        route.status = status;
        route.body = body;
        route.contentType = "text/html; charset=utf-8";
        pageServer.setRoute("noticia.html", route);
        ASSERT_TRUE(startToIntro());
        openPage();
    }

    TestHttpServer pageServer;
    QString page;
};

TEST_F(WebModuleTest, NoGlContextAndNoWebEngineUntilTheFirstPage) {
    ASSERT_TRUE(startToIntro());
    EXPECT_FALSE(mapped(webModule));
    EXPECT_FALSE(mapped(webEngineLibrary));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    openPage();
    ASSERT_TRUE(pumpUntil([&] { return logged("URL cargada") || logIndex("URL no cargada") >= 0; }, 20000));
    EXPECT_TRUE(logged("URL cargada"));
    EXPECT_TRUE(mapped(webModule));
    EXPECT_TRUE(mapped(webEngineLibrary));
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
    EXPECT_TRUE(tap("main/urlExterna/cerrarURL"));
}

// The viewer of the page layer, when one is open.
urlExterna *visor() {
    return Main::_urlExterna->numChildren()
               ? dynamic_cast<urlExterna *>(Main::_urlExterna->getChildAt(0).get())
               : nullptr;
}

// A page that, once loaded, sends the top frame to `destino` by script.
QByteArray paginaQueSaleA(const QByteArray &destino) {
    return "<!doctype html><html><body><h1>Noticia</h1><script>setTimeout(function () { location.href = '" +
           destino + "'; }, 50);</script></body></html>";
}

TEST_F(WebModuleTest, ATopFrameSentToAboutBlankIsRefusedAndNothingOfItShows) {
    openServed(paginaQueSaleA("about:blank"));
    ASSERT_TRUE(pumpUntil([&] { return logged("URL rechazada: about:blank"); }, 20000));
    ASSERT_TRUE(
        pumpUntil([&] { return visor() && visor()->estado() != urlExterna::Estado::Mostrada; }, 5000));
    EXPECT_EQ(visor()->estado(), urlExterna::Estado::Fallida);
    EXPECT_TRUE(visor()->aviso()->visible());
    EXPECT_FALSE(visor()->pagina()->visible()) << "about:blank never shows";
    EXPECT_TRUE(logged("URL no cargada: " + page));
    EXPECT_TRUE(tap("main/urlExterna/cerrarURL"));
}

TEST_F(WebModuleTest, ANavigationRefusedInsideThePageLeavesItShownAndLogsNoFailure) {
    openServed(paginaQueSaleA("mailto:alguien@example.org"));
    ASSERT_TRUE(pumpUntil([&] { return logged("URL rechazada: mailto:alguien@example.org"); }, 20000));
    pump(500);
    EXPECT_TRUE(logged("URL cargada"));
    EXPECT_FALSE(logged("URL no cargada: " + page));
    ASSERT_TRUE(visor());
    EXPECT_EQ(visor()->estado(), urlExterna::Estado::Mostrada);
    EXPECT_TRUE(visor()->pagina()->visible());
    EXPECT_TRUE(tap("main/urlExterna/cerrarURL"));
}

TEST_F(WebModuleTest, APageWithAnErrorStatusShowsTheAppsNotice) {
    openServed("<!doctype html><html><body><h1>Not Found</h1></body></html>", 404);
    ASSERT_TRUE(pumpUntil([&] { return logged("URL cargada") || logged("URL no cargada: " + page); }, 20000));
    EXPECT_FALSE(logged("URL cargada"));
    ASSERT_TRUE(visor());
    EXPECT_EQ(visor()->estado(), urlExterna::Estado::Fallida);
    EXPECT_TRUE(visor()->aviso()->visible());
    EXPECT_FALSE(visor()->pagina()->visible());
    EXPECT_FALSE(Main::_urlExterna->getChildByName("txtCargandoExt")->visible());
    EXPECT_TRUE(tap("main/urlExterna/cerrarURL"));
}

// A module missing, not a library at all, or a library without the engine's factory.
enum class Broken { Missing, NotALibrary, NoFactory };

class WebModuleBroken : public WebModuleTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(WebModuleBroken, SaysWhyAndThePageViewerReportsThePageNotLoaded) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString file = folder.filePath(webModule);
    if (GetParam() == Broken::NotALibrary) {
        QFile junk(file);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a library\n");
    } else if (GetParam() == Broken::NoFactory) {
        file = Paths::libraryDir() + QStringLiteral("/libdinoplatform.so");
        ASSERT_TRUE(QFile::exists(file));
    }
    WebModule::setFile(file);
    ASSERT_TRUE(startToIntro());

    Warnings warnings;
    openPage();
    EXPECT_TRUE(logged("URL no cargada: " + page));
    EXPECT_FALSE(logged("URL cargada"));
    ASSERT_EQ(warnings.lines.size(), 1) << warnings.lines.join('\n').toStdString();
    EXPECT_TRUE(warnings.lines[0].startsWith("WebModule: no web pages:")) << warnings.lines[0].toStdString();
    EXPECT_TRUE(warnings.lines[0].contains(file)) << warnings.lines[0].toStdString();
    EXPECT_FALSE(mapped(webEngineLibrary));
    EXPECT_EQ(pageServer.requestCount("noticia.html"), 0);

    // The viewer closes as usual, and a second page fares the same without a second attempt.
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_FALSE(Main::uExtActivo);
    urlExterna::abroPagina(page);
    frame();
    EXPECT_EQ(logLines().count("URL no cargada: " + page), 2);
    EXPECT_EQ(warnings.lines.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modules, WebModuleBroken,
                         ::testing::Values(Broken::Missing, Broken::NotALibrary, Broken::NoFactory));

} // namespace
