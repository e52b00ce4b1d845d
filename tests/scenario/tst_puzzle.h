#pragma once

// The Play-mode scenario tests share this fixture: the app started offline on the shipped content,
// in the myths section's list in Play mode, with the first question's level-choice screen open.
#include "Main.h"
#include "com/puzzle/main/PuzzleDeslizante.h"
#include "components/CargarImagenPuzzle.h"
#include "editoPreguntas.h"
#include "includes/ParEscenarios.h"
#include "includes/bbdd.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/db/SqlConnection.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/random/Random.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"
#include <QDomDocument>

inline const QString nivel = "main/contenedor/contenido/mitos/nivelPz/";
inline const QString juega = "main/contenedor/contenido/mitos/preguntas/contenidoMitos/contenidoMitosJuega/";
inline const QString submenu = "main/contenedor/menu/submenuPuzzle/";

class Puzzle : public AppFixture {
protected:
    funciones &fn() const { return *Main::_funciones; }

    // `edito` changes the document in use before the section reads it.
    void entro(QSize tam = defaultStageSize, const std::function<void(QDomElement preguntas)> &edito = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        Random::seed(3);
        startApp();
        app->setName("main");
        ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000));
        if (edito) {
            ASSERT_TRUE(editoPreguntas(edito));
        }
        ASSERT_TRUE(tap("main/intro/menus/mitos"));
        advance(1100);
        Main::tipoMitos = "juega";
        fn().inicioMitosJugar();
        advance(1100);
        // The first question's row opens the level-choice screen.
        ASSERT_TRUE(tap(throughScroll(
            "main/contenedor/contenido/mitos/preguntas/preguntasListado/?/elcontenido/pregunta0")));
        advance(1100);
    }
    Ptr<Sprite> ficha(const QString &nombre, bool panel = false) const {
        const Ptr<Sprite> &pantalla = panel ? Main::_nivelPz2 : Main::_nivelPz;
        return buscoFicha(*pantalla, nombre);
    }
    static Ptr<Sprite> buscoFicha(const Container &c, const QString &nombre) {
        for (const auto &h : c.children()) {
            if (h->name() == nombre) return std::static_pointer_cast<Sprite>(h);
            if (h->isContainer())
                if (auto f = buscoFicha(static_cast<const Container &>(*h), nombre)) return f;
        }
        return nullptr;
    }
    static bool marcada(const Ptr<Sprite> &f) { return f && f->getChildAt(1)->visible(); }
    static QString ruta(const DisplayObject &o) {
        QStringList nombres;
        for (const DisplayObject *d = &o; d && d->parent(); d = d->parent())
            nombres.prepend(d->name());
        return nombres.join('/');
    }
    // Taps a chip and waits for the board to arrive and its stage to slide in.
    void elijo(const QString &nombre, bool panel = false) {
        ASSERT_TRUE(tap(ruta(*ficha(nombre, panel))));
        ASSERT_TRUE(pumpUntil([] { return funcionesPuzzle::cargadorActual() != nullptr; }));
    }
    Ptr<PuzzleDeslizante> tablero() const {
        const auto c = funcionesPuzzle::cargadorActual();
        return c ? c->_puzzleDeslizante : nullptr;
    }
    // Walks the gap of a 2 x 2 board round the square until every piece is home.
    void resuelvo() {
        const auto t = tablero();
        ASSERT_TRUE(t && t->_playing);
        for (int k = 0; k < 24 && t->_playing; ++k) {
            const QPoint g = t->modelo().gap();
            const QPoint c = k % 2 == 0 ? QPoint(1 - g.x(), g.y()) : QPoint(g.x(), 1 - g.y());
            t->muevePieza(*t->tablero[size_t(c.x())][size_t(c.y())]);
        }
        ASSERT_FALSE(t->_playing);
    }
    // Waits for every database statement issued so far to answer (they run in order).
    void esperoBD() {
        bool hecho = false;
        Main::_bbdd->conn->exec("SELECT 1", {}, [&](const SqlResult &) { hecho = true; });
        ASSERT_TRUE(pumpUntil([&] { return hecho; }));
    }
    // Every row of the score table, oldest first.
    QList<QVariantMap> filas() {
        QList<QVariantMap> r;
        bool hecho = false;
        Main::_bbdd->conn->exec("SELECT puntos, tiempo, nivel, fecha FROM puntuacion ORDER BY id", {},
                                [&](const SqlResult &s) {
                                    r = s.rows;
                                    hecho = true;
                                });
        EXPECT_TRUE(pumpUntil([&] { return hecho; }));
        return r;
    }
    // The name path of the current puzzle's page.
    QString rutaPagina() const {
        return juega + funcionesPuzzle::escenarioPuzzle()->name() + "/contenidoMito/";
    }
    // The page's content, inside its scroll window when it has one.
    Ptr<Container> pagina() const {
        const auto pag = ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle());
        const auto scroll = std::static_pointer_cast<Container>(pag->getChildByName("elscroll"));
        return std::static_pointer_cast<Container>((scroll ? scroll : pag)->getChildByName("elcontenido"));
    }
    QString numero(const Ptr<Sprite> &panel) const {
        const auto caja = std::static_pointer_cast<Container>(panel->getChildByName("puntos"));
        const auto texto = std::static_pointer_cast<Container>(caja->getChildAt(0));
        return std::static_pointer_cast<TextField>(texto->getChildByName("texto"))->plainText();
    }
};
