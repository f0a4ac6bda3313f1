#pragma once
// The chevron of a list row ("this row opens something") as an image, drawn
// once per colour and size and shared by every row: two strokes with round
// ends meeting at the tip on the right.
//
// QML asks for "image://chevron/RRGGBB/width/height/stroke/": the colour
// (hex, optionally AARRGGBB) and, in pixels, the chevron's width and
// height from the ends of its strokes' centre lines to the tip, and the
// stroke's width. The image is the requested source size, the chevron
// centred in it; an image without a requested size is just large enough
// for the strokes.

#include <QQuickImageProvider>

namespace blinkwerk::skins {

class ChevronImages : public QQuickImageProvider {
public:
    static constexpr const char *kProviderId = "chevron";

    ChevronImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

}  // namespace blinkwerk::skins
