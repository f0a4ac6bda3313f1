// The content screen in the real window: the notice on first start, the
// favourites star, the shopping list's edit button, the rating screen, the
// back-button rule and the stored scroll position.

#include "UiHarness.h"

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "views/StandardView.h"
#include "views/StandardViewInnerClass0.h"

#include <QQmlProperty>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");

QString viewIDOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap().value("ViewID").toString() : QString();
}

StandardView *logicOf(QQuickItem *screen)
{
    return screen ? qobject_cast<StandardView *>(screen->property("view").value<QObject *>()) : nullptr;
}

bool tabBarShown(UiHarness &ui)
{
    auto *bar = ui.window()->findChild<QQuickItem *>("tabBar");
    return bar && bar->isVisible();
}

QString text(UiHarness &ui, const char *key) { return ToolKit::gibGespeichertenText(key, ui.store()); }

// Pushes a content screen onto a tab's stack and waits until it is on top.
bool push(UiHarness &ui, int tab, const Record &record)
{
    const int depth = ui.stackDepth(tab);
    ui.app().tab(tab)->pushScreen(ScreenKind::Content, record);
    return ui.waitFor([&] { return ui.stackDepth(tab) == depth + 1 && viewIDOf(ui.topScreen(tab)) == record.value("ViewID"); });
}


// Accepts the notice with a tap on its "OK!" button.
void acceptNotice(UiHarness &ui)
{
    StandardView *notice = logicOf(ui.currentScreen());
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->viewID(), "Disclaimer");
    for (QObject *renderer : notice->rows()) {
        const Record row = renderer->property("row").toMap();
        if (rec::text(row, "Typ_Funktion") != "disclaimerAngenommen" || notice->isEdgeRow(qobject_cast<StandardViewInnerClass0 *>(renderer)))
            continue;
        QQuickItem *ok = ui.find("button_" + rec::text(row, "Zeile"));
        ASSERT_NE(ok, nullptr) << "the notice shows no button";
        EXPECT_EQ(ok->property("text").toString(), "OK!");
        ok = ui.scrollIntoView(ok);
        ASSERT_NE(ok, nullptr);
        ui.tap(ok);
        return;
    }
    FAIL() << "the notice has no acceptance row";
}

// ---- notice ---------------------------------------------------------------

TEST(ContentScreenUi, FreshStartShowsTheNoticeOverTheStartPage)
{
    UiHarness ui;
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 2; }));
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Disclaimer");
    EXPECT_EQ(ui.app().tab(0)->stack().at(0).record.value("ViewID"), "Startseite");
    EXPECT_FALSE(tabBarShown(ui));
    EXPECT_EQ(ui.find("iconZurueck"), nullptr);
    EXPECT_EQ(text(ui, "startNummer"), "");
}

TEST(ContentScreenUi, AcceptedNoticeNeverShowsAgain)
{
    UiHarness ui;
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "Disclaimer"; }));
    acceptNotice(ui);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 1; }));
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Startseite");
    EXPECT_TRUE(tabBarShown(ui));
    EXPECT_EQ(text(ui, "startNummer"), "1");

    // Other tabs' content screens and a restart do not bring it back.
    ui.selectTab(3);
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Merkliste");
    EXPECT_EQ(ui.stackDepth(3), 1);
    ui.restart();
    EXPECT_EQ(text(ui, "startNummer"), "1");
    ui.selectTab(0);
    EXPECT_EQ(ui.stackDepth(0), 1);
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Startseite");
}

TEST(ContentScreenUi, RestartBeforeAcceptingShowsTheNoticeAgain)
{
    UiHarness ui;
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 2; }));
    ui.restart();
    ui.settle(100);
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Disclaimer");
    EXPECT_EQ(ui.stackDepth(0), 2) << "exactly one notice";
    EXPECT_FALSE(tabBarShown(ui));

    acceptNotice(ui);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 1; }));
    ui.settle(100);
    EXPECT_EQ(ui.stackDepth(0), 1) << "the uncovered start page finds the notice accepted";
}

// A saved stack that holds only the notice used to keep the tab bar hidden
// after OK: it is no stack at all, the tab starts on its first screen.
TEST(ContentScreenUi, ASavedStackOfOnlyTheNoticeIsNoStack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        KeyValueStore store(path);
        store.setNavigation("tab1", QVariantList{QVariantMap{{"kind", "content"}, {"record", QVariantMap{{"ViewID", "Disclaimer"}}}}});
        ASSERT_TRUE(store.save());
    }
    UiHarness ui(blinkwerk::testing::Screen::phone(), path);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "Disclaimer"; }));
    EXPECT_EQ(ui.stackDepth(0), 2) << "the start page below, its notice on top";
    acceptNotice(ui);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 1; }));
    EXPECT_EQ(viewIDOf(ui.currentScreen()), "Startseite");
    EXPECT_TRUE(tabBarShown(ui));
}

// A note of 1 MB in one paragraph took minutes to lay out: the field shows
// the first 20,000 characters at once and says so under it; the store keeps
// the whole note until it is edited.
TEST(ContentScreenUi, AHugeNoteOpensAtOnceCutWithAHint)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QString key = kTip + "910";
    ui.store().setAndSave(key, QString(1'000'000, QChar('n')));
    ASSERT_TRUE(push(ui, 0, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}}));
    QQuickItem *note = nullptr;
    ASSERT_TRUE(ui.bringRowIntoView("910"));
    ASSERT_TRUE(ui.waitFor([&] { return (note = ui.find("input_910")) != nullptr; }));
    EXPECT_EQ(note->property("text").toString().size(), StandardViewInnerClass0::kMaxEingabeLaenge);
    QQuickItem *hint = ui.find("input_910_grenze");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->property("text").toString(), texts::NotizZuLang);
    EXPECT_EQ(text(ui, key.toUtf8().constData()).size(), 1'000'000) << "kept whole until edited";

    ui.typeText(note, "x");
    EXPECT_EQ(text(ui, key.toUtf8().constData()).size(), StandardViewInnerClass0::kMaxEingabeLaenge);
    EXPECT_EQ(note->property("text").toString().size(), StandardViewInnerClass0::kMaxEingabeLaenge)
        << "typing at the limit adds nothing";
}

// ---- favourites star ----------------------------------------------------------

TEST(ContentScreenUi, StarTogglesAndFollowsTheStore)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_TRUE(push(ui, 0, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}}));
    QQuickItem *star = ui.find("iconFavoriten");
    ASSERT_NE(star, nullptr);
    const Record kopf = ViewHandler::gibKopf(kTip, ui.store());
    EXPECT_EQ(star->property("icon").toString(), "icon_Stern_SW");

    ui.tap(star);
    EXPECT_EQ(star->property("icon").toString(), "icon_Stern_F");
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf, "Favoriten", ui.store()));
    ui.tap(star);
    EXPECT_EQ(star->property("icon").toString(), "icon_Stern_SW");
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf, "Favoriten", ui.store()));

    // A favourite stored elsewhere shows on the next screen of the tip.
    ViewHandler::speicherViewZurGruppe(kopf, "Favoriten", ui.store());
    ui.selectTab(2);
    ASSERT_TRUE(push(ui, 2, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}}));
    ASSERT_NE(ui.find("iconFavoriten"), nullptr);
    EXPECT_EQ(ui.find("iconFavoriten")->property("icon").toString(), "icon_Stern_F");
    EXPECT_EQ(ui.find("iconImpressum"), nullptr) << "a tip has no imprint button";
}

// ---- shopping list ----------------------------------------------------------------

TEST(ContentScreenUi, ShoppingListHasAnEditButtonOnlyWithRows)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(3);
    ASSERT_EQ(viewIDOf(ui.currentScreen()), "Merkliste");
    EXPECT_EQ(ui.find("iconBearbeiten"), nullptr);
    EXPECT_NE(ui.find("emptyHint"), nullptr);

    // Tick an ingredient of a tip, as its checkbox does.
    for (Record row : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, ui.store()), "Zeile", ui.store())) {
        if (rec::text(row, "Typ_Funktion") == "aufMerkliste") {
            row.insert("cbStatus", true);
            MetadatenHandler::fuhreFunktionAus("aufMerkliste", row, ui.store());
            break;
        }
    }
    ui.restart();
    ASSERT_EQ(viewIDOf(ui.currentScreen()), "Merkliste");
    QQuickItem *pencil = ui.find("iconBearbeiten");
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(ui.find("emptyHint"), nullptr);
    EXPECT_EQ(pencil->property("icon").toString(), "icon_Stift");
    ui.tap(pencil);
    EXPECT_EQ(pencil->property("icon").toString(), "icon_Stift_R");
}

// ---- rating ---------------------------------------------------------------------------

TEST(ContentScreenUi, FifteenthCountedScreenPushesTheRatingScreen)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_EQ(viewIDOf(ui.currentScreen()), "Startseite");
    // Each imprint opened counts one screen; going back uncovers the start
    // page, which was not discarded and counts nothing.
    while (text(ui, "anzahlBewertungsEreignisse").toInt() < 14) {
        ASSERT_TRUE(ui.tap("iconImpressum"));
        ASSERT_EQ(viewIDOf(ui.currentScreen()), "Impressum");
        ASSERT_TRUE(ui.tap("iconZurueck"));
        ASSERT_EQ(viewIDOf(ui.currentScreen()), "Startseite");
    }
    EXPECT_EQ(text(ui, "anzahlBewertungsanfragen"), "");

    ASSERT_TRUE(ui.tap("iconImpressum"));
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "BewertungsView"; }));
    EXPECT_EQ(ui.stackDepth(0), 3);
    EXPECT_EQ(text(ui, "anzahlBewertungsEreignisse"), "15");
    EXPECT_EQ(text(ui, "anzahlBewertungsanfragen"), "1");
    EXPECT_FALSE(tabBarShown(ui));

    ui.fakes().clock.now += 60000;
    ASSERT_TRUE(ui.tap("iconZurueck"));
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "Impressum"; }));
    EXPECT_EQ(text(ui, "zeitpunktSpaeterBewertenMSC"), QString::number(ui.fakes().clock.now));
    EXPECT_EQ(text(ui, "anzahlBewertungsEreignisse"), "0");
    EXPECT_TRUE(tabBarShown(ui));
}

TEST(ContentScreenUi, LeavingTheRatingScreenAnyWayRecordsTheRefusal)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    // Due again: 14 counted since the last refusal, three days ago.
    ToolKit::speicherText("zeitpunktSpaeterBewertenMSC", QString::number(ui.fakes().clock.now - 3 * 86400000LL),
                          ui.store());
    ToolKit::speicherText("anzahlBewertungsEreignisse", "14", ui.store());
    ASSERT_TRUE(ui.tap("iconImpressum"));
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "BewertungsView"; }));

    ui.fakes().clock.now += 1234;
    ui.app().tab(0)->popScreen();  // e.g. the rate button closing the screen
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "Impressum"; }));
    EXPECT_EQ(text(ui, "zeitpunktSpaeterBewertenMSC"), QString::number(ui.fakes().clock.now));
    EXPECT_EQ(text(ui, "anzahlBewertungsEreignisse"), "0");
}

TEST(ContentScreenUi, NoticeAndRatingDueTogetherBuildOnlyTheTopScreen)
{
    UiHarness ui;
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.currentScreen()) == "Disclaimer"; }));
    ToolKit::speicherText("anzahlBewertungsEreignisse", "14", ui.store());
    ui.app().setCurrentTab(3);  // the tab bar is hidden under the notice
    // The shopping list pushes the notice and the rating screen over it; the
    // covered notice is not built yet, and the rating screen waits for the
    // notice like every other screen.
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(3) == 4; }));
    ui.settle(100);
    QStringList ids;
    for (const TabStack::Entry &e : ui.app().tab(3)->stack())
        ids.append(e.record.value("ViewID").toString());
    EXPECT_EQ(ids, (QStringList{"Merkliste", "Disclaimer", "BewertungsView", "Disclaimer"}));
    EXPECT_EQ(text(ui, "anzahlBewertungsanfragen"), "1") << "one rating screen, asked once";
    EXPECT_FALSE(tabBarShown(ui));

    acceptNotice(ui);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(3)) == "BewertungsView"; }));
    EXPECT_FALSE(tabBarShown(ui));
    ASSERT_NE(ui.find("iconZurueck"), nullptr);

    // Leaving the rating screen: the notice under it, accepted meanwhile,
    // does not come back.
    ui.tap("iconZurueck");
    EXPECT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(3)) == "Merkliste"; }))
        << viewIDOf(ui.topScreen(3)).toStdString();
    EXPECT_EQ(ui.app().tab(3)->depth(), 1);
    EXPECT_TRUE(tabBarShown(ui));
}

// ---- back button ----------------------------------------------------------------------

TEST(ContentScreenUi, BackButtonFollowsTheRecordOverTheHeaderBothWays)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    EXPECT_EQ(ui.find("iconZurueck"), nullptr) << "start page: no field, header \"\"";

    struct Case {
        Record record;
        bool back;
    };
    const Case cases[] = {
        {{{"ViewID", "Startseite"}, {"ZurueckButton", "x"}}, true},  // record "x" over header ""
        {{{"ViewID", "Impressum"}, {"ZurueckButton", ""}}, false},   // record "" over header "x"
        {{{"ViewID", "Impressum"}}, true},                           // no field: header "x"
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(push(ui, 0, c.record));
        EXPECT_EQ(ui.find("iconZurueck") != nullptr, c.back) << c.record.value("ViewID").toString().toStdString();
    }
}

// ---- scroll position ----------------------------------------------------------------

TEST(ContentScreenUi, ScrollPositionIsStoredAndComesBack)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    QQuickItem *scroller = ui.find("scroller");
    ASSERT_NE(scroller, nullptr);
    // Near the end of the start page: reached only once every row is built
    // (the rows below the first view are built just after the first frame).
    double height = -1;
    ui.waitFor([&] {
        const double now = scroller->property("contentHeight").toDouble();
        const bool stable = now == height;
        height = now;
        ui.settle(50);
        return stable;
    });
    scroller->setProperty("contentY", std::floor(scroller->property("contentHeight").toDouble() - scroller->height() - 40));
    // The list lays out the rows it now shows, which may move it a little.
    double deep = -1;
    ui.waitFor([&] {
        const double now = scroller->property("contentY").toDouble();
        const bool stable = now == deep;
        deep = now;
        ui.settle(50);
        return stable;
    });
    ASSERT_GT(deep, scroller->height());

    ui.selectTab(1);  // leaving the tab deactivates the start page
    // The offset from the top of the content, the sheet's margin included.
    const double margin = scroller->property("topMargin").toDouble();
    EXPECT_EQ(ui.store().read("Startseite_Position").toMap().value("verticalScrollPosition").toDouble(), deep + margin);

    ui.restart();
    ui.selectTab(0);
    scroller = ui.find("scroller");
    ASSERT_NE(scroller, nullptr);
    // Offsets are stored in whole pixels.
    EXPECT_TRUE(ui.waitFor([&] { return std::abs(scroller->property("contentY").toDouble() - deep) < 1.0; }))
        << scroller->property("contentY").toDouble() << " instead of " << deep;
}

}  // namespace
