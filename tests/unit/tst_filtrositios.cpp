#include "includes/FiltroSitios.h"

#include <gtest/gtest.h>

namespace {

using filtroSitios::Seleccion;

const Seleccion todo{"1,2,3,4,5,6", "7,8,9", "10,11,12,13,14,15", "16,17", "18,19"};

TEST(FiltroSitios, OneCodePerFamilyAndAllThreeFamilies) {
    struct Caso {
        const char *nombre;
        const char *resumen;
        Seleccion seleccion;
        bool pasa;
    };
    const Caso casos[] = {
        {"everything on", "1,7,10,11", todo, true},
        {"another continent", "2,7,10", {"1", "7,8,9", "10,11", "16,17", "18,19"}, false},
        {"another type", "1,9,18", {"1", "7,8", "10,11", "16,17", "18,19"}, false},
        {"characteristic from group three only", "1,9,19", {"1", "9", "", "", "19"}, true},
        {"no type code never passes", "1,10,11", todo, false},
        {"codes compare as whole texts", "1,7,100", {"1", "7", "10", "", ""}, false},
        {"an empty family lets nothing pass", "1,7,10", {"", "7,8,9", "10", "", ""}, false},
        {"all characteristics off lets nothing pass", "1,7,10", {"1", "7", "", "", ""}, false},
        // An empty code of a site's list (a trailing or doubled comma) matches nothing.
        {"a trailing comma does not pass an empty family", "1,7,", {"", "7", "10", "", ""}, false},
        {"a doubled comma is ignored", "1,,7,10", {"1", "7", "10", "", ""}, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(filtroSitios::pasa(c.resumen, c.seleccion), c.pasa) << c.nombre;
}

TEST(FiltroSitios, AppliedTextsSkipTheAllMark) {
    EXPECT_EQ(filtroSitios::uneSeleccionados({{"0", true}, {"1", true}, {"2", false}, {"6", true}}), "1,6");
    EXPECT_EQ(filtroSitios::uneSeleccionados({{"0", true}, {"1", false}}), "");
    // A group whose first entry is a real code uses it as the all-mark: it never counts.
    EXPECT_EQ(filtroSitios::uneSeleccionados({{"16", true}, {"17", true}}), "17");
    EXPECT_EQ(filtroSitios::uneSeleccionados({}), "");
}

TEST(FiltroSitios, TypesGovernTheirCharacteristics) {
    EXPECT_EQ(filtroSitios::caracteristicasDeTipo("7"), (QStringList{"10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(filtroSitios::caracteristicasDeTipo("8"), (QStringList{"16", "17"}));
    EXPECT_EQ(filtroSitios::caracteristicasDeTipo("9"), (QStringList{"18", "19"}));
    EXPECT_TRUE(filtroSitios::caracteristicasDeTipo("1").isEmpty());
}

} // namespace
