#include "platform/scene/CoverageBlend.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

// Eight pixels in registers (SSE2, AVX2, NEON) through the compiler's vector extension. As in the
// scalar blend, each 32-bit pixel is split into its red and blue bytes and its alpha and green
// bytes, each then in a 16-bit lane of its own, room for the products. These vectors never cross a
// call between files, so the compiler's note on how wide vectors are passed does not concern them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using Bytes16 = quint8 __attribute__((vector_size(16)));
using Pixels8 = quint32 __attribute__((vector_size(32)));
using Lanes16 = quint16 __attribute__((vector_size(32)));

constexpr quint64 fullyCovered = ~quint64(0);

inline Lanes16 divide255(Lanes16 x) {
    return (x + (x >> 8) + 128) >> 8;
}

// Each channel of a premultiplied target times 255 - the alpha of its source, over the source.
inline Pixels8 overTarget(Pixels8 source, Pixels8 target) {
    Pixels8 rest = 255 - (source >> 24);
    rest |= rest << 16;
    const Lanes16 rb = divide255(Lanes16(target & 0x00FF00FF) * Lanes16(rest));
    const Lanes16 ag = divide255((Lanes16(target) >> 8) * Lanes16(rest));
    return source + (Pixels8(rb) | (Pixels8(ag) << 8));
}

} // namespace

void CoverageBlend::blocksPortably(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                                   quint32 colour) {
    const Lanes16 colourRB = Lanes16(Pixels8{} + (colour & 0x00FF00FF));
    const Lanes16 colourAG = Lanes16(Pixels8{} + ((colour >> 8) & 0x00FF00FF));
    const Pixels8 solid = Pixels8{} + colour;
    for (quint32 b = 0; b < count; ++b) {
        if (coverage[b] == fullyCovered) { // the target is not read
            std::memcpy(row + xs[b], &solid, sizeof solid);
            continue;
        }
        // Sixteen bytes in one load (this block's and the next one's; a padding block follows the
        // last), each of the first eight spread to both lanes of its pixel.
        Bytes16 bytes;
        std::memcpy(&bytes, coverage + b, sizeof bytes);
        const Bytes16 zero{};
        const Lanes16 share =
            Lanes16(__builtin_shufflevector(bytes, zero, 0, 16, 0, 16, 1, 16, 1, 16, 2, 16, 2, 16, 3, 16, 3,
                                            16, 4, 16, 4, 16, 5, 16, 5, 16, 6, 16, 6, 16, 7, 16, 7, 16));
        const Lanes16 rest = 255 - share;
        Pixels8 target;
        std::memcpy(&target, row + xs[b], sizeof target);
        const Lanes16 rb = divide255(colourRB * share + Lanes16(target & 0x00FF00FF) * rest);
        const Lanes16 ag = divide255(colourAG * share + (Lanes16(target) >> 8) * rest);
        target = Pixels8(rb) | (Pixels8(ag) << 8);
        std::memcpy(row + xs[b], &target, sizeof target);
    }
}

void CoverageBlend::translucentBlocksPortably(quint32 *row, const quint16 *xs, const quint64 *coverage,
                                              quint32 count, const quint32 *shades) {
    for (quint32 b = 0; b < count; ++b) {
        quint8 k[blockWidth];
        std::memcpy(k, coverage + b, sizeof k);
        const Pixels8 source = {shades[k[0]], shades[k[1]], shades[k[2]], shades[k[3]],
                                shades[k[4]], shades[k[5]], shades[k[6]], shades[k[7]]};
        Pixels8 target;
        std::memcpy(&target, row + xs[b], sizeof target);
        target = overTarget(source, target);
        std::memcpy(row + xs[b], &target, sizeof target);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The coverage widened in one instruction and the division by 255 as a multiplication.
__attribute__((target("avx2"))) void CoverageBlend::blocksAvx2(quint32 *row, const quint16 *xs,
                                                               const quint64 *coverage, quint32 count,
                                                               quint32 colour) {
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257);
    const __m256i colourRB = _mm256_set1_epi32(int(colour & 0x00FF00FF));
    const __m256i colourAG = _mm256_set1_epi32(int((colour >> 8) & 0x00FF00FF));
    const __m256i solid = _mm256_set1_epi32(int(colour));
    for (quint32 b = 0; b < count; ++b) {
        auto *out = reinterpret_cast<__m256i *>(row + xs[b]);
        if (coverage[b] == fullyCovered) { // the target is not read
            _mm256_storeu_si256(out, solid);
            continue;
        }
        __m256i share =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(coverage + b)));
        share = _mm256_or_si256(share, _mm256_slli_epi32(share, 16));
        const __m256i rest = _mm256_sub_epi16(full, share);
        const __m256i target = _mm256_loadu_si256(out);
        __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(colourRB, share),
                                      _mm256_mullo_epi16(_mm256_and_si256(target, lowBytes), rest));
        __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(colourAG, share),
                                      _mm256_mullo_epi16(_mm256_srli_epi16(target, 8), rest));
        rb = _mm256_mulhi_epu16(_mm256_add_epi16(rb, half), by257);
        ag = _mm256_mulhi_epu16(_mm256_add_epi16(ag, half), by257);
        _mm256_storeu_si256(out, _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8)));
    }
}

// The shades gathered in one instruction.
__attribute__((target("avx2"))) void CoverageBlend::translucentBlocksAvx2(quint32 *row, const quint16 *xs,
                                                                          const quint64 *coverage,
                                                                          quint32 count,
                                                                          const quint32 *shades) {
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), full = _mm256_set1_epi32(255);
    const __m256i half = _mm256_set1_epi16(128);
    for (quint32 b = 0; b < count; ++b) {
        const __m256i k =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(coverage + b)));
        const __m256i source = _mm256_i32gather_epi32(reinterpret_cast<const int *>(shades), k, 4);
        __m256i rest = _mm256_sub_epi32(full, _mm256_srli_epi32(source, 24));
        rest = _mm256_or_si256(rest, _mm256_slli_epi32(rest, 16));
        auto *out = reinterpret_cast<__m256i *>(row + xs[b]);
        const __m256i target = _mm256_loadu_si256(out);
        __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(target, lowBytes), rest);
        __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(target, 8), rest);
        rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
        ag = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half), 8);
        _mm256_storeu_si256(out, _mm256_add_epi32(source, _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8))));
    }
}

bool CoverageBlend::hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
bool CoverageBlend::hasAvx2() {
    return false;
}
#endif

void CoverageBlend::blocks(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                           quint32 colour) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (hasAvx2()) return blocksAvx2(row, xs, coverage, count, colour);
#endif
    blocksPortably(row, xs, coverage, count, colour);
}

void CoverageBlend::translucentBlocks(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                                      const quint32 *shades) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (hasAvx2()) return translucentBlocksAvx2(row, xs, coverage, count, shades);
#endif
    translucentBlocksPortably(row, xs, coverage, count, shades);
}
