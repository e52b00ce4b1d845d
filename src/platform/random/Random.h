#pragma once

#include <cstdint>

// The app's one source of uniform random numbers in [0, 1). It starts from a seed taken from the
// system; tests seed it to make a run repeatable.
class Random {
public:
    static double next();
    static void seed(std::uint64_t value);
};
