#pragma once

#include "platform/scene/Ptr.h"

#include <QTransform>
#include <QWidget>
#include <set>

class QTouchEvent;
class Stage;

// The app's window: a plain raster QWidget that paints its stage and forwards mouse, wheel, touch
// and native zoom input to it. The stage is sized to the window in device pixels; painting undoes
// the device pixel ratio so the platform does no scaling of its own. Once the app has measured its
// layout (keepStageSize), the stage keeps its size: a resized, maximised or full-screen window
// shows the stage picture scaled uniformly to fit, centred between bars of the stage's background,
// and maps input back to stage pixels. F11 toggles full screen; Escape leaves it.
class Host : public QWidget {
    Q_OBJECT
public:
    explicit Host(Ptr<Stage> stage, QWidget *parent = nullptr);
    ~Host() override;
    const Ptr<Stage> &stage() const { return stage_; }
    // The window that shows a stage, or nullptr (an offscreen stage has none). Native views that
    // lie over the stage (the web view) are windows of their own bound to it.
    static Host *of(const Stage *stage);

    // From now on the window no longer resizes the stage; it scales the picture instead.
    void keepStageSize();
    // Stage pixels to widget coordinates (the inverse maps a press back to the stage).
    QTransform stageToWidget() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    bool event(QEvent *) override; // touch and native gestures

private:
    QPointF toStage(QPointF widgetPos) const;
    void forwardTouch(const QTouchEvent &event);
    Ptr<Stage> stage_;
    std::set<int> touches_; // stage pointer ids of the touch points down, for a cancel
    bool keepStageSize_ = false;
};
