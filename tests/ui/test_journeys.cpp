// The app as a person meets it, on the real window: browsing the rooms,
// searching all tips, favourites, a note that outlives a restart, and
// rating from the imprint, which releases the tips reserved for raters.
// Every step is a tap, a keystroke or a scroll; the checks read what the
// screen shows, and the store only where a person would see nothing.

#include "UiHarness.h"

#include "Content/BewertungsHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"

#include <algorithm>
#include <ostream>
#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "[\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

constexpr int kStart = 0, kRaeume = 1, kAlleTipps = 2, kFavoriten = 4;

QVariantMap recordOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap() : QVariantMap();
}
QString viewIDOf(QQuickItem *screen) { return recordOf(screen).value("ViewID").toString(); }

// What a group list shows: its title and the titles of its rows in order.
QString listTitle(UiHarness &ui)
{
    QObject *logic = ui.currentScreen() ? ui.currentScreen()->property("logic").value<QObject *>() : nullptr;
    return logic ? logic->property("viewTitel").toString() : QString();
}
QQuickItem *list(UiHarness &ui) { return ui.find(QStringLiteral("angezeigteListe")); }
int rowCount(UiHarness &ui) { return list(ui) ? list(ui)->property("count").toInt() : -1; }
QQuickItem *rowAt(QQuickItem *listView, int index)
{
    QQuickItem *item = nullptr;
    if (listView)
        QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}
// Titles of the rows that are built, from the top of the list.
QStringList shownTitles(UiHarness &ui)
{
    QStringList titles;
    for (int i = 0; i < rowCount(ui); ++i)
        if (QQuickItem *row = rowAt(list(ui), i))
            titles.append(row->property("titel").toString());
    return titles;
}
// The first section of a search: the titles that contain the text.
QStringList titleMatches(UiHarness &ui)
{
    const int n = list(ui) ? list(ui)->property("model").value<QObject *>()->property("titelAnzahl").toInt() : 0;
    return shownTitles(ui).mid(0, n);
}

bool waitForScreen(UiHarness &ui, const std::function<bool(QQuickItem *)> &is)
{
    return ui.waitFor([&] { return ui.currentScreen() && is(ui.currentScreen()); });
}
bool waitForList(UiHarness &ui, const QString &title)
{
    return ui.waitFor([&] { return listTitle(ui) == title && list(ui); });
}
bool waitForEntry(UiHarness &ui, const QString &viewID)
{
    return waitForScreen(ui, [&](QQuickItem *s) { return viewIDOf(s) == viewID && ui.find("scroller"); });
}

void clearAndType(UiHarness &ui, const QString &text)
{
    if (QQuickItem *clear = ui.find(QStringLiteral("suchTextLoeschen")))
        ui.tap(clear);
    ui.typeText(ui.find(QStringLiteral("suchText")), text);
}

// Types a tip's title into the search field and taps its row.
bool openFromSearch(UiHarness &ui, const QString &title)
{
    clearAndType(ui, title);
    QQuickItem *row = ui.find("item_" + title);
    if (!row)
        return false;
    ui.tap(row);
    return waitForEntry(ui, title);
}

// The content screen's item, scrolled into view; the rows further down are
// built as the screen is scrolled towards them.
QQuickItem *findOnEntry(UiHarness &ui, const QString &objectName)
{
    // Element names end in their row's line number.
    if (!ui.find(objectName))
        ui.bringRowIntoView(objectName.section(QLatin1Char('_'), -1));
    QQuickItem *item = ui.scrollIntoView(ui.find(objectName));
    // The list may have let go of the row while it scrolled.
    if (!item && ui.waitFor([&] { return ui.find(objectName) != nullptr; }, 1000))
        item = ui.scrollIntoView(ui.find(objectName));
    return item;
}

bool back(UiHarness &ui)
{
    const int tab = ui.app().currentTab();
    const int depth = ui.stackDepth(tab);
    return ui.tap(QStringLiteral("iconZurueck")) && ui.waitFor([&] { return ui.stackDepth(tab) == depth - 1; });
}

// The tips reserved for raters, by title.
QStringList reservedTips(KeyValueStore &store)
{
    QStringList titles;
    for (const Record &h : ViewHandler::gibAlleInitalenViewKoepfe(store))
        if (rec::isX(h, "NachBewertung") && rec::text(h, "ViewGruppeID") == "AlleHausmittel")
            titles.append(rec::text(h, "ViewTitel"));
    return titles;
}

}  // namespace

// First start: the notice, then the rooms, the kitchen, a kitchen tip and
// back up to the overview.
TEST(Journeys, BrowseTheRoomsIntoTheKitchenAndBack)
{
    UiHarness ui;
    ASSERT_TRUE(waitForEntry(ui, "Disclaimer"));
    QQuickItem *ok = findOnEntry(ui, "button_050");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->property("text").toString(), "OK!");
    ui.tap(ok);
    ASSERT_TRUE(waitForEntry(ui, "Startseite"));

    ui.selectTab(kRaeume);
    ASSERT_TRUE(waitForList(ui, "Übersicht"));
    EXPECT_EQ(shownTitles(ui), (QStringList{"Bad", "Fußböden", "Küche", "Möbel", "Sonstiges / Überall"}));
    EXPECT_EQ(ui.find("iconZurueck"), nullptr);

    ASSERT_TRUE(ui.tap("item_Kueche"));
    ASSERT_TRUE(waitForList(ui, "Küche"));
    EXPECT_EQ(rowCount(ui), 48);
    EXPECT_NE(ui.find("suchText"), nullptr);
    EXPECT_NE(ui.find("iconZurueck"), nullptr) << "a room list has a back button";

    const QString first = shownTitles(ui).value(0);
    ASSERT_TRUE(ui.tap("item_" + first));
    ASSERT_TRUE(waitForEntry(ui, first));
    EXPECT_NE(findOnEntry(ui, "heading_020"), nullptr);
    EXPECT_EQ(ui.find("heading_020")->property("text").toString(), first);

    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Küche"));
    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Übersicht"));
    EXPECT_EQ(ui.stackDepth(kRaeume), 1);
}

// Searching all tips in either case, opening a match, and finding the
// search and the place in the list again: after going back, and after a
// restart that rebuilds the list from what it stored.
TEST(Journeys, SearchAllTipsOpenOneAndComeBack)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(kAlleTipps);
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    EXPECT_EQ(rowCount(ui), 99);

    clearAndType(ui, "essig");
    const QStringList essig = titleMatches(ui);
    clearAndType(ui, "ESSIG");
    EXPECT_EQ(titleMatches(ui), essig);
    EXPECT_EQ(essig, QStringList({"Duschkopf mit Essig entkalken", "Messing mit Essigpaste polieren",
                                  "Trübe Gläser mit Essig klären"}));
    clearAndType(ui, "xylophon");
    EXPECT_NE(ui.find("leerHinweis"), nullptr);

    clearAndType(ui, "REINIGEN");
    const QStringList upper = shownTitles(ui);
    clearAndType(ui, "reinigen");
    EXPECT_EQ(shownTitles(ui), upper);
    const int matches = rowCount(ui);
    ASSERT_GT(matches, 10);

    // Down the list, then a tip further down.
    QQuickItem *liste = list(ui);
    liste->setProperty("contentY", 2.5 * liste->height());
    ui.settle();
    const double scrolled = liste->property("contentY").toDouble();
    // What the user sees at the top: which row, and how much of it is off.
    const auto firstInView = [](QQuickItem *l) {
        int i = 0;
        QMetaObject::invokeMethod(l, "indexAt", Q_RETURN_ARG(int, i), Q_ARG(qreal, l->width() / 2),
                                  Q_ARG(qreal, l->property("contentY").toDouble()));
        QQuickItem *row = rowAt(l, i);
        return std::make_pair(i, row ? l->property("contentY").toDouble() - row->y() : -1.0);
    };
    const auto before = firstInView(liste);
    QQuickItem *target = nullptr;
    for (int i = 0; i < matches && !target; ++i)
        if (QQuickItem *row = rowAt(liste, i); row && row->y() >= scrolled && row->y() + row->height() <= scrolled + liste->height())
            target = row;
    ASSERT_NE(target, nullptr);
    const QString tip = target->property("titel").toString();
    ui.tap(target);
    ASSERT_TRUE(waitForEntry(ui, tip));

    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    EXPECT_EQ(ui.find("suchText")->property("text").toString(), "reinigen");
    EXPECT_EQ(rowCount(ui), matches);
    const auto after = firstInView(list(ui));
    EXPECT_EQ(after.first, before.first) << "the same row is at the top again";
    EXPECT_NEAR(after.second, before.second, 1.0);

    // Into the tip again, and the app is closed there.
    ASSERT_TRUE(ui.tap("item_" + tip));
    ASSERT_TRUE(waitForEntry(ui, tip));
    const Record saved = ui.store().read("AlleHausmittel").toMap();
    ui.restart();
    ASSERT_EQ(ui.app().currentTab(), kAlleTipps);
    ASSERT_TRUE(waitForEntry(ui, tip)) << "the tab opens on the tip it was left on";
    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    EXPECT_EQ(ui.find("suchText")->property("text").toString(), "reinigen");
    EXPECT_EQ(rowCount(ui), matches);
    ui.settle(100);
    // The list comes back with the row that was at the top at the top
    // again, moved on by the part of it that was hidden.
    const auto restored = firstInView(list(ui));
    EXPECT_EQ(restored.first, saved.value("topItemIndex").toInt());
    EXPECT_NEAR(restored.second, saved.value("indexOffset").toDouble(), 1.0);
}

// A star on a tip puts it into the favourites; taking the star away takes
// it out of the next list of favourites that is built.
TEST(Journeys, StarATipFindItInFavouritesUnstarIt)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QString tip = QStringLiteral("Kaffeemaschine entkalken");
    ui.selectTab(kAlleTipps);
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    ASSERT_TRUE(openFromSearch(ui, tip));
    QQuickItem *star = ui.find("iconFavoriten");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->property("icon").toString(), "icon_Stern_SW");
    ui.tap(star);
    EXPECT_EQ(star->property("icon").toString(), "icon_Stern_F");

    ui.selectTab(kFavoriten);
    ASSERT_TRUE(waitForList(ui, "Favoriten"));
    EXPECT_EQ(shownTitles(ui), QStringList{tip});

    ASSERT_TRUE(ui.tap("item_" + tip));
    ASSERT_TRUE(waitForEntry(ui, tip));
    EXPECT_EQ(ui.find("iconFavoriten")->property("icon").toString(), "icon_Stern_F");
    ui.tap(ui.find("iconFavoriten"));
    EXPECT_EQ(ui.find("iconFavoriten")->property("icon").toString(), "icon_Stern_SW");
    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Favoriten"));
    EXPECT_EQ(rowCount(ui), 0) << "the list is built again when it comes back into view";
    EXPECT_NE(ui.find("leerHinweis"), nullptr);

    ui.restart();
    ASSERT_EQ(ui.app().currentTab(), kFavoriten);
    ASSERT_TRUE(waitForList(ui, "Favoriten"));
    EXPECT_EQ(rowCount(ui), 0);
}

// A note typed under a tip is there again after a restart.
TEST(Journeys, NoteUnderATipSurvivesARestart)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QString tip = QStringLiteral("Backofen mit Natron reinigen");
    const QString note = QStringLiteral("Über Nacht einwirken lassen – klappt prima!");
    ui.selectTab(kAlleTipps);
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    ASSERT_TRUE(openFromSearch(ui, tip));
    EXPECT_NE(findOnEntry(ui, "heading_900"), nullptr) << "the notes heading";
    QQuickItem *field = findOnEntry(ui, "input_910");
    ASSERT_NE(field, nullptr);
    ui.tap(field);
    ui.typeText(field, note);
    EXPECT_EQ(field->property("text").toString(), note);

    ui.restart();
    ASSERT_TRUE(waitForEntry(ui, tip));
    field = findOnEntry(ui, "input_910");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), note);

    // And on the next visit of the tip from the list.
    ASSERT_TRUE(back(ui));
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    ASSERT_TRUE(openFromSearch(ui, tip));
    field = findOnEntry(ui, "input_910");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), note);
}

// Rating from the imprint opens the store page and releases the five
// reserved tips: missing before, listed and opening afterwards.
TEST(Journeys, RatingFromTheImprintReleasesTheReservedTips)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QStringList reserved = reservedTips(ui.store());
    ASSERT_EQ(reserved.size(), 5);

    ui.selectTab(kAlleTipps);
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    EXPECT_EQ(rowCount(ui), 99);
    for (const QString &title : reserved) {
        clearAndType(ui, title);
        // Not a title match; the search finds it below them, locked.
        EXPECT_FALSE(titleMatches(ui).contains(title)) << title.toStdString() << " is listed before rating";
        QQuickItem *found = ui.find("item_" + title);
        ASSERT_NE(found, nullptr) << title.toStdString();
        EXPECT_TRUE(found->property("schloss").toBool()) << title.toStdString() << " without its lock";
    }
    clearAndType(ui, "");

    ui.selectTab(kStart);
    ASSERT_TRUE(waitForEntry(ui, "Startseite"));
    ASSERT_TRUE(ui.tap("iconImpressum"));
    ASSERT_TRUE(waitForEntry(ui, "Impressum"));
    QQuickItem *rate = findOnEntry(ui, "button_070");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->property("text").toString(), "Jetzt bewerten!");
    ui.tap(rate);
    ASSERT_TRUE(waitForEntry(ui, "Startseite")) << "the imprint closes";
    ASSERT_EQ(ui.fakes().urls.opened.size(), 1);
    EXPECT_EQ(ui.fakes().urls.opened.first(),
              ToolKit::gibAppURL("DieseApp", platform::device().manufacturer()).value("appURL").toString());
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(ui.store()));

    // A room list built now has them.
    ui.selectTab(kRaeume);
    ASSERT_TRUE(waitForList(ui, "Übersicht"));
    ASSERT_TRUE(ui.tap("item_Kueche"));
    ASSERT_TRUE(waitForList(ui, "Küche"));
    EXPECT_EQ(rowCount(ui), 53);

    // The list of all tips was built before rating; the next build has all.
    ui.selectTab(kAlleTipps);
    ui.restart();
    ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    EXPECT_EQ(rowCount(ui), 104);
    clearAndType(ui, "essig");
    const QStringList essig = titleMatches(ui);
    clearAndType(ui, "ESSIG");
    EXPECT_EQ(titleMatches(ui), essig);
    EXPECT_EQ(essig, QStringList({"Duschkopf mit Essig entkalken", "Messing mit Essigpaste polieren",
                                  "Orangenreiniger aus Essig ansetzen", "Trübe Gläser mit Essig klären"}));
    for (const QString &title : reserved) {
        ASSERT_TRUE(openFromSearch(ui, title)) << title.toStdString();
        EXPECT_EQ(findOnEntry(ui, "heading_020")->property("text").toString(), title);
        ASSERT_TRUE(back(ui));
        ASSERT_TRUE(waitForList(ui, "Alle Hausmittel"));
    }
}
