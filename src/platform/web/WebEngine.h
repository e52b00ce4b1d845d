#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class Stage;

// One native page view: a browser surface drawn by the platform above everything the app draws in
// its rectangle. Destroying it removes the native view and frees it.
class WebView {
public:
    using Finished = std::function<void(bool ok)>;
    using Refused = std::function<void(const QString &address)>;
    using Painted = std::function<void()>;
    using History = std::function<void(bool canGoBack)>;

    virtual ~WebView() = default;

    // Where the native view lies over the stage's window, in stage (device) pixels, and whether it
    // shows at all.
    virtual void place(const Stage *stage, const QRect &rect, bool shown) = 0;
    // Starts loading a web address (callers check it with isWebAddress first).
    virtual void load(const QString &address) = 0;
    virtual void setMuted(bool muted) = 0;
    // Goes one page back in the view's history, when it has one.
    virtual void goBack() = 0;

    // `finished` runs after every load of the main page ends, with whether it succeeded: false when
    // nothing of the page came (no answer, a refused connection, an HTTP error status) or the top
    // frame was sent to an address of another scheme. A navigation the view refused itself before
    // it started leaves the page as it was and reports no end. `refused` runs when the page tries to
    // go to an address of any other scheme than http or https. `painted` runs once the main page has
    // drawn something of its document, for the first load and again after a failed one. `history`
    // runs when whether the view can go back changes.
    void setOnFinished(Finished finished) { finished_ = std::move(finished); }
    void setOnRefused(Refused refused) { refused_ = std::move(refused); }
    void setOnPainted(Painted painted) { painted_ = std::move(painted); }
    void setOnHistory(History history) { history_ = std::move(history); }

protected:
    void reportFinished(bool ok) const {
        if (finished_) finished_(ok);
    }
    void reportRefused(const QString &address) const {
        if (refused_) refused_(address);
    }
    void reportPainted() const {
        if (painted_) painted_();
    }
    void reportHistory(bool canGoBack) const {
        if (history_) history_(canGoBack);
    }

private:
    Finished finished_;
    Refused refused_;
    Painted painted_;
    History history_;
};

// Makes the page views. Pages open in a private, memory-only profile: nothing they store outlives
// the run, no page may open a window, download a file, ask for a permission or hand an address to
// the desktop.
class WebEngine {
public:
    using Ready = std::function<void()>;

    virtual ~WebEngine() = default;

    // Prepares the page cache; `ready` runs once when it is ready, possibly before this returns.
    virtual void prepare(Ready ready) = 0;
    virtual std::unique_ptr<WebView> createView() = 0;

    // The engine in use: the Qt WebEngine one unless another was installed. The Qt one lives in a
    // module loaded when it is first made (see WebModule); when the module cannot be loaded, its
    // views report every load as failed.
    static WebEngine &instance();
    // Tests install a recording engine; nullptr goes back to the Qt one (made when next needed).
    static void setInstance(std::unique_ptr<WebEngine> engine);
};

// Whether an address may be opened: an absolute http or https URL with a host.
bool isWebAddress(const QString &address);

// Process set-up the web engine needs before the application object exists: as root, Chromium's
// sandbox cannot start, so it is switched off then (and only then).
void prepareWebEngineProcess();
