#pragma once

#include "platform/scene/Bitmap.h"
#include "platform/scene/PictureLoader.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QString>
#include <optional>

// A picture container: reserves its size at once (a transparent area that takes taps), loads the
// picture asynchronously and draws it, scaled by the layout factor or an explicit scale, beneath
// whatever the caller has put inside. Create with CargarImagenURL::create: loading needs the
// finished object (its weak self), which a constructor does not have yet.
class CargarImagenURL : public Sprite {
public:
    static constexpr double sinEscala = -1;

    // `url`: a path relative to the install directory (or to private storage for downloadable
    // content while it is in use) or an absolute web address. `tam`: the design size to reserve.
    static Ptr<CargarImagenURL> create(const QString &url, std::optional<QPointF> tam = std::nullopt,
                                       double escala = sinEscala, bool transicion = false,
                                       double numAlpha = 0, bool descargable = false);
    // The same container, its area reserved now and its picture loaded by the first cargoSiFalta():
    // for a picture that may never be shown.
    static Ptr<CargarImagenURL> reserva(const QString &url, std::optional<QPointF> tam, double escala,
                                        bool descargable);
    // Only create() and reserva() make one (the key is private), so no loader is left without its load.
    class Clave {
        friend class CargarImagenURL;
        Clave() = default;
    };
    CargarImagenURL(Clave, const QString &url, std::optional<QPointF> tam, double escala, bool transicion,
                    double numAlpha, bool descargable);
    ~CargarImagenURL() override;

    bool cargando() const { return carga_ != 0; }
    // Starts the load unless the picture is drawn or on its way (a failed load is tried again).
    void cargoSiFalta();

    // Releases the drawn picture's pixels; a picture still on its way is not drawn any more.
    void disposeBM();

    // Where the picture is read from, by the storage rule.
    QString origen() const;
    // Whether the picture is still on its way (neither drawn, failed nor disposed).
    bool enCamino() const { return carga_ != 0; }

    QString url;
    double ancho = 0, alto = 0;
    double _escala = sinEscala;
    bool _factor = true;
    bool _descargable = false;
    bool _transicion = false;
    double _numAlpha = 0;
    Ptr<Bitmap> _bitmap;
    Ptr<BitmapData> _bitmapdata;

private:
    void cargo();
    void llegada(const LoadedPicture &imagen);
    double escalaDibujo() const;
    PictureLoader::Ticket carga_ = 0;
};
