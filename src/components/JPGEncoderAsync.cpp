#include "components/JPGEncoderAsync.h"

#include "Main.h"
#include "includes/elementos.h"
#include "includes/files.h"
#include "includes/funciones.h"
#include "platform/store/PictureCodec.h"

#include <utility>

JPGEncoderAsync::JPGEncoderAsync() = default;
JPGEncoderAsync::~JPGEncoderAsync() = default;

void JPGEncoderAsync::pushArray(const QString &nombre, const QString &carpeta, QImage foto) {
    arrayImgs.push_back({nombre, carpeta, std::move(foto), {}});
}

void JPGEncoderAsync::igualoArrayDatos(DatosXML datos) {
    _arrayDatosXML = std::move(datos);
}

void JPGEncoderAsync::pushDescarga(const QString &nombre, const QString &carpeta, Descarga descarga) {
    arrayImgs.push_back({nombre, carpeta, {}, std::move(descarga)});
}

void JPGEncoderAsync::codificoSiguientes() {
    for (; lanzadas_ < arrayImgs.size() && lanzadas_ < size_t(numF + enCurso); ++lanzadas_) {
        const size_t i = lanzadas_;
        Foto &foto = arrayImgs[i];
        if (!foto.descarga) {
            codifico(i, std::move(foto.imagen));
            continue;
        }
        const std::optional<QByteArray> bytes = std::exchange(foto.descarga, {})();
        if (!bytes) {
            codificadas_[i] = QByteArray();
            continue;
        }
        PictureCodec::decode(*bytes, vida_.guard([this, i](const DecodedPicture &decodificada) {
            if (decodificada.ok()) {
                codifico(i, decodificada.image);
                return;
            }
            Main::log("Imagen incompleta: " + arrayImgs[i].nombre + ": " + decodificada.error);
            codificadas_[i] = QByteArray();
            if (int(i) == numF) iniciarSyncFotosGrandes();
        }));
    }
}

void JPGEncoderAsync::codifico(size_t indice, QImage imagen) {
    // The worker holds the only copy of the pixels from here, and drops it once encoded.
    PictureCodec::encodeJpeg(std::move(imagen), calidad, vida_.guard([this, indice](const QByteArray &bytes) {
        codificadas_[indice] = bytes;
        if (int(indice) == numF) iniciarSyncFotosGrandes();
    }));
}

void JPGEncoderAsync::iniciarSyncFotosGrandes() {
    if (!codificando_) {
        codificando_ = true;
        codificadas_.assign(arrayImgs.size(), std::nullopt);
    }
    codificoSiguientes();
    if (enPaso_) {
        otroPaso_ = true;
        return;
    }
    enPaso_ = true;
    do {
        otroPaso_ = false;
        paso();
    } while (otroPaso_);
    enPaso_ = false;
}

void JPGEncoderAsync::siguienteFotoEncoder(bool guardada) {
    if (!guardada && numF > 0) {
        const Foto &foto = arrayImgs[numF - 1];
        noGuardadas_.insert(foto.carpeta + "/" + foto.nombre);
    }
    iniciarSyncFotosGrandes();
}

void JPGEncoderAsync::paso() {
    const int total = int(arrayImgs.size());
    if (numF >= total) {
        termino();
        return;
    }
    // Its encoding calls back here when it arrives.
    if (!codificadas_[numF]) return;
    const QByteArray bytes = std::exchange(*codificadas_[numF], {});
    const Foto &foto = arrayImgs[numF];
    Main::log(QString("Imagen Numero: %1 de %2").arg(numF + 1).arg(total));
    ++numF;
    if (bytes.isEmpty()) {
        Main::log("Error codificando imagen: " + foto.nombre);
        siguienteFotoEncoder(false);
        return;
    }
    Main::_files->writeFileEspecial(foto.nombre, nullptr, foto.carpeta, "img", bytes,
                                    vida_.guard([this](bool escrito) { siguienteFotoEncoder(escrito); }));
}

void JPGEncoderAsync::termino() {
    if (terminado_) return;
    terminado_ = true;
    Main::log("Carga Fotos Grandes Terminada");
    if (Main::_cargando) Main::_cargando->setVisible(false);
    Main::_elementos->garbageC();
    Main::_funciones->inicioPostSaveLocalXML(_arrayDatosXML);
}
