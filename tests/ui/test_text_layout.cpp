// Text on narrow windows and with large text: long German words break at a
// hyphenation point with a visible hyphen (never anywhere), titles stay
// what they are for everything but the eye, and the tab bar keeps one size
// for all labels without overlapping at any width and text scale.

#include "UiHarness.h"

#include "skins/LargeText.h"
#include "views/Texts.h"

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

// Every item drawn below `root`.
QList<QQuickItem *> visualTree(QQuickItem *root)
{
    QList<QQuickItem *> out{root};
    for (qsizetype i = 0; i < out.size(); ++i)
        out += out.at(i)->childItems();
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

    int allHeadings = 0;
    for (int width : {540, 412, 360, 280}) {
        ui.window()->resize(width, ui.window()->height());
        ui.settle();
        lines = shownLines(heading);
        EXPECT_EQ(readLines(lines), kTip) << width << ": " << lines.join('|').toStdString();
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(QChar::SoftHyphen));
        // The other headings in view as well („Und so geht’s:“ keeps its
        // colon), and none wider than its line.
        int headings = 0;
        for (QQuickItem *item : visualTree(ui.window()->contentItem())) {
            auto *other = qobject_cast<skins::LargeText *>(item);
            if (!other || !other->isVisible() || !other->objectName().startsWith("heading_"))
                continue;
            ++headings;
            EXPECT_EQ(readLines(other->shownLines()), other->text().simplified())
                << width << ": " << other->shownLines().join('|').toStdString();
            EXPECT_LE(other->paintedWidth(), other->width() - other->leftPadding() - other->rightPadding() + 0.5)
                << width << ": " << other->text().toStdString();
        }
        EXPECT_GE(headings, 1) << width;
        allHeadings += headings;
    }
    EXPECT_GE(allHeadings, 5) << "the tip's other headings are checked as well";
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

// The tab bar on every width from a tablet's down to 280 px, at text scale
// 1 and 2: all labels in one size (no less than 80 % of the size asked for,
// which grows with the text scale), each inside its own tab, their first
// lines on one baseline, icons side by side; below that, icons only, and
// every tab keeps its name for the reader.
TEST(TabBar, LabelsShareOneSizeAndNeverLeaveTheirTabAtAnyWidthAndTextScale)
{
    const struct {
        Screen screen;
        std::optional<double> textScale;
        QList<int> widths;
    } cases[] = {
        {Screen::phone(), std::nullopt, {1080, 540, 412, 360, 280}},
        {Screen::phone(), 2.0, {1080, 540, 412, 280}},
        {{{412, 915}, 160}, std::nullopt, {412, 360, 280}},  // a phone of 412 dp
        {{{412, 915}, 160}, 2.0, {412, 360, 280}},
        {Screen::tablet(), 2.0, {1536, 800}},
    };
    int seen[3] = {0, 0, 0};
    for (const auto &c : cases) {
        UiHarness ui(c.screen);
        ui.acceptNoticeUpFront();
        ui.restartWithLook({std::nullopt, c.textScale});
        QQuickItem *bar = ui.find("tabBar");
        ASSERT_NE(bar, nullptr);
        const double asked = std::round(ui.app().style("TabBar", "fontSize").toDouble() * c.screen.dpi / 320);
        for (int width : c.widths) {
            ui.window()->resize(width, ui.window()->height());
            ui.settle();
            const std::string where = std::to_string(c.screen.dpi) + " dpi, text scale " +
                                      std::to_string(c.textScale.value_or(1)) + ", " + std::to_string(width) + " px";
            SCOPED_TRACE(where);
            QList<QQuickItem *> tabs, labels, icons;
            for (int i = 1; i <= 6; ++i) {
                tabs << child(bar, QStringLiteral("tab%1").arg(i));
                ASSERT_NE(tabs.last(), nullptr);
                labels << tabs.last()->findChild<QQuickItem *>(QStringLiteral("tabLabel%1").arg(i));
                ASSERT_NE(labels.last(), nullptr);
                QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(tabs.last());
                ASSERT_NE(reader, nullptr);
                EXPECT_EQ(reader->text(QAccessible::Name), texts::TabTitel.at(i - 1));
            }
            EXPECT_LE(tabs.last()->mapToScene(QPointF(tabs.last()->width(), 0)).x(), width + 0.5);
            const bool shown = labels.first()->isVisible();
            int lines = 0;
            for (int i = 0; i < 6; ++i) {
                QQuickItem *label = labels.at(i);
                EXPECT_EQ(label->isVisible(), shown) << "all labels or none";
                if (!shown)
                    continue;
                const QFont font = label->property("font").value<QFont>();
                EXPECT_EQ(font.pixelSize(), labels.first()->property("font").value<QFont>().pixelSize()) << i;
                EXPECT_GE(font.pixelSize(), std::floor(asked * 0.8)) << i;
                EXPECT_LE(font.pixelSize(), asked);
                EXPECT_LE(label->property("paintedWidth").toDouble(), tabs.at(i)->width()) << i;
                EXPECT_DOUBLE_EQ(label->mapToScene(QPointF()).y(), labels.first()->mapToScene(QPointF()).y());
                EXPECT_LE(label->mapToScene(QPointF(0, label->property("paintedHeight").toDouble())).y(),
                          bar->mapToScene(QPointF(0, bar->height())).y() + 0.5) << "inside the bar";
                lines = std::max(lines, label->property("lineCount").toInt());
                // Two lines only as the label split at a space or a hyphen.
                const QString text = label->property("text").toString();
                if (text.contains(u'\n'))
                    EXPECT_TRUE(text.section(u'\n', 0, 0).endsWith(u'-')) << text.toStdString();
            }
            seen[shown ? lines - 1 : 2] += 1;
            if (width >= 1000 && !c.textScale)
                EXPECT_EQ(labels.first()->property("font").value<QFont>().pixelSize(), asked) << "no shrinking where it fits";
        }
    }
    EXPECT_GT(seen[0], 0) << "one line somewhere";
    EXPECT_GT(seen[1], 0) << "two lines somewhere";
    EXPECT_GT(seen[2], 0) << "icons only somewhere";
}

// The group lists at text scale 2 on narrowing windows: every title stays
// left of its row's chevron, its lines breaking at words or hyphens.
TEST(Hyphenation, GroupListTitlesStayClearOfTheChevron)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.restartWithLook({std::nullopt, 2.0});
    ui.selectTab(1);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("angezeigteListe") != nullptr; }));
    for (int width : {1080, 540, 412, 360}) {
        ui.window()->resize(width, ui.window()->height());
        ui.settle(100);
        int titles = 0;
        for (QQuickItem *item : ui.findAll("TitelLabel")) {
            auto *title = qobject_cast<skins::LargeText *>(item);
            if (!title || !title->isVisible() || title->text().isEmpty())
                continue;
            ++titles;
            SCOPED_TRACE(std::to_string(width) + " px: " + title->text().toStdString());
            EXPECT_LE(title->paintedWidth(), title->width() + 0.5);
            QString read;
            for (const QString &line : title->shownLines())
                read += line.endsWith(u'-') ? line.chopped(1) : line + u' ';
            EXPECT_EQ(read.trimmed().simplified(), title->text().simplified());
        }
        EXPECT_GE(titles, 4) << width;
    }
}
