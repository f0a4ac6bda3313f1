/*
 * Parses a chevron's colour and measures out of an image id, settles the pixel size, then sets up
 * the painter so that the path can be drawn in the id's own units. Nothing is kept between calls:
 * the id and the requested size alone decide the picture.
 */
#include "ChevronImages.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <cmath>

namespace blinkwerk::skins {

QImage ChevronImages::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // A missing part reads as an empty string and fails its check below; the empty fifth part
    // after the closing slash is ignored.
    const QStringList parts = id.split(QLatin1Char('/'));
    bool okW = false, okH = false, okS = false;
    const QColor colour = QColor::fromString(QLatin1Char('#') + parts.value(0));
    const double w = parts.value(1).toDouble(&okW);
    const double h = parts.value(2).toDouble(&okH);
    const double stroke = parts.value(3).toDouble(&okS);
    if (!colour.isValid() || !okW || !okH || !okS || w <= 0 || h <= 0 || stroke <= 0 || w > 4096 || h > 4096 ||
        stroke > 4096) {
        if (size)
            *size = {};
        return {};
    }
    // Room for the round ends, which reach half a stroke beyond the lines.
    const QSizeF natural(w + stroke, h + stroke);
    QSize pixels = requestedSize;
    // A side left open follows from the other by the natural proportions: 8/14/2 is naturally 10 ×
    // 16, so a requested width of 20 gives a height of 32.
    if (pixels.width() <= 0 && pixels.height() <= 0)
        pixels = QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
    else if (pixels.width() <= 0)
        pixels.setWidth(int(std::ceil(pixels.height() * natural.width() / natural.height())));
    else if (pixels.height() <= 0)
        pixels.setHeight(int(std::ceil(pixels.width() * natural.height() / natural.width())));
    pixels = pixels.boundedTo(QSize(4096, 4096));

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An image asked for at a higher resolution (or a little larger, to
    // whole pixels) keeps the chevron's proportions, centred.
    const double scale = std::min(pixels.width() / natural.width(), pixels.height() / natural.height());
    painter.translate((pixels.width() - natural.width() * scale) / 2, (pixels.height() - natural.height() * scale) / 2);
    painter.scale(scale, scale);
    // Moves the path in by half a stroke, or the image's edge would cut its round ends.
    painter.translate(stroke / 2, stroke / 2);
    QPen pen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, h / 2);
    path.lineTo(0, h);
    painter.drawPath(path);
    painter.end();
    if (size)
        *size = pixels;
    return image;
}

}  // namespace blinkwerk::skins
