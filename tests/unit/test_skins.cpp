// The skins' geometry: action bar measuring and layout with the centred
// title (and its QML object), the gradient colour, the spinner frame, and the graphics per state.

#include "skins/ActionBarGeometry.h"
#include "skins/ActionBarSkin.h"
#include "skins/ChevronImages.h"
#include "skins/ControlSkins.h"
#include "skins/SkinGeometry.h"
#include "support/Fakes.h"
#include "views/ScreenContext.h"
#include "Content/DesignHandler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::skins;

namespace {

// Turns an optional box into text so that one EXPECT_EQ covers both a missing box and its exact
// position, and a failure prints readable numbers. A plain QRectF converts to the optional by
// itself. Coordinates are written with QString's default of six significant digits, so smaller
// rounding differences do not count.
std::string str(const std::optional<QRectF> &r)
{
    if (!r)
        return "none";
    return QStringLiteral("(%1, %2, %3x%4)").arg(r->x()).arg(r->y()).arg(r->width()).arg(r->height()).toStdString();
}

// Builds the content the layout and measuring tests start from, in layout units. An empty optional
// leaves that group out altogether. The heights of 60 and 40 stay below the phone bar's 86, so
// they do not drive the measured height until a test sets a taller group.
ActionBarContent bar(std::optional<double> nav, std::optional<double> act, double text)
{
    ActionBarContent c;
    if (nav)
        c.navigation = QSizeF(*nav, 60);
    if (act)
        c.actions = QSizeF(*act, 60);
    c.titleText = QSizeF(text, 40);
    return c;
}

}  // namespace

TEST(ActionBarSkin, TitleTextBoxForTheCentredTitleAndItsOverlapCorrections)
{
    struct Case {
        const char *what;
        double width;
        ActionBarContent content;
        // std::nullopt expects no title box at all, which is a different result from a box of
        // width 0.
        std::optional<QRectF> title;  // at top 0, 86 high on the phone skin
    };
    // Works on its own copy, so a table row can add paddings to a bar() in place.
    auto padded = [](ActionBarContent c, double pl, double pr) {
        c.titlePaddingLeft = pl;
        c.titlePaddingRight = pr;
        return c;
    };
    // Centred means x = (width - text) / 2, here (720 - 200) / 2 = 260. With navigation 300,
    // actions 150 and text 300 the centre would be 210, so the box moves to 300 and, since the
    // actions start at 570, keeps 270. With actions 300 and text 200 they start at 420, so the box
    // moves back to 220. Paddings count as part of the occupied room: navigation 200 plus 30
    // pushes a box centred at 210 to 230.
    const Case cases[] = {
        {"centred, room on both sides", 720, bar(100, 200, 200), QRectF(260, 0, 200, 86)},
        {"centre rounds half up", 721, bar(100, 200, 200), QRectF(261, 0, 200, 86)},
        {"nothing beside the title", 720, bar({}, {}, 200), QRectF(260, 0, 200, 86)},
        {"overlap on the left: moved right", 720, bar(300, {}, 200), QRectF(300, 0, 200, 86)},
        {"overlap on the left, then cut at the actions", 720, bar(300, 150, 300), QRectF(300, 0, 270, 86)},
        {"overlap on the right: moved left", 720, bar({}, 300, 200), QRectF(220, 0, 200, 86)},
        {"overlap on the right, stopped at the navigation and cut", 720, bar(150, 300, 300),
         QRectF(150, 0, 270, 86)},
        {"overlap on both sides: fills the gap", 720, bar(250, 250, 300), QRectF(250, 0, 220, 86)},
        {"overlap on both sides with paddings", 720, padded(bar(250, 250, 300), 10, 20),
         QRectF(260, 0, 190, 86)},
        {"paddings push a centred title off the navigation", 720, padded(bar(200, {}, 300), 30, 0),
         QRectF(230, 0, 300, 86)},
        {"no free width: no title", 300, bar(150, 150, 100), std::nullopt},
        {"free width used up by paddings: empty box at 0", 300, padded(bar(100, 150, 100), 30, 20),
         QRectF(0, 0, 0, 86)},
    };
    const auto m = ActionBarMetrics::forSkin("ActionBarIOS7");
    for (const Case &c : cases) {
        // The height passed equals the phone skin's 86 and no insets are set, so a title box spans
        // the bar from top to bottom.
        const ActionBarLayout g = layoutActionBar(c.width, 86, c.content, m);
        EXPECT_EQ(str(g.titleText), str(c.title)) << c.what;
        // The group box belongs to custom title content; plain text must not produce one.
        EXPECT_FALSE(g.titleGroup) << c.what;
        EXPECT_EQ(g.titleTextAlign, "left") << c.what << ": a centred title is drawn left-aligned in its box";
    }
}

TEST(ActionBarSkin, GroupsInsetsAndOtherAlignments)
{
    ActionBarContent c = bar(100, 200, 300);
    // The first two values are horizontal and the last two vertical: of a bar 94 high, 94 - 4 - 4
    // = 86 remain for the content.
    c.insets = {8, 8, 4, 4};
    c.titlePaddingLeft = 10;
    c.titlePaddingRight = 10;
    c.titleAlign = "left";
    const auto m = ActionBarMetrics::forSkin("ActionBarIOS7");
    ActionBarLayout g = layoutActionBar(720, 94, c, m);
    EXPECT_DOUBLE_EQ(g.contentHeight, 86);
    EXPECT_EQ(str(g.navigation), str(QRectF(8, 4, 100, 86)));
    // The actions end at the right inset: 720 - 8 - 200 = 512.
    EXPECT_EQ(str(g.actions), str(QRectF(512, 4, 200, 86)));
    // The gap runs from 108 to 512; 10 of padding on each side leaves 118 to 502, so 384. Unlike a
    // centred title, the box does not shrink to the text's 300.
    EXPECT_EQ(str(g.titleText), str(QRectF(118, 4, 384, 86))) << "fills the free width inside its paddings";
    EXPECT_EQ(g.titleTextAlign, "left");
    EXPECT_EQ(str(g.background), str(QRectF(0, 0, 720, 100))) << "6 units of shadow below the bar";
    // The gradient lies 2 inside the bar's top and bottom edges, 94 - 4 = 90, and ignores the
    // content insets.
    EXPECT_EQ(str(g.gradient), str(QRectF(0, 2, 720, 90)));

    c.titleAlign = "right";
    g = layoutActionBar(720, 94, c, m);
    // Left and right alignment share one box; only the alignment handed to the text differs.
    EXPECT_EQ(str(g.titleText), str(QRectF(118, 4, 384, 86)));
    EXPECT_EQ(g.titleTextAlign, "right");

    // Insets larger than the bar: no negative content height.
    g = layoutActionBar(720, 6, c, m);
    EXPECT_DOUBLE_EQ(g.contentHeight, 0);
    // The gradient follows the bar's height and not the content's: 6 - 2 - 2 = 2, although no
    // content height is left.
    EXPECT_DOUBLE_EQ(g.gradient.height(), 2);
}

TEST(ActionBarSkin, CustomTitleContentReplacesTheText)
{
    ActionBarContent c = bar(100, 200, 300);
    c.titleContent = QSizeF(150, 40);
    const auto m = ActionBarMetrics::forSkin("ActionBarIOS7");
    ActionBarLayout g = layoutActionBar(720, 86, c, m);
    // The content still carries a text width of 300; custom content must win over it.
    EXPECT_FALSE(g.titleText);
    EXPECT_EQ(str(g.titleGroup), str(QRectF(100, 0, 420, 86))) << "the whole free width";
    // x is 100 + 26 = 126 and y is (86 - 40) / 2 = 23.
    EXPECT_EQ(str(g.titleContent), str(QRectF(126, 23, 150, 40))) << "26 in, centred vertically";

    c.titleContent = QSizeF(500, 40);
    g = layoutActionBar(720, 86, c, m);
    EXPECT_DOUBLE_EQ(g.titleContent->width(), 420 - 52) << "cut to the group's inner width";

    // Navigation 100 and actions 200 use up the 300 exactly, so neither form of title gets a box.
    g = layoutActionBar(300, 86, c, m);
    EXPECT_FALSE(g.titleGroup) << "no free width";
    EXPECT_FALSE(g.titleText);
}

TEST(ActionBarSkin, MeasuresTheGroupsAndTheSkinsMinimumHeight)
{
    struct Case {
        const char *what;
        const char *skin;
        ActionBarContent content;
        QSizeF size;
    };
    // Insets add to both directions: 5 + 100 + 300 + 200 + 7 = 612 wide and 3 + 150 + 2 = 155
    // high, because the navigation is taller than the skin's minimum.
    ActionBarContent insetTall = bar(100, 200, 300);
    insetTall.navigation = QSizeF(100, 150);
    insetTall.insets = {5, 7, 3, 2};
    // The custom content replaces the text's 300 and brings 26 on each side, 150 + 52 = 202. Its
    // height of 140 counts without any addition.
    ActionBarContent custom = bar(100, 200, 300);
    custom.titleContent = QSizeF(150, 140);
    // Text paddings widen the title only: 12 + 300 + 8 = 320.
    ActionBarContent padded = bar({}, {}, 300);
    padded.titlePaddingLeft = 12;
    padded.titlePaddingRight = 8;
    const Case cases[] = {
        {"phone", "ActionBarIOS7", bar(100, 200, 300), QSizeF(600, 86)},
        {"tablet", "ActionBarIOS7_Tablet", bar(100, 200, 300), QSizeF(600, 129)},
        {"an unknown skin name is the phone skin", "Irgendwas", bar({}, {}, 50), QSizeF(50, 86)},
        {"a tall group and insets", "ActionBarIOS7", insetTall, QSizeF(612, 155)},
        {"custom title content with its paddings", "ActionBarIOS7", custom, QSizeF(100 + 202 + 200, 140)},
        {"title paddings", "ActionBarIOS7", padded, QSizeF(320, 86)},
    };
    for (const Case &c : cases) {
        const QSizeF s = measureActionBar(c.content, ActionBarMetrics::forSkin(c.skin));
        EXPECT_DOUBLE_EQ(s.width(), c.size.width()) << c.what;
        EXPECT_DOUBLE_EQ(s.height(), c.size.height()) << c.what;
    }
}

TEST(ActionBarSkin, GradientStartsAtTheChromeColourLightenedByAFifth)
{
    EXPECT_EQ(lightened(QColor(0, 100, 255, 128)), QColor(51, 131, 255, 128));
    EXPECT_EQ(lightened(QColor(248, 250, 249)), QColor(249, 251, 250));
    EXPECT_EQ(lightened(QColor(0, 0, 0), 1.5), QColor(255, 255, 255)) << "at most 255";
    EXPECT_NEAR(kGradientSecondStop, 0.3137, 1e-4);
}

TEST(SpinnerFrameSkin, LayoutOfThePartsOnPhoneAndTablet)
{
    // Expected boxes for one frame size. The scale enlarges the selection band S, while the border
    // B stays 4 on both device classes.
    struct Case {
        const char *what;
        double scale, width, height;
        QRectF content, background, shadow, selection;
    };
    // The band spans the full width and is centred: (150 - 70) / 2 = 40, and for 151 the 40.5
    // becomes 40. The minimum height is S + 4B, so 70 + 16 = 86. A frame given only 50 is laid out
    // as if it were 86 high, which puts the band at 8.
    const Case cases[] = {
        // S = 70, B = 4: minimum height 86.
        {"phone", 1, 300, 150, {4, 4, 292, 142}, {4, 0, 292, 150}, {8, 4, 284, 142}, {0, 40, 300, 70}},
        {"odd free height rounds the band down", 1, 300, 151, {4, 4, 292, 143}, {4, 0, 292, 151},
         {8, 4, 284, 143}, {0, 40, 300, 70}},
        {"lower than the minimum: laid out at 86", 1, 300, 50, {4, 4, 292, 78}, {4, 0, 292, 86},
         {8, 4, 284, 78}, {0, 8, 300, 70}},
        // Tablet: S = 105, minimum height 121.
        {"tablet", 1.5, 400, 225, {4, 4, 392, 217}, {4, 0, 392, 225}, {8, 4, 384, 217}, {0, 60, 400, 105}},
        {"tablet below the minimum", 1.5, 400, 100, {4, 4, 392, 113}, {4, 0, 392, 121}, {8, 4, 384, 113},
         {0, 8, 400, 105}},
    };
    for (const Case &c : cases) {
        const auto g = layoutSpinnerFrame(c.width, c.height, SpinnerFrameMetrics::forScale(c.scale));
        EXPECT_EQ(str(g.content), str(c.content)) << c.what;
        EXPECT_EQ(str(g.background), str(c.background)) << c.what;
        EXPECT_EQ(str(g.shadow), str(c.shadow)) << c.what;
        EXPECT_EQ(str(g.selection), str(c.selection)) << c.what;
        EXPECT_EQ(str(g.mask), str(c.shadow)) << c.what << ": the mask clips where the shadow lies";
        // The mask's corner radius does not grow with the scale.
        EXPECT_DOUBLE_EQ(g.maskRadius, 10);
    }
}

TEST(SpinnerFrameSkin, MeasuresContentPlusBorderAndTheBandsMinimumHeight)
{
    auto m = measureSpinnerFrame(QSizeF(200, 150), SpinnerFrameMetrics::forScale(1));
    // The border adds 4 on each side: 200 + 8 = 208 and 150 + 8 = 158.
    EXPECT_DOUBLE_EQ(m.width, 208);
    EXPECT_DOUBLE_EQ(m.minWidth, 208);
    EXPECT_DOUBLE_EQ(m.height, 158);
    EXPECT_DOUBLE_EQ(m.minHeight, 86);
    m = measureSpinnerFrame(QSizeF(10, 20), SpinnerFrameMetrics::forScale(1.5));
    EXPECT_DOUBLE_EQ(m.width, 30) << "never narrower than 30";
    EXPECT_DOUBLE_EQ(m.minWidth, 30);
    // Only the width is raised, from 18 to 30. The height reports what the content needs, 20 + 8,
    // even below the minimum of 121, which is returned separately.
    EXPECT_DOUBLE_EQ(m.height, 28);
    EXPECT_DOUBLE_EQ(m.minHeight, 121);
}

TEST(ControlSkins, GraphicsPerStateAndTab)
{
    EXPECT_EQ(buttonGraphic(false), "Button_UP_320");
    EXPECT_EQ(buttonGraphic(true), "Button_Down_320");
    struct Case {
        int index;
        bool pressed, selected;
        const char *graphic;
    };
    // Index 0 has its own graphics and the higher indexes share one set. Pressed wins over
    // selected, so a selected tab still shows its Down graphic while touched.
    const Case cases[] = {
        {0, false, false, "Tab_First_Up"},    {0, true, false, "Tab_First_Down"},
        {0, false, true, "Tab_First_Selected"}, {0, true, true, "Tab_First_Down"},
        {1, false, false, "Tab_Other_Up"},    {3, false, true, "Tab_Other_Selected"},
        {5, true, false, "Tab_Other_Down"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tabGraphic(c.index, c.pressed, c.selected), c.graphic) << c.index << c.pressed << c.selected;
}

TEST(SkinGeometry, ReadsTheStoredDeviceClass)
{
    blinkwerk::testing::TempStore store;
    // Created before a device class is stored: the scale has to follow the store on each call and
    // must not be fixed at construction.
    SkinGeometry skins(*store);
    DesignHandler::speicherGeraeteklasse(*store, "tablet");
    EXPECT_DOUBLE_EQ(skins.navigationButtonScale(), 1.5);
    DesignHandler::speicherGeraeteklasse(*store, "telefon");
    EXPECT_DOUBLE_EQ(skins.navigationButtonScale(), 1);
    // Width and height are pixels and lu is pixels per unit, so this is the 300 x 150 phone frame;
    // its band at 40, 70 high, comes back as 80 and 140.
    const QVariantMap f = skins.spinnerFrame({{"width", 600}, {"height", 300}, {"lu", 2}, {"scale", 1}});
    EXPECT_EQ(f.value("selection").toRectF(), QRectF(0, 80, 600, 140));
}

// The bar's geometry in QML's pixels (2 per layout unit here), computed on
// each change of an input and signalled only where a result changed.
TEST(ActionBarGeometry, ConvertsPixelsAndSignalsOnlyRealChanges)
{
    ActionBarGeometry g;
    g.setLu(2);
    g.setSkin("ActionBarIOS7");
    g.setWidth(1440);
    g.setHeight(172);
    g.setNavigationSize(QSizeF(200, 120));
    g.setTitleTextSize(QSizeF(400, 80));
    // Taken after the setup, so that later checks count only the computations that follow.
    const int computed = g.computations();
    // 1440 pixels are 720 units and the text is 200 units wide, so x is 260 units or 520 pixels.
    EXPECT_EQ(g.titleText(), QRectF(520, 0, 400, 172));
    EXPECT_TRUE(g.hasTitleText());
    EXPECT_FALSE(g.titleTextRight());
    EXPECT_EQ(g.navigation(), QRectF(0, 0, 200, 172));
    EXPECT_FALSE(g.hasActions()) << "no action content: no action group";
    EXPECT_DOUBLE_EQ(g.measuredHeight(), 172);
    EXPECT_DOUBLE_EQ(g.measuredWidth(), 600);  // the navigation and the title
    // The bar's 86 units plus 6 of shadow are 92, in pixels 184.
    EXPECT_EQ(g.background(), QRectF(0, 0, 1440, 184));

    // The spies are attached after the setup, so its signals are not in their counts.
    QSignalSpy title(&g, &ActionBarGeometry::titleTextChanged);
    QSignalSpy navigation(&g, &ActionBarGeometry::navigationChanged);
    QSignalSpy background(&g, &ActionBarGeometry::backgroundChanged);
    QSignalSpy actions(&g, &ActionBarGeometry::actionsChanged);
    QSignalSpy height(&g, &ActionBarGeometry::measuredHeightChanged);
    // An action button appears: the actions get their box, the centred
    // title stays where it is (it still fits), the background too.
    g.setActionsSize(QSizeF(172, 172));
    EXPECT_EQ(g.actions(), QRectF(1268, 0, 172, 172));
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(title.count(), 0);
    EXPECT_EQ(navigation.count(), 0);
    EXPECT_EQ(background.count(), 0);
    // The button's 172 pixels equal the phone skin's minimum of 86 units, so the measured height
    // stays the same.
    EXPECT_EQ(height.count(), 0);
    // The same input again computes nothing.
    g.setActionsSize(QSizeF(172, 172));
    // One computation for the first call with this size and none for the repeat.
    EXPECT_EQ(g.computations(), computed + 1);
    // A title too long for the middle is moved clear of the navigation.
    g.setTitleTextSize(QSizeF(1100, 80));
    // The text is 550 units wide and would start at 85, inside the navigation's 100. It moves to
    // 100 and is cut at the actions, which start at 634: 534 units, or 1068 pixels.
    EXPECT_EQ(g.titleText(), QRectF(200, 0, 1068, 172));
    EXPECT_EQ(title.count(), 1);
    // Right-aligned text in its box; the navigation gone.
    g.setTitleAlign("right");
    EXPECT_TRUE(g.titleTextRight());
    // A size of zero stands for an absent group here, as the QML side has no empty optional to
    // pass.
    g.setNavigationSize(QSizeF(0, 0));
    EXPECT_FALSE(g.hasNavigation());
    EXPECT_EQ(navigation.count(), 1);

    // The tablet skin's taller minimum.
    ActionBarGeometry tablet;
    tablet.setLu(2);
    tablet.setSkin("ActionBarIOS7_Tablet");
    // Measuring needs only the skin and the content, so 129 units give 258 pixels before a width
    // or height is set.
    EXPECT_DOUBLE_EQ(tablet.measuredHeight(), 258);
}

// The list rows' chevron: the strokes' colour at the tip and along both arms,
// nothing outside them, the natural and the requested sizes, and no image
// for an id it cannot read.
TEST(ChevronImages, DrawsBothStrokesToTheTipInTheColourAndSize)
{
    ChevronImages provider;
    QSize size;
    // 15 x 30 from the centre lines' ends to the tip, strokes 4 wide.
    const QImage natural = provider.requestImage(QStringLiteral("77837f/15/30/4"), &size, {});
    ASSERT_FALSE(natural.isNull());
    // The strokes reach half their width beyond the centre lines on each side: 15 + 4 by 30 + 4.
    EXPECT_EQ(size, QSize(19, 34));
    EXPECT_EQ(natural.size(), size);
    // Cuts coordinates down to whole pixels, so 9.5 reads pixel 9.
    const auto at = [&](const QImage &img, double x, double y) { return img.pixelColor(int(x), int(y)); };
    // Image coordinates: the lines run from (2, 2) to the tip (17, 17) and back to (2, 32).
    EXPECT_EQ(at(natural, 16, 17), QColor(0x77, 0x83, 0x7f));       // the tip
    EXPECT_EQ(at(natural, 9.5, 9.5), QColor(0x77, 0x83, 0x7f));     // the upper arm
    EXPECT_EQ(at(natural, 9.5, 24.5), QColor(0x77, 0x83, 0x7f));    // the lower arm
    EXPECT_EQ(at(natural, 2, 17).alpha(), 0);                       // inside the angle
    EXPECT_EQ(at(natural, 18, 2).alpha(), 0);                       // beside the tip
    EXPECT_EQ(at(natural, 18, 32).alpha(), 0);

    // Asked for twice the size (a denser screen), the same drawing scaled.
    const QImage twice = provider.requestImage(QStringLiteral("77837f/15/30/4"), &size, QSize(38, 68));
    EXPECT_EQ(size, QSize(38, 68));
    // The points are those of the natural image doubled: the tip at (16, 17) is now at (32, 34).
    EXPECT_EQ(at(twice, 32, 34), QColor(0x77, 0x83, 0x7f));
    EXPECT_EQ(at(twice, 4, 34).alpha(), 0);

    // Covers missing parts, a colour that is not hexadecimal, a width of zero, a height that is no
    // number and a negative stroke.
    for (const char *bad : {"", "77837f", "zz/15/30/4", "77837f/0/30/4", "77837f/15/x/4", "77837f/15/30/-1"}) {
        // Starts from a valid size, so the check below proves that the provider itself resets it
        // on failure.
        size = QSize(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(bad), &size, {}).isNull()) << bad;
        EXPECT_FALSE(size.isValid()) << bad;
    }
}
