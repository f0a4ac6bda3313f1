/*
 * Picks graphic names from a control's state and works out the spinner frame's size and
 * rectangles. No state is kept, so measuring and laying out agree only when given the same
 * metrics.
 */
#include "ControlSkins.h"

#include <algorithm>
#include <cmath>

namespace blinkwerk::skins {

QString buttonGraphic(bool pressed)
{
    return pressed ? QStringLiteral("Button_Down_320") : QStringLiteral("Button_UP_320");
}

TabSkin tabSkin(int index) { return index == 0 ? TabSkin::First : TabSkin::Other; }

QString tabGraphic(int index, bool pressed, bool selected)
{
    const QString base = tabSkin(index) == TabSkin::First ? QStringLiteral("Tab_First_") : QStringLiteral("Tab_Other_");
    return base + (pressed ? QStringLiteral("Down") : selected ? QStringLiteral("Selected") : QStringLiteral("Up"));
}

SpinnerFrameMetrics SpinnerFrameMetrics::forScale(double navigationButtonScale)
{
    SpinnerFrameMetrics m;
    // Only the selection height scales (1.5 gives 105); border, corner radius and minimum width
    // keep their defaults.
    m.selectionHeight = 70 * navigationButtonScale;
    return m;
}

SpinnerFrameMeasure measureSpinnerFrame(QSizeF content, const SpinnerFrameMetrics &m)
{
    const double B = m.border;
    const double width = std::max(m.minimumWidth, content.width() + 2 * B);
    return {width, width, content.height() + 2 * B, m.selectionHeight + 4 * B};
}

SpinnerFrameLayout layoutSpinnerFrame(double W, double H, const SpinnerFrameMetrics &m)
{
    const double B = m.border;
    const double S = m.selectionHeight;
    const double h = std::max(H, S + 4 * B);
    SpinnerFrameLayout out;
    out.content = QRectF(B, B, W - 2 * B, h - 2 * B);
    out.background = QRectF(B, 0, W - 2 * B, h);
    out.shadow = QRectF(2 * B, B, W - 4 * B, h - 2 * B);
    // Centred on the raised height and rounded down to a whole unit: with S = 70 and B = 4, H = 60
    // becomes 86 and the band starts at 8.
    out.selection = QRectF(0, std::floor((h - S) / 2), W, S);
    out.mask = out.shadow;
    out.maskRadius = m.cornerRadius;
    return out;
}

}  // namespace blinkwerk::skins
