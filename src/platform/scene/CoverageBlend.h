#pragma once

#include <QtGlobal>

// Blocks of eight 32-bit premultiplied pixels blended with one colour at a coverage per pixel.
// Block b starts at row + xs[b] and covers with the eight bytes of coverage[b], the leftmost first;
// coverage[count] must be readable (a padding block), as sixteen bytes are read at a time. For an
// opaque colour each channel becomes (colour x coverage + target x (255 - coverage)) / 255, rounded
// once: the raster engine's source-over of that colour at that coverage within one step.
namespace CoverageBlend {

constexpr int blockWidth = 8;

// The fastest blend this processor has.
void blocks(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);
// A translucent colour: `shades` holds the premultiplied source pixel for each coverage, and each
// pixel becomes shade + target x (255 - shade's alpha) / 255, rounded as the raster engine rounds.
void translucentBlocks(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                       const quint32 *shades);

// The blends in the compiler's vector extension (SSE2, NEON), and in AVX2 where the processor has it.
void blocksPortably(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);
void translucentBlocksPortably(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                               const quint32 *shades);
bool hasAvx2();
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
void blocksAvx2(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);
void translucentBlocksAvx2(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count,
                           const quint32 *shades);
#endif

} // namespace CoverageBlend
