#include "platform/scene/CoverageBlend.h"

#include <QRandomGenerator>
#include <QRgb>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The raster engine's source-over of an opaque colour at coverage k over a premultiplied pixel:
// the colour's share and the target's share, each rounded.
quint32 reference(quint32 colour, int k, quint32 target) {
    quint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double c = (colour >> shift) & 0xFF, t = (target >> shift) & 0xFF;
        out |= quint32(std::lround(c * k / 255) + std::lround(t * (255 - k) / 255)) << shift;
    }
    return out;
}

int largestChannelDifference(quint32 a, quint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// A premultiplied pixel: opaque, transparent or translucent.
quint32 anyPixel(QRandomGenerator &random) {
    switch (random.bounded(3)) {
    case 0:
        return random.generate() | 0xFF000000;
    case 1:
        return 0;
    default: {
        const int a = random.bounded(256);
        return qPremultiply(qRgba(random.bounded(256), random.bounded(256), random.bounded(256), a));
    }
    }
}

TEST(CoverageBlend, EveryBlendMixesAsTheRasterEngineWithinOneStep) {
    using Blend = std::function<void(quint32 *, const quint16 *, const quint64 *, quint32, quint32)>;
    std::vector<std::pair<const char *, Blend>> blends{{"portable", CoverageBlend::blocksPortably}};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (CoverageBlend::hasAvx2()) blends.emplace_back("AVX2", CoverageBlend::blocksAvx2);
#endif
    QRandomGenerator random(11);
    // Blocks side by side, apart, and at the row's end, with no, full, partial and mixed coverage.
    const std::vector<quint16> xs{0, 8, 32, 40, 48, 120, 248};
    std::vector<quint64> coverage(xs.size() + 1, 0); // and the padding block
    for (size_t b = 0; b < xs.size(); ++b)
        for (int i = 0; i < CoverageBlend::blockWidth; ++i) {
            const int pick = random.bounded(4);
            const quint64 k = pick == 0 ? 0 : pick == 1 ? 255 : random.bounded(256);
            coverage[b] |= k << (8 * i);
        }
    coverage[1] = ~quint64(0);
    std::vector<quint32> before(256);
    for (quint32 &p : before)
        p = anyPixel(random);
    for (const auto &[name, blend] : blends)
        for (const quint32 colour : {0xFFFFFFFFu, 0xFF000000u, 0xFF2E7D32u, random.generate() | 0xFF000000}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(colour);
            std::vector<quint32> row = before;
            blend(row.data(), xs.data(), coverage.data(), quint32(xs.size()), colour);
            std::vector<quint32> expected = before;
            for (size_t b = 0; b < xs.size(); ++b)
                for (int i = 0; i < CoverageBlend::blockWidth; ++i)
                    expected[xs[b] + i] =
                        reference(colour, int((coverage[b] >> (8 * i)) & 0xFF), before[xs[b] + i]);
            for (size_t x = 0; x < row.size(); ++x)
                EXPECT_LE(largestChannelDifference(row[x], expected[x]), 1) << "pixel " << x;
        }
}

} // namespace
