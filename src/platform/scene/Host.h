#pragma once

#include "platform/scene/Ptr.h"

#include <QWidget>
#include <set>

class QTouchEvent;
class Stage;

// The app's window: a plain raster QWidget that paints its stage and forwards mouse, wheel, touch
// and native zoom input to it. The stage is sized to the window in device pixels; painting undoes
// the device pixel ratio so the platform does no scaling of its own.
class Host : public QWidget {
    Q_OBJECT
public:
    explicit Host(Ptr<Stage> stage, QWidget *parent = nullptr);
    ~Host() override;
    const Ptr<Stage> &stage() const { return stage_; }
    // The window that shows a stage, or nullptr (an offscreen stage has none). Native views that
    // lie over the stage (the web view) become its child widgets.
    static Host *of(const Stage *stage);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    bool event(QEvent *) override; // touch and native gestures

private:
    QPointF toStage(QPointF widgetPos) const;
    void forwardTouch(const QTouchEvent &event);
    Ptr<Stage> stage_;
    std::set<int> touches_; // stage pointer ids of the touch points down, for a cancel
};
