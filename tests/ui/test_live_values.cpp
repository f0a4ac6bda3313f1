// The central journey across tabs on the real window: what one screen
// stores shows at once on every other screen, also on tabs built before the
// change; the shopping list changes in place; an advert over the screen
// takes the keyboard; the star of an entry without a header does nothing.

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "UiHarness.h"
#include "views/StandardView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");
constexpr int kStart = 0, kAlleTipps = 2, kEinkaufsliste = 3, kFavoriten = 4;

QString viewIDOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap().value("ViewID").toString() : QString();
}

StandardView *logicOf(QQuickItem *screen)
{
    return screen ? qobject_cast<StandardView *>(screen->property("view").value<QObject *>()) : nullptr;
}

// Opens the tip on a tab, as a link or the list would.
bool openTip(UiHarness &ui, int tab)
{
    ui.selectTab(tab);
    ui.app().tab(tab)->pushScreen(ScreenKind::Content, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    const bool shown = ui.waitFor([&] { return viewIDOf(ui.topScreen(tab)) == kTip; });
    ui.settle(100);
    return shown;
}

// The tip's ingredient rows (box and shopping-list function).
QStringList ingredientRows(KeyValueStore &store)
{
    QStringList zeilen;
    for (const Record &r : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, store), "Zeile", store))
        if (rec::text(r, "Typ_Funktion") == "aufMerkliste")
            zeilen << rec::text(r, "Zeile");
    return zeilen;
}

// An element of the current screen, scrolled into view first.
QQuickItem *shown(UiHarness &ui, const QString &name)
{
    if (!ui.find(name))
        ui.bringRowIntoView(name.section(QLatin1Char('_'), -1));
    ui.waitFor([&] { return ui.find(name) != nullptr; }, 1000);
    return ui.find(name);
}

bool ticked(UiHarness &ui, const QString &zeile)
{
    QQuickItem *box = shown(ui, "checkbox_" + zeile);
    return box && box->property("checked").toBool();
}

}  // namespace

// 1 and 2: the shopping list, built empty before, shows a row ticked on a
// tip; deleting it there unticks the tip's box, and a tap ticks it again.
TEST(LiveValuesUi, TickAndDeleteTravelBetweenTabsBuiltBefore)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QString zeile = ingredientRows(ui.store()).value(0);
    ASSERT_FALSE(zeile.isEmpty());

    ui.selectTab(kEinkaufsliste);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyHint") != nullptr; })) << "the list starts empty";

    ASSERT_TRUE(openTip(ui, kAlleTipps));
    ASSERT_TRUE(ui.tap(QStringLiteral("row_") + zeile) || (shown(ui, "row_" + zeile) && ui.tap("row_" + zeile)));
    ASSERT_TRUE(ticked(ui, zeile));

    ui.selectTab(kEinkaufsliste);
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("emptyHint") == nullptr; })) << "the ticked row is on the list";
    QQuickItem *edit = ui.find("iconBearbeiten");
    ASSERT_NE(edit, nullptr) << "and the list has its edit button";
    ASSERT_TRUE(ui.waitFor([&] { return shown(ui, "row_" + zeile) != nullptr; }));

    ui.tap(edit);
    QQuickItem *minus = shown(ui, "delete_" + zeile);
    ASSERT_NE(minus, nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return minus->property("active").toBool(); }));
    ui.tap(minus);
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("emptyHint") != nullptr; }));

    ui.selectTab(kAlleTipps);
    EXPECT_TRUE(ui.waitFor([&] { return !ticked(ui, zeile); })) << "the tip no longer shows it ticked";
    ui.tap(shown(ui, "row_" + zeile));
    EXPECT_TRUE(ticked(ui, zeile));
    EXPECT_EQ(ToolKit::gibGespeichertenText(kTip + zeile, ui.store()), "1");
    EXPECT_EQ(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()).size(), 1);
}

// 3: the same tip in two tabs shares its note; typing in one shows in the
// other, and typing on there adds to it.
TEST(LiveValuesUi, NoteTypedInOneTabShowsInTheOther)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_TRUE(openTip(ui, kAlleTipps));
    ASSERT_TRUE(openTip(ui, kFavoriten));
    QQuickItem *field = shown(ui, "input_910");
    ASSERT_NE(field, nullptr);
    ui.typeText(field, QStringLiteral("Über Nacht"));

    ui.selectTab(kAlleTipps);
    field = shown(ui, "input_910");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "Über Nacht");
    ui.typeText(field, QStringLiteral(" einweichen"));
    EXPECT_EQ(ToolKit::gibGespeichertenText(kTip + "910", ui.store()), "Über Nacht einweichen");
}

// 4: deleting one row of a long list scrolled half-way removes that row
// alone: the list stays where it was and the other rows keep their items.
TEST(LiveValuesUi, DeleteInALongListKeepsThePlaceAndTheOtherRows)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    RecordList rows;
    for (int i = 1; i <= 26; ++i)
        rows << Record{{"ViewID", QStringLiteral("Merkliste_Tipp%1").arg(i)}, {"Zeile", QStringLiteral("%1").arg(i * 10, 3, 10, QLatin1Char('0'))},
                       {"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Inhalt", QStringLiteral("Zutat %1").arg(i)}};
    ViewHandler::speicher_View_Inhalte_Im_System(rows, "Merkliste", ui.store());
    ui.selectTab(kEinkaufsliste);
    QQuickItem *list = nullptr;
    ASSERT_TRUE(ui.waitFor([&] { return (list = ui.find("scroller")) != nullptr; }));
    ui.tap(ui.find("iconBearbeiten"));
    UiHarness::scrollListTo(list, (list->property("contentHeight").toDouble() - list->height()) / 2);
    ui.settle(200);

    // A delete icon in the middle of the window, and a row below it.
    QQuickItem *target = nullptr;
    QQuickItem *neighbour = nullptr;
    for (const Record &r : rows) {
        QQuickItem *minus = ui.find("delete_" + rec::text(r, "Zeile"));
        if (!minus || !minus->property("active").toBool())
            continue;
        const double y = minus->mapToScene(QPointF(0, 0)).y();
        if (!target && y > ui.window()->height() * 0.3)
            target = minus;
        else if (target && !neighbour)
            neighbour = ui.find("row_" + rec::text(r, "Zeile"));
    }
    ASSERT_NE(target, nullptr);
    ASSERT_NE(neighbour, nullptr);
    QPointer<QQuickItem> survivor = neighbour;
    const double before = list->property("contentY").toDouble();
    const double neighbourY = neighbour->mapToScene(QPointF(0, 0)).y();
    QmlMessages messages;
    ui.tap(target);
    ui.settle(100);
    EXPECT_TRUE(messages.all().isEmpty()) << "the removed row's items read its renderer after it went: "
                                          << messages.all().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()).size(), 25);
    EXPECT_TRUE(survivor) << "the other rows keep their items";
    EXPECT_NEAR(list->property("contentY").toDouble(), before, 1.0) << "the list stays where it was";
    if (survivor)
        EXPECT_LT(survivor->mapToScene(QPointF(0, 0)).y(), neighbourY) << "the rows below move up into the gap";
}

// 5: a screen pushed before its tab's page exists (as the start options
// do) is drawn once, and back leaves the list, with the saved stack in step.
TEST(LiveValuesUi, ScreenPushedBeforeItsTabExistsIsDrawnOnce)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_EQ(ui.tabPage(kAlleTipps), nullptr);
    ui.app().tab(kAlleTipps)->pushScreen(ScreenKind::Content, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    ui.selectTab(kAlleTipps);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(kAlleTipps)) == kTip; }));
    ui.settle(100);
    EXPECT_EQ(ui.stackDepth(kAlleTipps), 2) << "the list and the tip, once";
    ASSERT_TRUE(ui.tap("iconZurueck"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleTipps) == 1 && ui.find("angezeigteListe") != nullptr; }));
    EXPECT_EQ(ui.app().tab(kAlleTipps)->depth(), 1) << "the saved stack matches the screen";
    EXPECT_EQ(ui.find("iconZurueck"), nullptr) << "back is not stuck on a second copy";
}

// 8: while the interstitial covers the screen, typing reaches nothing
// under it; afterwards the note field takes the keys again.
TEST(LiveValuesUi, InterstitialTakesTheKeyboardWhileShown)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const qint64 start = ui.fakes().clock.now;
    ASSERT_TRUE(openTip(ui, kAlleTipps));
    QQuickItem *field = shown(ui, "input_910");
    ASSERT_NE(field, nullptr);
    ui.typeText(field, QStringLiteral("Vorher"));

    ui.fakes().timers.advanceTo(start + 60'000);
    ui.settle(60);
    QQuickItem *advert = ui.window()->findChild<QQuickItem *>("advertInterstitial");
    ASSERT_TRUE(advert && advert->isVisible());
    for (const QChar c : QStringLiteral(" und nachher")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(ui.window(), &press);
    }
    ui.settle(30);
    EXPECT_EQ(ToolKit::gibGespeichertenText(kTip + "910", ui.store()), "Vorher") << "nothing typed under the advert";
    ASSERT_TRUE(ui.tap("advertClose"));
    EXPECT_TRUE(field->hasActiveFocus()) << "the note field has the keyboard again";
}

// 9: the star of an entry the catalogue does not hold stores nothing, and
// Favoriten shows no blank row.
TEST(LiveValuesUi, StarOfAnEntryWithoutAHeaderDoesNothing)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.app().tab(kStart)->pushScreen(ScreenKind::Content, Record{{"ViewID", "GibtEsNicht"}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "GibtEsNicht"; }));
    for (int i = 0; i < 3; ++i)
        ui.tap("iconFavoriten");
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(ViewHandler::gibViewGruppenDetails("Favoriten", ui.store()),
                                                               ViewHandler::keineSortierung, ui.store())
                    .isEmpty());
    ui.selectTab(kFavoriten);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("angezeigteListe") != nullptr; }));
    EXPECT_EQ(ui.find("angezeigteListe")->property("count").toInt(), 0);
}

// 10: started while another program holds the store locked: the stored
// favourites show on the favourites tab; a star added meanwhile joins them
// there, and once the lock ends the retry in the background writes both.
TEST(LiveValuesUi, AStarWhileTheStoreIsLockedJoinsTheStoredFavourites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    const QString earlier = QStringLiteral("Backofen mit Natron reinigen");
    {
        KeyValueStore seed(path);
        ToolKit::speicherText("startNummer", "1", seed);
        ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf(earlier, seed), "Favoriten", seed);
    }
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = value WHERE 0; "
                                  "COMMIT; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    UiHarness ui(blinkwerk::testing::Screen::phone(), path);
    EXPECT_FALSE(ui.store().savesToFile());
    const auto favourites = [&] {
        QQuickItem *list = ui.find("angezeigteListe");
        return list ? list->property("count").toInt() : -1;
    };
    ui.selectTab(kFavoriten);
    ASSERT_TRUE(ui.waitFor([&] { return favourites() == 1; })) << "the stored favourite shows";
    ASSERT_TRUE(openTip(ui, kAlleTipps));
    ASSERT_TRUE(ui.tap("iconFavoriten"));
    ui.selectTab(kFavoriten);
    EXPECT_TRUE(ui.waitFor([&] { return favourites() == 2; }));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ui.fakes().timers.advanceBy(1000);
    EXPECT_TRUE(ui.store().savesToFile()) << ui.store().failure().toStdString();
    EXPECT_EQ(favourites(), 2);
    KeyValueStore::Options view;
    view.exclusive = false;
    KeyValueStore disk(path, view);
    QStringList stored;
    for (const Record &r : ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(
             ViewHandler::gibViewGruppenDetails("Favoriten", disk), "keineSortiereung", disk))
        stored << rec::text(r, "ViewID");
    EXPECT_EQ(stored, QStringList({earlier, kTip}));
}
