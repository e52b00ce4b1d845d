#include "includes/funciones_contenido.h"

#include "Main.h"
#include "components/CargarImagenCola.h"
#include "components/dateUtils.h"
#include "includes/cambiosActualizacion.h"
#include "includes/files.h"
#include "includes/funciones.h"
#include "platform/net/Http.h"
#include "platform/store/AsyncFileRead.h"
#include "platform/store/FileStore.h"
#include "platform/store/LocalFiles.h"
#include "platform/store/Paths.h"
#include "platform/store/StoredValidators.h"
#include "platform/xml/Xml.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

namespace {

// The stamp an element missing from the stored document is compared with: older than any real one.
const QString selloBase = QStringLiteral("1970/1/1 0:01 PM");
const QString raiz = QStringLiteral("configuracion");
// The master document from the server: it is small, and the start waits for it.
constexpr HttpLimits limitesMaestro{.deadlineMs = 20000, .maxBytes = 4 * 1024 * 1024};

struct ListaArchivos {
    const char *ruta;
    const char *tipo;
};

// The asset references of the first-start copy, in its order.
constexpr ListaArchivos listasCopia[] = {
    {"mitos/preguntas/pregunta/icono", "img"},
    {"mitos/preguntas/pregunta/lamina", "img"},
    {"mitos/preguntas/pregunta/laminaPeq", "img"},
    {"mitos/preguntas/pregunta/sonido", "mp3"},
    {"creditos/imagen", "img"},
    {"dinofinder/sitio/logotipo", "img"},
    {"dinofinder/sitio/imglista", "img"},
    {"dinofinder/sitio/contenido/imagenes/imagen/img1", "img"},
    {"dinofinder/sitio/contenido/imagenes/imagen/img2", "img"},
    {"ajustes/patrocinadores/patrocinador/imagen", "img"},
};

// The lists an update compares, in its order.
constexpr ListaArchivos listasActualizacion[] = {
    {"idiomas/urlIdioma", "xml"},
    {"mitos/preguntas/pregunta/icono", "img"},
    {"mitos/preguntas/pregunta/lamina", "img"},
    {"mitos/preguntas/pregunta/laminaPeq", "img"},
    {"mitos/preguntas/pregunta/sonido", "mp3"},
    {"dinofinder/sitio/logotipo", "img"},
    {"dinofinder/sitio/imglista", "img"},
    {"dinofinder/sitio/contenido/imagenes/imagen/img1", "img"},
    {"dinofinder/sitio/contenido/imagenes/imagen/img2", "img"},
    {"creditos/imagen", "img"},
    {"ajustes/patrocinadores/patrocinador/imagen", "img"},
};

QString selloIdioma() {
    return QString("idiomas/urlIdioma[%1]/@fecha").arg(int(Main::idioma));
}

QString rutaMaestro() {
    return Main::carpeta + "/" + Main::url;
}

std::shared_ptr<Xml> leoDocumento(const QString &texto, XmlError *error) {
    return Xml::parse(texto.toUtf8(), error);
}

// The text of a document's bytes; false when they are not UTF-8, which no replacement character
// may hide.
bool textoUtf8(const QByteArray &datos, QString &texto) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    texto = utf8(datos);
    return !utf8.hasError();
}

} // namespace

QStringList funcionesContenido::returnArrayRuta(const QString &ruta) {
    const qsizetype corte = ruta.lastIndexOf('/');
    return {corte < 0 ? QString() : ruta.left(corte), ruta.mid(corte + 1)};
}

funcionesContenido::Termina funcionesContenido::alTerminar(const QString &ruta, Completo completo,
                                                           std::function<void(const QString &)> fallo) {
    const std::weak_ptr<int> vivo = vivo_;
    return [this, vivo, ruta, completo = std::move(completo),
            fallo = std::move(fallo)](bool ok, const QByteArray &datos, QString error) {
        if (vivo.expired()) return;
        QString texto;
        if (ok && textoUtf8(datos, texto)) {
            completo(texto);
            return;
        }
        if (ok) error = ruta + ": not valid UTF-8";
        onIOError(error);
        if (fallo) fallo(error);
    };
}

void funcionesContenido::cargoXML(const QString &ruta, Completo completo, bool desdeStore,
                                  std::function<void(const QString &)> fallo) {
    const Termina termina = alTerminar(ruta, std::move(completo), std::move(fallo));
    if (!desdeStore) {
        Main::log("Cargo XML: " + ruta);
        Http::get(
            QUrl(ruta), [termina](const HttpResponse &r) { termina(r.ok(), r.body, r.error); }, {},
            limitesMaestro);
        return;
    }
    QString fuente;
    if (files::rutaSegura(ruta)) {
        const QString guardado = Main::storageUrl + "/" + ruta;
        fuente = Main::storage && LocalFiles::exists(guardado) ? guardado : Paths::installPath(ruta);
    }
    // A refused path has no file: it fails on a later turn like any unreadable one.
    Main::log("Cargo XML: " + fuente);
    AsyncFileRead::read(fuente, [termina](const FileRead &r) { termina(r.ok(), r.data, r.error); });
}

void funcionesContenido::onIOError(const QString &error) {
    Main::log("Error cargando XML");
    Main::log(error);
}

QString funcionesContenido::rutaIdioma() const {
    // The master document's path is fixed, whatever a document says.
    if (Main::idioma == 0 || !Main::XmlExterno) return rutaMaestro();
    const QString ruta =
        Main::XmlExterno->text(QString("idiomas/urlIdioma[%1]").arg(int(Main::idioma))).trimmed();
    // With no usable entry the master document stands in for the current language's.
    return isSafeRelativePath(ruta) ? ruta : rutaMaestro();
}

bool funcionesContenido::documentoServidorUsable(const Xml &documento, QString &motivo) {
    if (documento.root().name() != raiz) {
        motivo = "root element " + documento.root().name();
        return false;
    }
    const QList<XmlNode> entradas = documento.select("idiomas/urlIdioma");
    if (entradas.isEmpty() || entradas[0].text().trimmed() != rutaMaestro()) {
        motivo = "master entry " + (entradas.isEmpty() ? QString() : entradas[0].text().trimmed());
        return false;
    }
    for (const XmlNode &entrada : entradas)
        if (!isSafeRelativePath(entrada.text().trimmed())) {
            motivo = "language entry " + entrada.text().trimmed();
            return false;
        }
    return true;
}

std::shared_ptr<Xml> funcionesContenido::documentoGuardado(const QString &texto, const QString &ruta) {
    XmlError error;
    if (std::shared_ptr<Xml> documento = leoDocumento(texto, &error)) return documento;
    Main::log("Documento guardado ilegible, repongo la copia instalada: " + ruta + ": " + error.toString());
    if (!files::rutaSegura(ruta)) return std::make_shared<Xml>();
    const FileRead instalado = FileStore::read(Paths::installPath(ruta));
    std::shared_ptr<Xml> documento = instalado.ok() ? Xml::parse(instalado.data, &error) : nullptr;
    if (!documento) {
        onIOError(instalado.ok() ? error.toString() : instalado.error);
        return std::make_shared<Xml>();
    }
    const QStringList partes = returnArrayRuta(ruta);
    Main::_files->writeFile(partes[1], documento.get(), partes[0]);
    return documento;
}

void funcionesContenido::xmlCompleto(const QString &texto) {
    if (Main::actuCompleta) {
        Main::XmlExterno = documentoGuardado(texto, rutaMaestro());
        Main::log("Contenido Final");
        whole().creoIntro();
        return;
    }
    // A run ended mid-write (killed, out of power) leaves its part files behind.
    if (const int restos = FileStore::removePartFiles(Paths::storageDir()))
        Main::log(QString("Restos de escrituras interrumpidas borrados: %1").arg(restos));
    XmlError error;
    Main::XmlExterno = leoDocumento(texto, &error);
    // A broken shipped document copies nothing, and the start goes on from what storage holds.
    if (Main::XmlExterno) {
        maestroInstalado_ = Main::XmlExterno;
    } else {
        onIOError(error.toString());
        Main::XmlExterno = std::make_shared<Xml>();
    }
    copioDatos();
    const QString ruta = rutaIdioma();
    const QStringList partes = returnArrayRuta(ruta);
    Main::_files->checkFile(partes[0], partes[1]);
    cargoXML(
        ruta, [this](const QString &t) { xmlCompletoContenido(t); }, true,
        [this](const QString &) { xmlCompletoContenido({}); });
}

void funcionesContenido::copioDatos() {
    const bool primeraCopia = Main::_files->copiaArchivos(Main::carpeta, Main::url, "xml");
    QHash<QString, QString> copiados;
    for (const ListaArchivos &lista : listasCopia)
        bucleArchivos(Main::XmlExterno->select(lista.ruta), lista.tipo, &copiados);
    if (!primeraCopia && !copiados.isEmpty()) sellosRepuestos(copiados);
    // The copies are whole under their names already; one wait puts them all on the disk.
    if (primeraCopia || !copiados.isEmpty())
        if (const QString error = LocalFiles::flushToDisk(Paths::storageDir()); !error.isEmpty())
            Main::log("Copia no asegurada en el disco: " + error);
}

void funcionesContenido::bucleArchivos(const QList<XmlNode> &lista, const QString &tipo,
                                       QHash<QString, QString> *copiados) {
    for (const XmlNode &referencia : lista) {
        const QString ruta = referencia.text().trimmed();
        const QStringList partes = returnArrayRuta(ruta);
        if (partes[1].isEmpty()) continue;
        if (Main::_files->copiaArchivos(partes[0], partes[1], tipo, qint64(referencia.number("@peso"))) &&
            copiados)
            copiados->insert(ruta, referencia.attribute("fecha"));
    }
}

void funcionesContenido::sellosRepuestos(const QHash<QString, QString> &repuestos) {
    const FileRead leido = FileStore::read(Paths::storagePath(rutaMaestro()));
    const std::shared_ptr<Xml> guardado = leido.ok() ? Xml::parse(leido.data) : nullptr;
    // An unreadable stored master is replaced by the shipped one later on, stamps and all.
    if (!guardado) return;
    for (const ListaArchivos &lista : listasActualizacion)
        for (XmlNode elemento : guardado->select(lista.ruta)) {
            const auto repuesto = repuestos.find(elemento.text().trimmed());
            if (repuesto == repuestos.end()) continue;
            Main::log("Archivo repuesto desde la copia instalada: " + repuesto.key());
            elemento.setAttribute("fecha", *repuesto);
        }
    guardado->at("idiomas/urlIdioma[0]")
        .setAttribute("fecha", Main::XmlExterno->text("idiomas/urlIdioma[0]/@fecha"));
    Main::_files->writeFile(Main::url, guardado.get(), Main::carpeta);
}

std::shared_ptr<Xml> funcionesContenido::documentoLeidoDeNuevo(const QString &texto, const QString &ruta) {
    std::shared_ptr<Xml> arbol = std::move(arbolLeido_);
    const bool mismo = arbol && ruta == rutaLeida_ && texto == textoLeido_;
    rutaLeida_.clear();
    textoLeido_.clear();
    return mismo ? arbol : documentoGuardado(texto, ruta);
}

std::shared_ptr<Xml> funcionesContenido::copiaIntacta(const QString &texto, const QString &ruta) {
    const std::shared_ptr<Xml> instalado = std::move(maestroInstalado_);
    if (!instalado || ruta != rutaMaestro()) return nullptr;
    return QString::fromUtf8(instalado->toBytes()) == texto ? instalado : nullptr;
}

void funcionesContenido::xmlCompletoContenido(const QString &texto) {
    const QString ruta = rutaIdioma();
    std::shared_ptr<Xml> documento = copiaIntacta(texto, ruta);
    if (!documento) documento = leoDocumento(texto, nullptr);
    // Only a document read as it stands is handed on; a healed one is read again from the disk.
    if (documento) {
        rutaLeida_ = ruta;
        textoLeido_ = texto;
        arbolLeido_ = documento;
        Main::XmlExterno = std::move(documento);
    } else {
        Main::XmlExterno = documentoGuardado(texto, ruta);
    }
    checkActualizacion();
}

void funcionesContenido::checkActualizacion() {
    if (!Main::netInf) {
        Main::log("No hay red para check: cargo local");
        cargaFinal();
        return;
    }
    const QString direccion = Main::appURL + rutaMaestro();
    const QString guardado = Paths::storagePath(rutaMaestro());
    const Termina termina = alTerminar(
        direccion, [this](const QString &t) { xmlCompletoCheck(t); },
        [this](const QString &error) {
            Main::log("Documento del servidor no cargado: " + error + ": cargo local");
            cargaFinal();
        });
    // The stored master's validators let an unchanged server answer 304 instead of the document.
    const HttpValidators enviados = StoredValidators::read(guardado);
    validadoresServidor_ = {};
    Main::log("Cargo XML: " + direccion);
    const std::weak_ptr<int> vivo = vivo_;
    Http::getIfChanged(
        QUrl(direccion), enviados,
        [this, vivo, termina, enviados, guardado, direccion](const HttpResponse &r) {
            if (vivo.expired()) return;
            const HttpValidators recibidos{r.etag, r.lastModified};
            if (!r.notModified()) {
                validadoresServidor_ = recibidos;
                termina(r.ok(), r.body, r.error);
                return;
            }
            // The server's copy is the stored one: every rule runs as for that same document.
            Main::log("Documento del servidor sin cambios (304): " + direccion);
            validadoresServidor_ = recibidos.isEmpty() ? enviados : recibidos;
            AsyncFileRead::read(guardado, [termina](const FileRead &f) { termina(f.ok(), f.data, f.error); });
        },
        limitesMaestro);
}

void funcionesContenido::guardoValidadores() {
    const QString error = StoredValidators::keep(Paths::storagePath(rutaMaestro()), validadoresServidor_);
    if (!error.isEmpty()) Main::log("Validadores del documento no guardados: " + error);
}

void funcionesContenido::xmlCompletoCheck(const QString &texto) {
    XmlError error;
    std::shared_ptr<Xml> servidor = leoDocumento(texto, &error);
    // Anything but a configuration document (a proxy's error page, a cut-off body) is no update.
    QString motivo = error.toString();
    if (!servidor || !documentoServidorUsable(*servidor, motivo)) {
        Main::log("Documento del servidor ilegible: " + motivo + ": cargo local");
        cargaFinal();
        return;
    }
    const QString local = Main::XmlExterno->text(selloIdioma());
    const QString remoto = servidor->text(selloIdioma());
    if (dateUtils::haCambiado(local, remoto)) {
        Main::log("El CONTENIDO GENERAL ha cambiado");
        salvarLocalXML(Main::url, std::move(servidor), Main::carpeta);
        return;
    }
    Main::log("El contenido NO ha cambiado");
    // The stored master stands as the server's copy: the next check may be answered 304.
    guardoValidadores();
    cargaFinal();
}

void funcionesContenido::cargaFinal() {
    const QString ruta = rutaIdioma();
    const QStringList partes = returnArrayRuta(ruta);
    Main::_files->checkFile(partes[0], partes[1]);
    cargoXML(
        ruta, [this](const QString &t) { xmlCompletoContenidoFinal(t); }, true,
        [this](const QString &) { xmlCompletoContenidoFinal({}); });
}

void funcionesContenido::xmlCompletoContenidoFinal(const QString &texto) {
    Main::XmlExterno = documentoLeidoDeNuevo(texto, rutaIdioma());
    Main::log("Contenido Final");
    whole().creoIntro();
}

void funcionesContenido::salvarLocalXML(const QString &nombre, std::shared_ptr<Xml> servidor,
                                        const QString &carpeta) {
    Main::log("Escribo archivo:  " + carpeta + "/" + nombre);
    pendientes_.clear();
    selloMaestro_ = servidor->at(QString("idiomas/urlIdioma[%1]").arg(int(Main::idioma)));
    selloMaestroLocal_ = Main::XmlExterno->text(selloIdioma());
    selloMaestroServidor_ = selloMaestro_.attribute("fecha");
    Main::colaArchivos = std::make_shared<CargarImagenCola>();
    for (const ListaArchivos &lista : listasActualizacion)
        bucleArchivosCopiar(Main::XmlExterno->select(lista.ruta), servidor->select(lista.ruta), lista.tipo);
    // Stored before any file arrives, the document keeps the old stamps of everything queued (and
    // of itself): an update cut short, by a failure or by the app's end, runs again at the next start.
    QSet<QString> enCola;
    for (const SelloPendiente &p : pendientes_)
        enCola.insert(p.ruta);
    marcoSellos(enCola);
    // Files fetched for a document that cannot be kept would never be used: no download then.
    if (!Main::_files->writeFile(nombre, servidor.get(), carpeta)) {
        Main::log("Documento del servidor no guardado: no descargo archivos: cargo local");
        pendientes_.clear();
        Main::colaArchivos.reset();
        Main::_actualizacion.clear();
        cargaFinal();
        return;
    }
    Main::colaArchivos->iniciarCola(nombre, std::move(servidor), carpeta);
}

void funcionesContenido::bucleArchivosCopiar(const QList<XmlNode> &viejos, const QList<XmlNode> &nuevos,
                                             const QString &tipo) {
    if (viejos.size() > nuevos.size()) Main::log("Activo sistema de eliminacion de archivos");
    for (qsizetype i = viejos.size(); i < nuevos.size(); ++i)
        Main::log("El nudo xml no existe tengo que poner una fecha anterior");
    const auto sellos = [](const QList<XmlNode> &entradas) {
        QStringList lista;
        for (const XmlNode &e : entradas)
            lista << e.attribute("fecha");
        return lista;
    };
    std::vector<CambioArchivo> cola = cambiosActualizacion(sellos(viejos), sellos(nuevos), selloBase);
    const qsizetype cambiados = qsizetype(cola.size());
    // A stored copy cut short counts as missing: fetched again under its unchanged stamp.
    for (qsizetype i = 0; i < nuevos.size(); ++i) {
        const QString ruta = nuevos[i].text().trimmed();
        const bool enCola =
            std::any_of(cola.begin(), cola.end(), [i](const CambioArchivo &c) { return c.indice == i; });
        if (enCola || (tipo == "xml" && i == 0) || !isSafeRelativePath(ruta) ||
            !LocalFiles::exists(Paths::storagePath(ruta)) ||
            files::entero(ruta, tipo, qint64(nuevos[i].number("@peso"))))
            continue;
        Main::log("Archivo guardado incompleto, lo pido de nuevo: " + ruta);
        const QString sello = nuevos[i].attribute("fecha");
        cola.push_back({i, sello, sello});
    }
    for (qsizetype n = 0; n < qsizetype(cola.size()); ++n) {
        const CambioArchivo &cambio = cola[size_t(n)];
        const XmlNode &entrada = nuevos[cambio.indice];
        const QString ruta = entrada.text().trimmed();
        const QStringList partes = returnArrayRuta(ruta);
        if (n < cambiados) Main::log("El ARCHIVO SI ha cambiado: " + partes[1]);
        if (partes[1].isEmpty()) continue;
        // The master document itself was stored with the server's copy.
        if (tipo == "xml" && cambio.indice == 0) continue;
        if (!files::rutaSegura(ruta)) continue;
        Main::log("Archivo en cola: " + partes[1]);
        Main::colaArchivos->nuevaCarga(partes[1], partes[0], ruta, entrada.number("@peso"), tipo,
                                       dateUtils::leoFecha(cambio.nuevo));
        pendientes_.push_back({entrada, ruta, cambio.anterior, cambio.nuevo});
    }
}

void funcionesContenido::marcoSellos(const QSet<QString> &sinGuardar) {
    for (SelloPendiente &p : pendientes_)
        p.elemento.setAttribute("fecha", sinGuardar.contains(p.ruta) ? p.anterior : p.nuevo);
    selloMaestro_.setAttribute("fecha", sinGuardar.isEmpty() ? selloMaestroServidor_ : selloMaestroLocal_);
}

void funcionesContenido::inicioPostSaveLocalXML(const DatosXML &datos) {
    const QSet<QString> sinGuardar = Main::colaArchivos->noGuardados();
    Main::colaArchivos->unloadQue();
    Main::log("POST SAVE ");
    bool guardado = true;
    if (!pendientes_.empty()) {
        if (!sinGuardar.isEmpty())
            Main::log(QString("Archivos sin guardar, se piden de nuevo en el próximo inicio: %1")
                          .arg(QStringList(sinGuardar.values()).join(", ")));
        marcoSellos(sinGuardar);
        guardado = Main::_files->writeFile(datos.nombre, datos.documento.get(), datos.carpeta);
    }
    // Only a whole update makes the stored master the server's copy; one cut short asks for the
    // whole document again, and runs again.
    if (guardado && sinGuardar.isEmpty()) guardoValidadores();
    pendientes_.clear();
    Main::actuCompleta = true;
    cargoXML(rutaMaestro(), [this](const QString &t) { xmlCompleto(t); });
}
