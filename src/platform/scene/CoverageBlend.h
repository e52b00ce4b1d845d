#pragma once

#include <QtGlobal>

// Blocks of eight 32-bit premultiplied pixels blended with one opaque colour at a coverage per
// pixel: each channel becomes (colour x coverage + target x (255 - coverage)) / 255, rounded once,
// which is the raster engine's source-over of that colour at that coverage within one step. Block
// b starts at row + xs[b] and covers with the eight bytes of coverage[b], the leftmost first;
// coverage[count] must be readable (a padding block), as sixteen bytes are read at a time.
namespace CoverageBlend {

constexpr int blockWidth = 8;

// The fastest blend this processor has.
void blocks(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);

// The blend in the compiler's vector extension (SSE2, NEON), and in AVX2 where the processor has it.
void blocksPortably(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);
bool hasAvx2();
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
void blocksAvx2(quint32 *row, const quint16 *xs, const quint64 *coverage, quint32 count, quint32 colour);
#endif

} // namespace CoverageBlend
