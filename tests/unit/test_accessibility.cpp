// Accessibility in the logic layer: the contrast of every colour pair of the
// light and dark palettes, the choice of the dark palette and the text scale,
// the text scale in the style sizes, touch-target metrics, the content
// sheet's width in a window of any size, the frame of a resized window and
// what the Back keys do.

#include "skins/Appearance.h"
#include "skins/Palette.h"
#include "skins/TouchTargets.h"
#include "support/FakeAdSdk.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/AccessibleTexts.h"
#include "views/BackNavigation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;
using skins::Scheme;

// The extremes pin the formula: with a relative luminance of 0 for black and 1 for white, (1 +
// 0.05) / (0 + 0.05) gives 21, and equal colours give 1. These results are exact up to rounding,
// hence 1e-9; the greys on white are compared with values rounded to two decimals, hence 0.01.
TEST(Contrast, RatioFollowsTheWcagFormula)
{
    EXPECT_NEAR(skins::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(skins::contrastRatio(Qt::white, Qt::black), 21.0, 1e-9) << "order does not matter";
    EXPECT_NEAR(skins::contrastRatio(QColor("#777777"), QColor("#777777")), 1.0, 1e-9);
    // Reference values of well-known greys on white.
    EXPECT_NEAR(skins::contrastRatio(QColor("#767676"), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(skins::contrastRatio(QColor("#959595"), Qt::white), 2.99, 0.01);
    // The old note-field border and placeholder, which were too faint.
    EXPECT_LT(skins::contrastRatio(QColor("#C3CECB"), Qt::white), 3.0);
    EXPECT_LT(skins::contrastRatio(QColor("#98A4A8"), Qt::white), 4.5);
}

// Walks the pair table once per scheme, so a pair added to the table is checked in both palettes
// without a change here. A colour role that no pair names stays outside this loop; the next test
// covers that gap.
TEST(Contrast, EveryPairOfBothPalettesMeetsAA)
{
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        for (const skins::ContrastPair &p : skins::contrastPairs()) {
            const QColor fg = skins::colour(QLatin1String(p.foreground), scheme);
            const QColor bg = skins::colour(QLatin1String(p.background), scheme);
            // The ratio of an invalid colour would mean nothing, so the test stops at the first
            // name that has no colour in the scheme and says which pair it was.
            ASSERT_TRUE(fg.isValid() && bg.isValid()) << p.foreground << " on " << p.background;
            // The limit comes from the pair's own kind of ink, not from one fixed number, so a
            // pair entered with the wrong kind is measured against the wrong limit.
            EXPECT_GE(skins::contrastRatio(fg, bg), skins::requiredContrast(p.ink))
                << (scheme == Scheme::Dark ? "dark: " : "light: ") << p.foreground << " on " << p.background;
        }
    }
}

TEST(Contrast, EveryRoleIsDrawnInSomePairOrIsOnlyASeparator)
{
    // A role added to the table but to no pair would escape the check above.
    const QStringList separators = {"divider", "sheetBorder", "textShadow"};
    for (const skins::ColourRole &r : skins::colourRoles()) {
        const QString name = QLatin1String(r.name);
        // Being the foreground or the background of one pair is enough. A new role that only
        // separates areas has to be added to the list above, otherwise this test fails for it.
        bool paired = separators.contains(name);
        for (const skins::ContrastPair &p : skins::contrastPairs())
            paired = paired || name == QLatin1String(p.foreground) || name == QLatin1String(p.background);
        EXPECT_TRUE(paired) << r.name;
    }
}

TEST(Contrast, CodeColoursKeepTheCatalogueColoursInLightAndReadInDark)
{
    // The light values are written in lower case because QColor::name() returns "#rrggbb" in lower
    // case and the comparison below is one of strings.
    const std::pair<const char *, const char *> codes[] = {
        {"y", "#ffab00"}, {"g", "#00b050"}, {"r", "#ec0000"}, {"b", "#0678e4"}, {"o", "#f44e1b"}};
    const QColor darkSheet = skins::colour("surface", Scheme::Dark);
    for (const auto &[code, light] : codes) {
        EXPECT_EQ(skins::codeColour(code, Scheme::Light).name(), light) << code;
        const QColor dark = skins::codeColour(code, Scheme::Dark);
        EXPECT_GE(skins::contrastRatio(dark, darkSheet), skins::kTextContrast) << code;
        // hslHueF() runs from 0 to 1, so 0.02 allows a shift of about 7 degrees while the
        // lightness may change freely. The difference does not wrap round: a red that moved from 0
        // to 0.99 would count as far off although it looks almost the same.
        EXPECT_NEAR(dark.hslHueF(), QColor(light).hslHueF(), 0.02) << code << " keeps its hue";
    }
    // Codes match exactly: an empty code and the upper-case "Y" yield an invalid colour instead of
    // a default one, so callers have to expect colours that are not valid.
    EXPECT_FALSE(skins::codeColour("", Scheme::Light).isValid());
    EXPECT_FALSE(skins::codeColour("Y", Scheme::Dark).isValid());
    // An uncoloured list title is black: in the dark it takes the text colour.
    EXPECT_EQ(skins::readable(Qt::black, Scheme::Light), QColor(Qt::black));
    EXPECT_EQ(skins::readable(Qt::black, Scheme::Dark), skins::colour("text", Scheme::Dark));
    // A colour that already reads stays as it is.
    EXPECT_EQ(skins::readable(QColor("#ffab00"), Scheme::Dark), QColor("#ffab00"));
}

TEST(AppearanceChoice, DarkAndTextScale)
{
    const QColor darkWindow("#202020"), lightWindow("#efefef");
    // An empty optional means that this source says nothing, which differs from a false: a
    // reported false settles the choice, an empty one passes it on to the next source.
    struct Case {
        std::optional<bool> forced;
        std::optional<bool> reported;
        QColor window;
        bool dark;
    };
    // The rows fix the precedence: the forced choice, then the reported scheme, then the colour of
    // the window. A forced true beats a reported false on a light window; a reported false keeps a
    // dark window light; with neither, #202020 means dark and #efefef light. An invalid window
    // colour counts as light.
    const Case cases[] = {
        {true, false, lightWindow, true},          // --dark wins
        {std::nullopt, true, lightWindow, true},   // the system's colour scheme
        {std::nullopt, false, darkWindow, false},  // ... over the palette
        {std::nullopt, std::nullopt, darkWindow, true},
        {std::nullopt, std::nullopt, lightWindow, false},
        {std::nullopt, std::nullopt, QColor(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Appearance::decideDark(c.forced, c.reported, c.window), c.dark) << c.window.name().toStdString();

    struct Scale {
        std::optional<double> option, system;
        double scale;
    };
    // The option goes before the system's value, and an option outside the range is clamped: 5.0
    // becomes 2.0 and 0.5 becomes 0.85. Zero, negative and NaN options are no scale at all and are
    // skipped rather than clamped, so 0.0 with a system value of 1.2 gives 1.2, and -1.0 with no
    // system value falls back to 1.0.
    const Scale scales[] = {
        {std::nullopt, std::nullopt, 1.0}, {1.5, 1.3, 1.5},     {std::nullopt, 1.3, 1.3},
        {5.0, std::nullopt, 2.0},          {0.5, std::nullopt, 0.85}, {0.0, 1.2, 1.2},
        {-1.0, std::nullopt, 1.0},         {std::nan(""), 1.1, 1.1},
    };
    for (const Scale &s : scales)
        EXPECT_DOUBLE_EQ(Appearance::decideTextScale(s.option, s.system), s.scale)
            << s.option.value_or(-99) << " / " << s.system.value_or(-99);
}

TEST(AppearanceChoice, ColoursOfTheChosenScheme)
{
    Appearance dark(Appearance::Options{true, 1.4});
    EXPECT_TRUE(dark.dark());
    EXPECT_DOUBLE_EQ(dark.textScale(), 1.4);
    EXPECT_EQ(dark.colours().value("surface").value<QColor>(), skins::colour("surface", Scheme::Dark));
    EXPECT_EQ(dark.codeColour("r"), skins::codeColour("r", Scheme::Dark));
    Appearance light(Appearance::Options{false, std::nullopt});
    EXPECT_EQ(light.colours().value("text").value<QColor>(), QColor("#1E2A2F"));
    // A map keeps one value per key, so equal counts show that no role is left out and that no two
    // roles share a name.
    EXPECT_EQ(light.colours().size(), qsizetype(skins::colourRoles().size()));
}

namespace {
// A shell on a simulated device. The device becomes the global service in the constructor's body,
// after `app` is built, so it is there for initialise() but not yet for the shell's own
// constructor. The destructor clears the pointer before `device` itself goes. Rigs share that one
// service: the rig built last holds it.
struct ShellRig {
    explicit ShellRig(QSize pixels = {1080, 1920}, double dpi = 440)
        : device(pixels, dpi, QStringLiteral("de"), QStringLiteral("Android"), platform::OsKind::Android)
    {
        platform::services().device = &device;
    }
    ~ShellRig() { platform::services().device = nullptr; }
    FakePlatform fakes;
    platform::DesktopDevice device;
    TempStore store;
    App_Template app{*store};
};
}  // namespace

TEST(TextScale, MultipliesEveryFontSizeAndNoPadding)
{
    // One phone and one tablet screen. Within a round both rigs get the same pixels and density,
    // so the text scale is the only difference between the two style maps.
    for (const auto &[pixels, dpi] : {std::pair{QSize(1080, 1920), 440.0}, std::pair{QSize(1536, 2048), 264.0}}) {
        ShellRig plain(pixels, dpi);
        plain.app.initialise();
        ShellRig large(pixels, dpi);
        // The scale is set before initialise(), and the styles are read afterwards; the plain rig
        // goes through the same steps without a scale.
        large.app.setTextScale(1.75);
        large.app.initialise();
        const QVariantMap given = plain.app.styles(), scaled = large.app.styles();
        ASSERT_EQ(given.keys(), scaled.keys());
        int fontSizes = 0;
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            // The first letter is left out on purpose of the match, so that both "fontSize" and
            // keys ending in "FontSize" are found. A size stored under another ending falls into
            // the branch that expects no change.
            const bool font = it.key().endsWith(QLatin1String("ontSize"));
            fontSizes += font;
            if (font)
                EXPECT_DOUBLE_EQ(scaled.value(it.key()).toDouble(), 1.75 * it.value().toDouble()) << it.key().toStdString();
            else
                EXPECT_EQ(scaled.value(it.key()), it.value()) << it.key().toStdString();
        }
        // The count keeps the loop honest: if the font keys were renamed or dropped, the
        // comparison above could pass without having looked at a single font size. A new font
        // style means raising this number.
        EXPECT_EQ(fontSizes, 11) << "the action bar title, the tab bar and nine style classes";
    }
}

TEST(TouchTargets, HitAreasReachTheMinimum)
{
    // Drawn sizes of the app's tappable elements before (layout units).
    struct Case {
        const char *what;
        QSizeF drawn;
        QMarginsF outset;
    };
    // Each side grows by half of what is missing to 96, and by nothing once the drawn size is
    // large enough: 64 gives (96 - 64) / 2 = 16, 56 gives 20, and 0 gives 48. The axes are
    // independent, as the 96 × 86 button shows: margins are listed left, top, right, bottom, so
    // only top and bottom get 5.
    const Case cases[] = {
        {"checkbox, phone (64 + 2 × 12 was drawn as 88)", {64, 64}, {16, 16, 16, 16}},
        {"checkbox, tablet", {96, 96}, {0, 0, 0, 0}},
        {"search clear button", {56, 56}, {20, 20, 20, 20}},
        {"wide list row", {1000, 150}, {0, 0, 0, 0}},
        {"action button in a phone bar", {96, 86}, {0, 5, 0, 5}},
        {"nothing drawn", {0, 0}, {48, 48, 48, 48}},
    };
    for (const Case &c : cases) {
        const QMarginsF m = skins::hitOutset(c.drawn);
        EXPECT_EQ(m, c.outset) << c.what;
        EXPECT_GE(c.drawn.width() + m.left() + m.right(), skins::kMinimumTouchTarget) << c.what;
        EXPECT_GE(c.drawn.height() + m.top() + m.bottom(), skins::kMinimumTouchTarget) << c.what;
    }
    EXPECT_DOUBLE_EQ(skins::kMinimumTouchTarget, 48.0 / 160 * 320) << "48 dp in 320-dpi layout units";
    // Action buttons: at least the minimum wide; as high as the bar.
    EXPECT_EQ(skins::actionButtonSize(86), QSizeF(96, 86));
    // A bar higher than 96 makes the button square, 129 × 129; the lower bar of 86 above keeps the
    // width at 96 and leaves the missing height to the hit outset.
    EXPECT_EQ(skins::actionButtonSize(129), QSizeF(129, 129));
}

TEST(WindowLayout, ContentSheetFollowsTheWindowUpToTheReadingWidth)
{
    struct Case {
        double window;
        bool tablet;
        double width, x;
    };
    // The width is the window less a margin on both sides, 20 on phones and 48 on tablets, held
    // between 0 and 1500; x centres what results. So 785 - 2 × 20 = 745 at 20. For the tablet 1862
    // - 96 = 1766 is cut to 1500, at (1862 - 1500) / 2 = 181. At 30 the width would be -10, so it
    // becomes 0 at 15.
    const Case cases[] = {
        {785, false, 745, 20},    // a phone's first size
        {400, false, 360, 20},    // a narrower window
        {1862, true, 1500, 181},  // a tablet: the reading width, centred
        {1200, true, 1104, 48},
        {3000, false, 1500, 750},
        {30, false, 0, 15},       // too narrow for margins: no negative width
    };
    for (const Case &c : cases) {
        const skins::SheetGeometry g = skins::contentSheet(c.window, c.tablet);
        EXPECT_DOUBLE_EQ(g.width, c.width) << c.window;
        EXPECT_DOUBLE_EQ(g.x, c.x) << c.window;
        EXPECT_LE(g.x + g.width, c.window) << c.window;
    }
}

TEST(WindowLayout, FrameFollowsTheWindowHeightKeepingMarginAndBannerShift)
{
    ShellRig rig;
    FakeAdSdk sdk;
    rig.app.setAdSdk(&sdk);
    rig.app.initialise();
    rig.app.hostResized(500);  // before creation complete: nothing to follow
    EXPECT_DOUBLE_EQ(rig.app.appHeight(), 0);

    rig.app.creationComplete(1000);
    // The top margin is 2 % of the height given to creationComplete(), 0.02 × 1000 = 20. It is
    // fixed from then on: after the resize to 600 it is still 20, not 12, and the frame is 580
    // high.
    const double m = 20;
    ASSERT_DOUBLE_EQ(rig.app.appY(), m);
    rig.app.hostResized(600);
    EXPECT_DOUBLE_EQ(rig.app.appY(), m) << "the top margin stays";
    EXPECT_DOUBLE_EQ(rig.app.appHeight(), 600 - m) << "the frame reaches the bottom of the window";

    // A banner a tenth of the SDK's screen high is drawn at that share of
    // the window; the frame starts below it at every size.
    sdk.screen = QSizeF(100, 1000);
    // The share of the banner is 100 / 1000 = 0.1, so in the 600 high window the frame moves down
    // by 60 to 80. The shift is worked out anew at each resize: at 1200 it is 120, the frame
    // starts at 140 and is 1060 high.
    rig.app.onReceiveAd(100);
    EXPECT_DOUBLE_EQ(rig.app.appY(), m + 60);
    rig.app.hostResized(1200);
    EXPECT_DOUBLE_EQ(rig.app.appY(), m + 120);
    EXPECT_DOUBLE_EQ(rig.app.appY() + rig.app.appHeight(), 1200);
    // Margin and banner take a growing part of a very low window, so only the bound matters here:
    // the height must not become negative.
    rig.app.hostResized(50);
    EXPECT_GE(rig.app.appHeight(), 0);
}

TEST(BackKeys, WhichKeysAndButtonsMeanBack)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool back;
    };
    // Modifiers have to match exactly, apart from the keypad flag, which Qt also sets for arrow
    // keys on macOS. Without that exception Alt+Left would do nothing there, while an extra Shift
    // does turn Alt+Left or Escape into something else.
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Back, Qt::NoModifier, true},
        {Qt::Key_Left, Qt::AltModifier, true},
        {Qt::Key_Left, Qt::AltModifier | Qt::KeypadModifier, true},
        {Qt::Key_Left, Qt::NoModifier, false},  // scrolls or moves the cursor
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::Key_Escape, Qt::ShiftModifier, false},
        {Qt::Key_Backspace, Qt::NoModifier, false},  // deletes in text fields
        {Qt::Key_Right, Qt::AltModifier, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(back::isBackKey(c.key, c.mods), c.back) << c.key << " " << int(c.mods);
    EXPECT_TRUE(back::isBackButton(Qt::BackButton));
    EXPECT_FALSE(back::isBackButton(Qt::LeftButton));
    EXPECT_FALSE(back::isBackButton(Qt::ForwardButton));
}

TEST(BackKeys, WhatBackDoesWhereTheUserIs)
{
    using back::Action;
    using back::Host;
    struct Case {
        const char *where;
        back::Situation s;
        Action action;
    };
    // The rows give the order of the decision. An interstitial is closed first, whatever lies
    // below it; then the notice swallows Back, even with a back button; then a visible back button
    // is pressed. What remains does nothing, except on a first screen on Android, where Back
    // leaves the app. A pushed screen without a back button stays put on Android too.
    const Case cases[] = {
        {"tip with back button", {Host::Desktop, 2, true, false, false}, Action::PressBack},
        {"tip with back button, Android", {Host::Android, 3, true, false, false}, Action::PressBack},
        {"first screen, desktop", {Host::Desktop, 1, false, false, false}, Action::None},
        {"first screen, iOS", {Host::IOS, 1, false, false, false}, Action::None},
        {"first screen, Android", {Host::Android, 1, false, false, false}, Action::LeaveApp},
        {"notice, desktop", {Host::Desktop, 2, false, true, false}, Action::None},
        {"notice, Android", {Host::Android, 2, false, true, false}, Action::None},
        {"notice even with a back button", {Host::Android, 2, true, true, false}, Action::None},
        {"pushed screen without back button", {Host::Android, 2, false, false, false}, Action::None},
        {"interstitial over a first screen", {Host::Android, 1, false, false, true}, Action::CloseAdvert},
        {"interstitial over the notice", {Host::Desktop, 2, false, true, true}, Action::CloseAdvert},
    };
    for (const Case &c : cases)
        EXPECT_EQ(back::decide(c.s), c.action) << c.where;
    EXPECT_EQ(back::currentHost(), back::Host::Desktop) << "these tests run on the desktop";
}

TEST(Contrast, ControlIconsStandOutOnTheBarsAndSheetsOfBothPalettes)
{
    // The icons carry their colour in the artwork. The grey delete icon
    // outside edit mode is an inactive control and needs no contrast;
    // bullets only decorate.
    const QStringList exempt = {"Icon_Minus_W.svg", "Icon_Bullet.svg", "Icon_Bullet_klein.svg"};
    const QDir dir(QStringLiteral(BLINKWERK_ICON_DIR));
    const QStringList icons = dir.entryList({QStringLiteral("*.svg")});
    // With a wrong folder the loop would have nothing to check and the test would pass, so an
    // empty list is an error.
    ASSERT_FALSE(icons.isEmpty());
    // Reads fills written as six hex digits in double quotes. An icon without a single such fill
    // fails below instead of being skipped, so artwork in another notation is noticed.
    static const QRegularExpression fillRe(QStringLiteral("fill=\"(#[0-9A-Fa-f]{6})\""));
    for (const QString &name : icons) {
        if (exempt.contains(name))
            continue;
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString svg = QString::fromUtf8(file.readAll());
        auto it = fillRe.globalMatch(svg);
        ASSERT_TRUE(it.hasNext()) << name.toStdString();
        while (it.hasNext()) {
            const QColor fill(it.next().captured(1));
            // Each fill has to reach the limit for graphics on both backgrounds in both schemes,
            // four checks per fill, because the same artwork is used in light and dark.
            for (const Scheme scheme : {Scheme::Light, Scheme::Dark})
                for (const char *bg : {"chrome", "surface"})
                    EXPECT_GE(skins::contrastRatio(fill, skins::colour(bg, scheme)), skins::kGraphicContrast)
                        << name.toStdString() << " " << fill.name().toStdString() << " on " << bg
                        << (scheme == Scheme::Dark ? " (dark)" : " (light)");
        }
    }
}

TEST(SpokenTexts, LinksSayWhereTheyGoAndDeleteIconsNameTheirRow)
{
    TempStore store;
    struct Case {
        Record row;
        QString spoken;
    };
    const Case cases[] = {
        {{{"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "mailto:feedback@fendrami.example?subject=Hallo"}},
         "E-Mail an feedback@fendrami.example"},
        {{{"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "https://www.fendrami.example/apps?c=1"}}, "Webseite fendrami.example"},
        {{{"Typ_Int_Link", "x"}, {"Zusatz_Inhalt", "Impressum"}}, "öffnet „Impressum“"},
        {{{"Typ_Int_Link", "x"}, {"Zusatz_Inhalt", "GibtEsNicht"}}, "öffnet „GibtEsNicht“"},
        {{{"Typ_Int_Link", "g"}, {"Zusatz_Inhalt", "AlleHausmittel"}}, "öffnet die Liste „Alle Hausmittel“"},
        {{{"Typ_App_Link", "x"}, {"Zusatz_Inhalt", "ZFM"}}, "öffnet den Store"},
        {{{"Typ_Text", "x"}, {"Inhalt", "Nur Text"}}, ""},
        {{{"Typ_Int_Link", ""}, {"Zusatz_Inhalt", "Impressum"}}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spoken::linkTarget(c.row, *store), c.spoken) << c.spoken.toStdString();
    // The name of the row is part of the spoken text, since identical delete icons could not be
    // told apart by ear.
    EXPECT_EQ(spoken::deleteName(Record{{"Inhalt", "Essig"}}), "„Essig“ von der Einkaufsliste löschen");
}
