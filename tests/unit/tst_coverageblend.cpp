#include "platform/scene/CoverageBlend.h"

#include <QRandomGenerator>
#include <QRgb>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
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

// A premultiplied source pixel over a premultiplied target: the target's share rounded.
quint32 over(quint32 source, quint32 target) {
    quint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double s = (source >> shift) & 0xFF, t = (target >> shift) & 0xFF;
        out |= quint32(s + std::lround(t * (255 - qAlpha(source)) / 255)) << shift;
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

// Blocks side by side, apart, and at the row's end, with no, full, partial and mixed coverage, over
// a row of opaque, transparent and translucent pixels.
class BlockBlend : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t b = 0; b < xs.size(); ++b)
            for (int i = 0; i < CoverageBlend::blockWidth; ++i) {
                const int pick = random.bounded(4);
                const quint64 k = pick == 0 ? 0 : pick == 1 ? 255 : random.bounded(256);
                coverage[b] |= k << (8 * i);
            }
        coverage[1] = ~quint64(0);
        for (quint32 &p : before)
            p = anyPixel(random);
    }

    // The row after `blend`, each pixel against `expected` of its coverage and its target.
    void expectBlend(const std::function<void(quint32 *)> &blend,
                     const std::function<quint32(int, quint32)> &expected) const {
        std::vector<quint32> row = before, wanted = before;
        blend(row.data());
        for (size_t b = 0; b < xs.size(); ++b)
            for (int i = 0; i < CoverageBlend::blockWidth; ++i)
                wanted[xs[b] + i] = expected(int((coverage[b] >> (8 * i)) & 0xFF), before[xs[b] + i]);
        for (size_t x = 0; x < row.size(); ++x)
            EXPECT_LE(largestChannelDifference(row[x], wanted[x]), 1) << "pixel " << x;
    }

    QRandomGenerator random{11};
    const std::vector<quint16> xs{0, 8, 32, 40, 48, 120, 248};
    std::vector<quint64> coverage = std::vector<quint64>(xs.size() + 1, 0); // and the padding block
    std::vector<quint32> before = std::vector<quint32>(256);
};

TEST_F(BlockBlend, AnOpaqueColourMixesAsTheRasterEngineWithinOneStep) {
    using Blend = void (*)(quint32 *, const quint16 *, const quint64 *, quint32, quint32);
    std::vector<std::pair<const char *, Blend>> blends{{"portable", CoverageBlend::blocksPortably}};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (CoverageBlend::hasAvx2()) blends.emplace_back("AVX2", CoverageBlend::blocksAvx2);
#endif
    for (const auto &[name, blend] : blends)
        for (const quint32 colour : {0xFFFFFFFFu, 0xFF000000u, 0xFF2E7D32u, random.generate() | 0xFF000000}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(colour);
            expectBlend(
                [&](quint32 *row) { blend(row, xs.data(), coverage.data(), quint32(xs.size()), colour); },
                [&](int k, quint32 target) { return reference(colour, k, target); });
        }
}

TEST_F(BlockBlend, ATranslucentColourTakesItsShades) {
    using Blend = void (*)(quint32 *, const quint16 *, const quint64 *, quint32, const quint32 *);
    std::vector<std::pair<const char *, Blend>> blends{
        {"portable", CoverageBlend::translucentBlocksPortably}};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (CoverageBlend::hasAvx2()) blends.emplace_back("AVX2", CoverageBlend::translucentBlocksAvx2);
#endif
    for (const double opacity : {0.0, 0.3, 0.75})
        for (const auto &[name, blend] : blends) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(opacity);
            quint32 shades[256];
            for (int k = 0; k < 256; ++k)
                shades[k] = qPremultiply(qRgba(200, 40, 90, int(std::lround(k * opacity))));
            expectBlend(
                [&](quint32 *row) { blend(row, xs.data(), coverage.data(), quint32(xs.size()), shades); },
                [&](int k, quint32 target) { return over(shades[k], target); });
        }
}

} // namespace
