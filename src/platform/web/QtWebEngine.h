#pragma once

#include "platform/web/WebEngine.h"

class QWebEngineProfile;

// Pages on Qt WebEngine: native views in frameless windows of their own over the stage's Host
// window, in one off-the-record profile with a memory cache and every door out of the page shut. Built into
// the web module (libdinoweb.so), not the platform library: see WebModule.
class QtWebEngine : public WebEngine {
public:
    QtWebEngine();
    ~QtWebEngine() override;
    void prepare(Ready ready) override;
    std::unique_ptr<WebView> createView() override;

private:
    QWebEngineProfile *profile();
    std::unique_ptr<QWebEngineProfile> profile_;
};
