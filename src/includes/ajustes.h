#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <memory>
#include <vector>

class XmlNode;
class Tween;

// The settings screen, drawn into Main::_losajustes: a background, a column of six menu buttons
// and, to their right, one panel at a time (languages, sound, sponsors, collaborators, contact and
// the rolling credits). Built once, on the first entry; afterwards only hidden and shown.
class ajustes {
public:
    // Builds the screen, every panel hidden and no menu button highlighted. Sets isAjustesFirst.
    void creoAjustes();
    // The navigation shows or hides the screen: a hidden screen's credits roll waits where it is.
    void muestroAjustes(bool visibles);

    // A menu tap: switches to the tapped button's panel unless a switch is under way or that
    // panel already shows.
    void fMenu(const Event &e);
    // The contact panel's place in the menu.
    static constexpr int panelContacta = 4;
    // The menu button at `indice` highlighted and its panel shown, as its tap would.
    void abroPanel(int indice);
    // Fades the shown panel out (when there is one) and the panel at `indice` in.
    void cargoSeccion(int indice);
    // A language button's tap: highlights it and switches to its language.
    void fMenu2(const Event &e);
    // Switches to the language at `indice` of the document's list; the current one loads nothing.
    void controlIdioma(int indice);

    // A two-state text button named `nombre`: text "a" in colorTexto and, hidden, text "b" in
    // colorAmarillo, both from the element at `strIdi` and registered for the language switch.
    Ptr<Sprite> creoBoton(const QString &texto, const QString &nombre, double tam, double ancho, bool bold,
                          Listener funcion, const QString &strIdi);
    // Flips a two-state button between normal and highlighted.
    static void activoBoton(Container &boton);
    // Sets every button of the list normal.
    static void todosFuera(const std::vector<Ptr<Sprite>> &botones);

    // After a language switch: every label set to fit its button again, the current language
    // highlighted, and each panel whose texts size it laid out as a start in that language lays it
    // out (the collaborators' columns chosen again); what shows stays.
    void recolocoIdioma();

    void creoMenuAjustes();
    // The menu's buttons stacked and the column centred down the screen.
    void colocoMenu(Sprite &menu);
    void creoIdiomas();
    void colocoIdiomas(Sprite &panel);
    Ptr<Sprite> creoIdioma(int indice, const QString &texto);
    // Highlights the button of the current language only.
    void checkIdioma();
    void creoSonido();
    void creoPatrocinadores();
    Ptr<Sprite> creoPatrocinador(const XmlNode &patrocinador, int indice);
    // The join-us box Main::_imgPatro, in the third slot of `panel`; a tap opens the contact panel.
    void creoExtra(Sprite &panel);
    void creoColaboradores();
    // The collaborators' grid in `panel`: as many columns as every card's texts allow, a scroll
    // when it is taller than the screen. Filled again after a language switch, its scroll kept.
    void llenoColaboradores(Sprite &panel);
    // The i-th collaborator's cell: its name, optional line and web address as texts, the first two
    // registered for the language switch when `definitiva`. A trial cell (not `definitiva`) is null
    // when a text would not fit a cell of side `lado` at its size.
    Ptr<Sprite> creoColaborador(const XmlNode &colaborador, int indice, double lado, bool definitiva);
    // The join-us cell Main::_imgColab; a tap opens the contact panel.
    void creoExtraCola(double lado);
    void creoContacta();
    // The contact panel's two texts with the line between them, centred.
    void colocoContacta(Sprite &panel);
    void creoCreditos();
    // Starts the credits roll from the window's bottom: 1 s still, then 130 s up, then again.
    void inicioCreditos();
    // Freezes the roll where it is.
    void paroCreditos();
    // The roll's end follows the text's new height.
    void recolocoCreditos();

    // State the tests read.
    const std::vector<Ptr<Sprite>> &botonesMenu() const { return botonesMenu_; }
    const std::vector<Ptr<Sprite>> &botonesIdioma() const { return botonesIdioma_; }
    const std::vector<Ptr<Sprite>> &paneles() const { return paneles_; }
    // The panel on show (-1: none yet) and whether a switch is under way.
    int panelActivo() const { return panelActivo_; }
    bool cambiando() const { return bloqueo_; }
    const Ptr<Sprite> &textoCreditos() const { return textoCreditos_; }

    // The credits roll's timeline, kept apart so that a pause can pick it up where it stopped.
    struct Rodillo;

private:
    // A two-state button's label and the size its texts are made with.
    struct Etiqueta {
        Ptr<Sprite> boton;
        double ancho;
    };
    // The button's touch area from its label's height (a label whose widest word does not fit
    // is laid out smaller by its field, in every language).
    void ajustoEtiqueta(const Etiqueta &etiqueta);
    void ajustoEtiquetas();
    // Puts two-state buttons one below the other into `columna`, with a line `ancho` wide
    // `margen` below each but the last and `margen` above the next; gives the last text's bottom.
    static double apiloBotones(Sprite &columna, const std::vector<Ptr<Sprite>> &lista, double ancho);
    void anadoPanel(const Ptr<Sprite> &panel, const QString &nombre);
    // Centres a panel in the content area, across and (unless `arriba` is given) down the screen.
    void centroPanel(Sprite &panel, double arriba = -1) const;
    // The outcome of a language load: the texts are refilled, or the language before is restored.
    void idiomaCargado(int carga, const QString &texto);
    void idiomaFallido(int carga);

    Ptr<Sprite> contenido_;
    double anchoContenido_ = 0;
    std::vector<Etiqueta> etiquetas_;
    std::vector<Ptr<Sprite>> botonesMenu_;
    std::vector<Ptr<Sprite>> botonesIdioma_;
    std::vector<Ptr<Sprite>> paneles_;
    int panelActivo_ = -1;
    bool bloqueo_ = false;

    // Every language tap starts a load; only the latest one's outcome counts. The language that
    // last loaded is what a failed load gives back.
    int cargaIdioma_ = 0;
    int idiomaAnterior_ = 0;
    QString sufijoAnterior_;

    Ptr<Sprite> textoCreditos_;
    std::shared_ptr<Rodillo> rodillo_;
};
