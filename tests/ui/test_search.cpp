// The search on the real window: the further matches under their heading
// with an excerpt, a tip reserved for raters with its lock, the suggestion
// for a search that finds nothing, the result count for screen readers,
// Back and the keyboard through the results.

#include "UiHarness.h"

#include "Content/BewertungsHandler.h"

#include <QAccessible>
#include <QDir>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

constexpr int kAlleHausmittel = 2;

QObject *logicOf(QQuickItem *screen) { return screen ? screen->property("logic").value<QObject *>() : nullptr; }

QQuickItem *rowAt(QQuickItem *list, int index)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

void keepPicture(UiHarness &ui, const std::string &name)
{
    const QString dir = qEnvironmentVariable("BLINKWERK_SCREENS");
    if (!dir.isEmpty())
        ui.grab(QDir(dir).filePath(QString::fromStdString(name)));
}

// child() finds visible items only.
bool shown(QQuickItem *root, const char *name) { return child(root, QString::fromLatin1(name)) != nullptr; }

QAccessibleInterface *accessibleOf(QQuickItem *item)
{
    QAccessible::setActive(true);
    return QAccessible::queryAccessibleInterface(item);
}

class SearchUi : public ::testing::TestWithParam<Screen> {
protected:
    SearchUi() : ui(GetParam()) { ui.acceptNoticeUpFront(); }
    std::string device() const { return GetParam().pixels.width() == 1080 ? "phone" : "tablet"; }
    void search(const QString &text)
    {
        ui.selectTab(kAlleHausmittel);
        if (QQuickItem *clear = ui.find("suchTextLoeschen"); clear && clear->isVisible())
            ui.tap(clear);
        ui.typeText(ui.find("suchText"), text);
    }
    QQuickItem *list() { return ui.find("angezeigteListe"); }
    QObject *model() { return logicOf(ui.currentScreen())->property("angezeigteListe").value<QObject *>(); }
    int count() { return model()->property("count").toInt(); }
    int titleMatches() { return model()->property("titelAnzahl").toInt(); }
    UiHarness ui;
};

}  // namespace

// A word the titles do not hold: the tip comes as a further match, under
// the heading, with a line of its text around the word in bold; it opens,
// and Back returns to the same results.
TEST_P(SearchUi, FurtherMatchesShowTheirExcerptAndOpen)
{
    search("Haartrockner");
    ASSERT_EQ(titleMatches(), 0);
    ASSERT_GT(count(), 0);
    QQuickItem *first = rowAt(list(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("titel").toString(), "Ansauggitter am Föhn reinigen");
    EXPECT_TRUE(shown(first, "weitereTrefferUeberschrift"));
    QQuickItem *excerpt = child(first, "Auszug");
    ASSERT_NE(excerpt, nullptr);
    const QString html = excerpt->property("text").toString();
    EXPECT_TRUE(html.contains(QRegularExpression("<b>Föhns?</b>"))) << html.toStdString();
    EXPECT_EQ(excerpt->property("lineCount").toInt(), 1);
    // Only the first further match carries the heading.
    if (QQuickItem *second = rowAt(list(), 1))
        EXPECT_FALSE(shown(second, "weitereTrefferUeberschrift"));
    // A screen reader hears the excerpt as plain text.
    const QString description = accessibleOf(first)->text(QAccessible::Description);
    EXPECT_TRUE(description.contains("Föhn")) << description.toStdString();
    EXPECT_FALSE(description.contains("<b>")) << description.toStdString();
    keepPicture(ui, "search-further-" + device() + ".png");

    ui.tap(first);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 2; }));
    EXPECT_EQ(ui.currentScreen()->property("navigationRecord").toMap().value("ViewID").toString(),
              "Ansauggitter am Föhn reinigen");
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 1; }));
    EXPECT_EQ(ui.find("suchText")->property("text").toString(), "Haartrockner");
    ASSERT_TRUE(ui.waitFor([&] { return rowAt(list(), 0) != nullptr; }));
    EXPECT_EQ(rowAt(list(), 0)->property("titel").toString(), "Ansauggitter am Föhn reinigen");
}

// Title matches first, as before, then the further ones under the heading.
TEST_P(SearchUi, TitleMatchesComeFirstAndTheHeadingFollowsThem)
{
    search("Kalk");
    const int titles = titleMatches();
    ASSERT_GT(titles, 0);
    ASSERT_GT(count(), titles);
    for (int i = 0; i < titles; ++i)
        if (QQuickItem *row = rowAt(list(), i)) {
            EXPECT_TRUE(row->property("titel").toString().contains("kalk", Qt::CaseInsensitive));
            EXPECT_FALSE(shown(row, "weitereTrefferUeberschrift")) << i;
        }
    QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, titles), Q_ARG(int, 1 /* Center */));
    ui.settle();
    QQuickItem *firstFurther = rowAt(list(), titles);
    ASSERT_NE(firstFurther, nullptr);
    EXPECT_TRUE(shown(firstFurther, "weitereTrefferUeberschrift"));
    keepPicture(ui, "search-sections-" + device() + ".png");
}

// Before rating, a tip reserved for raters is found with its lock and does
// not open; once the app is rated the same list shows it as a title match.
TEST_P(SearchUi, ATipReservedForRatersKeepsItsLock)
{
    search("Orangenreiniger");
    ASSERT_EQ(titleMatches(), 0) << "the list itself leaves it out";
    ASSERT_GE(count(), 1);
    QQuickItem *row = rowAt(list(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("titel").toString(), "Orangenreiniger aus Essig ansetzen");
    EXPECT_TRUE(shown(row, "Schloss"));
    EXPECT_TRUE(accessibleOf(row)->text(QAccessible::Description).contains("nach einer Bewertung"));
    keepPicture(ui, "search-locked-" + device() + ".png");
    ui.tap(row);
    ui.settle(300);
    EXPECT_EQ(ui.stackDepth(kAlleHausmittel), 1) << "a locked tip does not open";

    BewertungsHandler::merkeAlsBewertet(ui.store());
    ASSERT_TRUE(ui.waitFor([&] { return titleMatches() == 1; }));
    ui.settle(100);
    row = rowAt(list(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(shown(row, "Schloss"));
    ui.tap(row);
    EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 2; }));
}

// Nothing found: the empty text and the nearest word, which a tap searches.
TEST_P(SearchUi, DidYouMeanOffersTheNearestWordAndSearchesIt)
{
    search("Tepisch");
    ASSERT_EQ(count(), 0);
    QQuickItem *hint = ui.find("meintestDu");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->property("text").toString(), "Meintest du „Teppich“?");
    EXPECT_TRUE(ui.find("leerHinweis")->isVisible());
    keepPicture(ui, "search-did-you-mean-" + device() + ".png");
    ui.tap(hint);
    ASSERT_TRUE(ui.waitFor([&] { return count() > 0; }));
    EXPECT_EQ(ui.find("suchText")->property("text").toString(), "Teppich");
    EXPECT_FALSE(ui.find("meintestDu") && ui.find("meintestDu")->isVisible());

    search("xqzvwk");
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(ui.find("meintestDu") && ui.find("meintestDu")->isVisible()) << "no word is near enough";
}

// The search field tells a screen reader how many results there are.
TEST_P(SearchUi, TheResultCountIsAnnounced)
{
    ui.selectTab(kAlleHausmittel);
    QAccessibleInterface *field = accessibleOf(ui.find("suchText"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Description), "Suchfeld");
    search("Kalk");
    EXPECT_EQ(field->text(QAccessible::Description), QString::number(count()) + " Treffer");
    search("Brotkorb");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(field->text(QAccessible::Description), "1 Treffer");
    search("xqzvwk");
    EXPECT_EQ(field->text(QAccessible::Description), "Keine Treffer");
}

// From the field, Tab reaches the results; Enter opens one, Escape comes
// back to them.
TEST_P(SearchUi, KeyboardReachesAndOpensTheResults)
{
    search("Brotkorb");
    ASSERT_EQ(count(), 1);
    QQuickItem *result = rowAt(list(), 0);
    ASSERT_NE(result, nullptr);
    for (int i = 0; i < 10 && ui.window()->activeFocusItem() != result; ++i)
        ui.pressKey(Qt::Key_Tab);
    ASSERT_EQ(ui.window()->activeFocusItem(), result);
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 2; }));
    EXPECT_EQ(ui.currentScreen()->property("navigationRecord").toMap().value("ViewID").toString(),
              "Schimmel im Brotkasten entfernen");
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 1; }));
    EXPECT_EQ(count(), 1);
}

// Dark colours and text twice as large: the excerpt stays one line, the
// heading and the lock stay in view.
TEST_P(SearchUi, FurtherMatchesInDarkColoursAndLargeText)
{
    ui.restartWithLook({true, 2.0});
    search("Haartrockner");
    ui.settle(150);
    QQuickItem *first = rowAt(list(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(first, "weitereTrefferUeberschrift"));
    QQuickItem *excerpt = child(first, "Auszug");
    ASSERT_NE(excerpt, nullptr);
    EXPECT_EQ(excerpt->property("lineCount").toInt(), 1);
    EXPECT_LE(excerpt->x() + excerpt->width(), first->width());
    keepPicture(ui, "search-further-dark-large-" + device() + ".png");
    search("Orangenreiniger");
    ui.settle(150);
    ASSERT_NE(rowAt(list(), 0), nullptr);
    EXPECT_TRUE(shown(rowAt(list(), 0), "Schloss"));
    keepPicture(ui, "search-locked-dark-large-" + device() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Devices, SearchUi, ::testing::Values(Screen::phone(), Screen::tablet()),
                         [](const auto &info) { return info.param.pixels.width() == 1080 ? "Phone" : "Tablet"; });
