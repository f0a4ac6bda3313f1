// The content screen's decisions, without a window: which buttons stay, what
// is pushed onto the tab's stack (notice, rating screen, imprint), the
// favourites star, edit mode, and the stored scroll position.

#include "Content/BewertungsHandler.h"
#include "Content/Catalogue.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/ContentRows.h"
#include "views/StandardView.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace blinkwerk;
using namespace blinkwerk::testing;
using Button = StandardView::Button;

namespace {

// Records what a screen does with its tab's stack.
struct RecordingStack final : ScreenHost {
    struct Push {
        ScreenKind kind;
        Record record;
    };
    QList<Push> pushes;
    int pops = 0;
    int popsToFirst = 0;
    void pushScreen(ScreenKind kind, const Record &record) override { pushes.append({kind, record}); }
    void popScreen() override { ++pops; }
    void popToFirstScreen() override { ++popsToFirst; }
    QStringList pushedIDs() const
    {
        QStringList ids;
        for (const Push &p : pushes)
            ids.append(rec::text(p.record, "ViewID"));
        return ids;
    }
};

// Counts the emissions of a signal and keeps the last argument.
struct Spy {
    int count = 0;
    double last = 0;
    QMetaObject::Connection connection;
    template <typename Sender, typename Signal>
    Spy(Sender *sender, Signal signal)
    {
        connection = QObject::connect(sender, signal, sender, [this](auto... args) {
            ++count;
            ((last = double(args)), ...);
        });
    }
    ~Spy() { QObject::disconnect(connection); }
    Spy(const Spy &) = delete;
    Spy &operator=(const Spy &) = delete;
};

// A manufacturer string that counts as Android with Google Play.
const QString kManufacturer = QStringLiteral("Android (Test)");

class ContentScreen : public ::testing::Test {
protected:
    ContentScreen()
    {
        platform::services().device = &m_device;
        ToolKit::speicherText("startNummer", "1", *store);  // notice accepted unless a test says otherwise
        DesignHandler::speicherGeraeteklasse(*store, "telefon");
    }
    ~ContentScreen() override { platform::services().device = m_previousDevice; }

    // Builds a screen as its stack would: navigation record, then creation.
    std::unique_ptr<StandardView> build(const Record &navigation)
    {
        auto view = std::make_unique<StandardView>();
        view->setContext(&context);
        view->setScreenHost(&stack);
        view->setNavigationRecord(navigation);
        view->erstelle();
        return view;
    }
    std::unique_ptr<StandardView> build(const QString &viewID) { return build(Record{{"ViewID", viewID}}); }
    std::unique_ptr<StandardView> build(const char *viewID) { return build(QString::fromUtf8(viewID)); }

    QString text(const char *key) { return ToolKit::gibGespeichertenText(key, *store); }
    // Ticks an ingredient of a tip, which puts it on the shopping list.
    void tickIngredient(const QString &tip, int nth)
    {
        int seen = 0;
        for (Record row : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(tip, *store), "Zeile", *store)) {
            if (rec::text(row, "Typ_Funktion") == "aufMerkliste" && seen++ == nth) {
                row.insert("cbStatus", true);
                MetadatenHandler::fuhreFunktionAus("aufMerkliste", row, *store);
                return;
            }
        }
        FAIL() << "no ingredient " << nth << " in " << tip.toStdString();
    }

    FakePlatform fakes;
    TempStore store;
    ScreenContext context{*store};
    RecordingStack stack;

private:
    platform::DesktopDevice m_device{QSize(1080, 1920), 440, "de", kManufacturer, platform::OsKind::Android};
    platform::DeviceInfo *m_previousDevice = platform::services().device;
};

// A tip of the built-in catalogue with a picture and ingredients.
const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");

// ---- buttons --------------------------------------------------------------

struct FlagCase {
    const char *name;
    Record header;
    bool imprint, star, noAds, back;
};

class ButtonFlags : public ContentScreen, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ButtonFlags, MissingFieldKeepsTheButtonEmptyTextRemovesIt)
{
    const FlagCase &c = GetParam();
    Record header = c.header;
    header.insert("ViewID", "Probe");
    header.insert("ViewTitel", "Probe");
    ScopedCatalogue catalogue(Catalogue({}, {header}, {}));
    auto view = build("Probe");
    EXPECT_EQ(view->hasButton(Button::Impressum), c.imprint);
    EXPECT_EQ(view->hasButton(Button::Favoriten), c.star);
    EXPECT_EQ(view->hasButton(Button::NoAds), c.noAds);
    EXPECT_EQ(view->hasButton(Button::Zurueck), c.back);
    EXPECT_FALSE(view->hasButton(Button::Bearbeiten)) << "not a dynamic entry";
}

INSTANTIATE_TEST_SUITE_P(
    , ButtonFlags,
    ::testing::Values(
        FlagCase{"FieldsMissing", {}, true, true, true, true},
        FlagCase{"FieldsEmpty",
                 {{"Impressum", ""}, {"Favoriten", ""}, {"NoAds", ""}, {"ZurueckButton", ""}},
                 false, false, false, false},
        FlagCase{"FieldsSet",
                 {{"Impressum", "x"}, {"Favoriten", "x"}, {"NoAds", "x"}, {"ZurueckButton", "x"}},
                 true, true, true, true},
        // Any text but "" keeps a button.
        FlagCase{"OtherText", {{"Impressum", "ja"}, {"Favoriten", "0"}}, true, true, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct BackCase {
    const char *name;
    const char *viewID;
    const char *recordField;  // nullptr: the record has no ZurueckButton field
    bool back;
};

class BackButtonRule : public ContentScreen, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButtonRule, RecordWinsOverHeaderInBothDirections)
{
    const BackCase &c = GetParam();
    Record navigation{{"ViewID", c.viewID}};
    if (c.recordField)
        navigation.insert("ZurueckButton", c.recordField);
    EXPECT_EQ(build(navigation)->hasButton(Button::Zurueck), c.back);
}

// "Startseite" has ZurueckButton "" in its header, "Impressum" has "x".
INSTANTIATE_TEST_SUITE_P(, BackButtonRule,
                         ::testing::Values(BackCase{"HeaderEmptyNoField", "Startseite", nullptr, false},
                                           BackCase{"HeaderEmptyRecordX", "Startseite", "x", true},
                                           BackCase{"HeaderEmptyRecordEmpty", "Startseite", "", false},
                                           BackCase{"HeaderXNoField", "Impressum", nullptr, true},
                                           BackCase{"HeaderXRecordEmpty", "Impressum", "", false},
                                           BackCase{"HeaderXRecordX", "Impressum", "x", true},
                                           BackCase{"UnknownEntryNoField", "GibtEsNicht", nullptr, true},
                                           BackCase{"UnknownEntryRecordEmpty", "GibtEsNicht", "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ContentScreen, UnknownEntryShowsAnEmptyListUnderTheButtonsOfAnEmptyHeader)
{
    auto view = build("GibtEsNicht");
    EXPECT_TRUE(view->viewKopf().isEmpty());
    EXPECT_TRUE(view->viewListeInhalt().isEmpty());
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_EQ(view->title(), "");
    EXPECT_FALSE(view->hasButton(Button::Bearbeiten));
    EXPECT_TRUE(view->hasButton(Button::Impressum));
    EXPECT_TRUE(view->hasButton(Button::Favoriten));
    EXPECT_TRUE(view->hasButton(Button::NoAds)) << "this build is the AD edition";
    EXPECT_FALSE(view->hidesTabBar());
}

TEST(NoAdsButton, StaysOnlyInTheAdEditionAndWhereTheHeaderAllows)
{
    const Record missing, empty{{"NoAds", ""}}, set{{"NoAds", "x"}};
    EXPECT_TRUE(App_Template::behaeltNoAdsButton(missing, "AD"));
    EXPECT_TRUE(App_Template::behaeltNoAdsButton(set, "AD"));
    EXPECT_FALSE(App_Template::behaeltNoAdsButton(empty, "AD"));
    for (const char *edition : {"FULL", "LITE"}) {
        EXPECT_FALSE(App_Template::behaeltNoAdsButton(missing, edition)) << edition;
        EXPECT_FALSE(App_Template::behaeltNoAdsButton(set, edition)) << edition;
    }
}

TEST_F(ContentScreen, NoAdsTapOpensThePaidEditionsStorePage)
{
    ScopedCatalogue catalogue(Catalogue({}, {Record{{"ViewID", "Probe"}, {"NoAds", "x"}}}, {}));
    auto view = build("Probe");
    ASSERT_TRUE(view->hasButton(Button::NoAds));
    view->noAds();
    const QString expected = rec::text(ToolKit::gibAppURL("DieseApp_FULL", kManufacturer), "appURL");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(fakes.urls.opened, QStringList{expected});
}

TEST_F(ContentScreen, BuiltInEntriesShowTheirButtons)
{
    auto start = build("Startseite");
    EXPECT_EQ(start->title(), "Startseite");
    EXPECT_TRUE(start->hasButton(Button::Impressum));
    EXPECT_FALSE(start->hasButton(Button::Favoriten));
    EXPECT_FALSE(start->hasButton(Button::NoAds)) << "no built-in header sets NoAds";
    auto tip = build(Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    EXPECT_TRUE(tip->hasButton(Button::Favoriten));
    EXPECT_FALSE(tip->hasButton(Button::Impressum));
    EXPECT_FALSE(tip->hasButton(Button::Bearbeiten));
    EXPECT_TRUE(tip->hasButton(Button::Zurueck));
}

// ---- favourites star --------------------------------------------------------

TEST_F(ContentScreen, StarFollowsTheStoreAndTwoTapsRestoreTheFavourites)
{
    const Record favourites = ViewHandler::gibViewGruppenDetails("Favoriten", *store);
    const auto favouriteIDs = [&] {
        QStringList ids;
        for (const Record &r : ViewHandler::gibViewKoepfeAusGruppe(favourites, ViewHandler::keineSortierung, *store))
            ids.append(rec::text(r, "ViewID"));
        return ids;
    };
    // Another favourite, stored before: it must survive the two taps.
    ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf("Wasserkocher entkalken", *store), "Favoriten", *store);
    const QStringList before = favouriteIDs();

    auto view = build(kTip);
    EXPECT_FALSE(view->isFavourite());
    EXPECT_EQ(view->starIcon(), "icon_Stern_SW");

    view->iconFavoritenTap();
    EXPECT_EQ(view->starIcon(), "icon_Stern_F");
    EXPECT_TRUE(favouriteIDs().contains(kTip));
    EXPECT_EQ(build(kTip)->starIcon(), "icon_Stern_F") << "a new build asks the store";

    view->iconFavoritenTap();
    EXPECT_EQ(view->starIcon(), "icon_Stern_SW");
    EXPECT_EQ(favouriteIDs(), before);
}

TEST_F(ContentScreen, StarTapDecidesByTheStoreNotByWhatItShows)
{
    auto view = build(kTip);
    ASSERT_FALSE(view->isFavourite());
    // Meanwhile another screen of the same tip made it a favourite.
    ViewHandler::speicherViewZurGruppe(view->viewKopf(), "Favoriten", *store);
    view->iconFavoritenTap();
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(view->viewKopf(), "Favoriten", *store));
    EXPECT_EQ(view->starIcon(), "icon_Stern_SW");
}

// ---- shopping list and edit mode -------------------------------------------

TEST_F(ContentScreen, ShoppingListHasAnEditButtonOnlyWithRows)
{
    auto empty = build("Merkliste");
    EXPECT_TRUE(empty->viewListeInhalt().isEmpty());
    EXPECT_FALSE(empty->editButtonShown());
    EXPECT_TRUE(empty->dynamisch());

    tickIngredient(kTip, 0);
    tickIngredient(kTip, 1);
    EXPECT_TRUE(empty->editButtonShown()) << "the screen built empty follows its list";
    auto filled = build("Merkliste");
    ASSERT_EQ(filled->viewListeInhalt().size(), 4) << "two rows and the two edge rows";
    EXPECT_TRUE(filled->editButtonShown());
    EXPECT_FALSE(filled->bearbeitenStatus());
    EXPECT_EQ(filled->editIcon(), "icon_Stift");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(filled->viewListeInhalt()[i].value("LoeschIconStatus"), QVariant(false)) << i;
        EXPECT_EQ(filled->renderer(i)->row().value("LoeschIconStatus"), QVariant(false)) << i;
    }
}

TEST_F(ContentScreen, EditToggleSetsLoeschIconStatusOnEveryRowAndItsRenderer)
{
    tickIngredient(kTip, 0);
    tickIngredient(kTip, 1);
    tickIngredient(kTip, 2);
    auto view = build("Merkliste");
    const int n = int(view->viewListeInhalt().size());
    ASSERT_EQ(n, 5);
    QList<StandardViewInnerClass0 *> renderers;
    for (int i = 0; i < n; ++i)
        renderers.append(view->renderer(i));

    for (bool on : {true, false}) {
        Spy redraws(renderers.first(), &StandardViewInnerClass0::rowChanged);
        view->iconBearbeitenTap();
        EXPECT_EQ(view->bearbeitenStatus(), on);
        EXPECT_EQ(view->editIcon(), on ? "icon_Stift_R" : "icon_Stift");
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(view->viewListeInhalt()[i].value("LoeschIconStatus"), QVariant(on)) << i;
            EXPECT_EQ(view->renderer(i), renderers[i]) << "a renderer serves its row for its whole life";
            EXPECT_EQ(renderers[i]->row().value("LoeschIconStatus"), QVariant(on)) << i;
        }
        EXPECT_EQ(redraws.count, 1);
    }
    EXPECT_FALSE(build("Merkliste")->bearbeitenStatus()) << "edit mode starts off in every build";
}

TEST_F(ContentScreen, RemovedRowTakesItsRendererAlongAndTheOthersStay)
{
    tickIngredient(kTip, 0);
    tickIngredient(kTip, 1);
    auto view = build("Merkliste");
    ASSERT_EQ(view->viewListeInhalt().size(), 4);
    StandardViewInnerClass0 *second = view->renderer(2);
    const QString secondZeile = rec::text(view->viewListeInhalt()[2], "Zeile");
    Spy rowsChanged(view.get(), &StandardView::rowsChanged);

    view->removeRow(1);
    ASSERT_EQ(view->viewListeInhalt().size(), 3);
    EXPECT_EQ(view->rows().size(), 3);
    EXPECT_EQ(view->renderer(1), second);
    EXPECT_EQ(view->indexOfRow(second), 1);
    EXPECT_EQ(rec::text(view->viewListeInhalt()[1], "Zeile"), secondZeile);
    EXPECT_EQ(rowsChanged.count, 1);
    view->removeRow(7);  // out of range: nothing happens
    EXPECT_EQ(view->viewListeInhalt().size(), 3);

    EXPECT_TRUE(view->hasContentRows());
    view->removeRow(1);  // the last shopping-list row: only the edge rows stay
    EXPECT_FALSE(view->hasContentRows());
    while (!view->viewListeInhalt().isEmpty())
        view->removeRow(0);
    view->iconBearbeitenTap();
    EXPECT_EQ(view->editIcon(), "icon_Stift_R") << "with no rows left only the pencil swaps";
}

// ---- following the store ------------------------------------------------------

// The ingredient rows of the shopping list shown, by their origin.
QStringList shownIngredients(const StandardView &view)
{
    QStringList out;
    for (const Record &row : view.viewListeInhalt())
        if (!ContentRows::isEdgeRow(row))
            out << rec::text(row, "ViewID_Ursprung") + "/" + rec::text(row, "Zeile");
    return out;
}

TEST_F(ContentScreen, ShoppingListFollowsItsStoredListInPlace)
{
    auto view = build("Merkliste");  // built while the list is empty
    ContentRows *model = view->zeilen();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0, inserted = 0, removed = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int f, int l) { inserted += l - f + 1; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int f, int l) { removed += l - f + 1; });

    tickIngredient(kTip, 0);
    EXPECT_EQ(view->viewListeInhalt().size(), 3) << "the row and the two edge rows come in";
    EXPECT_TRUE(view->editButtonShown());
    tickIngredient(kTip, 2);
    tickIngredient(kTip, 1);
    ASSERT_EQ(view->viewListeInhalt().size(), 5);
    const QStringList three = shownIngredients(*view);
    const RecordList stored = ViewHandler::gibInhalteVonView(view->viewKopf(), "Zeile", *store);
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(rec::text(view->viewListeInhalt()[i], "Zeile"), rec::text(stored[i], "Zeile")) << "in stored order, " << i;
    QList<StandardViewInnerClass0 *> before;
    for (int i = 0; i < 5; ++i)
        before << view->renderer(i);

    // Unticking the middle one on the tip takes exactly that row out.
    Record middle;
    for (Record row : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, *store), "Zeile", *store))
        if (rec::text(row, "Typ_Funktion") == "aufMerkliste" && rec::text(row, "Zeile") == three[1].section('/', 1))
            middle = row;
    middle.insert("cbStatus", false);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", middle, *store);
    EXPECT_EQ(shownIngredients(*view), (QStringList{three[0], three[2]}));
    EXPECT_EQ(view->renderer(0), before[0]) << "edge rows are kept as they are";
    EXPECT_EQ(view->renderer(1), before[1]);
    EXPECT_EQ(view->renderer(2), before[3]);
    EXPECT_EQ(view->renderer(3), before[4]);
    EXPECT_EQ(resets, 0) << "inserts and removals only";
    EXPECT_EQ(inserted, 5);
    EXPECT_EQ(removed, 1);

    // In edit mode a new row comes with an active delete icon.
    view->iconBearbeitenTap();
    tickIngredient(kTip, 1);
    for (int i = 0; i < view->zeilen()->count(); ++i)
        EXPECT_TRUE(view->renderer(i)->row().value("LoeschIconStatus").toBool()) << i;

    // Emptied elsewhere: the list and its edit button go.
    ViewHandler::speicher_View_Inhalte_Im_System({}, "Merkliste", *store);
    EXPECT_TRUE(view->viewListeInhalt().isEmpty());
    EXPECT_FALSE(view->editButtonShown());
}

TEST_F(ContentScreen, StarOfEveryScreenOfATipFollowsTheStore)
{
    auto here = build(kTip);
    auto there = build(kTip);
    Spy changed(there.get(), &StandardView::favouriteChanged);
    here->iconFavoritenTap();
    EXPECT_TRUE(there->isFavourite());
    EXPECT_EQ(there->starIcon(), "icon_Stern_F");
    here->iconFavoritenTap();
    EXPECT_FALSE(there->isFavourite());
    EXPECT_EQ(changed.count, 2);
}

TEST_F(ContentScreen, StarOnAnEntryWithoutAHeaderDoesNothing)
{
    auto view = build("GibtEsNicht");
    ASSERT_TRUE(view->starShown()) << "an empty header keeps the star";
    const QVariant before = store->read("Favoritende");
    view->iconFavoritenTap();
    view->iconFavoritenTap();
    view->iconFavoritenTap();
    EXPECT_EQ(store->read("Favoritende"), before) << "no empty record is stored";
    EXPECT_EQ(view->starIcon(), "icon_Stern_SW");
}

TEST_F(ContentScreen, EdgeRowsOpenAndCloseTheListAndAreDrawnAsSpacing)
{
    auto view = build(kTip);
    const RecordList &rows = view->viewListeInhalt();
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(view->rows().size(), rows.size()) << "one renderer per row";
    EXPECT_EQ(rec::text(rows.first(), "Zeile"), "000");
    EXPECT_EQ(rec::text(rows.last(), "Zeile"), "990");
    EXPECT_TRUE(view->isEdgeRow(view->renderer(0)));
    EXPECT_TRUE(view->isEdgeRow(view->renderer(int(rows.size()) - 1)));
    for (int i = 1; i + 1 < rows.size(); ++i)
        EXPECT_FALSE(view->isEdgeRow(view->renderer(i))) << rec::text(rows[i], "Zeile").toStdString();
    EXPECT_FALSE(ContentRows::isEdgeRow(Record{{"Zeile", "00"}}));
}

// ---- notice -------------------------------------------------------------------

TEST_F(ContentScreen, NoticeIsPushedOverEveryScreenUntilAccepted)
{
    ToolKit::speicherText("startNummer", "", *store);
    for (const char *id : {"Startseite", "Impressum", "Merkliste"}) {
        stack.pushes.clear();
        build(id);
        ASSERT_EQ(stack.pushedIDs(), QStringList{"Disclaimer"}) << id;
        EXPECT_EQ(stack.pushes[0].kind, ScreenKind::Content);
        EXPECT_EQ(stack.pushes[0].record, (Record{{"ViewID", "Disclaimer"}, {"ZurueckButton", ""}}));
    }

    stack.pushes.clear();
    auto notice = build(Record{{"ViewID", "Disclaimer"}, {"ZurueckButton", ""}});
    EXPECT_TRUE(stack.pushes.isEmpty()) << "the notice does not push itself";
    EXPECT_TRUE(notice->hidesTabBar());
    EXPECT_FALSE(notice->hasButton(Button::Zurueck));

    ToolKit::speicherText("startNummer", "1", *store);
    stack.pushes.clear();
    build("Startseite");
    EXPECT_TRUE(stack.pushes.isEmpty());
}

TEST_F(ContentScreen, NoticeComesFirstAndTheRatingScreenOverItWhenBothAreDue)
{
    ToolKit::speicherText("startNummer", "", *store);
    ToolKit::speicherText("anzahlBewertungsEreignisse", "14", *store);
    build("Startseite");
    EXPECT_EQ(stack.pushedIDs(), (QStringList{"Disclaimer", "BewertungsView"}));
}

// ---- rating ---------------------------------------------------------------------

TEST_F(ContentScreen, FifteenthCountedScreenPushesTheRatingScreen)
{
    for (int i = 1; i <= 14; ++i)
        build(i % 2 ? "Startseite" : "Impressum");
    EXPECT_TRUE(stack.pushes.isEmpty());
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "14");

    build(kTip);
    ASSERT_EQ(stack.pushes.size(), 1);
    EXPECT_EQ(stack.pushes[0].record, (Record{{"ViewID", "BewertungsView"}, {"ZurueckButton", "x"}}));
    EXPECT_EQ(text("anzahlBewertungsanfragen"), "1");
}

TEST_F(ContentScreen, RatingScreenCountsNothingAndRecordsTheRefusalWhenLeft)
{
    ToolKit::speicherText("anzahlBewertungsEreignisse", "15", *store);
    auto rating = build(Record{{"ViewID", "BewertungsView"}, {"ZurueckButton", "x"}});
    EXPECT_TRUE(stack.pushes.isEmpty()) << "the rating screen never pushes another";
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "15");
    EXPECT_TRUE(rating->hidesTabBar());
    EXPECT_TRUE(rating->hasButton(Button::Zurueck));

    fakes.clock.now += 1000;
    rating->zurueck();
    EXPECT_EQ(stack.pops, 1);
    EXPECT_EQ(text("zeitpunktSpaeterBewertenMSC"), QString::number(fakes.clock.now));
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "0");

    // Leaving it any other way records the refusal as well, once: the tab
    // and its stack both report the change.
    rating->activate();
    ToolKit::speicherText("anzahlBewertungsEreignisse", "3", *store);
    fakes.clock.now += 5000;
    rating->deactivate();
    EXPECT_EQ(text("zeitpunktSpaeterBewertenMSC"), QString::number(fakes.clock.now));
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "0");
    const QString recorded = text("zeitpunktSpaeterBewertenMSC");
    ToolKit::speicherText("anzahlBewertungsEreignisse", "3", *store);
    fakes.clock.now += 5000;
    rating->deactivate();
    EXPECT_EQ(text("zeitpunktSpaeterBewertenMSC"), recorded);
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "3");
}

TEST_F(ContentScreen, BackOnOtherScreensOnlyPops)
{
    auto imprint = build("Impressum");
    imprint->activate();
    imprint->zurueck();
    imprint->deactivate();
    EXPECT_EQ(stack.pops, 1);
    EXPECT_EQ(text("zeitpunktSpaeterBewertenMSC"), "");
}

TEST_F(ContentScreen, RatedAppCountsAndAsksNoMore)
{
    ToolKit::speicherText("anzahlBewertungsEreignisse", "20", *store);
    BewertungsHandler::merkeAlsBewertet(*store);
    build("Startseite");
    EXPECT_TRUE(stack.pushes.isEmpty());
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "20");
}

// ---- more-apps page, imprint ----------------------------------------------------

TEST_F(ContentScreen, MoreAppsEntryOpensTheMakersPageOnEveryBuild)
{
    const QString url = MetadatenHandler::gibUrlFendramiApps(kManufacturer);
    auto first = build("weitereFendramiApps");
    EXPECT_EQ(fakes.urls.opened, QStringList{url});
    EXPECT_FALSE(first->viewListeInhalt().isEmpty()) << "the screen still shows its rows";
    build("weitereFendramiApps");
    EXPECT_EQ(fakes.urls.opened, (QStringList{url, url}));
    build("Startseite");
    EXPECT_EQ(fakes.urls.opened.size(), 2);
}

TEST_F(ContentScreen, ImprintButtonPushesTheImprintWithoutABackButtonField)
{
    auto start = build("Startseite");
    start->iconImpressumTap();
    ASSERT_EQ(stack.pushes.size(), 1);
    EXPECT_EQ(stack.pushes[0].kind, ScreenKind::Content);
    EXPECT_EQ(stack.pushes[0].record, (Record{{"ViewID", "Impressum"}}));
}

// ---- scroll position --------------------------------------------------------------

TEST_F(ContentScreen, PositionIsStoredOnDeactivationAndRestoredByTheNextBuild)
{
    auto view = build(kTip);
    view->activate();
    view->setVerticalScrollPosition(420.5);
    view->deactivate();
    EXPECT_EQ(store->read(kTip + "_Position").toMap(), (QVariantMap{{"verticalScrollPosition", 420.5}}));

    // Another tab's screen of the same tip shares the record.
    auto again = build(Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    Spy scroll(again.get(), &StandardView::scrollRequested);
    again->activate();
    again->activate();  // the tab and its stack both report it: one restore
    EXPECT_EQ(again->verticalScrollPosition(), 420.5);
    ASSERT_EQ(scroll.count, 1);
    EXPECT_EQ(scroll.last, 420.5);
}

TEST_F(ContentScreen, WithoutAStoredPositionTheOffsetStaysWhereItIs)
{
    auto view = build("Impressum");
    view->setVerticalScrollPosition(30);
    Spy scroll(view.get(), &StandardView::scrollRequested);
    view->restorePosition();
    EXPECT_EQ(view->verticalScrollPosition(), 30);
    EXPECT_EQ(scroll.count, 0);
}

TEST_F(ContentScreen, AppLeavingTheForegroundStoresThePositionOnly)
{
    ToolKit::speicherText("anzahlBewertungsEreignisse", "15", *store);
    auto rating = build(Record{{"ViewID", "BewertungsView"}, {"ZurueckButton", "x"}});
    rating->setVerticalScrollPosition(12);
    rating->speichereStatus();
    EXPECT_EQ(store->read("BewertungsView_Position").toMap().value("verticalScrollPosition").toDouble(), 12);
    EXPECT_EQ(text("anzahlBewertungsEreignisse"), "15") << "no refusal recorded";
}

}  // namespace
