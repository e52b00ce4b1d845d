#include "platform/web/QtWebEngine.h"

#include "platform/scene/Host.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include <utility>

namespace {

constexpr int firstErrorStatus = 400; // HTTP: client and server errors from here on

// Whether the app's window is on the screen: shown, not minimised, mapped.
bool onScreen(const QWidget &window) {
    return window.isVisible() && !window.isMinimized() && window.windowHandle() &&
           window.windowHandle()->isExposed();
}

// Wayland lets no client put a window of its own at a place on the screen: there the page stays a
// child widget of the Host (which then shows black for a few frames when the first page opens).
bool windowsCanBePlaced() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

// A page that stays where it is put: only http and https inside it, no windows of its own, and
// every request for more (permissions, full screen, files, quota, protocol handlers) refused.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> refused)
        : QWebEnginePage(profile), refused_(std::move(refused)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl &origin, Feature feature) {
                    setFeaturePermission(origin, feature, PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::quotaRequested, this,
                [](QWebEngineQuotaRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override {
        if (isWebAddress(url.toString())) return true;
        // Frames inside the page are often filled in place (about:blank, srcdoc, blob and data
        // documents); that never takes the page anywhere.
        const QString scheme = url.scheme();
        if (!isMainFrame && (scheme == u"about" || scheme == u"blob" || scheme == u"data")) return true;
        refused_(url);
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override {
        return {};
    }

private:
    std::function<void(const QUrl &)> refused_;
};

class QtWebView : public WebView {
public:
    explicit QtWebView(QWebEngineProfile *profile) {
        view_ = new QWebEngineView;
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        // The app's window keeps the keyboard (F11, Escape) until the page is clicked.
        view_->setAttribute(Qt::WA_ShowWithoutActivating);
        auto *page = new GuardedPage(profile, [this](const QUrl &url) {
            refused_ = url;
            reportRefused(url.toString());
        });
        page->setParent(view_);
        view_->setPage(page);
        QObject::connect(page, &QWebEnginePage::loadingChanged, view_,
                         [this](const QWebEngineLoadingInfo &info) { loading(info); });
        // Some navigations of the top frame (about:blank among them) commit without asking
        // acceptNavigationRequest: the address it lands on is checked as well.
        QObject::connect(page, &QWebEnginePage::urlChanged, view_, [this](const QUrl &url) {
            if (url.isEmpty()) return;
            leftTheWeb_ = !isWebAddress(url.toString());
            if (leftTheWeb_) {
                reportRefused(url.toString());
                view_->page()->triggerAction(QWebEnginePage::Stop);
            }
            reportHistory(view_->history()->canGoBack());
        });
        // The contents get a size with the first frame the page draws.
        QObject::connect(page, &QWebEnginePage::contentsSizeChanged, view_, [this](const QSizeF &size) {
            if (!size.isEmpty() && !leftTheWeb_) markPainted();
        });
    }

    ~QtWebView() override {
        // The page (a child of the view) goes with it, before the profile. The app's window is
        // painted again whole, not only where the page lay.
        QWidget *window = view_ ? view_->parentWidget() : nullptr;
        delete view_.data();
        if (window) window->update();
    }

    // The view is a frameless window of its own, bound to the app's window (kept above it, no
    // place in the task bar, closed with it), laid over the page's rectangle. As a child widget
    // of the raster Host it would turn the Host into a GL-composited window, which Qt does by
    // making its native window again: the whole window shows black for a few frames.
    void place(const Stage *stage, const QRect &rect, bool shown) override {
        if (!view_) return;
        Host *host = Host::of(stage);
        if (host && view_->parentWidget() != host) {
            view_->setParent(host, windowsCanBePlaced() ? Qt::Tool | Qt::FramelessWindowHint : Qt::Widget);
            view_->setWindowTitle(host->windowTitle());
        }
        if (!shown || (host && !onScreen(*host))) {
            view_->hide();
            return;
        }
        // Stage pixels to the window's coordinates, however the window scales the stage's
        // picture, and on to the screen's for a window of its own.
        QRect area = rect;
        if (host) {
            area = host->stageToWidget().mapRect(QRectF(rect)).toRect();
            if (view_->isWindow()) area.moveTopLeft(host->mapToGlobal(area.topLeft()));
        }
        if (view_->geometry() != area) view_->setGeometry(area);
        if (!view_->isVisible()) {
            view_->show();
            view_->raise();
        }
    }

    void load(const QString &address) override {
        if (view_) view_->page()->load(QUrl(address.trimmed()));
    }

    void setMuted(bool muted) override {
        if (view_) view_->page()->setAudioMuted(muted);
    }

    void goBack() override {
        if (view_ && view_->history()->canGoBack()) view_->back();
    }

private:
    void loading(const QWebEngineLoadingInfo &info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (!leftTheWeb_) {
                // A navigation refused before it began leaves the page that was showing. Unknown
                // schemes (mailto: and the like) are stopped by the engine without asking.
                const bool asked = info.url() == std::exchange(refused_, {});
                if (!asked && !info.url().isEmpty() && !isWebAddress(info.url().toString()))
                    reportRefused(info.url().toString());
                if (asked || !isWebAddress(info.url().toString()) ||
                    info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
                    return;
            }
            ended(false);
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            // An error status comes with a page of the server's, still no page of the address.
            ended(!leftTheWeb_ && !info.isErrorPage() &&
                  !(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain &&
                    info.errorCode() >= firstErrorStatus));
            return;
        }
    }
    void ended(bool ok) {
        if (ok) markPainted();
        painted_ = painted_ && ok;
        reportHistory(view_->history()->canGoBack());
        reportFinished(ok);
    }
    void markPainted() {
        if (std::exchange(painted_, true)) return;
        reportPainted();
    }

    QPointer<QWebEngineView> view_;
    QUrl refused_;            // the last address acceptNavigationRequest kept the page from
    bool leftTheWeb_ = false; // the top frame landed on an address of another scheme
    bool painted_ = false;    // drawn since the last failed load
};

} // namespace

QtWebEngine::QtWebEngine() = default;

QtWebEngine::~QtWebEngine() = default;

QWebEngineProfile *QtWebEngine::profile() {
    if (profile_) return profile_.get();
    // A profile without a storage name is off the record: cache and cookies live in memory only.
    profile_ = std::make_unique<QWebEngineProfile>();
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest *download) { download->cancel(); });
    QWebEngineSettings *settings = profile_->settings();
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    return profile_.get();
}

void QtWebEngine::prepare(Ready ready) {
    profile();
    if (ready) ready();
}

std::unique_ptr<WebView> QtWebEngine::createView() {
    return std::make_unique<QtWebView>(profile());
}

// What the web module exports (WebModule::factoryName): the program reaches Qt WebEngine only
// through it.
extern "C" Q_DECL_EXPORT WebEngine *createWebEngine() {
    return new QtWebEngine;
}
