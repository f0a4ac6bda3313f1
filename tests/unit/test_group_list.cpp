// The group list screen and its row renderer, headless: buttons by the
// group's flags, the search filter, the group status record, selection and
// the rows' look decisions.

#include "CatalogueFixture.h"
#include "Content/BewertungsHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"
#include "support/Screens.h"
#include "views/ViewsInGruppe.h"
#include "views/ViewsInGruppeInnerClass0.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "[\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

// Records what a screen asks of its tab's stack.
class RecordingHost final : public ScreenHost {
public:
    struct Push {
        ScreenKind kind;
        Record record;
    };
    QList<Push> pushes;
    int pops = 0;
    void pushScreen(ScreenKind kind, const Record &record) override { pushes.append({kind, record}); }
    void popScreen() override { ++pops; }
    void popToFirstScreen() override {}
};

QStringList titlesShown(const GruppenListe &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out.append(rec::text(list.item(i), "ViewTitel"));
    return out;
}

// The first section: the titles that contain the search text.
QStringList titleMatches(const GruppenListe &list) { return titlesShown(list).mid(0, list.titelAnzahl()); }

Record nav(const char *groupID) { return Record{{"ViewGruppeID", QString::fromUtf8(groupID)}}; }

// A field value, or "absent" for a field that is not in the record.
using Field = std::optional<const char *>;
constexpr Field absent = std::nullopt;

void put(Record &r, const char *name, Field value)
{
    if (value)
        r.insert(QString::fromLatin1(name), QString::fromUtf8(*value));
    else
        r.remove(QString::fromLatin1(name));
}

// Groups of a given length: "Liste<n>" holds n tips titled "Tipp 01" …;
// "Essig15" holds 15 tips, 11 of them with "Essig" in the title.
Catalogue lengthCatalogue()
{
    RecordList groups = fixtureGroups();
    RecordList headers = fixtureHeaders();
    for (int n : {10, 11}) {
        const QByteArray id = "Liste" + QByteArray::number(n);
        groups.append(groupRecord(id.constData(), id.constData(), "", {{"Suchfeld", "x"}, {"Prompt", "Suchen"}}));
        for (int i = 1; i <= n; ++i) {
            const QByteArray title = "Tipp " + QByteArray::number(i).rightJustified(2, '0');
            headers.append(tipHeader(title.constData(), id.constData()));
        }
    }
    groups.append(groupRecord("Essig15", "Essig15", "", {{"Suchfeld", "x"}, {"Prompt", "Suchen"}}));
    for (int i = 1; i <= 15; ++i) {
        const QByteArray title = (i <= 11 ? "Mit Essig " : "Mit Natron ") + QByteArray::number(i).rightJustified(2, '0');
        headers.append(tipHeader(title.constData(), "Essig15"));
    }
    return Catalogue(groups, headers, fixtureRows());
}

class GroupList : public ::testing::Test {
protected:
    std::unique_ptr<ViewsInGruppe> open(const Record &navigation)
    {
        // A store reopened by the test gets a context of its own.
        if (!context || &context->store() != &*store)
            context = std::make_unique<ScreenContext>(*store);
        return buildScreen<ViewsInGruppe>(*context, navigation, &host);
    }
    std::unique_ptr<ViewsInGruppe> open(const char *groupID) { return open(nav(groupID)); }

    FakePlatform fakes;
    TempStore store;
    std::unique_ptr<ScreenContext> context;
    RecordingHost host;
};

// On the fixture catalogue (see CatalogueFixture.h) plus the length groups.
class GroupListFixture : public GroupList {
protected:
    ScopedCatalogue catalogue{lengthCatalogue()};
};

}  // namespace

// ---- buttons and search field by the flags -----------------------------------

TEST_F(GroupList, BackButtonNeedsBothTheRecordAndTheGroup)
{
    struct Case {
        Field recordFlag, groupFlag;
        bool shown;
    } cases[] = {
        {absent, absent, true}, {absent, "x", true},  {absent, "", false},
        {"x", absent, true},    {"x", "x", true},     {"x", "", false},  // "x" does not bring it back
        {"", absent, false},    {"", "x", false},     {"", "", false},
    };
    for (const Case &c : cases) {
        Record group = groupRecord("G", "G", "");
        put(group, "ZurueckButton", c.groupFlag);
        ScopedCatalogue catalogue(Catalogue({group}, {}, {}));
        Record record = nav("G");
        put(record, "ZurueckButton", c.recordFlag);
        EXPECT_EQ(open(record)->zurueckSichtbar(), c.shown)
            << "record " << c.recordFlag.value_or("<absent>") << ", group " << c.groupFlag.value_or("<absent>");
    }
}

TEST_F(GroupList, SearchFieldOnlyWhenTheGroupSaysX)
{
    struct Case {
        Field suchfeld;
        bool shown;
    } cases[] = {{"x", true}, {"", false}, {absent, false}, {"ja", false}};
    for (const Case &c : cases) {
        Record group = groupRecord("G", "G", "", {{"Prompt", "Tipps durchsuchen"}});
        put(group, "Suchfeld", c.suchfeld);
        ScopedCatalogue catalogue(Catalogue({group}, {}, {}));
        auto screen = open("G");
        EXPECT_EQ(screen->suchfeldSichtbar(), c.shown) << c.suchfeld.value_or("<absent>");
        EXPECT_EQ(screen->prompt(), c.shown ? "Tipps durchsuchen" : "");
    }
}

TEST_F(GroupList, NoAdsButtonInThisEditionUnlessTheGroupSaysEmpty)
{
    // This binary is the "AD" edition; FULL and LITE are tested per edition.
    struct Case {
        Field noAds;
        bool shown;
    } cases[] = {{"x", true}, {"", false}, {absent, true}, {"ja", true}};
    for (const Case &c : cases) {
        Record group = groupRecord("G", "G", "");
        put(group, "NoAds", c.noAds);
        ScopedCatalogue catalogue(Catalogue({group}, {}, {}));
        EXPECT_EQ(open("G")->noAdsSichtbar(), c.shown) << c.noAds.value_or("<absent>");
    }
}

TEST_F(GroupList, BuiltInGroupsTitlesAndButtons)
{
    struct Case {
        const char *group, *title;
        bool search, back;
        qsizetype items;
    } cases[] = {
        {"AlleGruppen", "Übersicht", false, false, 5},
        {"AlleHausmittel", "Alle Hausmittel", true, false, 99},
        {"Favoriten", "Favoriten", true, false, 0},
        {"Kueche", "Küche", true, true, 48},
    };
    for (const Case &c : cases) {
        auto screen = open(c.group);
        SCOPED_TRACE(c.group);
        EXPECT_EQ(screen->viewTitel(), QString::fromUtf8(c.title));
        EXPECT_EQ(screen->suchfeldSichtbar(), c.search);
        EXPECT_EQ(screen->zurueckSichtbar(), c.back);
        EXPECT_TRUE(screen->noAdsSichtbar()) << "every built-in group sets NoAds";
        EXPECT_EQ(screen->liste().count(), c.items);
    }
    // A nested room list gets the subgroup item as its record, and with it
    // the room's back button.
    const Record kueche = open("AlleGruppen")->listenInhalt().at(2);
    EXPECT_TRUE(open(kueche)->zurueckSichtbar());
}

TEST_F(GroupList, UnknownGroupIsAnEmptyScreen)
{
    auto screen = open(Record{{"ViewGruppeID", "GibtEsNicht"}, {"ZurueckButton", "x"}});
    EXPECT_TRUE(screen->viewGruppenKopf().isEmpty());
    EXPECT_EQ(screen->viewTitel(), "");
    EXPECT_EQ(screen->liste().count(), 0);
    EXPECT_FALSE(screen->suchfeldSichtbar());
    EXPECT_TRUE(screen->zurueckSichtbar()) << "removed only by a record with \"\"";
    EXPECT_TRUE(screen->noAdsSichtbar()) << "no NoAds field: the button stays";
    EXPECT_FALSE(open(Record{{"ViewGruppeID", "GibtEsNicht"}, {"ZurueckButton", ""}})->zurueckSichtbar());
}

TEST_F(GroupList, NoAdsButtonOpensThePaidEditionsStorePage)
{
    // The address follows the device's manufacturer string.
    for (const char *manufacturer : {"Android 14", "iPhone"}) {
        platform::DesktopDevice device({1080, 1920}, 440, "de", manufacturer, platform::OsKind::Other);
        platform::services().device = &device;
        open("AlleHausmittel")->noAds();
        platform::services().device = nullptr;
    }
    const auto full = [](const char *m) { return ToolKit::gibAppURL("DieseApp_FULL", m).value("appURL").toString(); };
    EXPECT_EQ(fakes.urls.opened, (QStringList{full("Android 14"), full("iPhone")}));
    EXPECT_TRUE(fakes.urls.opened.value(0).startsWith(ToolKit::GooglePlayBasisURL));
    EXPECT_TRUE(fakes.urls.opened.value(1).startsWith(ToolKit::AppleBasisURL));
    EXPECT_FALSE(store.diskView()->contains("AlleHausmittel")) << "nothing is stored";
}

// ---- search filter -------------------------------------------------------------

TEST_F(GroupList, FilterIgnoresCaseAndKeepsTitleOrder)
{
    auto screen = open("AlleHausmittel");
    const QStringList all = titlesShown(screen->liste());
    ASSERT_EQ(all.size(), 99);

    for (const char *word : {"reinigen", "kalk"}) {
        screen->setSuchText(word);
        const QStringList found = titleMatches(screen->liste());
        QStringList expected;  // every matching title, in the order of the whole list
        for (const QString &t : all)
            if (t.contains(QLatin1String(word), Qt::CaseInsensitive))
                expected.append(t);
        ASSERT_FALSE(expected.isEmpty()) << word;
        EXPECT_EQ(found, expected) << word;
        const QString lower = QString::fromLatin1(word);
        for (const QString &variant : {lower.toUpper(), lower.left(1).toUpper() + lower.mid(1)}) {
            screen->setSuchText(variant);
            EXPECT_EQ(titleMatches(screen->liste()), found) << variant.toStdString();
        }
    }
    screen->setSuchText("");
    EXPECT_EQ(titlesShown(screen->liste()), all);

    // One of the titles with "Essig" belongs to a tip reserved for raters:
    // not among the title matches, but found below them with its lock.
    for (const char *text : {"essig", "ESSIG"}) {
        screen->setSuchText(text);
        const GruppenListe &l = screen->liste();
        EXPECT_EQ(titleMatches(l), QStringList({"Duschkopf mit Essig entkalken", "Messing mit Essigpaste polieren",
                                                "Trübe Gläser mit Essig klären"})) << text;
        const int locked = int(titlesShown(l).indexOf("Orangenreiniger aus Essig ansetzen"));
        ASSERT_GE(locked, l.titelAnzahl()) << text;
        EXPECT_TRUE(l.istGesperrt(locked));
        for (int row = 0; row < l.count(); ++row)
            EXPECT_EQ(l.istGesperrt(row), rec::isX(l.item(row), "NachBewertung")) << row;
    }
    BewertungsHandler::merkeAlsBewertet(*store);
    auto rated = open("AlleHausmittel");
    for (const char *text : {"essig", "ESSIG"}) {
        rated->setSuchText(text);
        EXPECT_EQ(titleMatches(rated->liste()), QStringList({"Duschkopf mit Essig entkalken", "Messing mit Essigpaste polieren",
                                                            "Orangenreiniger aus Essig ansetzen", "Trübe Gläser mit Essig klären"})) << text;
    }
}

TEST_F(GroupListFixture, FilterLowerCasesUmlauts)
{
    auto screen = open("AlleHausmittel");
    for (const char *text : {"ÄRMEL", "ärmel", "RÄNDER"}) {
        screen->setSuchText(QString::fromUtf8(text));
        EXPECT_EQ(titlesShown(screen->liste()), QStringList{QString::fromUtf8(kAermel)}) << text;
    }
    screen->setSuchText("zzz");
    EXPECT_EQ(screen->liste().count(), 0);
    EXPECT_EQ(screen->leerTitel(), "Keine Treffer");
}

// Maximal runs of neighbouring entries of `list` that `other` lacks.
int runsMissingFrom(const QStringList &list, const QStringList &other)
{
    int runs = 0;
    bool inRun = false;
    for (const QString &t : list) {
        const bool missing = !other.contains(t);
        runs += missing && !inRun;
        inRun = missing;
    }
    return runs;
}

// The list model tells its view exactly which rows come and go: a view that
// follows the signals ends with the same rows, keystroke after keystroke,
// and every run of neighbouring rows comes and goes in one signal.
TEST_F(GroupList, ListModelSignalsKeepAViewInStepOneSignalPerRun)
{
    // The title filter on its own (a list without a search index).
    auto screen = open("AlleHausmittel");
    GruppenListe titlesOnly;
    titlesOnly.setzeInhalt(screen->listenInhalt());
    GruppenListe *model = &titlesOnly;
    // Qt's own checks of the model's invariants, on every signal it sends.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList view = titlesShown(*model);
    int changeSignals = 0;
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int last) {
        view.remove(first, last - first + 1);
        ++changeSignals;
    });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        for (int r = first; r <= last; ++r)
            view.insert(r, model->data(model->index(r), GruppenListe::TitelRole).toString());
        ++changeSignals;
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { view = titlesShown(*model); });

    const QStringList steps{"e", "es", "ess", "essi", "essig", "essi", "e", "", "k", "kalk", "ka", "x", "", "Z", "zi"};
    for (const QString &text : steps) {
        const QStringList before = titlesShown(*model);
        changeSignals = 0;
        model->filtere(text);
        const QStringList after = titlesShown(*model);
        ASSERT_EQ(view, after) << "after \"" << text.toStdString() << '"';
        ASSERT_EQ(model->rowCount(), model->count());
        EXPECT_EQ(changeSignals, runsMissingFrom(before, after) + runsMissingFrom(after, before))
            << "after \"" << text.toStdString() << '"';
    }
}

// The same with the search: the further matches below the titles come and
// go with the titles in one keystroke (clearing the field brings the titles
// back in many runs while the further matches go), and a view that follows
// the signals still ends with the list's rows, the heading on the first
// further match.
TEST_F(GroupList, SearchSignalsKeepAViewInStepWithTitlesAndFurtherMatches)
{
    auto screen = open("AlleHausmittel");
    GruppenListe *model = screen->angezeigteListe();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Row {
        QString titel, ueberschrift;
        bool operator==(const Row &) const = default;
    };
    auto row = [&](int r) {
        const QModelIndex i = model->index(r);
        return Row{model->data(i, GruppenListe::TitelRole).toString(),
                   model->data(i, GruppenListe::UeberschriftRole).toString()};
    };
    auto shown = [&] {
        QList<Row> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(row(r));
        return out;
    };
    QList<Row> view = shown();
    QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex &, int first, int last) { view.remove(first, last - first + 1); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        for (int r = first; r <= last; ++r)
            view.insert(r, row(r));
    });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
        for (int r = a.row(); r <= b.row(); ++r)
            view[r] = row(r);
    });
    // Words typed letter by letter (the further matches grow, shrink and
    // change in the middle), cleared in one go, and taken back.
    QStringList steps{"reinigen", ""};
    for (const QString word : {"kalkflecken", "spiegel putzen", "teppisch", "haartrockner", "natron essig"}) {
        for (int i = 1; i <= word.size(); ++i)
            steps.append(word.left(i));
        for (int i = word.size() - 1; i >= word.size() - 4; --i)
            steps.append(word.left(i));
        steps.append("");
    }
    for (const QString &text : steps) {
        screen->setSuchText(text);
        const QList<Row> after = shown();
        ASSERT_TRUE(view == after) << "after \"" << text.toStdString() << '"';
        ASSERT_EQ(titlesShown(*model).size(), model->count());
    }
    screen->setSuchText("haartrockner");
    EXPECT_EQ(model->titelAnzahl(), 0);
    ASSERT_GT(model->count(), 1) << "only further matches";
    EXPECT_EQ(view.at(0).ueberschrift, "Weitere Treffer");
    EXPECT_EQ(view.at(1).ueberschrift, "");
}

// ---- group status record -------------------------------------------------------

TEST_F(GroupListFixture, SaveWritesTopRowOffsetTextAndLengthWithoutSaving)
{
    auto screen = open("Liste11");
    screen->setSuchText("tipp");
    screen->speicherStatus(4, 0.25, 80.9);  // three quarters of a row of 80 px scrolled off

    const Record status = store->read("Liste11").toMap();
    EXPECT_EQ(status.value("topItemIndex").toInt(), 4);
    EXPECT_DOUBLE_EQ(status.value("indexOffset").toDouble(), 60.0);
    EXPECT_EQ(status.value("suchText").toString(), "tipp");
    EXPECT_EQ(status.value("listenLaenge").toInt(), 11);
    EXPECT_FALSE(store.diskView()->contains("Liste11")) << "goes to disk with the next save";
}

TEST_F(GroupListFixture, EmptyListSavesOnlyTextAndLengthZero)
{
    struct Case {
        const char *group, *typed, *savedText;
    } cases[] = {
        {"Favoriten", "", ""},       // nothing stored yet
        {"Liste11", "zzz", "zzz"},  // the filter leaves nothing
    };
    for (const Case &c : cases) {
        auto screen = open(c.group);
        screen->setSuchText(c.typed);
        screen->speicherStatus(-1, 1, 0);
        const Record status = store->read(c.group).toMap();
        EXPECT_EQ(status, (Record{{"suchText", c.savedText}, {"listenLaenge", 0}})) << c.group;
    }
}

TEST_F(GroupListFixture, TextOfAGroupWithoutSearchFieldIsNeitherSavedNorRestored)
{
    auto screen = open("AlleGruppen");
    screen->setSuchText("Bad");  // cannot be typed; the rule still holds
    screen->speicherStatus(0, 1, 40);
    EXPECT_EQ(store->read("AlleGruppen").toMap().value("suchText").toString(), "");

    store->set("AlleGruppen", Record{{"suchText", "Bad"}, {"listenLaenge", 1}});
    auto again = open("AlleGruppen");
    again->stelleStatusWiederHer();
    EXPECT_EQ(again->suchText(), "");
    EXPECT_EQ(again->liste().count(), 5);
}

TEST_F(GroupListFixture, PositionComesBackOnlyForAnUnchangedListOfMoreThanTen)
{
    struct Case {
        const char *group;
        Record stored;
        bool positioned;
        int shown;
    } cases[] = {
        {"Liste10", {{"topItemIndex", 3}, {"indexOffset", 12.0}, {"suchText", ""}, {"listenLaenge", 10}}, false, 10},
        {"Liste11", {{"topItemIndex", 3}, {"indexOffset", 12.0}, {"suchText", ""}, {"listenLaenge", 11}}, true, 11},
        {"Liste11", {{"topItemIndex", 3}, {"indexOffset", 12.0}, {"suchText", ""}, {"listenLaenge", "11"}}, true, 11},
        {"Liste11", {{"topItemIndex", 3}, {"indexOffset", 12.0}, {"suchText", ""}, {"listenLaenge", 12}}, false, 11},
        // Compared after the stored text has filtered the list: 11 of 15.
        {"Essig15", {{"topItemIndex", 5}, {"indexOffset", 7.5}, {"suchText", "essig"}, {"listenLaenge", 11}}, true, 11},
        {"Essig15", {{"topItemIndex", 5}, {"indexOffset", 7.5}, {"suchText", "essig"}, {"listenLaenge", 15}}, false, 11},
        {"Essig15", {{"topItemIndex", 5}, {"indexOffset", 7.5}, {"suchText", ""}, {"listenLaenge", 15}}, true, 15},
    };
    for (const Case &c : cases) {
        store->set(c.group, c.stored);
        auto screen = open(c.group);
        const QVariantMap result = screen->stelleStatusWiederHer();
        SCOPED_TRACE(std::string(c.group) + " listenLaenge " + c.stored.value("listenLaenge").toString().toStdString());
        EXPECT_EQ(result.value("positionieren").toBool(), c.positioned);
        EXPECT_EQ(screen->liste().count(), c.shown);
        EXPECT_EQ(screen->suchText(), c.stored.value("suchText").toString()) << "the text comes back in any case";
        if (c.positioned) {
            EXPECT_EQ(result.value("topItemIndex").toInt(), c.stored.value("topItemIndex").toInt());
            EXPECT_DOUBLE_EQ(result.value("indexOffset").toDouble(), c.stored.value("indexOffset").toDouble());
        }
    }
}

TEST_F(GroupList, SavedStatusComesBackInTheNextBuildAndAfterARestart)
{
    {
        auto screen = open("AlleHausmittel");
        screen->setSuchText("REINIGEN");
        ASSERT_GT(screen->liste().count(), 10) << "enough matches for a position";
        screen->speicherStatus(7, 0.5, 101.7);  // whole pixels of the row: 101
    }
    store->save();
    store.reopen();
    auto screen = open("AlleHausmittel");
    const QVariantMap result = screen->stelleStatusWiederHer();
    EXPECT_EQ(screen->suchText(), "REINIGEN");
    EXPECT_TRUE(result.value("positionieren").toBool());
    EXPECT_EQ(result.value("topItemIndex").toInt(), 7);
    EXPECT_DOUBLE_EQ(result.value("indexOffset").toDouble(), 50.5);

    // Left with an empty field: the whole list comes back at its position.
    screen->setSuchText("");
    screen->speicherStatus(20, 1, 101);
    auto next = open("AlleHausmittel");
    const QVariantMap again = next->stelleStatusWiederHer();
    EXPECT_EQ(next->liste().count(), 99);
    EXPECT_TRUE(again.value("positionieren").toBool());
    EXPECT_EQ(again.value("topItemIndex").toInt(), 20);
}

TEST_F(GroupList, NothingStoredStartsAtTheTopWithAnEmptyField)
{
    store->set("Kueche", QStringLiteral("kein Statusdatensatz"));
    for (const char *group : {"AlleHausmittel", "Kueche"}) {
        auto screen = open(group);
        EXPECT_FALSE(screen->stelleStatusWiederHer().value("positionieren").toBool()) << group;
        EXPECT_EQ(screen->suchText(), "");
    }
}

// ---- selection -----------------------------------------------------------------

TEST_F(GroupList, OverviewOpensNestedRoomListsAndTipsOpenContent)
{
    auto overview = open("AlleGruppen");
    const QStringList rooms = titlesShown(overview->liste());
    EXPECT_EQ(rooms, (QStringList{"Bad", "Fußböden", "Küche", "Möbel", "Sonstiges / Überall"}));
    for (int row = 0; row < rooms.size(); ++row)
        overview->waehleAus(row);
    ASSERT_EQ(host.pushes.size(), 5);
    for (const RecordingHost::Push &p : host.pushes) {
        EXPECT_EQ(p.kind, ScreenKind::GroupList);
        EXPECT_EQ(p.record.value("ZurueckButton").toString(), "x");
    }
    EXPECT_EQ(host.pushes[2].record.value("ViewGruppeID").toString(), "Kueche");

    host.pushes.clear();
    auto kueche = open(overview->liste().item(2));
    kueche->setSuchText("kalk");
    const Record first = kueche->liste().item(0);
    kueche->waehleAus(0);
    ASSERT_EQ(host.pushes.size(), 1);
    EXPECT_EQ(host.pushes[0].kind, ScreenKind::Content);
    EXPECT_EQ(host.pushes[0].record, first) << "the item itself is the record handed on";
    EXPECT_TRUE(rec::text(first, "ViewTitel").contains("kalk", Qt::CaseInsensitive));
}

TEST_F(GroupListFixture, ItemsThatMayNotOpenDoNothing)
{
    struct Case {
        Record item;
        bool rated;
        bool opens;
    } cases[] = {
        {tipHeader("Kein Text", "AlleHausmittel", {{"KeinText", "x"}}), true, false},
        {tipHeader("Reserviert", "AlleHausmittel", {{"NachBewertung", "x"}}), false, false},
        {tipHeader("Reserviert", "AlleHausmittel", {{"NachBewertung", "x"}}), true, true},
        {tipHeader("Normal", "AlleHausmittel"), false, true},
        {[] { Record r = tipHeader("Ohne Felder", "AlleHausmittel"); r.remove("KeinText"); r.remove("NachBewertung"); return r; }(),
         false, true},
    };
    for (const Case &c : cases) {
        TempStore fresh;
        if (c.rated)
            BewertungsHandler::merkeAlsBewertet(*fresh);
        RecordingHost recorder;
        ScreenContext freshContext(*fresh);
        auto screen = buildScreen<ViewsInGruppe>(freshContext, nav("AlleHausmittel"), &recorder);
        screen->waehleAus(c.item);
        EXPECT_EQ(recorder.pushes.size(), c.opens ? 1 : 0) << rec::text(c.item, "ViewTitel").toStdString();
    }
}

TEST_F(GroupListFixture, ReservedFavouriteIsListedButOpensOnlyAfterRating)
{
    ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf(kSilber, *store), "Favoriten", *store);
    {
        auto favourites = open("Favoriten");
        ASSERT_EQ(titlesShown(favourites->liste()), QStringList{kSilber});
        favourites->waehleAus(0);
        EXPECT_TRUE(host.pushes.isEmpty());
    }
    BewertungsHandler::merkeAlsBewertet(*store);
    open("Favoriten")->waehleAus(0);
    ASSERT_EQ(host.pushes.size(), 1);
    EXPECT_EQ(host.pushes[0].record.value("ViewID").toString(), kSilber);
}

TEST_F(GroupListFixture, SubgroupItemWithRowsOpensContentWithoutGroupNothing)
{
    // "Bad" gets rows of its own; the other rooms have none.
    RecordList rows = fixtureRows();
    rows.append(rowRecord("Bad", "010", "Ein Raum mit eigenem Text", {{"Typ_Text", "x"}}));
    ScopedCatalogue withRows(Catalogue(fixtureGroups(), fixtureHeaders(), rows));

    auto overview = open("AlleGruppen");
    const Record bad = overview->liste().item(0);
    ASSERT_EQ(rec::text(bad, "ViewGruppeID"), "Bad");
    overview->waehleAus(0);  // Bad
    overview->waehleAus(2);  // Küche
    Record noGroup = bad;
    noGroup.remove("ViewGruppeID");
    overview->neuenViewPushen(noGroup);
    Record emptyGroup = bad;
    emptyGroup.insert("ViewGruppeID", "");
    overview->neuenViewPushen(emptyGroup);

    ASSERT_EQ(host.pushes.size(), 2);
    EXPECT_EQ(host.pushes[0].kind, ScreenKind::Content);
    EXPECT_EQ(host.pushes[0].record, bad);
    EXPECT_EQ(host.pushes[1].kind, ScreenKind::GroupList);
    EXPECT_EQ(host.pushes[1].record.value("ViewGruppeID").toString(), "Kueche");
}

TEST_F(GroupList, BackButtonPopsTheScreen)
{
    auto screen = open(open("AlleGruppen")->listenInhalt().at(0));
    screen->zurueck();
    EXPECT_EQ(host.pops, 1);
}

// ---- every list shows the group as it is now ----------------------------------

TEST_F(GroupList, ListsShowFavouritesAndReleasedTipsAsTheyAreNow)
{
    const Record tip = ViewHandler::gibKopf(open("AlleHausmittel")->liste().item(0).value("ViewID").toString(), *store);
    auto before = open("Favoriten");
    EXPECT_EQ(before->liste().count(), 0);
    EXPECT_EQ(before->leerTitel(), "Noch keine Favoriten");

    auto allTips = open("AlleHausmittel");
    allTips->setSuchText("e");
    const int matchesBefore = allTips->liste().count();
    ViewHandler::speicherViewZurGruppe(tip, "Favoriten", *store);
    EXPECT_EQ(titlesShown(before->liste()), QStringList{rec::text(tip, "ViewTitel")}) << "a built list follows the store";
    EXPECT_EQ(before->leerTitel(), "");
    auto starred = open("Favoriten");
    EXPECT_EQ(titlesShown(starred->liste()), QStringList{rec::text(tip, "ViewTitel")});
    EXPECT_EQ(starred->leerTitel(), "");

    ViewHandler::loescheViewAusGruppe(tip, "Favoriten", *store);
    EXPECT_EQ(open("Favoriten")->liste().count(), 0);

    EXPECT_EQ(before->liste().count(), 0);

    BewertungsHandler::merkeAlsBewertet(*store);
    EXPECT_EQ(open("AlleHausmittel")->liste().count(), 104);
    EXPECT_EQ(open("Kueche")->liste().count(), 53);
    EXPECT_GT(allTips->liste().count(), matchesBefore) << "the released tips join the built list";
    EXPECT_EQ(allTips->suchText(), "e") << "under the search text it had";
}

// ---- row renderer ----------------------------------------------------------------

TEST(GroupListRow, TitleColourByCode)
{
    struct Case {
        Field code;
        const char *colour;  // "" keeps the colour the title has
    } cases[] = {
        {"y", "#FFAB00"}, {"g", "#00b050"}, {"r", "#ec0000"}, {"b", "#0678E4"},
        {"o", "#F44E1B"}, {absent, "#000000"}, {"", ""}, {"R", ""}, {"rot", ""},
    };
    TempStore store;
    for (const Case &c : cases) {
        Record item{{"ViewTitel", "Titel"}};
        put(item, "TitelFarbe", c.code);
        ViewsInGruppeInnerClass0 fresh(*store);
        fresh.setItem(item);
        EXPECT_EQ(fresh.titelFarbe(), c.colour) << c.code.value_or("<absent>");

        // A code without a colour leaves the one the title already has.
        ViewsInGruppeInnerClass0 reused(*store);
        reused.setItem(Record{{"TitelFarbe", "g"}});
        reused.setItem(item);
        EXPECT_EQ(reused.titelFarbe(), *c.colour ? c.colour : "#00b050") << c.code.value_or("<absent>");
    }
}

TEST(GroupListRow, EmptySubtitleTakesNoSpace)
{
    TempStore store;
    ViewsInGruppeInnerClass0 row(*store);
    for (auto [subtitle, shown] : {std::pair{Field("Für Glas und Spiegel"), true}, {Field(""), false}, {absent, false}}) {
        Record item{{"ViewTitel", "Titel"}};
        put(item, "ViewSubtitel", subtitle);
        row.setItem(item);
        EXPECT_EQ(row.subtitelSichtbar(), shown) << subtitle.value_or("<absent>");
    }
}

TEST(GroupListRow, LineWeightsFollowTheDeviceClass)
{
    struct Case {
        const char *klasse;
        double blank, separator;
    } cases[] = {{"telefon", 5, 1}, {"tablet", 10, 2}};
    for (const Case &c : cases) {
        TempStore store;
        DesignHandler::speicherGeraeteklasse(*store, c.klasse);
        ViewsInGruppeInnerClass0 row(*store);
        EXPECT_EQ(row.leerZeile(), c.blank) << c.klasse;
        EXPECT_EQ(row.leerZeileVariabel(), c.blank) << c.klasse;
        EXPECT_EQ(row.trennLinie(), c.separator) << c.klasse;
    }
}

TEST_F(GroupList, RowsHandTheirDelegateWhatTheRendererDecided)
{
    auto screen = open("AlleHausmittel");
    screen->setSuchText("kalk");
    const GruppenListe &list = screen->liste();
    ASSERT_GT(list.count(), 1);
    const QModelIndex second = list.index(1);
    const QHash<int, QByteArray> roles = list.roleNames();
    const auto role = [&](const char *name) { return list.data(second, roles.key(name)); };
    EXPECT_EQ(role("titel").toString(), rec::text(list.item(1), "ViewTitel"));
    EXPECT_EQ(role("subtitel").toString(), rec::text(list.item(1), "ViewSubtitel"));
    EXPECT_EQ(role("subtitelSichtbar").toBool(), !rec::text(list.item(1), "ViewSubtitel").isEmpty());
    EXPECT_EQ(role("titelFarbe").toString(), "#000000") << "built-in items have no TitelFarbe";
    EXPECT_FALSE(list.data(list.index(list.count()), roles.key("titel")).isValid()) << "past the end";
}
