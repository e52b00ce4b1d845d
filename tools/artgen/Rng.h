#pragma once

#include <QString>
#include <cstdint>

namespace art {

// Small deterministic generator (splitmix64): the same seed gives the same picture on every machine,
// unlike qHash (randomised per process) or the distributions of the standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    static Rng fromText(const QString &text);

    uint64_t next();
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    int below(int count) { return count <= 0 ? 0 : int(next() % uint64_t(count)); }
    bool chance(double probability) { return unit() < probability; }

private:
    uint64_t state;
};

} // namespace art
