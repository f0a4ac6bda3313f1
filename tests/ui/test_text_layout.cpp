// Text on narrow windows and with large text: long German words break at a
// hyphenation point with a visible hyphen (never anywhere), titles stay
// what they are for everything but the eye, and the tab bar keeps one size
// for all labels without overlapping at any width and text scale.

#include "UiHarness.h"

#include "skins/LargeText.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kTip = QStringLiteral("Kaffeemaschine entkalken");

// The text the lines show, read as a reader would: a line ending in a
// hyphen continues its word on the next line, any other line ends a word.
QString readLines(const QStringList &lines)
{
    QString out;
    bool inWord = false;
    for (const QString &line : lines) {
        if (!out.isEmpty() && !inWord)
            out += u' ';
        inWord = line.endsWith(u'-') && line.size() > 1;
        out += inWord ? line.chopped(1) : line;
    }
    return out;
}

QQuickItem *openTipHeading(UiHarness &ui)
{
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    QQuickItem *heading = nullptr;
    ui.waitFor([&] {
        heading = ui.find(QStringLiteral("heading_020"));
        return heading && heading->property("text").toString() == kTip && heading->width() > 0;
    });
    return heading;
}

QStringList shownLines(QQuickItem *heading)
{
    return qobject_cast<skins::LargeText *>(heading)->shownLines();
}

}  // namespace

// At text scale 2 the title heading of „Kaffeemaschine entkalken“ is wider
// than a phone's line: it breaks at the compound's joint with a hyphen.
// On narrower windows every line still ends at a word's end or at a
// hyphen, while the heading's text, its accessible name and the store keep
// the title as it is.
TEST(Hyphenation, LongWordsBreakAtAHyphenNotAnywhereAtEveryWidth)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.restartWithLook({std::nullopt, 2.0});
    QQuickItem *heading = openTipHeading(ui);
    ASSERT_NE(heading, nullptr);
    ui.settle();
    QStringList lines = shownLines(heading);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), "Kaffee-");
    EXPECT_TRUE(lines.at(1).startsWith("maschine")) << lines.join('|').toStdString();

    for (int width : {540, 412, 360, 280}) {
        ui.window()->resize(width, ui.window()->height());
        ui.settle();
        lines = shownLines(heading);
        EXPECT_EQ(readLines(lines), kTip) << width << ": " << lines.join('|').toStdString();
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(QChar::SoftHyphen));
    }
    EXPECT_EQ(heading->property("text").toString(), kTip);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(heading);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), kTip);

    // The body text's labels: soft hyphens on screen at most, never for
    // the reader.
    for (QQuickItem *item : ui.currentScreen()->findChildren<QQuickItem *>()) {
        if (!item->objectName().startsWith("label_") || !item->isVisible())
            continue;
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(item);
        if (label)
            EXPECT_FALSE(label->text(QAccessible::Name).contains(QChar::SoftHyphen)) << item->objectName().toStdString();
    }
}

// With room enough nothing is hyphenated: the tablet shows the title whole.
TEST(Hyphenation, WordsThatFitAreLeftWhole)
{
    UiHarness ui(Screen::tablet());
    ui.acceptNoticeUpFront();
    QQuickItem *heading = openTipHeading(ui);
    ASSERT_NE(heading, nullptr);
    ui.settle();
    const QStringList lines = shownLines(heading);
    EXPECT_EQ(lines.join(' '), kTip);
}
