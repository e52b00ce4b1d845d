#pragma once

#include "includes/funciones_parte.h"
#include "platform/net/HttpValidators.h"
#include "platform/xml/XmlNode.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Xml;
struct DatosXML;

// Content loading of `funciones`: the start's chain of loads from the shipped master document to
// the intro, with the first-start copy into private storage and the update check against the
// content server.
class funcionesContenido : public funcionesParte<funcionesContenido> {
public:
    using Completo = std::function<void(const QString &)>;

    // Loads a configuration document and hands its text to `completo` on a later turn. From store:
    // a relative path, read from private storage while `storage` is true and the file is there,
    // else from the install directory (a language never downloaded reads its shipped copy).
    // Otherwise `ruta` is the server's address (the master document's time and size limits
    // apply). Bytes that are not valid UTF-8 fail the load. A failed load logs "Error cargando
    // XML" with what failed and then runs `fallo` with it when one is given.
    void cargoXML(const QString &ruta, Completo completo, bool desdeStore = true,
                  std::function<void(const QString &)> fallo = {});
    void onIOError(const QString &error);

    // The steps of the start, each run by the completion of the previous load.
    void xmlCompleto(const QString &texto);
    void xmlCompletoContenido(const QString &texto);
    void checkActualizacion();
    void xmlCompletoCheck(const QString &texto);
    void xmlCompletoContenidoFinal(const QString &texto);

    void copioDatos();
    // Copies every reference of the list; the ones it copied go into `copiados` (path and stamp).
    void bucleArchivos(const QList<XmlNode> &lista, const QString &tipo,
                       QHash<QString, QString> *copiados = nullptr);

    // Stores the server's master document and downloads every file whose stamp changed.
    void salvarLocalXML(const QString &nombre, std::shared_ptr<Xml> servidor, const QString &carpeta);
    void bucleArchivosCopiar(const QList<XmlNode> &viejos, const QList<XmlNode> &nuevos, const QString &tipo);
    // The download queue has saved what it could.
    void inicioPostSaveLocalXML(const DatosXML &datos);

    // [folder, name] of a relative path, split at its last "/".
    static QStringList returnArrayRuta(const QString &ruta);
    // Whether a document from the server may be used: a configuration document whose language
    // entries are safe paths and whose first entry is the master document's fixed path. Otherwise
    // `motivo` says why not.
    static bool documentoServidorUsable(const Xml &documento, QString &motivo);

private:
    // An asset reference queued by an update, with the stamps its element may carry in the stored
    // master document.
    struct SelloPendiente {
        XmlNode elemento;
        QString ruta;
        QString anterior;
        QString nuevo;
    };
    using Termina = std::function<void(bool ok, const QByteArray &datos, QString error)>;
    // The end of a document load: valid UTF-8 text goes to `completo`; anything else is logged and
    // goes to `fallo`. Nothing runs once this instance is gone.
    Termina alTerminar(const QString &ruta, Completo completo, std::function<void(const QString &)> fallo);
    // Keeps the validators of the server's last answer beside the stored master document.
    void guardoValidadores();
    QString rutaIdioma() const;
    void cargaFinal();
    // The first-start copy put shipped files back in place of stored ones: the stored master
    // document takes the shipped stamps for them, and the shipped master stamp, so that the next
    // online start fetches their newer copies again.
    void sellosRepuestos(const QHash<QString, QString> &repuestos);
    // A stored document that cannot be read or parsed is replaced by the shipped copy (an empty
    // document when that fails too), so the start always goes on.
    std::shared_ptr<Xml> documentoGuardado(const QString &texto, const QString &ruta);
    // The start reads the stored document twice, most often unchanged in between: the tree of the
    // first read is handed on when the second gives the same text at the same path (nothing
    // between the two reads changes the tree).
    std::shared_ptr<Xml> documentoLeidoDeNuevo(const QString &texto, const QString &ruta);
    // The stored master document is most often the first-start copy, untouched since: the shipped
    // document as this app writes it. Its tree is then the shipped one's, parsed already; null when
    // the text differs (an update, a repair, another writer).
    std::shared_ptr<Xml> copiaIntacta(const QString &texto, const QString &ruta);
    // Gives the queued elements their new stamps, or their old ones when among `sinGuardar`; the
    // master document keeps its old stamp while anything is left unsaved.
    void marcoSellos(const QSet<QString> &sinGuardar);

    // The shipped master document's tree, until the stored one has been read.
    std::shared_ptr<Xml> maestroInstalado_;
    // The stored document's last parse in this start: its path, its text and its tree.
    QString rutaLeida_;
    QString textoLeido_;
    std::shared_ptr<Xml> arbolLeido_;
    std::vector<SelloPendiente> pendientes_;
    XmlNode selloMaestro_;
    QString selloMaestroLocal_;
    QString selloMaestroServidor_;
    // ETag and Last-Modified of the server's master document, as last answered.
    HttpValidators validadoresServidor_;
    // Loads finish later: their completions do nothing once this instance is gone.
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
};
