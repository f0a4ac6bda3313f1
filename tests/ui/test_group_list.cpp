// The group list on the real QML: the list, the search field, nested room
// lists, the no-ads button and the scroll position across a restart.

#include "UiHarness.h"

#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"

#include <QDir>
#include <QQmlProperty>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

constexpr int kUebersicht = 1, kAlleHausmittel = 2, kFavoriten = 4;

QObject *logicOf(QQuickItem *screen) { return screen ? screen->property("logic").value<QObject *>() : nullptr; }
QString titleOf(QQuickItem *screen)
{
    QObject *logic = logicOf(screen);
    return logic ? logic->property("viewTitel").toString() : QString();
}

QQuickItem *rowAt(QQuickItem *list, int index)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

// When BLINKWERK_SCREENS is set, the tests leave their pictures there.
void keepPicture(UiHarness &ui, const char *name)
{
    const QString dir = qEnvironmentVariable("BLINKWERK_SCREENS");
    if (!dir.isEmpty())
        ui.grab(QDir(dir).filePath(QString::fromLatin1(name)));
}

class GroupListUi : public ::testing::TestWithParam<Screen> {
protected:
    GroupListUi() : ui(GetParam()) { ui.acceptNoticeUpFront(); }
    const char *device() const { return GetParam().pixels.width() == 1080 ? "phone" : "tablet"; }
    QQuickItem *list() { return ui.find("angezeigteListe"); }
    int count() { return list() ? list()->property("count").toInt() : -1; }
    UiHarness ui;
};

}  // namespace

TEST_P(GroupListUi, AllTipsNarrowWhileTyping)
{
    ui.selectTab(kAlleHausmittel);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(titleOf(ui.currentScreen()), "Alle Hausmittel");
    EXPECT_EQ(count(), 99);
    EXPECT_EQ(ui.find("iconZurueck"), nullptr) << "a tab's first list has no back button";
    EXPECT_NE(ui.find("B_NoAds"), nullptr);
    keepPicture(ui, (std::string("groups-tab3-") + device() + ".png").c_str());

    QQuickItem *field = ui.find("suchText");
    ASSERT_NE(field, nullptr);
    auto titleMatches = [&] {
        return logicOf(ui.currentScreen())->property("angezeigteListe").value<QObject *>()->property("titelAnzahl").toInt();
    };
    ui.typeText(field, "kal");
    const int kal = titleMatches();
    ui.typeText(field, "k");
    const int kalk = titleMatches();
    EXPECT_GT(kal, 0);
    EXPECT_LE(kalk, kal);
    for (int i = 0; i < kalk; ++i)
        if (QQuickItem *row = rowAt(list(), i)) {
            const QString title = row->property("titel").toString();
            EXPECT_TRUE(title.contains("kalk", Qt::CaseInsensitive)) << title.toStdString();
            EXPECT_EQ(row->objectName(), "item_" + title) << "a reused row shows its own item";
        }
    keepPicture(ui, (std::string("groups-tab3-search-") + device() + ".png").c_str());

    ASSERT_TRUE(ui.tap("suchTextLoeschen"));
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_EQ(count(), 99);
    // Rows taken back from the pool show their new items.
    for (const char *word : {"essig", "REINIGEN", "", "reinigen"}) {
        if (ui.find("suchTextLoeschen"))
            ui.tap(ui.find("suchTextLoeschen"));
        ui.typeText(field, word);
        for (int i = 0; i < count(); ++i)
            if (QQuickItem *row = rowAt(list(), i)) {
                const QString title = row->property("titel").toString();
                ASSERT_EQ(row->objectName(), "item_" + title) << "row " << i << " after \"" << word << '"';
            }
    }
    ui.tap(ui.find("suchTextLoeschen"));
    ui.typeText(field, "xyzzy");
    EXPECT_EQ(count(), 0);
    EXPECT_NE(ui.find("leerHinweis"), nullptr) << "an empty result says so";
}

TEST_P(GroupListUi, OverviewOpensARoomListWithBackButton)
{
    ui.selectTab(kUebersicht);
    EXPECT_EQ(titleOf(ui.currentScreen()), "Übersicht");
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(ui.find("suchText"), nullptr) << "the overview has no search field";
    keepPicture(ui, (std::string("groups-tab2-") + device() + ".png").c_str());

    ASSERT_TRUE(ui.tap("item_Kueche"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kUebersicht) == 2 && titleOf(ui.currentScreen()) == "Küche"; }));
    EXPECT_EQ(count(), 48);
    EXPECT_NE(ui.find("suchText"), nullptr);
    keepPicture(ui, (std::string("groups-kitchen-") + device() + ".png").c_str());

    ASSERT_TRUE(ui.tap("iconZurueck"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kUebersicht) == 1; }));
    EXPECT_EQ(titleOf(ui.currentScreen()), "Übersicht");
}

TEST_P(GroupListUi, EmptyFavouritesSayWhatToDo)
{
    ui.selectTab(kFavoriten);
    EXPECT_EQ(count(), 0);
    EXPECT_NE(ui.find("leerHinweis"), nullptr);
    keepPicture(ui, (std::string("groups-tab5-empty-") + device() + ".png").c_str());
}

TEST_P(GroupListUi, FavouritesInTitleOrder)
{
    // Starred in this order; the list sorts them by title.
    for (const char *tip : {"Wasserkocher entkalken", "Fenster streifenfrei putzen", "Backofen mit Natron reinigen",
                            "Kaffeemaschine entkalken"}) {
        const Record header = ViewHandler::gibKopf(QString::fromUtf8(tip), ui.store());
        ASSERT_FALSE(header.isEmpty()) << tip;
        ViewHandler::speicherViewZurGruppe(header, "Favoriten", ui.store());
    }
    ui.selectTab(kFavoriten);
    ASSERT_EQ(count(), 4);
    QStringList titles;
    for (int i = 0; i < count(); ++i)
        titles.append(rowAt(list(), i)->property("titel").toString());
    EXPECT_EQ(titles, (QStringList{"Backofen mit Natron reinigen", "Fenster streifenfrei putzen",
                                   "Kaffeemaschine entkalken", "Wasserkocher entkalken"}));
    EXPECT_EQ(ui.find("leerHinweis"), nullptr);
    keepPicture(ui, (std::string("groups-tab5-") + device() + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Devices, GroupListUi, ::testing::Values(Screen::phone(), Screen::tablet()),
                         [](const auto &info) { return info.param.pixels.width() == 1080 ? "Phone" : "Tablet"; });

TEST(GroupListUiPhone, NoAdsButtonOpensTheFullEditionsPage)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(kAlleHausmittel);
    ASSERT_TRUE(ui.tap("B_NoAds"));
    ASSERT_EQ(ui.fakes().urls.opened.size(), 1);
    EXPECT_EQ(ui.fakes().urls.opened.first(),
              ToolKit::gibAppURL("DieseApp_FULL", platform::device().manufacturer()).value("appURL").toString());
}

// Scrolled and searched, the list comes back after a restart: the search
// text, and the saved row back at the top of the list with the part of it
// that was scrolled off still off.
TEST(GroupListUiPhone, SearchAndScrollPositionSurviveARestart)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(kAlleHausmittel);
    ui.typeText(ui.find("suchText"), "reinigen");
    QQuickItem *liste = ui.find("angezeigteListe");
    const int shown = liste->property("count").toInt();
    ASSERT_GT(shown, 10);

    QMetaObject::invokeMethod(liste, "positionViewAtIndex", Q_ARG(int, 12), Q_ARG(int, 1 /* Beginning */));
    ui.settle();
    QQuickItem *row12 = rowAt(liste, 12);
    ASSERT_NE(row12, nullptr);
    liste->setProperty("contentY", row12->y() + 25);
    ui.settle();

    ui.restart();
    ASSERT_EQ(ui.app().currentTab(), kAlleHausmittel);
    const Record status = ui.store().read("AlleHausmittel").toMap();
    EXPECT_EQ(status.value("topItemIndex").toInt(), 12);
    EXPECT_NEAR(status.value("indexOffset").toDouble(), 25, 1.0);
    EXPECT_EQ(status.value("suchText").toString(), "reinigen");
    EXPECT_EQ(status.value("listenLaenge").toInt(), shown);

    ASSERT_TRUE(ui.waitFor([&] { return ui.find("angezeigteListe") != nullptr; }));
    liste = ui.find("angezeigteListe");
    EXPECT_EQ(ui.find("suchText")->property("text").toString(), "reinigen");
    EXPECT_EQ(liste->property("count").toInt(), shown);
    ui.settle(100);
    QQuickItem *row = rowAt(liste, 12);
    ASSERT_NE(row, nullptr) << "the saved row is in view";
    EXPECT_NEAR(liste->property("contentY").toDouble(), row->y() + status.value("indexOffset").toDouble(), 1.0);
}

// Pushing a screen over the list saves its status, without saving the store.
TEST(GroupListUiPhone, OpeningATipSavesTheStatus)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(kAlleHausmittel);
    ui.typeText(ui.find("suchText"), "Kalk");
    QQuickItem *liste = ui.find("angezeigteListe");
    const int shown = liste->property("count").toInt();
    ASSERT_GT(shown, 0);
    QQuickItem *first = rowAt(liste, 0);
    ASSERT_NE(first, nullptr);
    const QString viewID = first->objectName().mid(QStringLiteral("item_").size());
    ui.tap(first);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(kAlleHausmittel) == 2; }));
    EXPECT_EQ(ui.currentScreen()->property("navigationRecord").toMap().value("ViewID").toString(), viewID);

    const Record status = ui.store().read("AlleHausmittel").toMap();
    EXPECT_EQ(status.value("suchText").toString(), "Kalk");
    EXPECT_EQ(status.value("listenLaenge").toInt(), shown);
    EXPECT_EQ(status.value("topItemIndex").toInt(), 0);
    EXPECT_DOUBLE_EQ(status.value("indexOffset").toDouble(), 0);
}
