#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// A picture of one colour kept as its coverage alone: one byte a pixel, in blocks of eight pixels,
// leaving out every block with no coverage. It is drawn in any colour and opacity straight into a
// 32-bit picture, touching only the pixels of its blocks; the blend is the raster engine's
// source-over of the same picture in that colour (within one step per channel).
class CoverageMask {
public:
    CoverageMask() = default;
    // The mask of a premultiplied picture whose every pixel is exactly `rgb` (opaque) at some
    // coverage, as the raster engine paints one colour onto a transparent picture; an empty mask
    // when any pixel is of another colour.
    static CoverageMask ofOneColour(const QImage &picture, QRgb rgb);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    qint64 bytes() const;

    // Draws the mask in `rgb` at `opacity` with its top-left corner at `at` in `target`
    // (Format_ARGB32_Premultiplied or Format_RGB32), only within `clip` (target pixels).
    void draw(QImage &target, QPoint at, QRect clip, QRgb rgb, double opacity) const;
    // The rows [top, top + height) as a premultiplied picture in `rgb`.
    QImage picture(QRgb rgb, int top, int height) const;

private:
    void addRow(const uchar *alpha, int width);

    QSize size_;
    std::vector<quint32> rowStart_;      // one more than rows: the blocks of row y start at rowStart_[y]
    std::vector<quint16> blockX_;        // the first column of each block, a multiple of eight
    std::vector<quint64> blockCoverage_; // the coverage bytes of each block, the leftmost first
};
