#include "platform/random/Random.h"

#include <random>

namespace {
std::mt19937_64 &engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
} // namespace

double Random::next() {
    // generate_canonical may round up to 1.0 on some library versions; [0, 1) must hold.
    const double r = std::generate_canonical<double, 53>(engine());
    return r < 1.0 ? r : 0.0;
}

void Random::seed(std::uint64_t value) {
    engine().seed(value);
}
