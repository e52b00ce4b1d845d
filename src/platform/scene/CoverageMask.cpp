#include "platform/scene/CoverageMask.h"

#include "platform/scene/CoverageBlend.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int blockWidth = CoverageBlend::blockWidth;

// Each byte of a premultiplied pixel times a / 255, rounded (two channels per multiplication).
inline quint32 scaled(quint32 pixel, quint32 a) {
    quint32 rb = (pixel & 0x00FF00FF) * a;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF) + 0x00800080) >> 8) & 0x00FF00FF;
    quint32 ag = ((pixel >> 8) & 0x00FF00FF) * a;
    ag = (ag + ((ag >> 8) & 0x00FF00FF) + 0x00800080) & 0xFF00FF00;
    return rb | ag;
}

inline quint32 over(quint32 source, quint32 target) {
    return source + scaled(target, 255 - (source >> 24));
}

// The colour at every coverage, at the painter's opacity as the raster engine quantises it.
using Shades = std::array<quint32, 256>;
Shades shadesOf(QRgb rgb, double opacity) {
    const int steps = qRound(std::clamp(opacity, 0.0, 1.0) * 256);
    const quint32 constant = steps >= 256 ? 255 : quint32(steps * 255) >> 8;
    Shades shades;
    for (quint32 c = 0; c < 256; ++c)
        shades[c] = scaled(scaled(0xFF000000 | rgb, c), constant);
    return shades;
}

// Columns [from, to) of a block over `out`, one pixel at a time.
void blendPixels(quint32 *out, const quint64 &coverage, int from, int to, const Shades &shades) {
    const auto *bytes = reinterpret_cast<const quint8 *>(&coverage);
    for (int i = from; i < to; ++i)
        out[i] = over(shades[bytes[i]], out[i]);
}

} // namespace

CoverageMask CoverageMask::ofOneColour(const QImage &picture, QRgb rgb) {
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied ||
        picture.width() > 0xFFFF - blockWidth)
        return {};
    const quint32 opaque = 0xFF000000 | rgb;
    CoverageMask mask;
    mask.size_ = picture.size();
    mask.rowStart_.reserve(size_t(picture.height()) + 1);
    mask.rowStart_.push_back(0);
    // Room for a whole last block: the columns past the picture have no coverage.
    std::vector<uchar> alpha(size_t(picture.width() + blockWidth), 0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const quint32 a = row[x] >> 24;
            if (row[x] != scaled(opaque, a)) return {};
            alpha[size_t(x)] = uchar(a);
        }
        mask.addRow(alpha.data(), picture.width());
    }
    mask.blockCoverage_.push_back(0); // the padding block
    mask.blockX_.shrink_to_fit();
    mask.blockCoverage_.shrink_to_fit();
    return mask;
}

void CoverageMask::addRow(const uchar *alpha, int width) {
    for (int x = 0; x < width; x += blockWidth) {
        quint64 coverage;
        std::memcpy(&coverage, alpha + x, sizeof coverage);
        if (coverage == 0) continue;
        blockX_.push_back(quint16(x));
        blockCoverage_.push_back(coverage);
    }
    rowStart_.push_back(quint32(blockX_.size()));
}

qint64 CoverageMask::bytes() const {
    return qint64(rowStart_.capacity() * sizeof(quint32) + blockX_.capacity() * sizeof(quint16) +
                  blockCoverage_.capacity() * sizeof(quint64));
}

void CoverageMask::draw(QImage &target, QPoint at, QRect clip, QRgb rgb, double opacity) const {
    Q_ASSERT(target.format() == QImage::Format_ARGB32_Premultiplied ||
             target.format() == QImage::Format_RGB32);
    const QRect area = clip.intersected(target.rect()).intersected(QRect(at, size_));
    if (area.isEmpty()) return;
    const Shades shades = shadesOf(rgb, opacity);
    // Whole blocks take the eight-pixel blends, the one of an opaque colour with no table.
    const bool opaque = shades[255] >> 24 == 255;
    // Writes into the painter's own buffer: bits() could detach a shared picture from it.
    uchar *bits = const_cast<uchar *>(target.constBits());
    const qsizetype stride = target.bytesPerLine();
    const int left = area.left() - at.x(), right = area.right() + 1 - at.x(); // in mask columns
    for (int y = area.top(); y <= area.bottom(); ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(bits + y * stride) + at.x();
        quint32 b = rowStart_[size_t(y - at.y())];
        const quint32 end = rowStart_[size_t(y - at.y()) + 1];
        const auto partly = [&](quint32 block) {
            const int x = blockX_[block];
            blendPixels(row + x, blockCoverage_[block], std::max(0, left - x),
                        std::min(blockWidth, right - x), shades);
        };
        for (; b < end && blockX_[b] < left; ++b)
            if (blockX_[b] + blockWidth > left) partly(b);
        quint32 whole = end;
        if (b < end && blockX_[end - 1] + blockWidth > right) {
            whole = b;
            while (whole < end && blockX_[whole] + blockWidth <= right)
                ++whole;
        }
        // The blocks of a row lie too far apart for the processor to foresee: the next row's
        // pixels are asked for while this row is blended.
        if (y < area.bottom()) {
            const quint32 *next = reinterpret_cast<const quint32 *>(bits + (y + 1) * stride) + at.x();
            for (quint32 n = rowStart_[size_t(y + 1 - at.y())]; n < rowStart_[size_t(y + 2 - at.y())]; n += 2)
                __builtin_prefetch(next + blockX_[n], 1);
        }
        if (opaque)
            CoverageBlend::blocks(row, blockX_.data() + b, blockCoverage_.data() + b, whole - b, shades[255]);
        else
            CoverageBlend::translucentBlocks(row, blockX_.data() + b, blockCoverage_.data() + b, whole - b,
                                             shades.data());
        b = whole;
        for (; b < end && blockX_[b] < right; ++b)
            partly(b);
    }
}

QImage CoverageMask::picture(QRgb rgb, int top, int height) const {
    top = std::clamp(top, 0, size_.height());
    height = std::clamp(height, 0, size_.height() - top);
    QImage out(size_.width(), height, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.fill(Qt::transparent);
    const Shades shades = shadesOf(rgb, 1);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (quint32 b = rowStart_[size_t(top + y)]; b < rowStart_[size_t(top + y) + 1]; ++b)
            blendPixels(row + blockX_[b], blockCoverage_[b], 0,
                        std::min(blockWidth, size_.width() - blockX_[b]), shades);
    }
    return out;
}
