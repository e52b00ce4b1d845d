#pragma once

#include "platform/scene/BitmapData.h"
#include "platform/scene/PictureLoader.h"
#include "platform/scene/PointerCapture.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

class XmlNode;

// The full-screen detail view of a site: every picture of the site is loaded through one queue
// (a progress ring shows meanwhile); then each picture covers the section, swiping left brings the
// next and right the previous (wrapping), and during a swipe the picture's information strip of
// icons passes across the screen. The site's card (its name and values) stays over every picture. A double
// image has two faces switched by its see button. The close button stands from the opening. Create with
// CargarImagenesDF::create(alCerrar, alMostrar), then iniciarCola(site element); `alMostrar` runs once the
// pictures are in place.
class CargarImagenesDF : public Sprite {
public:
    static constexpr double segundosElemento = 0.5;
    static constexpr double segundosFranja = 1.0;
    static constexpr double segundosCara = 1.0;
    static constexpr double umbralSalto = 0.6; // of the section's width

    // One picture to load.
    struct RegistroCarga {
        QString nombreUnico, nombre, ruta;
        QPointF tam;
        int asociado = 0;
        double isDoble = 1; // 1 simple, 2.1 face A, 2.2 face B
        QString iconos;
        int tipo = 0;
        QString logotipo;
        QPointF tamLogo;
        QString superficie, localidad, fotografo, coordenadas;
        double estimado = 0;
        Ptr<BitmapData> imagen; // what arrived, until the view is built
        bool fallida = false;
        PictureLoader::Ticket carga = 0;
    };

    static Ptr<CargarImagenesDF> create(std::function<void()> alCerrar, std::function<void()> alMostrar);
    CargarImagenesDF(std::function<void()> alCerrar, std::function<void()> alMostrar);
    ~CargarImagenesDF() override;

    // Builds the queue from the site's element of the document and starts loading.
    void iniciarCola(const XmlNode &sitio);
    void nuevaCarga(RegistroCarga registro);
    // The two faces of the double image `elemento` trade places.
    void verDesplegar(const Ptr<Sprite> &elemento);
    // Drops the swipe in progress, if any (the view is closing).
    void detengo();

    std::vector<RegistroCarga> _arraydatos;
    std::vector<Ptr<Sprite>> _arrayElementos;
    std::vector<Ptr<Sprite>> _arrayFranja;
    double factorOk = 1;
    double anchoFranja = 0;
    // Which element shows now.
    int actual() const { return actual_; }
    // Whether a double image has been built.
    bool tieneCaras() const;

private:
    void cargoSiguientes();
    void llegada(size_t indice, const LoadedPicture &imagen);
    void progreso();
    void creoVista();
    void creoCerrar();
    void creoClip(const RegistroCarga &registro);
    Ptr<BitmapData> lienzo(const RegistroCarga &registro) const;
    Ptr<Sprite> creoFranja(const RegistroCarga &registro);
    // The icon of `codigo`; null for a captioned icon whose value the site does not have.
    Ptr<Sprite> creoIconoFranja(int codigo, const RegistroCarga &registro, bool *ancho);
    // The site's card, at the bottom left over every picture: its name and the values it has.
    Ptr<Sprite> creoFicha(const RegistroCarga &registro) const;
    void reordenoClips();
    // Swiping (CargarImagenesDF_deslizar.cpp).
    void pulso(int k, int dedo);
    void muevo();
    void suelto();
    void dejoDeEscuchar();
    int siguiente(int k) const;
    int anterior(int k) const;

    std::function<void()> alCerrar_, alMostrar_;
    QString nombreSitio_;
    Ptr<Sprite> cerrar_, anillo_, flechaIzq_, flechaDer_;
    size_t cargadas_ = 0;
    int actual_ = 0;
    bool arrastro_ = false;
    bool cerrado_ = false;
    PointerCapture arrastre_;
};
