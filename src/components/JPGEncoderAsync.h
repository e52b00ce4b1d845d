#pragma once

#include "platform/anim/Lifetime.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Xml;

// What the download queue hands back to the loading chain once an update is saved: the server's
// master document and where it is stored.
struct DatosXML {
    QString nombre;
    std::shared_ptr<Xml> documento;
    QString carpeta;
};

// The photo list of an update: saves the downloaded JPEG pictures one after the other, each a fresh
// quality-90 encoding of the decoded picture at its own pixel size. Decodings and encodings run on
// workers, a few photos ahead of the writes (each holds a whole picture: a large update must not
// hold them all); the writes follow the list's order, each write's completion asking for the next.
class JPGEncoderAsync {
public:
    // The downloaded bytes of a photo, asked for when its turn comes (nothing: not saved, told
    // already).
    using Descarga = std::function<std::optional<QByteArray>()>;
    struct Foto {
        QString nombre;
        QString carpeta;
        QImage imagen;     // decoded already, or
        Descarga descarga; // decoded when its turn comes
    };
    static constexpr int calidad = 90;
    // Photos decoded or encoded ahead of the writes.
    static constexpr int enCurso = 2;

    JPGEncoderAsync();
    ~JPGEncoderAsync();

    void pushArray(const QString &nombre, const QString &carpeta, QImage foto);
    void pushDescarga(const QString &nombre, const QString &carpeta, Descarga descarga);
    void igualoArrayDatos(DatosXML datos);
    // Saves the next photo once its encoding is back, or ends the update when none is left.
    void iniciarSyncFotosGrandes();
    // The write of the last photo is over; `guardada` says whether it reached the disk.
    void siguienteFotoEncoder(bool guardada = true);
    // folder/name of every photo that could not be encoded or written.
    const QSet<QString> &noGuardadas() const { return noGuardadas_; }

    std::vector<Foto> arrayImgs;
    int numF = 0;
    DatosXML _arrayDatosXML;

private:
    // Starts the photos up to enCurso ahead of the next write.
    void codificoSiguientes();
    void codifico(size_t indice, QImage imagen);
    void paso();
    void termino();

    std::vector<std::optional<QByteArray>> codificadas_;
    QSet<QString> noGuardadas_;
    bool codificando_ = false;
    size_t lanzadas_ = 0;
    // A write asks for the next photo from inside this list's own step: the step loop runs it
    // instead of nesting one call per photo.
    bool enPaso_ = false;
    bool otroPaso_ = false;
    bool terminado_ = false;
    Lifetime vida_;
};
