#include "Palette.h"

#include <array>
#include <cmath>

namespace blinkwerk::skins {

namespace {

// Light values first. The focus ring is drawn just outside the focused
// control, on what surrounds it. `divider` and `sheetBorder` only separate areas that
// also differ in fill or spacing, so they have no contrast of their own to
// keep; every other role is in a pair below.
constexpr std::array<ColourRole, 26> kRoles{{
    {"background", 0xF3F6F5, 0x121614},
    {"surface", 0xFFFFFF, 0x1C2220},
    {"chrome", 0xF8FAF9, 0x1A201E},
    {"text", 0x1E2A2F, 0xE6ECEA},
    {"textSecondary", 0x5F6B70, 0xA9B5B2},
    {"placeholder", 0x667370, 0x909C98},
    {"primary", 0x00897B, 0x4DB6AC},       // icons, active borders, tints
    {"primaryDark", 0x00695C, 0x80CBC4},   // sub-headings, the selected tab
    {"primaryLight", 0xE0F2EF, 0x1F3D39},  // selected text
    {"link", 0x0667CC, 0x7AB8FF},
    {"danger", 0xEC0000, 0xFF7A7A},
    {"buttonFill", 0x00796B, 0x00796B},
    {"buttonPressed", 0x005B4F, 0x005B4F},
    {"onButton", 0xFFFFFF, 0xFFFFFF},
    {"inputBorder", 0x7D8986, 0x75827E},   // text areas, the search field
    {"iconMuted", 0x77837F, 0x8C9894},     // the search clear button, list chevrons
    {"focusRing", 0x005FB8, 0x7AB8FF},
    {"divider", 0xDDE4E2, 0x2E3734},
    {"sheetBorder", 0xDDE4E2, 0x2A3230},
    {"textShadow", 0xFFFFFF, 0x000000},
    {"advertTagFill", 0xF2F5F4, 0x2A3230},
    {"advertTagText", 0x4A5559, 0xC4CECB},
    {"advertFill", 0xFFFFFF, 0x222A28},
    {"advertText", 0x1E2A2F, 0xE6ECEA},
    // The spinner-list skin's well is a light graphic in both schemes; its
    // items are drawn dark on it.
    {"spinnerWell", 0xFFFFFF, 0xFFFFFF},
    {"onSpinner", 0x1E2A2F, 0x1E2A2F},
}};

constexpr std::array<ContrastPair, 31> kPairs{{
    {"text", "surface", Ink::Text},
    {"text", "background", Ink::Text},
    {"text", "chrome", Ink::Text},
    {"text", "primaryLight", Ink::Text},
    {"textSecondary", "surface", Ink::Text},
    {"textSecondary", "background", Ink::Text},
    {"textSecondary", "chrome", Ink::Text},
    {"placeholder", "surface", Ink::Text},
    {"primaryDark", "surface", Ink::Text},
    {"primaryDark", "chrome", Ink::Text},
    {"link", "surface", Ink::Text},
    {"link", "background", Ink::Text},
    {"danger", "surface", Ink::Text},
    {"onButton", "buttonFill", Ink::Text},
    {"onButton", "buttonPressed", Ink::Text},
    {"advertTagText", "advertTagFill", Ink::Text},
    {"advertText", "advertFill", Ink::Text},
    {"onSpinner", "spinnerWell", Ink::Text},
    {"primary", "chrome", Ink::Graphic},
    {"primary", "surface", Ink::Graphic},
    {"primary", "background", Ink::Graphic},
    {"textSecondary", "chrome", Ink::Graphic},
    {"inputBorder", "surface", Ink::Graphic},
    {"inputBorder", "background", Ink::Graphic},
    {"iconMuted", "surface", Ink::Graphic},
    {"iconMuted", "background", Ink::Graphic},
    {"focusRing", "surface", Ink::Graphic},
    {"focusRing", "background", Ink::Graphic},
    {"focusRing", "chrome", Ink::Graphic},
    {"buttonFill", "surface", Ink::Graphic},
    {"danger", "chrome", Ink::Graphic},
}};

double channel(int c8)
{
    const double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

// Mixes towards white in small steps until the colour reads as text on the
// dark surface.
QColor lightenForDark(const QColor &given)
{
    const QColor surface = colour(QStringLiteral("surface"), Scheme::Dark);
    QColor c = given.toRgb();
    for (int step = 0; step <= 20 && contrastRatio(c, surface) < kTextContrast; ++step) {
        const double t = step / 20.0;
        c = QColor::fromRgbF(float(given.redF() + (1 - given.redF()) * t),
                             float(given.greenF() + (1 - given.greenF()) * t),
                             float(given.blueF() + (1 - given.blueF()) * t));
    }
    return c;
}

}  // namespace

std::span<const ColourRole> colourRoles() { return kRoles; }
std::span<const ContrastPair> contrastPairs() { return kPairs; }

QColor colour(const QString &role, Scheme scheme)
{
    for (const ColourRole &r : kRoles)
        if (role == QLatin1String(r.name))
            return QColor::fromRgb(scheme == Scheme::Light ? r.light : r.dark);
    return {};
}

double contrastRatio(const QColor &a, const QColor &b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

QColor codeColour(const QString &code, Scheme scheme)
{
    static const std::array<std::pair<const char *, QRgb>, 5> codes{{
        {"y", 0xFFAB00}, {"g", 0x00B050}, {"r", 0xEC0000}, {"b", 0x0678E4}, {"o", 0xF44E1B}}};
    for (const auto &[name, rgb] : codes)
        if (code == QLatin1String(name))
            return readable(QColor::fromRgb(rgb), scheme);
    return {};
}

QColor readable(const QColor &given, Scheme scheme)
{
    if (scheme == Scheme::Light || !given.isValid())
        return given;
    if (given.toRgb() == QColor(Qt::black))
        return colour(QStringLiteral("text"), Scheme::Dark);
    return lightenForDark(given);
}

}  // namespace blinkwerk::skins
