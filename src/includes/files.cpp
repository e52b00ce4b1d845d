#include "includes/files.h"

#include "Main.h"
#include "components/CargarImagenCola.h"
#include "platform/store/FileStore.h"
#include "platform/store/LocalFiles.h"
#include "platform/store/Paths.h"
#include "platform/store/PictureCodec.h"
#include "platform/xml/Xml.h"

namespace {

QString junto(const QString &carpeta, const QString &nombre) {
    return carpeta + "/" + nombre;
}

// Every file the app puts into private storage stays out of the device's backups.
bool guardo(const QString &ruta, const QByteArray &bytes) {
    const QString destino = Paths::storagePath(ruta);
    const QString error = FileStore::write(destino, bytes);
    if (!error.isEmpty()) {
        Main::log("Error guardando archivo: " + error);
        return false;
    }
    FileStore::excludeFromBackup(destino);
    return true;
}

} // namespace

bool files::rutaSegura(const QString &ruta) {
    if (isSafeRelativePath(ruta)) return true;
    Main::log("Ruta no permitida: " + ruta);
    return false;
}

bool files::entero(const QString &ruta, const QString &tipo, qint64 peso) {
    const QString guardado = Paths::storagePath(ruta);
    const qint64 tam = LocalFiles::size(guardado);
    if (tam < 0) return false;
    // Pictures are stored re-encoded, so their size says nothing; sounds are stored as they came.
    if (tipo == QLatin1String("img")) return PictureCodec::fileLooksWhole(guardado);
    return tipo != QLatin1String("mp3") || tam >= peso;
}

bool files::copiaArchivos(const QString &carpeta, const QString &nombre, const QString &tipo, qint64 peso) {
    tipo_ = tipo;
    const QString ruta = junto(carpeta, nombre);
    if (!rutaSegura(ruta) || entero(ruta, tipo, peso)) return false;
    return copyFile(nombre, carpeta, peso);
}

bool files::copyFile(const QString &nombre, const QString &carpeta, qint64 peso) {
    const QString ruta = junto(carpeta, nombre);
    if (!rutaSegura(ruta)) return false;
    const QString origen = Paths::installPath(ruta);
    const QString destino = Paths::storagePath(ruta);
    if (entero(ruta, tipo_, peso) || !LocalFiles::exists(origen)) return false;
    if (LocalFiles::exists(destino))
        Main::log("Archivo guardado incompleto, repongo la copia instalada: " + ruta);
    if (tipo_ != QLatin1String("xml")) {
        const QString error = LocalFiles::copy(origen, destino);
        if (!error.isEmpty()) {
            Main::log("Error copiando archivo: " + error);
            return false;
        }
        FileStore::excludeFromBackup(destino);
        return true;
    }
    const FileRead leido = FileStore::read(origen);
    XmlError fallo;
    const std::shared_ptr<Xml> documento = leido.ok() ? Xml::parse(leido.data, &fallo) : nullptr;
    if (!documento) {
        Main::log("Error copiando archivo: " + ruta + ": " + (leido.ok() ? fallo.toString() : leido.error));
        return false;
    }
    return guardo(ruta, documento->toBytes());
}

void files::checkFile(const QString &carpeta, const QString &nombre) {
    const QString ruta = junto(carpeta, nombre);
    Main::storage = isSafeRelativePath(ruta) && LocalFiles::exists(Paths::storagePath(ruta));
    if (Main::storage) Main::storageUrl = Paths::storageDir();
}

bool files::writeFile(const QString &nombre, const Xml *documento, const QString &carpeta,
                      const QString &tipo, const QByteArray &bytes) {
    const QString ruta = junto(carpeta, nombre);
    if (!rutaSegura(ruta)) return false;
    const bool esDocumento = tipo == QLatin1String("xml");
    if (esDocumento && !documento) {
        Main::log("Error guardando archivo: " + ruta + ": no document");
        return false;
    }
    if (!guardo(ruta, esDocumento ? documento->toBytes() : bytes)) return false;
    Main::log("archivo reemplazado: " + nombre);
    return true;
}

void files::writeFileEspecial(const QString &nombre, const Xml *documento, const QString &carpeta,
                              const QString &tipo, const QByteArray &bytes,
                              const std::function<void(bool escrito)> &hecho) {
    const bool escrito = writeFile(nombre, documento, carpeta, tipo, bytes);
    if (hecho) hecho(escrito);
}
