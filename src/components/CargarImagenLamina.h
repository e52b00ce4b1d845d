#pragma once

#include "platform/scene/PictureLoader.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QString>
#include <functional>

// A question's plate cut into three vertical strips of a third of the section each, every one with
// the arrows picture at its centre. It tells its caller when the strips exist (the caller makes
// them draggable and brings the plate in) or when the plate failed. Create with
// CargarImagenLamina::create: loading needs the finished object (its weak self).
class CargarImagenLamina : public Sprite {
public:
    struct Avisos {
        std::function<void(CargarImagenLamina &lamina)> cortada;
        std::function<void()> fallida;
    };
    // `url`: the plate's content path; `tam`: its design size; `escala`: the scale that makes it
    // cover the section.
    static Ptr<CargarImagenLamina> create(const QString &url, QPointF tam, int numLamina, double escala,
                                          Avisos avisos);
    CargarImagenLamina(const QString &url, QPointF tam, int numLamina, double escala);
    ~CargarImagenLamina() override;

    // Frees the three strip bitmaps; a plate still on its way is not cut any more.
    void disposeBM();

    QString url;
    QPointF tam;
    int _numLamina;
    double _escala;
    // Left, middle and right strip; null until the plate has been cut.
    Ptr<Sprite> parte1, parte2, parte3;

private:
    void cargo();
    void llegada(const LoadedPicture &imagen);
    PictureLoader::Ticket carga_ = 0;
    Avisos avisos_;
};
