#include "components/CargarImagenesDF.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"

#include <array>

namespace {

constexpr double escalaRotulo = 1.2;                     // of tamTxt
constexpr double escalaNombre = 1.4;                     // of tamTxt: the site's name on its card
constexpr double opacidadFicha = 0.9;                    // as every panel's
constexpr double ladoIcono = 294, anchoIconoDoble = 572; // design pixels

enum class Rotulo { Ninguno, Superficie, Localidad, Autor };

struct IconoFranja {
    const char *nombre;
    bool doble; // 572 wide instead of 294
    Rotulo rotulo;
};

// The strip's icons by their code (0 to 20).
constexpr std::array<IconoFranja, 21> iconos{{
    {"ico_superficie", false, Rotulo::Superficie}, {"info_reconstruccion", false, Rotulo::Ninguno},
    {"info_animatronic", false, Rotulo::Ninguno},  {"info_fosiles", false, Rotulo::Ninguno},
    {"info_espectaculos", false, Rotulo::Ninguno}, {"info_cine3D", false, Rotulo::Ninguno},
    {"info_RA", false, Rotulo::Ninguno},           {"icoHuellas2", false, Rotulo::Ninguno},
    {"icoHuesos2", false, Rotulo::Ninguno},        {"icoCoordenadas", true, Rotulo::Ninguno},
    {"icoPoblacion", true, Rotulo::Localidad},     {"icoAutor", true, Rotulo::Autor},
    {"suaropodo", false, Rotulo::Ninguno},         {"desconocido", false, Rotulo::Ninguno},
    {"tireoforos", false, Rotulo::Ninguno},        {"ceratopsios", false, Rotulo::Ninguno},
    {"paquicefa", false, Rotulo::Ninguno},         {"hornitopodos", false, Rotulo::Ninguno},
    {"tereopodos", false, Rotulo::Ninguno},        {"icoEntreNosotros2", false, Rotulo::Ninguno},
    {"icoOtros2", false, Rotulo::Ninguno},
}};

// The codes of the list that have an icon, in order; anything else is skipped.
std::vector<int> codigosValidos(const QString &lista) {
    std::vector<int> codigos;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (ok && codigo >= 0 && codigo < int(iconos.size())) codigos.push_back(codigo);
    }
    return codigos;
}

} // namespace

Ptr<Sprite> CargarImagenesDF::creoIconoFranja(int codigo, const RegistroCarga &r, bool *conRotulo) {
    const IconoFranja &icono = iconos[size_t(codigo)];
    const QString ruta =
        QStringLiteral("imgs/%1/%2%1.png").arg(Main::_idioma, QString::fromLatin1(icono.nombre));
    const QPointF tam(icono.doble ? anchoIconoDoble : ladoIcono, ladoIcono);
    auto contenedor = std::make_shared<Sprite>();
    contenedor->setName(QStringLiteral("ico_%1").arg(codigo));
    contenedor->addChild(CargarImagenURL::create(ruta, tam));
    const double w = tam.x() * Main::factor, h = tam.y() * Main::factor;
    QString texto;
    switch (icono.rotulo) {
    case Rotulo::Superficie:
        texto = r.superficie;
        break;
    case Rotulo::Localidad:
        texto = r.localidad;
        break;
    case Rotulo::Autor:
        texto = r.fotografo;
        break;
    case Rotulo::Ninguno:
        break;
    }
    *conRotulo = icono.rotulo != Rotulo::Ninguno;
    // An icon that names a value the site does not have would say nothing.
    if (*conRotulo && texto.trimmed().isEmpty()) return nullptr;
    if (*conRotulo) {
        auto rotulo =
            Main::_funciones->creoTextoNormal(texto, escalaRotulo * Main::tamTxt, Main::colorTexto, w, 0,
                                              false, QStringLiteral("center"), QStringLiteral("titular"));
        rotulo->setName(QStringLiteral("rotulo"));
        rotulo->setY(icono.rotulo == Rotulo::Superficie ? Main::margen / 2
                                                        : h - rotulo->height() - Main::margen / 3);
        contenedor->addChild(rotulo);
    }
    return contenedor;
}

Ptr<Sprite> CargarImagenesDF::creoFranja(const RegistroCarga &r) {
    const double m = Main::margen, f = Main::factor;
    const double W = anchoFranja + 1;
    auto franja = std::make_shared<Sprite>();
    franja->setName(QStringLiteral("franja_%1").arg(r.asociado));
    franja->graphics().beginFill(Main::colorFondo);
    franja->graphics().drawRect(0, 0, W, Main::alto);
    franja->graphics().endFill();
    franja->setVisible(false);
    franja->setMouseEnabled(false);
    franja->setMouseChildren(false);

    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QStringLiteral("iconos"));
    const std::vector<int> codigos = codigosValidos(r.iconos);
    const int c = int(codigos.size());
    for (int p = 0; p < c; ++p) {
        const int codigo = codigos[size_t(p)];
        bool conRotulo = false;
        auto icono = creoIconoFranja(codigo, r, &conRotulo);
        if (!icono) continue;
        const double w = (iconos[size_t(codigo)].doble ? anchoIconoDoble : ladoIcono) * f;
        const double h = ladoIcono * f;
        if (c < 5) {
            icono->setPosition(r.tipo == 1 ? 0 : (anchoIconoDoble * factorOk - w) / 2, (h + m) * p);
        } else if (codigo == 0) {
            icono->setPosition(w / 2 + m / 3, 0);
        } else if (codigo <= 3) {
            icono->setPosition(0, (h + m / 2) * p);
        } else {
            icono->setPosition(w + m / 2, (h + m / 2) * (p - 3));
        }
        bloque->addChild(icono);
    }
    // A museum whose list has the whole code 0 (the surface) shows its logo under the icons.
    if (r.tipo == 1 && std::find(codigos.begin(), codigos.end(), 0) != codigos.end() &&
        !r.logotipo.isEmpty()) {
        const double altoBloque = bloque->height();
        auto logo =
            CargarImagenURL::create(r.logotipo, r.tamLogo, CargarImagenURL::sinEscala, false, 0, true);
        logo->setName(QStringLiteral("logotipo"));
        logo->setPosition((bloque->width() - r.tamLogo.x() * f) / 2, altoBloque + m / 2);
        bloque->addChild(logo);
    }
    const QRectF caja = bloque->localBounds();
    bloque->setPosition((W - caja.width()) / 2, (Main::alto - caja.height()) / 2);
    franja->addChild(bloque);
    return franja;
}

Ptr<Sprite> CargarImagenesDF::creoFicha(const RegistroCarga &r) const {
    const double m = Main::margen, ancho = Main::anchoSeccion / 2;
    auto ficha = std::make_shared<Sprite>();
    ficha->setName(QStringLiteral("ficha"));
    ficha->setMouseEnabled(false);
    ficha->setMouseChildren(false);
    funciones &f = *Main::_funciones;
    auto nombre =
        f.creoTextoNormal(nombreSitio_, escalaNombre * Main::tamTxt, Main::colorTexto, ancho - 2 * m, 0, true,
                          QStringLiteral("left"), QStringLiteral("titular"));
    nombre->setName(QStringLiteral("nombre"));
    nombre->setPosition(m, m / 2);
    ficha->addChild(nombre);
    double y = nombre->y() + nombre->height();
    // Only the values the site has: a row with nothing to say is left out.
    for (const QString &valor : {r.superficie, r.localidad, r.fotografo}) {
        if (valor.trimmed().isEmpty()) continue;
        auto fila = f.creoTextoNormal(valor.trimmed(), Main::tamTxt, Main::colorTexto, ancho - 2 * m, 0,
                                      false, QStringLiteral("left"));
        fila->setName(QStringLiteral("dato%1").arg(ficha->numChildren()));
        fila->setPosition(m, y + m / 4);
        ficha->addChild(fila);
        y = fila->y() + fila->height();
    }
    const double alto = y + m / 2;
    ficha->graphics().lineStyle(1, Main::colorLinea);
    ficha->graphics().beginFill(Main::colorFondo, opacidadFicha);
    ficha->graphics().drawRect(0, 0, ancho, alto);
    ficha->graphics().endFill();
    ficha->setPosition(m, Main::alto - alto - m);
    return ficha;
}
