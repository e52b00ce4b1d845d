#pragma once

#include "platform/anim/Lifetime.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>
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
// quality-90 encoding of the decoded picture at its own pixel size. Encodings run on workers, all
// started at once; the writes follow the list's order, each write's completion asking for the next.
class JPGEncoderAsync {
public:
    struct Foto {
        QString nombre;
        QString carpeta;
        QImage imagen;
    };
    static constexpr int calidad = 90;

    JPGEncoderAsync();
    ~JPGEncoderAsync();

    void pushArray(const QString &nombre, const QString &carpeta, QImage foto);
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
    void codificoTodas();
    void paso();
    void termino();

    std::vector<std::optional<QByteArray>> codificadas_;
    QSet<QString> noGuardadas_;
    bool codificando_ = false;
    // A write asks for the next photo from inside this list's own step: the step loop runs it
    // instead of nesting one call per photo.
    bool enPaso_ = false;
    bool otroPaso_ = false;
    bool terminado_ = false;
    Lifetime vida_;
};
