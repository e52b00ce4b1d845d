#pragma once

#include "platform/scene/BitmapData.h"

#include <QSize>
#include <QString>
#include <functional>

// What a picture load gives back: the picture drawn at the requested scale into transparent pixels
// of floor(natural size x scale) (at least 1 x 1), or the reason it failed.
struct LoadedPicture {
    Ptr<BitmapData> pixels; // null on failure
    QSize naturalSize;
    QString error; // empty exactly on success
    bool ok() const { return error.isEmpty(); }
};

// Loads pictures from a local file or an http(s) address. Reading, decoding and scaling run on a
// worker thread, so only the scaled pixels reach the GUI thread (the decoded full-size picture is
// dropped on the worker). The completion always runs on the GUI thread on a later turn of the
// event loop than the call that started the load, never after cancel().
class PictureLoader {
public:
    using Ticket = quint64;
    using Done = std::function<void(const LoadedPicture &)>;

    static bool isWebAddress(const QString &source);
    static Ticket load(const QString &source, double scale, Done done);
    // Unknown or finished tickets are ignored.
    static void cancel(Ticket ticket);
};
