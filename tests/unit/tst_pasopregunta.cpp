#include "includes/pasoPregunta.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nombre;
    int enPantalla, paso, total;
    QSet<int> omitidas;
    int esperada;
};

class PasoPregunta : public ::testing::TestWithParam<Caso> {};

TEST_P(PasoPregunta, ReachesTheNextQuestionThatIsNotPassedOver) {
    const Caso &c = GetParam();
    EXPECT_EQ(pasoPregunta(c.enPantalla, c.paso, c.total, [&](int p) { return c.omitidas.contains(p); }),
              c.esperada);
}

// The shipped list: 16 questions, the last two coming soon.
INSTANTIATE_TEST_SUITE_P(
    Casos, PasoPregunta,
    ::testing::Values(Caso{"next", 3, 1, 16, {14, 15}, 4}, Caso{"previous", 3, -1, 16, {14, 15}, 2},
                      Caso{"next_past_coming_soon_wraps", 13, 1, 16, {14, 15}, 0},
                      Caso{"previous_from_first_skips_coming_soon", 0, -1, 16, {14, 15}, 13},
                      Caso{"all_others_passed_over", 2, 1, 4, {0, 1, 3}, 2},
                      Caso{"single_question", 0, -1, 1, {}, 0}, Caso{"empty_list", 0, 1, 0, {}, 0}),
    [](const auto &caso) { return std::string(caso.param.nombre); });

} // namespace
