#include "includes/filtroNoticias.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace filtroNoticias;

TEST(FiltroNoticias, ThemesComeFromThePictureAndKnowledgeFromTheLevel) {
    const struct {
        const char *icono;
        double tema;
    } temas[] = {
        {"imgs/icoHuellaNot.png", 1},
        {"imgs/icoFosil.png", 2},
        {"imgs/icoDinEmplumados.png", 3},
        {"imgs/icoDinPeli.png", 4},
        {"imgs/icoFosil.jpg", NAN},
        {"imgs/icofosil.png", NAN},
        {" imgs/icoFosil.png", NAN},
        {"", NAN},
        {"imgs/filtros/tema_fosiles.png", NAN},
    };
    for (const auto &c : temas) {
        const double t = valorTema(QString::fromLatin1(c.icono));
        if (std::isnan(c.tema))
            EXPECT_TRUE(std::isnan(t)) << c.icono;
        else
            EXPECT_EQ(t, c.tema) << c.icono;
    }
    const struct {
        const char *nivel;
        double conocimiento;
    } niveles[] = {{"1", 5}, {"2", 6}, {"3", 7}, {"0", NAN}, {"4", NAN}, {"", NAN}, {"01", NAN}, {"2 ", NAN}};
    for (const auto &c : niveles) {
        const double k = valorConocimiento(QString::fromLatin1(c.nivel));
        if (std::isnan(c.conocimiento))
            EXPECT_TRUE(std::isnan(k)) << c.nivel;
        else
            EXPECT_EQ(k, c.conocimiento) << c.nivel;
    }
}

TEST(FiltroNoticias, SelectionsAreReadAsNumbers) {
    EXPECT_EQ(valores("1,02,3"), (QList<double>{1, 2, 3}));
    EXPECT_EQ(valores(""), QList<double>{});
    EXPECT_EQ(valores("5,x,,7"), (QList<double>{5, 7}));
    EXPECT_EQ(valores(" 6 "), QList<double>{6});
    EXPECT_EQ(valores("nan,inf"), QList<double>{});
}

TEST(FiltroNoticias, AnItemPassesWhenBothFamiliesHoldItsValues) {
    const QList<double> todos{1, 2, 3, 4}, niveles{5, 6, 7};
    EXPECT_TRUE(pasa(2, 6, todos, niveles));
    EXPECT_TRUE(pasa(2, 6, valores("02"), valores("6")));
    EXPECT_FALSE(pasa(2, 6, valores("1,3"), niveles));
    EXPECT_FALSE(pasa(2, 6, todos, {}));
    EXPECT_FALSE(pasa(2, 6, {}, niveles));
    EXPECT_FALSE(pasa(NAN, 6, todos, niveles));
    EXPECT_FALSE(pasa(2, NAN, todos, niveles));
}

} // namespace
