#pragma once

#include "platform/scene/DisplayObject.h"
#include "platform/web/WebEngine.h"

// A web page in the display tree. The page itself is a native view drawn above the app: it ignores
// the tree's order and visibility, so on every frame while this object is on a stage the native view
// is put at this object's stage rectangle (device pixels) and shown exactly when this object and all
// its ancestors are visible and not transparent. Create with PageView::create.
class PageView : public DisplayObject {
public:
    PageView(double width, double height);
    ~PageView() override;
    static Ptr<PageView> create(double width, double height);

    // Loads an address; false, and nothing reaches the engine, when it is not an http or https
    // address, or after dispose().
    bool load(const QString &address);
    void setMuted(bool muted);
    void goBack();
    // See WebView: after every main-page load, for each address the page was kept from, at the
    // page's first drawing, and when going back becomes possible or not.
    void setOnFinished(WebView::Finished finished);
    void setOnRefused(WebView::Refused refused);
    void setOnPainted(WebView::Painted painted);
    void setOnHistory(WebView::History history);
    // Removes the native view and frees it; the object stays, empty, and reports nothing more.
    void dispose();
    bool disposed() const { return !view_; }

    double pageWidth() const { return width_; }
    double pageHeight() const { return height_; }
    QRectF contentBounds() const override { return {0, 0, width_, height_}; }

private:
    void follow();
    void stopFollowing();
    bool shownOnStage() const;
    std::unique_ptr<WebView> view_;
    double width_, height_;
    int frameListener_ = 0;
};
