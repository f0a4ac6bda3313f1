#include "ActionBarSkin.h"

#include <algorithm>
#include <cmath>

namespace blinkwerk::skins {

namespace {
// Rounds halves up, as the toolkit's layout does.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

ActionBarMetrics ActionBarMetrics::forSkin(const QString &skinName)
{
    ActionBarMetrics m;
    if (skinName == QLatin1String("ActionBarIOS7_Tablet"))
        m.minimumContentHeight = 129;
    return m;
}

QSizeF measureActionBar(const ActionBarContent &c, const ActionBarMetrics &m)
{
    const QSizeF nav = c.navigation.value_or(QSizeF(0, 0));
    const QSizeF act = c.actions.value_or(QSizeF(0, 0));
    double titleWidth;
    double titleHeight;
    if (c.titleContent) {
        titleWidth = c.titleContent->width() + 2 * m.titleGroupPadding;
        titleHeight = c.titleContent->height();
    } else {
        titleWidth = c.titlePaddingLeft.value_or(0) + c.titlePaddingRight.value_or(0) + c.titleText.width();
        titleHeight = c.titleText.height();
    }
    const double width = c.insets.left + nav.width() + titleWidth + act.width() + c.insets.right;
    const double height = c.insets.top +
                          std::max({m.minimumContentHeight, nav.height(), act.height(), titleHeight}) +
                          c.insets.bottom;
    return {width, height};
}

ActionBarLayout layoutActionBar(double W, double H, const ActionBarContent &c, const ActionBarMetrics &m)
{
    const double l = c.insets.left, r = c.insets.right, t = c.insets.top, b = c.insets.bottom;
    ActionBarLayout out;
    const double h = std::max(0.0, H - t - b);
    out.contentHeight = h;
    out.background = QRectF(0, 0, W, H + m.shadowOverhang);
    out.gradient = QRectF(0, m.edgeBand, W, std::max(0.0, H - 2 * m.edgeBand));
    out.titleTextAlign = c.titleAlign == QLatin1String("center") ? QStringLiteral("left") : c.titleAlign;

    double n = 0;
    if (c.navigation) {
        n = c.navigation->width();
        out.navigation = QRectF(l, t, n, h);
    }
    double a = 0;
    double E = W;  // the action group's left edge
    if (c.actions) {
        a = c.actions->width();
        E = W - a - r;
        out.actions = QRectF(E, t, a, h);
    }

    const double f = W - n - a - l - r;
    if (f <= 0)
        return out;

    if (c.titleContent) {
        out.titleGroup = QRectF(l + n, t, f, h);
        const double inner = std::max(0.0, f - 2 * m.titleGroupPadding);
        const double ch = std::min(c.titleContent->height(), h);
        out.titleContent = QRectF(l + n + m.titleGroupPadding, t + (h - ch) / 2,
                                  std::min(c.titleContent->width(), inner), ch);
        return out;
    }

    const double pl = c.titlePaddingLeft.value_or(0);
    const double pr = c.titlePaddingRight.value_or(0);
    double x;
    double w;
    if (f - pl - pr <= 0) {
        x = 0;
        w = 0;
    } else if (c.titleAlign == QLatin1String("center")) {
        w = c.titleText.width();
        x = roundHalfUp((W - w) / 2);
        const double L = n + pl - x;      // overlap with the navigation group
        const double R = x + w + pr - E;  // overlap with the action group
        if (L > 0 && R > 0) {
            x = n + pl;
            w = W - n - a - pl - pr;
        } else if (L > 0 || R > 0) {
            x = L > 0 ? x + L : std::max(x - R, n + pl);
            const double over = x + w + pr - E;
            if (over > 0)
                w -= over;
        }
    } else {
        x = l + n + pl;
        w = f - pl - pr;
    }
    out.titleText = QRectF(x, t, std::max(0.0, w), h);
    return out;
}

QColor lightened(const QColor &colour, double amount)
{
    const auto up = [amount](int c) { return std::min(255, int(c + (255 - c) * amount)); };
    return QColor(up(colour.red()), up(colour.green()), up(colour.blue()), colour.alpha());
}

}  // namespace blinkwerk::skins
