#include "platform/web/WebEngine.h"

#include "platform/core/ServiceInstance.h"
#include "platform/web/QtWebEngine.h"

#include <QUrl>
#include <unistd.h>

namespace {
using Instance = ServiceInstance<WebEngine, QtWebEngine>;
}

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
