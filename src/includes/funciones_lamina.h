#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <functional>

class CargarImagenLamina;
class CargarImagenURL;

// The plate viewer of `funciones` (Discover mode of the myths section): a question's plate cut into
// three strips over its solution page, on one of the two alternating stages Main::_lamina (A) and
// Main::_lamina2 (B); previous and next slide one stage out while the other slides in.
class funcionesLamina : public funcionesParte<funcionesLamina> {
public:
    // Transition codes: how the stage being filled comes in.
    static constexpr int desdeLista = 1;      // opened from the list: A
    static constexpr int anteriorDesdeA = 2;  // previous while A is current: B
    static constexpr int siguienteDesdeA = 3; // next while A is current: B
    static constexpr int siguienteDesdeB = 4; // next while B is current: A
    static constexpr int anteriorDesdeB = 5;  // previous while B is current: A

    // Strips swiped away from the plate on show (0 to 3).
    int lamDes = 0;
    // The verdict of the plate last opened; transparent until the reveal.
    Ptr<Sprite> claimActual;
    // All three strips of the plate last opened have gone.
    bool _laminaDescubierta = false;

    // Builds question `pregunta`'s solution page on the stage of `numLamina` and starts loading
    // its plate; the loader brings the stage in when the plate has been cut.
    void cargoLamina(int pregunta, int numLamina = desdeLista);
    // Makes one strip of the plate draggable up and down from its column `x`.
    void muevoTercioLamina(const Ptr<Sprite> &tercio, double x);
    // Brings in the stage that `numLamina` filled, sliding the outgoing screen away.
    void muevoLamina(int numLamina);
    // Slides the strips of the plate last loaded back over its page and hides the verdict.
    void volverAJugarLamina(const Event &e = {});
    // Slides back to the question list, empties both stages and starts the main theme.
    void volverLista(const Event &e = {});
    void laminaAnterior(const Event &e = {});
    void laminaSiguiente(const Event &e = {});
    // Empties stage A (1) or B (2).
    void vacioLamina(int cual = 1);

    // A plate load or a stage transition runs: the navigation buttons ignore taps until it ends.
    bool laminaOcupada() const { return ocupada_; }
    // The plate loader reports a plate it could not read: the screen on show stays and works.
    void laminaFallida();
    // The plate loader has cut its strips: they become draggable and the plate's stage comes in.
    void laminaCortada(CargarImagenLamina &lamina);

    // The small plate (given back), the question, the explanation and the caption (the last
    // child), stacked from the top of `contenido`.
    Ptr<CargarImagenURL> creoTextosPregunta(const Ptr<Sprite> &contenido, const QString &ruta);
    // The plate at `escala` over the page, shown by a tap on the small plate when `abre` says so.
    static void creoLaminaGrande(const Ptr<Sprite> &pagina, const Ptr<CargarImagenURL> &peq,
                                 const QString &ruta, double escala, std::function<bool()> abre);
    // Opens the large picture of `pagina` (fading in), or closes it when it shows.
    static void alternoLaminaGrande(const Ptr<Sprite> &pagina);
    // The five hints of a revealed page's controls, made once, the small plate's following `peq`.
    void creoPistasNavegacion(const Ptr<Sprite> &pagina, const Ptr<CargarImagenURL> &peq);

private:
    // Fills the solution page of the question at text path `ruta`: the small plate (given back),
    // the texts and the four buttons (laid out by funcionesPagina).
    Ptr<CargarImagenURL> creoPagina(const Ptr<Sprite> &pagina, const QString &ruta);
    void creoPistasLamina(const Ptr<Sprite> &pagina, const Ptr<CargarImagenURL> &peq);
    // One strip has left the screen: the third one reveals the verdict.
    void tercioFuera();
    // The back-to-list button over the strips: shown while a plate is covered; revealed, the
    // page's own stands in its place.
    static void volverSobreTiras(bool visible);
    // Steps `paso` questions (skipping coming-soon ones) and brings the question reached in.
    void paso(int paso);
    // A load or a transition has ended: the navigation buttons take taps again.
    void finTransicion();

    bool ocupada_ = false;
};
