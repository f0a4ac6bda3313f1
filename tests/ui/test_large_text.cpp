// LargeText against Qt's Text: side by side in a window of their own with
// the app's fonts, the same text, font, width and paddings. Both must lay
// out alike (implicit size, line count: the rows' heights depend on them)
// and draw alike, below 64 px (Qt's bitmaps) and above (outlines), also
// after their text, size, width and colour change. In the app, a tip's
// title heading wraps as Text would wrap it there.
//
// With BLINKWERK_SHOT_DIR set, the drawings of failed comparisons are left
// there (large-text-*.png).

#include "UiHarness.h"
#include "skins/LargeText.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const char *kLong = "Wäsche: Flecken von „Rotwein“ – schnell und gründlich entfernen";

// How far two drawings of the same text are apart, over the pixels that
// either draws: the largest difference of a channel, and the share of
// pixels that differ by more than half (a glyph a pixel off, another
// weight or size, a missing glyph or line).
struct Difference {
    int largest = 0;
    double farShare = 0;
    int inked = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    int far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == qRgb(255, 255, 255) && q == qRgb(255, 255, 255))
                continue;
            ++d.inked;
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, diff);
            far += diff > 128;
        }
    }
    d.farShare = d.inked ? double(far) / d.inked : 0;
    return d;
}

class SideBySide {
public:
    explicit SideBySide(UiHarness &ui)
    {
        ui.setupEngine(engine);
        QQmlComponent component(&engine);
        // The same properties on both; x and y a fraction off the pixel
        // grid, as rows often are.
        component.setData(R"(
            import QtQuick
            import Blinkwerk
            Rectangle {
                id: root
                color: "white"
                property string text
                property int px: 40
                property real textWidth: 600
                property color colour: "#1b2a33"
                property int wrap: Text.Wrap
                property int maxLines: 1000
                property real textTop: 30.3
                Text {
                    objectName: "text"
                    x: 20.4; y: root.textTop
                    width: root.textWidth
                    // What LargeText lays out: soft hyphens in words too
                    // wide for a line.
                    text: Hyphenation.fit(root.text, font, width - leftPadding - rightPadding)
                    textFormat: Text.PlainText
                    wrapMode: root.wrap
                    maximumLineCount: root.maxLines
                    font.family: Theme.fontBold
                    font.bold: true
                    font.pixelSize: root.px
                    color: root.colour
                    topPadding: 11; leftPadding: 7; rightPadding: 13
                }
                LargeText {
                    objectName: "large"
                    x: 20.4; y: root.textTop
                    width: root.textWidth
                    text: root.text
                    wrapMode: root.wrap
                    maximumLineCount: root.maxLines
                    font.family: Theme.fontBold
                    font.bold: true
                    font.pixelSize: root.px
                    color: root.colour
                    topPadding: 11; leftPadding: 7; rightPadding: 13
                }
            }
        )", QUrl(QStringLiteral("qrc:/LargeTextSideBySide.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        root->setSize(QSizeF(1100, 900));
        root->setParentItem(window.contentItem());
        window.resize(1100, 900);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        text = root->findChild<QQuickItem *>("text");
        large = root->findChild<QQuickItem *>("large");
    }
    ~SideBySide() { root.reset(); }

    void set(const char *name, const QVariant &value)
    {
        root->setProperty(name, value);
        QTest::qWait(20);
    }
    QImage drawn(QQuickItem *shown)
    {
        text->setVisible(shown == text);
        large->setVisible(shown == large);
        QTest::qWait(20);
        return window.grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    // Lays out and draws like the Text beside it; `what` names the case.
    void expectAlike(const std::string &what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(large->implicitHeight(), text->implicitHeight());
        // (Text counts the soft hyphens in its natural width; LargeText's is
        // the text's own on one line.)
        if (!text->property("text").toString().contains(QChar::SoftHyphen))
            EXPECT_DOUBLE_EQ(large->implicitWidth(), text->implicitWidth());
        EXPECT_EQ(large->property("lineCount").toInt(), text->property("lineCount").toInt());
        EXPECT_DOUBLE_EQ(large->baselineOffset(), text->baselineOffset());
        const QImage want = drawn(text), got = drawn(large);
        const Difference d = compare(want, got);
        EXPECT_GT(d.inked, 500) << "the text is drawn";
        // Glyphs land within a quarter pixel across and half a pixel down
        // of where Text puts them (below 64 px exactly there).
        EXPECT_LE(d.largest, root->property("px").toInt() > 64 ? 140 : 80);
        EXPECT_LT(d.farShare, 0.005);
        if (::testing::Test::HasFailure() && !qEnvironmentVariableIsEmpty("BLINKWERK_SHOT_DIR")) {
            const QString dir = qEnvironmentVariable("BLINKWERK_SHOT_DIR");
            QDir().mkpath(dir);
            want.save(dir + "/large-text-want.png");
            got.save(dir + "/large-text-got.png");
        }
    }

    QQuickWindow window;
    QQuickItem *text = nullptr;
    QQuickItem *large = nullptr;

private:
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
};

}  // namespace

TEST(LargeTextItem, LaysOutAndDrawsLikeTextBelowAndAboveTheBitmapLimit)
{
    UiHarness ui;
    SideBySide s(ui);
    ASSERT_NE(s.large, nullptr);
    struct Case {
        int px;
        double width;
        const char *text;
    } const cases[] = {
        {40, 600, kLong},                         // bitmaps, three lines
        {63, 1000, "Du brauchst:"},               // just below the limit
        {66, 700, "Kalk im Kochtopf entfernen"},  // just above, two lines
        {89, 900, kLong},                         // a phone's title heading
        {180, 900, "Donaudampfschifffahrt"},      // text scale 2 on a tablet: one word hyphenated
    };
    for (const Case &c : cases) {
        s.set("text", QString::fromUtf8(c.text));
        s.set("px", c.px);
        s.set("textWidth", c.width);
        s.expectAlike(std::to_string(c.px) + " px at " + std::to_string(int(c.width)));
    }
    EXPECT_GT(s.large->property("lineCount").toInt(), 1) << "the long word broken at a hyphen";
    EXPECT_TRUE(qobject_cast<skins::LargeText *>(s.large)->shownLines().first().endsWith(u'-'));
    EXPECT_LE(skins::LargeText::maskCacheBytes(), skins::LargeText::kMaskCacheLimit);
}

TEST(LargeTextItem, FollowsChangesOfTextColourAndWidth)
{
    UiHarness ui;
    SideBySide s(ui);
    ASSERT_NE(s.large, nullptr);
    s.set("px", 89);
    s.set("textWidth", 1000);
    s.set("text", QStringLiteral("Vorwort"));
    const double oneLine = s.large->implicitHeight();
    s.set("text", QString::fromUtf8(kLong));
    EXPECT_GT(s.large->implicitHeight(), oneLine) << "a longer text wraps";
    s.expectAlike("longer text");

    s.set("textWidth", 500);
    s.expectAlike("narrower");
    const QColor red("#c0392b");
    s.set("colour", red);
    s.expectAlike("another colour");
    const QImage drawn = s.drawn(s.large);
    bool inRed = false;
    for (int y = 0; y < drawn.height() && !inRed; ++y)
        for (int x = 0; x < drawn.width() && !inRed; ++x)
            inRed = drawn.pixel(x, y) == red.rgb();
    EXPECT_TRUE(inRed) << "the glyphs' insides in the new colour";

    s.set("text", QString());
    EXPECT_EQ(s.large->implicitHeight(), s.text->implicitHeight());
    EXPECT_EQ(s.large->implicitWidth(), s.text->implicitWidth());
}

// Text.WordWrap breaks lines only between words (a longer word runs past
// the width); a text of more lines than maximumLineCount is left to a Text
// that elides it. Texts shown before come from the shared caches of
// layouts and pictures, and must come out as the first time.
TEST(LargeTextItem, WrapsAtWordsOnlyAndSaysWhenItIsCutAsTextWould)
{
    UiHarness ui;
    SideBySide s(ui);
    ASSERT_NE(s.large, nullptr);
    s.set("wrap", 1);  // Text.WordWrap
    s.set("px", 62);
    s.set("textWidth", 500);
    s.set("text", QStringLiteral("Donaudampfschifffahrtsgesellschaft reinigen"));
    s.expectAlike("a word longer than the line");
    EXPECT_GT(s.large->property("lineCount").toInt(), 2) << "the long word is broken at its hyphenation points";
    const QStringList shown = qobject_cast<skins::LargeText *>(s.large)->shownLines();
    EXPECT_EQ(shown.join(u'|').replace(QStringLiteral("-|"), QString()).replace(u'|', u' '),
              QStringLiteral("Donaudampfschifffahrtsgesellschaft reinigen"))
        << "every line but the last of the word ends with a hyphen: " << shown.join(u'|').toStdString();
    EXPECT_GT(s.large->implicitWidth(), 500) << "as wide as the text on one line";

    s.set("text", QString::fromUtf8(kLong));
    const int lines = s.text->property("lineCount").toInt();
    ASSERT_GE(lines, 3);
    s.set("maxLines", lines);
    s.expectAlike("exactly as many lines as allowed");
    EXPECT_FALSE(s.large->property("truncated").toBool());
    EXPECT_FALSE(s.text->property("truncated").toBool());

    s.set("maxLines", lines - 1);
    EXPECT_TRUE(s.text->property("truncated").toBool());
    EXPECT_TRUE(s.large->property("truncated").toBool()) << "cut where Text cuts";
    const QImage nothing = s.drawn(s.large);
    EXPECT_EQ(compare(nothing, nothing).inked, 0) << "a cut text is not drawn";
    s.set("maxLines", 1000);
    EXPECT_FALSE(s.large->property("truncated").toBool());

    // Back and forth between texts, widths and colours seen before.
    for (int round = 0; round < 2; ++round) {
        for (const char *text : {"Kalk im Kochtopf entfernen", kLong}) {
            s.set("text", QString::fromUtf8(text));
            s.set("textWidth", round ? 700 : 500);
            s.expectAlike(std::string(text) + (round ? " again" : ""));
        }
    }
    // Moved down and up by fractions of a pixel after it was drawn, as rows
    // move when rows above them come or go: its glyphs stand where Text's do.
    for (const double top : {30.8, 31.25, 30.5, 30.05, 29.6}) {
        s.set("textTop", top);
        s.expectAlike("moved to " + std::to_string(top));
    }
    EXPECT_GT(skins::LargeText::pictureCacheBytes(), 0);
    EXPECT_LE(skins::LargeText::pictureCacheBytes(), skins::LargeText::kPictureCacheLimit);
}

TEST(LargeTextItem, MasksStayWithinTheirBound)
{
    UiHarness ui;
    SideBySide s(ui);
    ASSERT_NE(s.large, nullptr);
    // Every letter and digit at a size whose masks cannot all be kept.
    QString all;
    for (char c = 'A'; c <= 'Z'; ++c) {
        all += QLatin1Char(c);
        all += QLatin1Char(char(c + 32));
        all += QLatin1Char(' ');
    }
    all += QStringLiteral("0123456789 ÄÖÜäöüß");
    s.set("textWidth", 1000);
    s.set("px", 400);
    s.set("text", all);
    s.drawn(s.large);
    s.set("px", 420);
    s.drawn(s.large);
    EXPECT_GT(skins::LargeText::maskCacheBytes(), 0);
    EXPECT_LE(skins::LargeText::maskCacheBytes(), skins::LargeText::kMaskCacheLimit);
    // What was dropped is drawn again.
    s.set("px", 89);
    s.set("text", QString::fromUtf8(kLong));
    s.expectAlike("after the masks were dropped");
}

TEST(LargeTextItem, TitleHeadingOfATipWrapsAsTextWould)
{
    for (const Screen &screen : {Screen::phone(), Screen::tablet()}) {
        UiHarness ui(screen);
        ui.acceptNoticeUpFront();
        ui.selectTab(0);
        const QString tip = QStringLiteral("Kalk im Kochtopf entfernen");
        ui.app().tab(0)->pushScreen(ScreenKind::Content, Record{{"ViewID", tip}, {"ZurueckButton", "x"}});
        QQuickItem *heading = nullptr;
        ASSERT_TRUE(ui.waitFor([&] {
            heading = ui.find(QStringLiteral("heading_020"));
            return heading && heading->property("text").toString() == tip;
        }));
        EXPECT_GT(heading->property("font").value<QFont>().pixelSize(), 64);
        // A Text with the heading's own properties at its width.
        QQmlComponent component(qmlEngine(heading));
        component.setData("import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.Wrap }", QUrl());
        std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(text, nullptr);
        for (const char *p : {"text", "font", "topPadding", "leftPadding", "rightPadding", "bottomPadding"})
            text->setProperty(p, heading->property(p));
        text->setWidth(heading->width());
        EXPECT_EQ(heading->property("lineCount").toInt(), text->property("lineCount").toInt());
        if (screen.dpi == Screen::phone().dpi)
            EXPECT_EQ(heading->property("lineCount").toInt(), 2);
        EXPECT_EQ(heading->implicitHeight(), text->implicitHeight());
        EXPECT_NEAR(heading->height(), text->implicitHeight(), 1.0) << "the row gives it the height Text would need (to whole pixels)";
    }
}

// A row of the group lists draws its title as a picture; a title of more
// lines than the row allows is cut by a Text that elides its last line, and
// the row is as high as those lines.
TEST(LargeTextItem, GroupListRowCutsATitleTooLongForItsLines)
{
    UiHarness ui;
    QQmlEngine engine;
    ui.setupEngine(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Blinkwerk
        GroupListRow {
            index: 0; viewID: "v"; subtitel: ""; titelFarbe: ""; subtitelSichtbar: false
            width: 500
        }
    )", QUrl(QStringLiteral("qrc:/GroupListRowLongTitle.qml")));
    const QString longTitle = QString::fromUtf8(kLong) + QStringLiteral(" – ") + QString::fromUtf8(kLong);
    std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{QStringLiteral("titel"), longTitle}})));
    ASSERT_NE(row, nullptr) << component.errorString().toStdString();
    QQuickItem *title = row->findChild<QQuickItem *>(QStringLiteral("TitelLabel"));
    ASSERT_NE(title, nullptr);
    QQuickItem *cut = nullptr;
    for (QQuickItem *child : row->childItems())
        if (QByteArray(child->metaObject()->className()).startsWith("QQuickText") && child->isVisible())
            cut = child;
    const int maxLines = title->property("maximumLineCount").toInt();
    EXPECT_TRUE(title->property("truncated").toBool());
    ASSERT_NE(cut, nullptr) << "a Text takes the title";
    EXPECT_EQ(cut->property("text").toString(), longTitle);
    EXPECT_EQ(cut->property("lineCount").toInt(), maxLines);
    EXPECT_TRUE(cut->property("truncated").toBool()) << "elided at its last line";
    EXPECT_LT(row->implicitHeight(), title->implicitHeight()) << "the row ends below the lines it shows";

    row->setProperty("titel", QStringLiteral("Kalk entfernen"));
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_FALSE(cut->isVisible());
    EXPECT_EQ(cut->property("text").toString(), QString()) << "a Text without a title lays nothing out";
}
