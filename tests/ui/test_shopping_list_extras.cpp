// The shopping list people can shop with, and a tip that helps while
// cleaning, on the real window: the source line under each item and its
// tap, undo of a delete, sharing the list, clearing it, the screen kept on
// while a tip is open, and the timer of a waiting time.
//
// With BLINKWERK_SCREENS set, the tests leave their pictures there.

#include "Content/MetadatenHandler.h"
#include "Content/ShoppingListEdits.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "Content/WaitingTime.h"
#include "UiHarness.h"
#include "views/StandardViewInnerClass0.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kBackofen = QStringLiteral("Backofen mit Natron reinigen");
const QString kAbfluss = QStringLiteral("Abflussgeruch in der Spüle beseitigen");
const QString kKalk = QStringLiteral("Kalk im Kochtopf entfernen");  // "Etwa 1 Stunde, …"
constexpr qint64 kMin = 60LL * 1000;

void shot(UiHarness &ui, const QString &name)
{
    const QString dir = qEnvironmentVariable("BLINKWERK_SCREENS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    ui.settle(200);
    ui.grab(QDir(dir).filePath(name));
}

// The drawn row `zeile` of entry `viewID` on the current screen, waiting a
// little for rows built after the first frame; nullptr when not there.
QQuickItem *rowItem(UiHarness &ui, const QString &viewID, const QString &zeile, int waitMs = 3000)
{
    QQuickItem *found = nullptr;
    ui.waitFor([&] {
        if (ui.findAll(QStringLiteral("row_") + zeile).isEmpty())
            ui.bringRowIntoView(zeile);  // the list makes only the rows in view
        for (QQuickItem *item : ui.findAll(QStringLiteral("row_") + zeile))
            if (StandardViewInnerClass0 *r = rendererOf(item); r && rec::text(r->row(), "ViewID") == viewID)
                return (found = item) != nullptr;
        return false;
    }, waitMs);
    return found;
}


QString viewIDOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap().value("ViewID").toString() : QString();
}

// Simulated minutes would bring up the timed interstitial advert over the
// screen; these tests are not about adverts: its timer is dropped (the
// banner stays).
void withoutInterstitials(UiHarness &ui)
{
    if (ui.app().timerInterestrial) {
        ui.fakes().timers.cancel(*ui.app().timerInterestrial);
        ui.app().timerInterestrial.reset();
    }
}

// The first ingredient of a tip, as the catalogue has it.
Record firstIngredient(KeyValueStore &store, const QString &tip)
{
    for (const Record &r : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(tip, store), "Zeile", store))
        if (rec::text(r, "Typ_Funktion") == "aufMerkliste")
            return r;
    return {};
}

// Ticks the ingredient as its row does.
void tick(KeyValueStore &store, Record row)
{
    ToolKit::speicherText(rec::text(row, "ViewID") + rec::text(row, "Zeile"), "1", store);
    row.insert("cbStatus", true);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", row, store);
}

// A shopping list with the first ingredient of two tips, shown in tab 4.
struct ShoppingList {
    Record backofen, abfluss;
    explicit ShoppingList(UiHarness &ui)
    {
        ui.acceptNoticeUpFront();
        withoutInterstitials(ui);
        backofen = firstIngredient(ui.store(), kBackofen);
        abfluss = firstIngredient(ui.store(), kAbfluss);
        tick(ui.store(), backofen);
        tick(ui.store(), abfluss);
        ui.selectTab(3);
    }
    static QString zeile(const Record &r) { return rec::text(r, "Zeile"); }
    static QString copyID(const Record &r) { return "Merkliste_" + rec::text(r, "ViewID"); }
    static QString originKey(const Record &r) { return rec::text(r, "ViewID") + zeile(r); }
    QQuickItem *row(UiHarness &ui, const Record &r, int waitMs = 3000) { return rowItem(ui, copyID(r), zeile(r), waitMs); }
};

QStringList storedItems(KeyValueStore &store)
{
    QStringList out;
    for (const Record &r : ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", store))
        out << rec::text(r, "ViewID_Ursprung") + "/" + rec::text(r, "Inhalt");
    return out;
}

QString undoText(UiHarness &ui)
{
    QQuickItem *text = ui.find("undoBarText");
    return text ? text->property("text").toString() : QString();
}

bool undoBarShown(UiHarness &ui) { return ui.find("undoBar") != nullptr; }
// Taps „Einkaufsliste leeren“ and waits for the question.
bool askToClear(UiHarness &ui)
{
    return ui.tap("iconLeeren") && ui.waitFor([&] { return ui.find("confirmBox") != nullptr; });
}


}  // namespace

TEST(ShoppingListExtras, EachItemNamesItsTipAndATapOpensIt)
{
    UiHarness ui;
    ShoppingList list(ui);
    QQuickItem *backofen = list.row(ui, list.backofen);
    QQuickItem *abfluss = list.row(ui, list.abfluss);
    ASSERT_NE(backofen, nullptr);
    ASSERT_NE(abfluss, nullptr);
    QQuickItem *quelle = child(abfluss, "quelle_" + list.zeile(list.abfluss));
    ASSERT_NE(quelle, nullptr);
    EXPECT_EQ(quelle->property("text").toString(), kAbfluss + " ›");
    EXPECT_EQ(child(backofen, "quelle_" + list.zeile(list.backofen))->property("text").toString(), kBackofen + " ›");
    shot(ui, "shopping-list-sources-phone.png");

    quelle = ui.scrollIntoView(quelle);
    ASSERT_NE(quelle, nullptr);
    ui.tap(quelle);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(3)) == kAbfluss; })) << "the tip opens in the same tab";
    EXPECT_EQ(ui.stackDepth(3), 2);
    EXPECT_NE(ui.find("iconZurueck"), nullptr) << "with a back button";
}

TEST(ShoppingListExtras, UndoPutsTheRowAndBothTicksBack)
{
    UiHarness ui;
    ShoppingList list(ui);
    ASSERT_NE(list.row(ui, list.abfluss), nullptr);
    ToolKit::speicherText(list.copyID(list.backofen) + list.zeile(list.backofen), "1", ui.store());  // bought
    const QStringList before = storedItems(ui.store());
    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    QQuickItem *minus = child(list.row(ui, list.backofen), "delete_" + list.zeile(list.backofen));
    ASSERT_NE(minus, nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return minus->property("active").toBool(); }));
    ui.tap(minus);

    ASSERT_TRUE(ui.waitFor([&] { return list.row(ui, list.backofen, 0) == nullptr; })) << "the row leaves at once";
    EXPECT_EQ(storedItems(ui.store()).size(), 1) << "the delete is stored at once";
    EXPECT_EQ(ToolKit::gibGespeichertenText(list.originKey(list.backofen), ui.store()), "0");
    ASSERT_TRUE(undoBarShown(ui));
    EXPECT_EQ(undoText(ui), "„" + rec::text(list.backofen, "Inhalt") + "“ entfernt");
    EXPECT_NE(ui.find("undoBarAction"), nullptr);
    shot(ui, "shopping-list-undo-phone.png");

    ASSERT_TRUE(ui.tap("undoBarAction"));
    QQuickItem *back = list.row(ui, list.backofen);
    ASSERT_NE(back, nullptr) << "Rückgängig brings the row back";
    EXPECT_EQ(storedItems(ui.store()), before) << "in its old place";
    EXPECT_EQ(ToolKit::gibGespeichertenText(list.originKey(list.backofen), ui.store()), "1") << "the tip's tick returns";
    EXPECT_TRUE(child(back, "checkbox_" + list.zeile(list.backofen))->property("checked").toBool()) << "with its own tick";
    EXPECT_TRUE(child(back, "delete_" + list.zeile(list.backofen))->property("active").toBool()) << "still in edit mode";
    EXPECT_FALSE(undoBarShown(ui));

    // The offer lasts its time, and ends when the screen is left.
    ui.tap(child(list.row(ui, list.abfluss), "delete_" + list.zeile(list.abfluss)));
    ASSERT_TRUE(undoBarShown(ui));
    ui.fakes().timers.advanceBy(ShoppingListEdits::kOfferMs - 1);
    ui.settle();
    EXPECT_TRUE(undoBarShown(ui));
    ui.fakes().timers.advanceBy(1);
    ASSERT_TRUE(ui.waitFor([&] { return !undoBarShown(ui); }));
    ui.tap(child(list.row(ui, list.backofen), "delete_" + list.zeile(list.backofen)));
    ASSERT_TRUE(undoBarShown(ui));
    ui.selectTab(0);
    ui.selectTab(3);
    EXPECT_FALSE(undoBarShown(ui));
    EXPECT_TRUE(storedItems(ui.store()).isEmpty());
}

TEST(ShoppingListExtras, ShareSendsTheListAsText)
{
    UiHarness ui;
    ShoppingList list(ui);
    ASSERT_NE(list.row(ui, list.abfluss), nullptr);
    ToolKit::speicherText(list.copyID(list.abfluss) + list.zeile(list.abfluss), "1", ui.store());
    ASSERT_TRUE(ui.tap("iconTeilen"));
    ASSERT_EQ(ui.shareSheet().shared.size(), 1);
    EXPECT_EQ(ui.shareSheet().shared[0].subject, "Einkaufsliste");
    const QString first = rec::text(list.backofen, "Inhalt"), second = rec::text(list.abfluss, "Inhalt");
    // The list shows its items by row number: the Backofen ingredient first.
    ASSERT_LT(list.zeile(list.backofen).toInt(), list.zeile(list.abfluss).toInt());
    EXPECT_EQ(ui.shareSheet().shared[0].text,
              "Einkaufsliste\n\n" + kBackofen + "\n• " + first + "\n\n" + kAbfluss + "\n✓ " + second + "\n");
    EXPECT_FALSE(undoBarShown(ui)) << "a share sheet needs no confirmation";

    // On the desktop the text goes to the clipboard, which the app confirms.
    ui.shareSheet().answer = platform::ShareSheet::Result::Copied;
    ASSERT_TRUE(ui.tap("iconTeilen"));
    ASSERT_TRUE(undoBarShown(ui));
    EXPECT_EQ(undoText(ui), "Einkaufsliste in die Zwischenablage kopiert");
    EXPECT_EQ(ui.find("undoBarAction"), nullptr) << "nothing to undo";
    ui.fakes().timers.advanceBy(3000);
    EXPECT_TRUE(ui.waitFor([&] { return !undoBarShown(ui); }));
}

TEST(ShoppingListExtras, ClearAllAsksThenEmptiesTheListWithUndo)
{
    UiHarness ui;
    ShoppingList list(ui);
    ASSERT_NE(list.row(ui, list.abfluss), nullptr);
    EXPECT_EQ(ui.find("iconLeeren"), nullptr) << "only in edit mode";
    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    ASSERT_TRUE(askToClear(ui));
    shot(ui, "shopping-list-clear-phone.png");
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ui.settle();
    EXPECT_EQ(ui.find("confirmBox"), nullptr) << "Escape answers no";
    ASSERT_TRUE(askToClear(ui));
    ASSERT_TRUE(ui.tap("confirmBoxCancel"));
    EXPECT_EQ(ui.find("confirmBox"), nullptr);
    EXPECT_EQ(storedItems(ui.store()).size(), 2) << "cancel keeps the list";

    ASSERT_TRUE(askToClear(ui));
    ASSERT_TRUE(ui.tap("confirmBoxConfirm"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyHint") != nullptr; }));
    EXPECT_TRUE(storedItems(ui.store()).isEmpty());
    for (const Record &r : {list.backofen, list.abfluss})
        EXPECT_EQ(ToolKit::gibGespeichertenText(ShoppingList::originKey(r), ui.store()), "0");
    EXPECT_EQ(ui.find("iconTeilen"), nullptr) << "nothing to share";
    EXPECT_EQ(ui.find("iconLeeren"), nullptr);
    EXPECT_EQ(undoText(ui), "Einkaufsliste geleert");

    ASSERT_TRUE(ui.tap("undoBarAction"));
    ASSERT_NE(list.row(ui, list.backofen), nullptr);
    ASSERT_NE(list.row(ui, list.abfluss), nullptr);
    for (const Record &r : {list.backofen, list.abfluss})
        EXPECT_EQ(ToolKit::gibGespeichertenText(ShoppingList::originKey(r), ui.store()), "1");
    EXPECT_NE(ui.find("iconTeilen"), nullptr);
}

TEST(ShoppingListExtras, ScreenStaysOnWhileATipIsOpen)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.selectTab(3);  // the shopping list is no tip
    ui.settle(100);
    EXPECT_FALSE(ui.screenKeeper().held);

    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kKalk}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(ui.waitFor([&] { return ui.screenKeeper().held; })) << "taken while the tip is open";
    ui.selectTab(3);
    EXPECT_TRUE(ui.waitFor([&] { return !ui.screenKeeper().held; })) << "released when the tip is left";
    ui.selectTab(2);
    ASSERT_TRUE(ui.waitFor([&] { return ui.screenKeeper().held; }));
    ui.fakes().timers.advanceBy(30 * kMin);
    EXPECT_FALSE(ui.screenKeeper().held) << "released after 30 minutes";
    ui.app().tab(2)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
    EXPECT_FALSE(ui.screenKeeper().held);
    EXPECT_EQ(ui.screenKeeper().calls, QStringList({"acquire", "release", "acquire", "release"}));
}

namespace {
// Row number of the tip's waiting-time paragraph.
QString waitingZeile(KeyValueStore &store, const QString &tip)
{
    const RecordList rows = ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(tip, store), "Zeile", store);
    for (int i = 0; i < rows.size(); ++i)
        if (waiting::isWaitingParagraph(rows, i))
            return rec::text(rows[i], "Zeile");
    return {};
}

QQuickItem *openTimer(UiHarness &ui, const QString &zeile)
{
    ui.selectTab(2);
    // After a restart the tab may show the tip already (its stack is kept).
    if (viewIDOf(ui.topScreen(2)) != kKalk)
        ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kKalk}, {"ZurueckButton", "x"}});
    if (!ui.waitFor([&] { return viewIDOf(ui.topScreen(2)) == kKalk; }))
        return nullptr;
    // The row's button may come a little after the row (and the row may be
    // made anew while it scrolls into view).
    QQuickItem *timer = nullptr;
    ui.waitFor([&] {
        timer = ui.scrollIntoView(child(rowItem(ui, kKalk, zeile, 500), "timer_" + zeile));
        return timer != nullptr;
    });
    return timer;
}
}  // namespace

TEST(ShoppingListExtras, WaitingTimeTimerRunsOnAcrossARestartAndEndsWithFertig)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    const QString zeile = waitingZeile(ui.store(), kKalk);
    ASSERT_FALSE(zeile.isEmpty());
    QQuickItem *timer = openTimer(ui, zeile);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->property("text").toString(), "Timer: 1 Stunde");
    ui.tap(timer);
    EXPECT_EQ(timer->property("text").toString(), "noch 1:00:00");
    ui.fakes().timers.advanceBy(10 * kMin);
    ui.settle();
    EXPECT_EQ(timer->property("text").toString(), "noch 50:00");
    shot(ui, "tip-timer-running-phone.png");

    // The app is closed and started again: the timer has gone on meanwhile.
    ui.fakes().clock.now += 5 * kMin;  // while the app is closed
    ui.restart();
    withoutInterstitials(ui);
    timer = openTimer(ui, zeile);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->property("text").toString(), "noch 45:00");
    EXPECT_TRUE(ui.notifier().notices.isEmpty());

    ui.fakes().timers.advanceBy(45 * kMin);
    ASSERT_TRUE(ui.waitFor([&] { return timer->property("text").toString() == "fertig"; }));
    ASSERT_EQ(ui.notifier().notices.size(), 1);
    EXPECT_EQ(ui.notifier().notices[0].summary, "Fertig: " + kKalk);
    EXPECT_EQ(ui.notifier().notices[0].body, "Die Einwirkdauer von 1 Stunde ist um.");
    shot(ui, "tip-timer-done-phone.png");
    ui.tap(timer);
    EXPECT_EQ(timer->property("text").toString(), "Timer: 1 Stunde");
}

TEST(ShoppingListExtras, OnATabletToo)
{
    UiHarness ui(Screen::tablet());
    ShoppingList list(ui);
    QQuickItem *row = list.row(ui, list.abfluss);
    ASSERT_NE(row, nullptr);
    QQuickItem *quelle = child(row, "quelle_" + list.zeile(list.abfluss));
    ASSERT_NE(quelle, nullptr);
    QQuickItem *label = child(row, "label_" + list.zeile(list.abfluss));
    EXPECT_GT(quelle->mapToScene({0, 0}).y(), label->mapToScene({0, 0}).y()) << "under the item";
    EXPECT_LE(quelle->mapToScene({quelle->width(), 0}).x(), ui.window()->width());
    shot(ui, "shopping-list-sources-tablet.png");
    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    ui.tap(child(list.row(ui, list.backofen), "delete_" + list.zeile(list.backofen)));
    ASSERT_TRUE(undoBarShown(ui));
    shot(ui, "shopping-list-undo-tablet.png");
    QQuickItem *timer = openTimer(ui, waitingZeile(ui.store(), kKalk));
    ASSERT_NE(timer, nullptr);
    ui.tap(timer);
    ui.fakes().timers.advanceBy(12 * kMin + 30 * 1000);
    ui.settle();
    EXPECT_EQ(timer->property("text").toString(), "noch 47:30");
    shot(ui, "tip-timer-running-tablet.png");
}
