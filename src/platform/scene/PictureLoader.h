#pragma once

#include "platform/scene/BitmapData.h"

#include <QSize>
#include <QString>
#include <functional>

// What a picture load gives back: the picture decoded at the requested scale into
// floor(natural size x scale) pixels (at least 1 x 1), in the format the scene draws, or the reason
// it failed.
struct LoadedPicture {
    Ptr<BitmapData> pixels; // null on failure
    QSize naturalSize;
    QString error; // empty exactly on success
    bool ok() const { return error.isEmpty(); }
};

// Loads pictures from a local file or an http(s) address. Reading and decoding run on a worker
// thread (at most two decodes at once, see PictureCodec::DecodeTurn); a scaled picture is decoded
// straight to its size, so one copy of its pixels exists. The completion always runs on the GUI thread on a
// later turn of the event loop than the call that started the load, never after cancel().
class PictureLoader {
public:
    using Ticket = quint64;
    using Done = std::function<void(const LoadedPicture &)>;

    static bool isWebAddress(const QString &source);
    static Ticket load(const QString &source, double scale, Done done);
    // Unknown or finished tickets are ignored.
    static void cancel(Ticket ticket);
};
