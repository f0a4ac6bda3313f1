#pragma once
// The control skins: ButtonSkin (graphic per state, layout numbers), the tab
// bar's first-tab and other-tab skins, TextAreaSkinIOS7 (square corners, no
// border) and the frame geometry of SpinnerListContainerSkiniOS8. Pure
// functions; every length is in layout units.

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace blinkwerk::skins {

// ---- ButtonSkin ----------------------------------------------------------
struct ButtonMetrics {
    static constexpr double gap = 10;            // between icon and label
    static constexpr double paddingLeft = 20;
    static constexpr double paddingRight = 20;
    static constexpr double paddingTop = 0;
    static constexpr double paddingBottom = 0;
    static constexpr double measuredWidth = 64;  // default measured size
    static constexpr double measuredHeight = 86;
    static constexpr double cornerSize = 10;     // the chrome fill under the graphic
    static constexpr double borderSize = 0;
    static constexpr double shadowOffset = 1;    // the label's shadow copy
};
// "Button_Down_320" while pressed, "Button_UP_320" in every other state.
QString buttonGraphic(bool pressed);

// ---- tab bar -------------------------------------------------------------
enum class TabSkin { First, Other };
// The first tab has skin of its own; middle tabs and the last share one.
TabSkin tabSkin(int index);
// The border graphic of a tab: "Tab_First_…" or "Tab_Other_…", with "Up",
// "Down" (pressed) or "Selected". Pressed wins over selected.
QString tabGraphic(int index, bool pressed, bool selected);

// ---- TextAreaSkinIOS7 ----------------------------------------------------
struct TextAreaMetrics {
    static constexpr double cornerSize = 0;
    static constexpr double borderSize = 0;
};

// ---- SpinnerListContainerSkiniOS8 ----------------------------------------
struct SpinnerFrameMetrics {
    double border = 4;           // B
    double cornerRadius = 10;    // of the mask
    double minimumWidth = 30;
    double selectionHeight = 70; // S = 70 × NavigationButtonScale

    // From the design record's NavigationButtonScale (1 on phones, 1.5 on
    // tablets).
    static SpinnerFrameMetrics forScale(double navigationButtonScale);
};

struct SpinnerFrameMeasure {
    double width, minWidth, height, minHeight;
};

struct SpinnerFrameLayout {
    QRectF content;     // the spinner lists
    QRectF background;  // SpinnerListContainerBackground_320
    QRectF shadow;      // SpinnerListContainerShadow_320
    QRectF selection;   // SpinnerListContainerSelectionIndicator_320
    QRectF mask;        // clips the content, rounded by cornerRadius
    double maskRadius;
};

// The frame around content of this size: width = content + 2B (never
// below the minimum width), height = content + 2B, minimum height S + 4B.
SpinnerFrameMeasure measureSpinnerFrame(QSizeF content, const SpinnerFrameMetrics &m);
// The parts of a frame `width` × `height`; a frame lower than S + 4B is
// laid out as if it were that high.
SpinnerFrameLayout layoutSpinnerFrame(double width, double height, const SpinnerFrameMetrics &m);

}  // namespace blinkwerk::skins
