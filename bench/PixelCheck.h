#pragma once
// Whether a floor draws the app's pixels: what the same-content floors are
// checked with before their figures count.

#include <QImage>
#include <QSize>
#include <algorithm>
#include <cstdlib>

#include "BenchGui.h"

namespace bench {

// Where two pictures differ: the pixels of any difference, and the largest
// difference of one colour channel (all pixels and 255 when the sizes
// differ).
struct PixelDifference {
    qint64 pixels = 0;
    int largest = 0;
};
inline PixelDifference difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return {qint64(qMax(a.width(), b.width())) * qMax(a.height(), b.height()) + 1, 255};
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    PixelDifference d;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (p[col] == q[col])
                continue;
            ++d.pixels;
            d.largest = std::max({d.largest, std::abs(qRed(p[col]) - qRed(q[col])),
                                  std::abs(qGreen(p[col]) - qGreen(q[col])), std::abs(qBlue(p[col]) - qBlue(q[col]))});
        }
    }
    return d;
}

// Whether the floor's frame shows the app's: pixel for pixel on the
// software renderer. On OpenGL at most 0.1 % of the pixels may differ:
// each window fills a glyph atlas of its own, in its own order, so glyph
// edges are sampled a few levels apart, and the batch renderer may give a
// pixel row that two opaque rectangles share (a separator and the next
// row's ground) to the other one.
inline bool sameFrame(const PixelDifference &d, QSize size)
{
    if (bench::platformName() == "offscreen")
        return d.pixels == 0;
    return d.pixels * 1000 <= qint64(size.width()) * size.height();
}

}  // namespace bench
