#include "platform/scene/PictureLoader.h"

#include "platform/anim/Ticker.h"
#include "platform/net/Http.h"
#include "platform/store/FileStore.h"
#include "platform/store/PictureCodec.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace {

struct Pending {
    PictureLoader::Done done;
    Http::RequestId request = 0; // while a web address is being fetched
};

// Lives on the GUI thread only: workers post their results back before touching it.
QHash<PictureLoader::Ticket, Pending> &pending() {
    static QHash<PictureLoader::Ticket, Pending> loads;
    return loads;
}

PictureLoader::Ticket nextTicket = 1;

bool anyBeingDecoded() {
    return std::any_of(pending().cbegin(), pending().cend(), [](const Pending &p) { return !p.request; });
}

void deliver(PictureLoader::Ticket ticket, const LoadedPicture &picture) {
    const auto it = pending().find(ticket);
    if (it == pending().end()) return;
    const PictureLoader::Done done = std::move(it->done);
    pending().erase(it);
    if (done) done(picture);
    // A screen whose pictures have all arrived is drawn whole now, not up to a frame later.
    if (!anyBeingDecoded()) Ticker::instance().repaintSoon();
}

void deliverLater(PictureLoader::Ticket ticket, LoadedPicture picture) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return; // the app is quitting: nobody waits for the picture
    QMetaObject::invokeMethod(
        app, [ticket, picture = std::move(picture)] { deliver(ticket, picture); }, Qt::QueuedConnection);
}

LoadedPicture failure(QString error) {
    LoadedPicture picture;
    picture.error = std::move(error);
    return picture;
}

LoadedPicture decode(const QString &source, const QByteArray &bytes, double scale) {
    const PictureCodec::DecodeTurn turn;
    QString error;
    QSize natural;
    QImage image = PictureCodec::readScaled(bytes, scale, &natural, &error);
    if (image.isNull()) return failure(QStringLiteral("%1: %2").arg(source, error));
    LoadedPicture picture;
    picture.naturalSize = natural;
    picture.pixels = std::make_shared<BitmapData>(std::move(image));
    return picture;
}

} // namespace

bool PictureLoader::isWebAddress(const QString &source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

PictureLoader::Ticket PictureLoader::load(const QString &source, double scale, Done done) {
    const Ticket ticket = nextTicket++;
    pending().insert(ticket, {std::move(done), 0});
    if (!(scale > 0) || !std::isfinite(scale)) {
        deliverLater(ticket, failure(QStringLiteral("%1: no drawing scale (%2)").arg(source).arg(scale)));
        return ticket;
    }
    if (!isWebAddress(source)) {
        (void)QtConcurrent::run([ticket, source, scale] {
            const FileRead file = FileStore::read(source);
            deliverLater(ticket, file.ok() ? decode(source, file.data, scale) : failure(file.error));
        });
        return ticket;
    }
    pending()[ticket].request =
        Http::get(QUrl(source), [ticket, source, scale](const HttpResponse &response) {
            const auto it = pending().find(ticket);
            if (it == pending().end()) return;
            it->request = 0;
            if (!response.ok()) {
                deliver(ticket, failure(response.error));
                return;
            }
            (void)QtConcurrent::run([ticket, source, body = response.body, scale] {
                deliverLater(ticket, decode(source, body, scale));
            });
        });
    return ticket;
}

void PictureLoader::cancel(Ticket ticket) {
    const Pending load = pending().take(ticket);
    if (load.request) Http::cancel(load.request);
}
