#include "platform/web/PageView.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Container.h"
#include "platform/scene/Stage.h"

#include <utility>

PageView::PageView(double width, double height)
    : view_(WebEngine::instance().createView()), width_(width), height_(height) {
    addEventListener(EventType::AddedToStage, [this](const Event &e) {
        if (e.target != this || !view_ || frameListener_) return;
        WeakPtr<DisplayObject> weak = weak_from_this();
        frameListener_ = Ticker::instance().addFrameListener([weak] {
            if (auto page = std::static_pointer_cast<PageView>(weak.lock())) page->follow();
        });
        follow();
    });
    addEventListener(EventType::RemovedFromStage, [this](const Event &e) {
        if (e.target == this) stopFollowing();
    });
}

PageView::~PageView() {
    Ticker::instance().removeFrameListener(frameListener_);
}

Ptr<PageView> PageView::create(double width, double height) {
    return std::make_shared<PageView>(width, height);
}

bool PageView::load(const QString &address) {
    if (!view_ || !isWebAddress(address)) return false;
    view_->load(address);
    return true;
}

void PageView::setMuted(bool muted) {
    if (view_) view_->setMuted(muted);
}

void PageView::goBack() {
    if (view_) view_->goBack();
}

void PageView::setOnPainted(WebView::Painted painted) {
    if (view_) view_->setOnPainted(std::move(painted));
}

void PageView::setOnHistory(WebView::History history) {
    if (view_) view_->setOnHistory(std::move(history));
}

void PageView::setOnFinished(WebView::Finished finished) {
    if (view_) view_->setOnFinished(std::move(finished));
}

void PageView::setOnRefused(WebView::Refused refused) {
    if (view_) view_->setOnRefused(std::move(refused));
}

void PageView::dispose() {
    stopFollowing();
    view_.reset();
}

bool PageView::shownOnStage() const {
    if (!stage()) return false;
    for (const DisplayObject *o = this; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

void PageView::follow() {
    if (!view_) return;
    const QRect rect = globalTransform().mapRect(contentBounds()).toRect();
    view_->place(stage(), rect, shownOnStage());
}

void PageView::stopFollowing() {
    Ticker::instance().removeFrameListener(std::exchange(frameListener_, 0));
    if (view_) view_->place(stage(), {}, false);
}
