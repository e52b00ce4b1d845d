#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Xml;

// Private storage: the first-start copy of shipped files, whether a file is stored, and the writes
// of downloaded files. Folders and names come from documents and servers, so a path that could
// leave private storage is refused with a log line before anything is read or written.
class files {
public:
    // Copies folder/name from the install directory unless private storage already has it whole
    // (see entero). Gives whether it copied.
    bool copiaArchivos(const QString &carpeta, const QString &nombre, const QString &tipo, qint64 peso = 0);
    // The copy itself, by the kind of the last copiaArchivos: a document is parsed and written back,
    // pictures and sounds are copied byte for byte. A stored file that is not whole is replaced.
    bool copyFile(const QString &nombre, const QString &carpeta, qint64 peso = 0);
    // Whether private storage holds folder/name whole: a sound at least `peso` bytes long, a
    // picture that looks whole (PictureCodec::fileLooksWhole), any other file present. A write cut
    // short by a full disk or a crash fails this, and the file counts as missing.
    static bool entero(const QString &ruta, const QString &tipo, qint64 peso);
    // `storage` follows whether private storage has folder/name.
    void checkFile(const QString &carpeta, const QString &nombre);
    // Replaces folder/name in private storage: the document for "xml", the bytes otherwise. Gives
    // whether the file was written.
    bool writeFile(const QString &nombre, const Xml *documento, const QString &carpeta,
                   const QString &tipo = QStringLiteral("xml"), const QByteArray &bytes = {});
    // As writeFile, then tells `hecho` whether the file was written (the update's photo writer goes
    // on with its next photo from there).
    void writeFileEspecial(const QString &nombre, const Xml *documento, const QString &carpeta,
                           const QString &tipo, const QByteArray &bytes,
                           const std::function<void(bool escrito)> &hecho);

    // Whether a relative path from content may be joined to private storage; logs a refusal.
    static bool rutaSegura(const QString &ruta);

private:
    QString tipo_ = QStringLiteral("xml");
};
