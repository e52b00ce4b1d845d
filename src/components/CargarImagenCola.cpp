#include "components/CargarImagenCola.h"

#include "Main.h"
#include "components/dateUtils.h"
#include "includes/elementos.h"
#include "includes/files.h"
#include "includes/funciones.h"
#include "includes/funciones_contenido.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/net/DownloadQueue.h"
#include "platform/store/PictureCodec.h"
#include "platform/store/StagingFolder.h"
#include "platform/xml/Xml.h"

#include <QUrl>

namespace {

// The loading clip's own coordinates.
constexpr double franjaSegundos = 1;
constexpr double deslizaSegundos = 0.5;
// Left of the clip's origin: a notice is put here before it slides in.
constexpr double fueraIzquierdaX = -500;
constexpr double logoDescargaX = 85;
constexpr double porcentajeX = 335;
constexpr double avisoDescargaX = 84;
constexpr double logoReposoX = 207;
constexpr double avisoReposoX = 206;

const QString textoDescarga = QStringLiteral("Descargando actualización...");
const QString carpetaDescargas = QStringLiteral("actualizacion");

// A file may take a minute; documents are small, pictures and sounds bounded too.
constexpr int plazoArchivoMs = 60000;
constexpr qint64 maxDocumentoBytes = 4 * 1024 * 1024;
constexpr qint64 maxArchivoBytes = 20 * 1024 * 1024;

// Looks the part up afresh on each call and gives null when there is no loading screen.
Ptr<DisplayObject> parte(const QString &nombre) {
    return Main::_cargando ? Main::_cargando->getChildByName(nombre) : nullptr;
}

// Null also when the part exists but is not a text field.
Ptr<TextField> campo(const QString &nombre) {
    return std::dynamic_pointer_cast<TextField>(parte(nombre));
}

// Keeps the digits in their order and drops the rest: "10:05 h" gives "1005".
QString soloDigitos(const QString &texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos;
}

// The form in which noGuardados_ holds entries; every insertion goes through here so that the
// paths compare equal.
QString ruta(const EntradaActualizacion &entrada) {
    return entrada.carpeta + "/" + entrada.nombre;
}

void ocultoCargando() {
    if (Main::_cargando) Main::_cargando->setVisible(false);
}

} // namespace

CargarImagenCola::CargarImagenCola()
    : _newFotAsync(std::make_unique<JPGEncoderAsync>()),
      xmlQueue_(std::make_unique<DownloadQueue>(descargasSimultaneas)),
      descargas_(std::make_unique<StagingFolder>(carpetaDescargas)) {
    // Positions in this shared list must match those in cargas_, so both start empty.
    Main::_actualizacion.clear();
    xmlQueue_->setObjectName("xmlQueue");
    // Each body is dealt with in entradaTerminada as it arrives, so the queue need not keep it for
    // the end.
    xmlQueue_->keepBodies = false;
    xmlQueue_->onProgress = [this](qint64 recibido, qint64 total) { progreso(recibido, total); };
    xmlQueue_->onEntryDone = [this](int indice, const DownloadResult &r) { entradaTerminada(indice, r); };
    xmlQueue_->onFinished = [this](const std::vector<DownloadResult> &) {
        descargado_ = true;
        compruebaFin();
    };
    aspectoDescarga();
}

CargarImagenCola::~CargarImagenCola() = default;

// With folder "fotos", name "a.png" and a stamp whose digits are 20240506, the key is
// "fotos/a.png_20240506".
QString CargarImagenCola::clave(const QString &carpeta, const QString &nombre, const QDateTime &fecha) {
    return carpeta + "/" + nombre + "_" + soloDigitos(dateUtils::sello(fecha));
}

void CargarImagenCola::aspectoDescarga() {
    if (!Main::_cargando) return;
    Main::_cargando->setVisible(true);
    Tween::to(parte("franja"), franjaSegundos, {.scaleY = 0});
    const Ptr<TextField> aviso = campo("avisador");
    // A slide still running would pull the notice against the new one.
    Tween::killTweensOf(aviso.get());
    Tween::to(aviso, deslizaSegundos,
              {.x = Main::ancho, .onComplete = vida_.guard([this] { entraDescarga(); })});
}

// Runs once the old notice has slid out to the right; the text is changed while it is out of view,
// then enters from the left.
void CargarImagenCola::entraDescarga() {
    const Ptr<TextField> aviso = campo("avisador");
    const Ptr<TextField> porcentaje = campo("porcentaje");
    aviso->setHtmlText(textoDescarga);
    aviso->setX(fueraIzquierdaX);
    Tween::to(parte("logQVCargando"), deslizaSegundos, {.x = logoDescargaX});
    porcentaje->setVisible(true);
    Tween::to(porcentaje, deslizaSegundos, {.x = porcentajeX});
    Tween::to(aviso, deslizaSegundos, {.x = avisoDescargaX, .onComplete = vida_.guard([] {
                                           if (const Ptr<TextField> avisador = campo("avisador"))
                                               avisador->setHtmlText(textoDescarga);
                                       })});
}

// Adds the entry to Main::_actualizacion, cargas_ and the queue together. The three must grow in
// step, because the later steps find an entry by its position alone. A type other than "img" or
// "xml" is handled as a sound, with the larger size limit.
void CargarImagenCola::nuevaCarga(const QString &nombre, const QString &carpeta, const QString &ruta,
                                  double peso, const QString &tipo, const QDateTime &fecha) {
    const QString k = clave(carpeta, nombre, fecha);
    Main::_actualizacion.push_back({k, nombre, carpeta, tipo});
    cargas_.emplace_back();
    Main::log(k);
    const QUrl direccion(Main::appURL + ruta);
    const QString cargador = tipo == "img" ? "IMG LOADER: " : tipo == "xml" ? "XML LOADER: " : "MP3 LOADER: ";
    Main::log(cargador + direccion.toString());
    xmlQueue_->add(
        {k,
         direccion,
         qint64(peso),
         {.deadlineMs = plazoArchivoMs, .maxBytes = tipo == "xml" ? maxDocumentoBytes : maxArchivoBytes}});
}

void CargarImagenCola::iniciarCola(const QString &nombre, std::shared_ptr<Xml> documento,
                                   const QString &carpeta) {
    Main::log("Inicio cola de archivos carga");
    // Kept untouched during the downloads and handed on by terminoGuardado.
    _arraydatos = {nombre, std::move(documento), carpeta};
    xmlQueue_->start();
}

void CargarImagenCola::progreso(qint64 recibido, qint64 total) {
    // A total of 0 counts as no progress, which avoids dividing by it. 512 of 2048 bytes give
    // 0.25, a bar at a quarter of its height and "25%".
    const double fraccion = total > 0 ? double(recibido) / double(total) : 0;
    Main::log("Carga en proceso:  " + QString::number(fraccion));
    if (const Ptr<DisplayObject> franja = parte("franja")) {
        // The bar shows the progress from the first report on, not the end of its shrink.
        Tween::killTweensOf(franja.get());
        franja->setScaleY(fraccion);
    }
    if (const Ptr<TextField> porcentaje = campo("porcentaje"))
        porcentaje->setText(QString::number(qRound(fraccion * 100)) + "%");
}

// Tests a download from the cheapest check to the dearest: the response, then the end of a picture
// or the parsing of a document. Only a body that passes is written to the staging folder, under
// the entry's position.
void CargarImagenCola::entradaTerminada(int indice, const DownloadResult &resultado) {
    if (!resultado.response.ok()) {
        Main::log("Error carga");
        Main::log(resultado.url.toString() + ": " + resultado.response.error);
        fallo(indice);
        return;
    }
    const EntradaActualizacion &entrada = Main::_actualizacion[indice];
    const QByteArray &cuerpo = resultado.response.body;
    if (entrada.tipo == "img" && !PictureCodec::looksComplete(cuerpo)) {
        Main::log("Imagen incompleta: " + entrada.clave + ": no end marker");
        fallo(indice);
        return;
    }
    if (entrada.tipo == "xml") {
        // Read now to refuse a bad document early; kept as bytes, read again when it is saved.
        XmlError error;
        const std::shared_ptr<Xml> documento = Xml::parse(cuerpo, &error);
        QString motivo = error.toString();
        if (!documento || !funcionesContenido::documentoServidorUsable(*documento, motivo)) {
            Main::log("Documento descargado ilegible: " + entrada.clave + ": " + motivo);
            fallo(indice);
            return;
        }
    }
    if (const QString error = descargas_->put(indice, cuerpo); !error.isEmpty()) {
        Main::log("Error guardando descarga: " + entrada.clave + ": " + error);
        fallo(indice);
    }
}

// Marks the entry twice on purpose: fallida makes guardoSiguientes pass over it, and noGuardados_
// reports it to the caller.
void CargarImagenCola::fallo(int indice) {
    cargas_[indice].fallida = true;
    noGuardados_.insert(ruta(Main::_actualizacion[indice]));
}

// cargado_ lets the saving start once only, however often this is called.
void CargarImagenCola::compruebaFin() {
    if (!descargado_ || cargado_) return;
    cargado_ = true;
    todoCargado();
}

void CargarImagenCola::todoCargado() {
    Main::log("todo cargado");
    if (const Ptr<TextField> aviso = campo("avisador")) {
        Tween::killTweensOf(aviso.get());
        Tween::to(campo("porcentaje"), deslizaSegundos, {.x = Main::ancho});
        Tween::to(aviso, deslizaSegundos,
                  {.x = Main::ancho, .onComplete = vida_.guard([this] { avisoGuardando(); })});
    }
    // The one second delay leaves room for the two half-second slides, the old notice out and the
    // saving notice in. Saving hangs on this timer and not on the tweens, so it also starts when
    // there is no notice to move.
    Timer::once(demoraGuardadoMs, vida_.guard([this] { guardoContenido(); }));
}

void CargarImagenCola::avisoGuardando() {
    const Ptr<TextField> aviso = campo("avisador");
    campo("porcentaje")->setVisible(false);
    aviso->setHtmlText(
        QString("Guardando contenido...\n ( %1 imágenes nuevas )").arg(Main::_actualizacion.size()));
    aviso->setX(fueraIzquierdaX);
    Tween::to(parte("logQVCargando"), deslizaSegundos, {.x = logoReposoX});
    Tween::to(aviso, deslizaSegundos, {.x = avisoReposoX});
}

void CargarImagenCola::guardoContenido() {
    siguiente_ = 0;
    guardoSiguientes();
}

// Can be left and entered again: siguiente_ moves on before the entry is handled. With a document,
// a PNG and a sound, the first pass saves the document, starts decoding the PNG and returns with
// siguiente_ at 2; the decoder's callback saves the PNG and calls back here for the sound.
void CargarImagenCola::guardoSiguientes() {
    while (siguiente_ < Main::_actualizacion.size()) {
        const int i = int(siguiente_++);
        const EntradaActualizacion &entrada = Main::_actualizacion[i];
        if (cargas_[i].fallida) continue;
        if (entrada.tipo == "img") {
            if (guardoImagen(i)) return;
            continue;
        }
        const std::optional<QByteArray> bytes = descargada(i);
        if (!bytes) continue;
        // The parsed document is a temporary that lives until the end of this statement, long
        // enough for guardoArchivo to use its plain pointer.
        if (entrada.tipo == "xml")
            guardoArchivo(entrada, Xml::parse(*bytes).get(), {});
        else
            guardoArchivo(entrada, nullptr, *bytes);
    }
    terminoGuardado();
}

// Without JPEG pictures the update ends here and the chain goes on at once. Otherwise the photo
// list takes over, and it must receive _arraydatos before it starts.
void CargarImagenCola::terminoGuardado() {
    if (_newFotAsync->arrayImgs.empty()) {
        ocultoCargando();
        Main::_elementos->garbageC();
        Main::_funciones->inicioPostSaveLocalXML(_arraydatos);
        return;
    }
    _newFotAsync->igualoArrayDatos(_arraydatos);
    _newFotAsync->iniciarSyncFotosGrandes();
}

// Takes the body out of the folder, so an entry's bytes should be asked for once. On a failed read
// it has already logged and recorded the entry, and callers just move on.
std::optional<QByteArray> CargarImagenCola::descargada(int indice) {
    FileRead leida = descargas_->take(indice);
    if (leida.ok()) return std::move(leida.data);
    Main::log("Error leyendo descarga: " + Main::_actualizacion[indice].clave + ": " + leida.error);
    noGuardados_.insert(ruta(Main::_actualizacion[indice]));
    return std::nullopt;
}

bool CargarImagenCola::guardoImagen(int indice) {
    const EntradaActualizacion &entrada = Main::_actualizacion[indice];
    // The format is the name's part after its first ".", exactly as written.
    const QString formato = entrada.nombre.section('.', 1, 1);
    if (formato == "jpg" || formato == "jpeg") {
        Main::log("JPG");
        // Only a function is queued, so the JPEG's bytes stay on disk until the photo list asks
        // for them.
        _newFotAsync->pushDescarga(entrada.nombre, entrada.carpeta,
                                   [this, indice] { return descargada(indice); });
        return false;
    }
    // "foto.PNG" and "foto.v2.png" both end here, as their formats read "PNG" and "v2"; they are
    // reported as not saved.
    if (formato != "png" && formato != "pneg") {
        Main::log("Formato de imagen no guardado: " + entrada.nombre);
        noGuardados_.insert(ruta(entrada));
        return false;
    }
    Main::log("PNG");
    const std::optional<QByteArray> bytes = descargada(indice);
    if (!bytes) return false;
    // The result comes through a callback, so true tells the loop to stop. The callback must
    // always call guardoSiguientes, even after a failed picture, or the entries behind it would
    // never be saved.
    PictureCodec::decode(*bytes, vida_.guard([this, indice](const DecodedPicture &foto) {
        guardoPng(indice, foto);
        guardoSiguientes();
    }));
    return true;
}

void CargarImagenCola::guardoPng(int indice, const DecodedPicture &foto) {
    const EntradaActualizacion &entrada = Main::_actualizacion[indice];
    if (!foto.ok()) {
        Main::log("Imagen incompleta: " + entrada.clave + ": " + foto.error);
        noGuardados_.insert(ruta(entrada));
        return;
    }
    const QByteArray bytes = PictureCodec::encodePngFast(foto.image);
    // Empty output means that encoding failed; writing it would leave an empty picture.
    if (bytes.isEmpty()) {
        Main::log("Error codificando imagen: " + entrada.nombre);
        noGuardados_.insert(ruta(entrada));
        return;
    }
    guardoArchivo(entrada, nullptr, bytes);
}

// Documents pass as a parsed tree with empty bytes, other files as bytes with a null document.
void CargarImagenCola::guardoArchivo(const EntradaActualizacion &entrada, const Xml *documento,
                                     const QByteArray &bytes) {
    if (!Main::_files->writeFile(entrada.nombre, documento, entrada.carpeta, entrada.tipo, bytes))
        noGuardados_.insert(ruta(entrada));
}

// Call it only when no more bodies are to be read, since descargada works through descargas_,
// which is gone afterwards. noGuardados_ is kept, so the failures can still be asked for. A second
// call stops at the null queue.
void CargarImagenCola::unloadQue() {
    Main::log("UNLOAD Que");
    cargas_.clear();
    descargas_.reset();
    if (!xmlQueue_) return;
    xmlQueue_->cancel();
    // The queue's results hold every downloaded body.
    xmlQueue_.release()->deleteLater();
}

// JPEG pictures are saved by the photo list, which keeps its own failures, so the two sets are
// joined.
QSet<QString> CargarImagenCola::noGuardados() const {
    return noGuardados_ | _newFotAsync->noGuardadas();
}
