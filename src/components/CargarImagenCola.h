#pragma once

#include "components/JPGEncoderAsync.h"
#include "platform/anim/Lifetime.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class DisplayObject;
class StagingFolder;
struct DecodedPicture;
class DownloadQueue;
class TextField;
class Xml;
struct DownloadResult;

// One file of an update, as `_actualizacion` of Main lists them, in queue order.
struct EntradaActualizacion {
    QString clave; // names its download within the queue
    QString nombre;
    QString carpeta;
    QString tipo; // "img", "xml" or "mp3"
};

// The download queue of an update: downloads every changed file from the content server with the
// progress on the loading screen, then saves each by its kind (documents and sounds as they came,
// PNG pictures re-encoded at once, JPEG pictures through the photo list) and hands back to the
// loading chain. Downloaded bodies wait on disk, not in memory, until their turn to be saved.
// A file that fails to download or decode is not saved, and is reported by
// noGuardados() so that the chain keeps its old stamp.
class CargarImagenCola {
public:
    // At most this many downloads run at once; saving follows the queue's order whatever the order
    // they finish in.
    static constexpr int descargasSimultaneas = 4;
    static constexpr double demoraGuardadoMs = 1000;

    // Switches the loading screen to its download look.
    CargarImagenCola();
    ~CargarImagenCola();
    CargarImagenCola(const CargarImagenCola &) = delete;
    CargarImagenCola &operator=(const CargarImagenCola &) = delete;

    // The folder is part of the key: equal names and stamps in different folders stay apart.
    static QString clave(const QString &carpeta, const QString &nombre, const QDateTime &fecha);

    // `peso` stands in for the size in the progress until the server tells the real one.
    void nuevaCarga(const QString &nombre, const QString &carpeta, const QString &ruta, double peso,
                    const QString &tipo, const QDateTime &fecha);
    void iniciarCola(const QString &nombre, std::shared_ptr<Xml> documento, const QString &carpeta);
    void unloadQue();
    // folder/name of every entry that was not saved because its download, decoding or write failed.
    QSet<QString> noGuardados() const;

    DatosXML _arraydatos;
    std::unique_ptr<JPGEncoderAsync> _newFotAsync;

private:
    // What one entry brought: its body waits in the staging folder under the entry's position.
    struct Carga {
        bool fallida = false;
    };
    void aspectoDescarga();
    // The notice is out: the logo, the percentage and the download notice slide in.
    void entraDescarga();
    void progreso(qint64 recibido, qint64 total);
    void entradaTerminada(int indice, const DownloadResult &resultado);
    void fallo(int indice);
    void compruebaFin();
    void todoCargado();
    void avisoGuardando();
    void guardoContenido();
    // Saves the entries from the next one on, in queue order, one at a time: a picture waits for
    // its decoding, so no more than one downloaded file is in memory at once.
    void guardoSiguientes();
    // Gives whether the entry goes on later (a PNG being decoded); guardoSiguientes follows then.
    bool guardoImagen(int indice);
    void guardoPng(int indice, const DecodedPicture &foto);
    void guardoArchivo(const EntradaActualizacion &entrada, const Xml *documento, const QByteArray &bytes);
    void terminoGuardado();
    // The entry's downloaded body, taken out of the staging folder; logged and counted as not saved
    // when it cannot be read.
    std::optional<QByteArray> descargada(int indice);

    std::unique_ptr<DownloadQueue> xmlQueue_;
    std::unique_ptr<StagingFolder> descargas_;
    std::vector<Carga> cargas_;
    QSet<QString> noGuardados_;
    size_t siguiente_ = 0;
    bool descargado_ = false;
    bool cargado_ = false;
    // Tweens, timers and workers finish later: their callbacks do nothing once the queue is gone.
    Lifetime vida_;
};
