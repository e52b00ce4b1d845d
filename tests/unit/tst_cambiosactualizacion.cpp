#include "includes/cambiosActualizacion.h"

#include <gtest/gtest.h>

namespace {

const QString base = QStringLiteral("1970/1/1 0:01 PM");
const QString enero = QStringLiteral("2024/1/10 10:00 AM");
const QString marzo = QStringLiteral("2024/3/2 4:30 PM");

struct Caso {
    const char *nombre;
    QStringList guardados, servidor;
    std::vector<qsizetype> cambiados;
    QStringList anteriores;
};

class CambiosActualizacion : public ::testing::TestWithParam<Caso> {};

TEST_P(CambiosActualizacion, PairsByPositionAndKeepsOnlyChangedStamps) {
    const Caso &c = GetParam();
    const std::vector<CambioArchivo> cambios = cambiosActualizacion(c.guardados, c.servidor, base);
    ASSERT_EQ(cambios.size(), c.cambiados.size());
    for (size_t i = 0; i < cambios.size(); ++i) {
        EXPECT_EQ(cambios[i].indice, c.cambiados[i]);
        EXPECT_EQ(cambios[i].anterior, c.anteriores[qsizetype(i)]);
        EXPECT_EQ(cambios[i].nuevo, c.servidor[cambios[i].indice]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CambiosActualizacion,
    ::testing::Values(
        Caso{"nothing_changed", {enero, marzo}, {enero, marzo}, {}, {}},
        Caso{"newer_on_the_server", {enero, enero}, {enero, marzo}, {1}, {enero}},
        Caso{"older_on_the_server_is_kept", {marzo}, {enero}, {}, {}},
        Caso{"new_entry_compared_with_the_base", {enero}, {enero, enero}, {1}, {base}},
        Caso{"stored_entries_past_the_end_dropped", {enero, marzo, marzo}, {marzo}, {0}, {enero}},
        Caso{"unreadable_stored_stamp", {"ayer"}, {enero}, {0}, {"ayer"}}),
    [](const auto &caso) { return std::string(caso.param.nombre); });

} // namespace
