#include "Rng.h"

namespace art {

Rng Rng::fromText(const QString &text) {
    // FNV-1a over the UTF-8 bytes.
    uint64_t hash = 1469598103934665603ull;
    for (char byte : text.toUtf8()) {
        hash ^= uint8_t(byte);
        hash *= 1099511628211ull;
    }
    return Rng(hash);
}

uint64_t Rng::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace art
