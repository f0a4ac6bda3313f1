#pragma once
// Touch targets and the window's layout, in layout units of a 320-dpi
// screen.
//
// Every tappable element answers taps in an area of at least 48 dp (a dp is
// 1/160 inch), which may reach beyond what is drawn. The content sheet of a
// content screen follows the window's width but never grows beyond a
// comfortable reading width.

#include <QMarginsF>
#include <QSizeF>

namespace blinkwerk::skins {

// 48 dp = 0.3 inch = 96 layout units.
inline constexpr double kMinimumTouchTarget = 96;

// How far the hit area reaches beyond each side of an element drawn
// `drawn` large, so that it is at least the minimum in both directions.
QMarginsF hitOutset(QSizeF drawn);
// The hit extent along one direction.
inline double hitExtent(double drawn) { return drawn > kMinimumTouchTarget ? drawn : kMinimumTouchTarget; }

// The drawn size of the action bar's icon buttons: the bar's content
// height, and at least the touch minimum wide (their hit area then reaches
// above and below the bar by the rest).
QSizeF actionButtonSize(double barContentHeight);

struct SheetGeometry {
    double margin;  // around the sheet
    double width;
    double x;       // left edge within the window
};
inline constexpr double kReadingWidth = 1500;
// The content sheet of a window `windowWidth` wide: margins of 48 on
// tablets and 20 on phones, the rest of the width up to the reading width,
// centred.
SheetGeometry contentSheet(double windowWidth, bool tablet);

}  // namespace blinkwerk::skins
