/*
 * Makes a large catalogue from a small master document and answers requests for its pictures.
 * documento clones the first site and the first news item as often as asked and fills each copy
 * from its index, so equal arguments give equal content. fotos returns a handler for the picture
 * paths written there. The two agree only through the folder constants and the file prefix, so a
 * change to the paths has to suit both.
 */
#include "support/CatalogoGrande.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QRandomGenerator>

namespace {

const QString lista = QStringLiteral("imagenes/dinofinder/lista/");
const QString logos = QStringLiteral("imagenes/dinofinder/logos/");
const QString detalle = QStringLiteral("imagenes/dinofinder/detalle/");
const QString prefijo = QStringLiteral("catalogo_");

const QStringList paises = {"España", "Argentina", "China", "Canadá", "Marruecos", "Australia", "Mongolia"};
const QStringList resumenes = {"1,7,10,11", "3,8,16,17", "4,7,10,13,14", "2,9,18", "5,8,16", "6,7,11,15"};

// Gradients with grain: compresses like a photograph.
QByteArray foto(QSize size, const char *formato) {
    QImage image(size, QImage::Format_RGB32);
    // Seeded by the width, so a given size yields the same picture on each run.
    QRandomGenerator random(size.width());
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(24));
            // The mask wraps instead of clipping. At x = 239 of 240 the red ramp is 253, and a
            // grain of 23 makes 276, which becomes 20, so bright edges get dark specks.
            line[x] = qRgb((x * 255 / size.width() + grain) & 255, (y * 255 / size.height() + grain) & 255,
                           ((x + y) / 8 + grain) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, formato, 85);
    return bytes;
}

// Follows the first child of each name down the path. A missing step gives a null element, and the
// rest of the path stays null. The result is a handle on the document's own node, so editing it
// edits the document.
QDomElement hijo(const QDomElement &padre, const QString &ruta) {
    QDomElement e = padre;
    for (const QString &nombre : ruta.split('/'))
        e = e.firstChildElement(nombre);
    return e;
}

void pongoTexto(QDomElement e, const QString &texto) {
    // Removes child elements as well as text, so this is meant for leaf elements.
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(texto));
}

void pongoFoto(QDomElement e, const QString &ruta, const QString &sello) {
    e.setAttribute("fecha", sello);
    pongoTexto(e, ruta);
}

// Replaces every `nombre` child of `padre` by `cuantos` copies of the first, each shaped by `forma`.
template <class F> void multiplico(QDomElement padre, const QString &nombre, int cuantos, F forma) {
    // Copied before the originals go. `padre` must hold at least one such child to serve as the
    // model.
    const QDomElement modelo = padre.firstChildElement(nombre).cloneNode(true).toElement();
    // Looks up the first match afresh each time, because a removed node no longer leads to its
    // siblings.
    for (QDomElement e = padre.firstChildElement(nombre); !e.isNull(); e = padre.firstChildElement(nombre))
        padre.removeChild(e);
    for (int i = 0; i < cuantos; ++i) {
        // Each turn needs its own clone: a DOM element is a shared handle, so appending the model
        // itself would only move one node around.
        QDomElement copia = modelo.cloneNode(true).toElement();
        forma(copia, i);
        // Copies land behind whatever other children `padre` has.
        padre.appendChild(copia);
    }
}

} // namespace

QByteArray catalogoGrande::documento(const QByteArray &maestro, const QString &sello, int numSitios,
                                     int numNoticias) {
    QDomDocument doc;
    doc.setContent(maestro);
    const QDomElement raiz = doc.documentElement();
    hijo(raiz, "idiomas/urlIdioma").setAttribute("fecha", sello);
    multiplico(raiz.firstChildElement("dinofinder"), "sitio", numSitios, [&](QDomElement &s, int i) {
        const QString n = QString::number(i);
        pongoTexto(hijo(s, "nombre"), QStringLiteral("Yacimiento de prueba número %1").arg(i));
        // A spiral over the globe, so every distance differs.
        pongoTexto(hijo(s, "coordenadas/longitud"), QString::number(-60 + 120.0 * i / numSitios, 'f', 4));
        // Here `longitud` holds the value from -60 to just under 60 and `latitud` the one that
        // goes full circle. Of 1000 sites, number 500 gets 0.0000 in `longitud`; for number 10,
        // 377 wraps to 17 and `latitud` becomes -163.0000.
        pongoTexto(hijo(s, "coordenadas/latitud"),
                   QString::number(-180 + std::fmod(i * 37.7, 360.0), 'f', 4));
        // Six codes against seven countries: a pairing comes back only after 42 sites.
        hijo(s, "filtros").setAttribute("resumen", resumenes[i % resumenes.size()]);
        pongoTexto(hijo(s, "filtros/pais"), paises[i % paises.size()]);
        hijo(s, "filtros/tipo").setAttribute("t", 1 + i % 3);
        pongoFoto(hijo(s, "imglista"), lista + prefijo + n + ".jpg", sello);
        pongoFoto(hijo(s, "logotipo"), logos + prefijo + n + ".png", sello);
        QDomElement imagenes = hijo(s, "contenido/imagenes");
        // Cuts the site's images down to one, and the loop inside removes its `img2`, so a site
        // asks for a single detail photo.
        multiplico(imagenes, "imagen", 1, [&](QDomElement &imagen, int) {
            for (QDomElement e = imagen.firstChildElement("img2"); !e.isNull();
                 e = imagen.firstChildElement("img2"))
                imagen.removeChild(e);
            pongoFoto(imagen.firstChildElement("img1"), detalle + prefijo + n + "_1.jpg", sello);
        });
    });
    QDomElement listaNoticias = hijo(raiz, "discovery/noticias");
    // The shipped items' icons in turn, so the themes (told by the icon) vary as they do.
    QStringList iconos;
    // Read before multiplico removes the shipped items. At least one is needed, since the list's
    // size is the divisor below.
    for (QDomElement e = listaNoticias.firstChildElement("noticia"); !e.isNull();
         e = e.nextSiblingElement("noticia"))
        iconos << hijo(e, "icono").text();
    multiplico(listaNoticias, "noticia", numNoticias, [&](QDomElement &nota, int i) {
        pongoTexto(hijo(nota, "icono"), iconos[i % iconos.size()]);
        pongoTexto(hijo(nota, "nivel"), QString::number(1 + i % 3));
        const QDomElement texto = hijo(nota, "texto");
        // The old text is read before pongoTexto empties the element, so the sentence is added to
        // the shipped text.
        pongoTexto(texto, texto.text() + QStringLiteral(" Los investigadores siguen estudiando el hallazgo "
                                                        "número %1 y esperan contar pronto más detalles "
                                                        "sobre cómo vivían estos animales.")
                                             .arg(i));
        pongoTexto(
            hijo(nota, "titular"),
            QStringLiteral("Hallazgo de prueba número %1 en %2").arg(i).arg(paises[i % paises.size()]));
    });
    // An indent of -1 adds no line breaks or spaces between elements.
    return doc.toByteArray(-1);
}

TestHttpServer::Handler catalogoGrande::fotos() {
    struct Fotos {
        QByteArray lista = foto({240, 180}, "jpg");
        QByteArray logo = foto({400, 120}, "png");
        QByteArray detalle = foto({2048, 1536}, "jpg");
    };
    // The pictures are encoded once, when the handler is made. Copies of the handler share them,
    // and requests don't encode again.
    auto hechas = std::make_shared<Fotos>();
    return [hechas](const QString &ruta) -> std::optional<TestHttpServer::Route> {
        const QString nombre = ruta.section('/', -1);
        // An empty answer declines the path, so shipped pictures aren't replaced by made ones.
        if (!nombre.startsWith(prefijo)) return std::nullopt;
        TestHttpServer::Route r;
        // `lista` is the folder constant and `hechas->lista` the picture's bytes. The folder is
        // compared from the first character, so `ruta` must come without a leading slash.
        if (ruta.startsWith(lista))
            r.body = hechas->lista;
        else if (ruta.startsWith(logos))
            r.body = hechas->logo;
        else if (ruta.startsWith(detalle))
            r.body = hechas->detalle;
        else
            return std::nullopt;
        return r;
    };
}
