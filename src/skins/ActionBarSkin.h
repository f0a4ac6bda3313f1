#pragma once
// Geometry of the action bar skins "ActionBarIOS7" (phones) and
// "ActionBarIOS7_Tablet" (tablets): measuring, the layout of the
// navigation, title and action groups with the centred title, and the
// background with its gradient and shadow overhang. Pure functions; every
// length is in layout units.

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace blinkwerk::skins {

struct Insets {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// The numbers of one action bar skin.
struct ActionBarMetrics {
    double minimumContentHeight = 86;
    double edgeBand = 2;          // above and below the gradient
    double shadowOverhang = 6;    // background below the bar
    double titleGroupPadding = 26;  // left and right of custom title content

    // "ActionBarIOS7_Tablet" → 129 high; every other name is the phone skin.
    static ActionBarMetrics forSkin(const QString &skinName);
};

// What the bar holds, as measured by the bar.
struct ActionBarContent {
    Insets insets;
    std::optional<QSizeF> navigation;    // the navigation group, when it has content
    std::optional<QSizeF> actions;       // the action group, when it has content
    std::optional<QSizeF> titleContent;  // custom title content, shown instead of the text
    QSizeF titleText;                    // the title text's own size
    std::optional<double> titlePaddingLeft;
    std::optional<double> titlePaddingRight;
    QString titleAlign = QStringLiteral("center");  // "left", "center" or "right"
};

struct ActionBarLayout {
    double contentHeight = 0;
    QRectF background;  // the background graphic, shadow overhang included
    QRectF gradient;    // the gradient band
    std::optional<QRectF> navigation;
    std::optional<QRectF> actions;
    std::optional<QRectF> titleGroup;    // the title group's box
    std::optional<QRectF> titleContent;  // the custom content inside its padding
    std::optional<QRectF> titleText;
    // How the text is drawn inside its box: "center" is drawn "left", the
    // box itself does the centring.
    QString titleTextAlign;
};

// Measured size of the bar.
QSizeF measureActionBar(const ActionBarContent &content, const ActionBarMetrics &metrics);
// Layout of a bar `width` × `height`.
ActionBarLayout layoutActionBar(double width, double height, const ActionBarContent &content,
                                const ActionBarMetrics &metrics);

// The chrome colour lightened by `amount`: each channel c becomes
// c + (255 − c) × amount, at most 255; alpha stays.
QColor lightened(const QColor &colour, double amount = 0.2);
// Where the gradient's second stop (the chrome colour itself) sits: 80 of 255.
constexpr double kGradientSecondStop = 80.0 / 255.0;

}  // namespace blinkwerk::skins
