#include "TouchTargets.h"

#include <algorithm>

namespace blinkwerk::skins {

QMarginsF hitOutset(QSizeF drawn)
{
    const double dx = std::max(0.0, (kMinimumTouchTarget - drawn.width()) / 2);
    const double dy = std::max(0.0, (kMinimumTouchTarget - drawn.height()) / 2);
    return {dx, dy, dx, dy};
}

QSizeF actionButtonSize(double barContentHeight)
{
    const double h = std::max(0.0, barContentHeight);
    return {hitExtent(h), h};
}

SheetGeometry contentSheet(double windowWidth, bool tablet)
{
    const double margin = tablet ? 48 : 20;
    const double width = std::clamp(windowWidth - 2 * margin, 0.0, kReadingWidth);
    return {margin, width, std::max(0.0, (windowWidth - width) / 2)};
}

}  // namespace blinkwerk::skins
