#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into an orderly quit through the event loop: the handler only writes
// a byte to a socket pair (all a signal handler may safely do); the loop reads it and quits the
// application, so aboutToQuit runs and the app ends with status 0. One at a time.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;

private:
    QSocketNotifier *notifier_ = nullptr;
};
