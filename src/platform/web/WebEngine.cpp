#include "platform/web/WebEngine.h"

#include "platform/core/ServiceInstance.h"
#include "platform/web/WebModule.h"

#include <QUrl>
#include <unistd.h>

namespace {

// A page when the web module could not be loaded: every load ends, failed, as it is asked for.
class UnloadedWebView : public WebView {
public:
    void place(const Stage *, const QRect &, bool) override {}
    void load(const QString &) override { reportFinished(false); }
    void setMuted(bool) override {}
    void goBack() override {}
};

// The Qt WebEngine one from the web module, loaded when this is made (on the first page asked for).
class ModuleWebEngine : public WebEngine {
public:
    ModuleWebEngine() : engine_(WebModule::loadEngine()) {}
    void prepare(Ready ready) override {
        if (engine_)
            engine_->prepare(std::move(ready));
        else if (ready)
            ready();
    }
    std::unique_ptr<WebView> createView() override {
        if (engine_) return engine_->createView();
        return std::make_unique<UnloadedWebView>();
    }

private:
    std::unique_ptr<WebEngine> engine_;
};

using Instance = ServiceInstance<WebEngine, ModuleWebEngine>;

} // namespace

WebEngine &WebEngine::instance() {
    return Instance::get();
}

void WebEngine::setInstance(std::unique_ptr<WebEngine> engine) {
    Instance::set(std::move(engine));
}

bool isWebAddress(const QString &address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme(); // QUrl gives schemes in lower case
    return scheme == u"http" || scheme == u"https";
}

void prepareWebEngineProcess() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
