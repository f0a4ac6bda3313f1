#pragma once
// The app's colours as data: one table of colour roles with a light and a
// dark value, the pairs of roles that are drawn on each other with the
// contrast each needs (WCAG AA: 4.5:1 for text, 3:1 for borders, focus
// rings and icons), and the colour codes of content rows and list titles.
// The light values are the app's look; the dark ones follow the system's
// dark colour scheme.

#include <QColor>
#include <QString>
#include <span>

namespace blinkwerk::skins {

enum class Scheme { Light, Dark };

struct ColourRole {
    const char *name;
    QRgb light;
    QRgb dark;
};

// What a foreground role is, for the contrast it needs.
enum class Ink { Text, Graphic };

struct ContrastPair {
    const char *foreground;
    const char *background;
    Ink ink;
};

inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;
inline double requiredContrast(Ink ink) { return ink == Ink::Text ? kTextContrast : kGraphicContrast; }

std::span<const ColourRole> colourRoles();
std::span<const ContrastPair> contrastPairs();

// The role's colour in a scheme; an unknown role is invalid.
QColor colour(const QString &role, Scheme scheme);

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The colour of a content-row or list-title colour code ("y", "g", "r",
// "b", "o"); invalid for any other code. In the light scheme these are the
// catalogue's own colours; in the dark one each is lightened, keeping its
// hue, until it reads as text on the dark sheet.
QColor codeColour(const QString &code, Scheme scheme);

// A colour that content gives (a code colour, the black of an uncoloured
// list title) made readable in the scheme: unchanged in the light scheme;
// in the dark one black becomes the text colour and any other colour is
// lightened until it has text contrast on the dark surface.
QColor readable(const QColor &given, Scheme scheme);

}  // namespace blinkwerk::skins
