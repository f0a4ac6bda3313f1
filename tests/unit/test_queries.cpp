// Catalogue queries on a small fixture catalogue, the stored lists of
// favourites and shopping list, and the row functions.

#include "CatalogueFixture.h"
#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for Qt values (internal linkage: other test files
// may have their own).
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand in the global
// namespace beside Qt's types; inside the unnamed namespace below they would not be found.
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "[\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
// Values are printed through toString(), so two records that differ only in a value's type, such
// as true and "true", look alike in a failure message although they compare unequal.
static void PrintTo(const QVariantMap &r, std::ostream *os)
{
    *os << '{';
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        *os << it.key().toStdString() << ": " << it.value().toString().toStdString() << "; ";
    *os << '}';
}

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

// With this in place of a sort field, a list comes back in its own order: built-in headers, then
// stored ones, then subgroups.
const QString kKeine = ViewHandler::keineSortierung;

QStringList fieldOf(const RecordList &list, const char *field)
{
    // A missing field becomes "<fehlt>", so that the comparisons can tell it from a field that is
    // present but empty.
    QStringList out;
    for (const Record &r : list)
        out.append(r.contains(field) ? rec::text(r, field) : QStringLiteral("<fehlt>"));
    return out;
}

// Row numbers and contents, "Zeile Inhalt" per row.
QStringList rowsOf(const RecordList &rows)
{
    QStringList out;
    for (const Record &r : rows)
        out.append(rec::text(r, "Zeile") + ' ' + rec::text(r, "Inhalt"));
    return out;
}

// The queries are handed only the store; the catalogue they read is the one installed by the
// ScopedCatalogue member. A test that needs other tables installs a second ScopedCatalogue in its
// own body.
class Queries : public ::testing::Test {
protected:
    Record group(const char *id) { return ViewHandler::gibViewGruppenDetails(id, *store); }
    // Entry IDs contain umlauts, so the bytes are decoded explicitly as UTF-8.
    Record kopf(const char *id) { return ViewHandler::gibKopf(QString::fromUtf8(id), *store); }
    // Goes through the header lookup first, so an unknown ID reaches the row query as an empty
    // record.
    RecordList rows(const char *id) { return ViewHandler::gibInhalteVonView(kopf(id), "Zeile", *store); }
    RecordList titles(const char *groupID)
    {
        return ViewHandler::gibViewKoepfeAusGruppe(group(groupID), "ViewTitel", *store);
    }
    // Reads the stored list as it is, in stored order and without edge rows; rows("Merkliste")
    // gives the same list prepared for display.
    RecordList merkliste() { return ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", *store); }
    RecordList favourites() { return ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(group("Favoriten"), kKeine, *store); }

    ScopedCatalogue catalogue{fixtureCatalogue()};
    TempStore store;
};

}  // namespace

// ---- records and tables -------------------------------------------------------

TEST(Records, MissingButtonFieldKeepsTheControlEmptyTextRemovesIt)
{
    TempStore store;  // the built-in catalogue
    const Record start = ViewHandler::gibKopf("Startseite", *store);
    ASSERT_TRUE(start.contains("Favoriten")) << "built-in records carry every field";
    EXPECT_FALSE(rec::isEmptyText(start, "Impressum")) << "Impressum \"x\": button shown";
    EXPECT_TRUE(rec::isEmptyText(start, "Favoriten")) << "Favoriten \"\": star removed";
    EXPECT_FALSE(rec::isX(start, "NachBewertung"));

    Record made = start;  // a record made at run time without the fields
    for (const char *f : {"Impressum", "Favoriten", "NoAds", "ZurueckButton", "NachBewertung", "KeinText"})
        made.remove(f);
    // isEmptyText is true only for a field that is present and empty. If a missing field counted
    // as empty too, records made at run time would lose their buttons.
    for (const char *f : {"Impressum", "Favoriten", "NoAds", "ZurueckButton"})
        EXPECT_FALSE(rec::isEmptyText(made, f)) << f << " missing: control kept";
    EXPECT_FALSE(rec::isX(made, "NachBewertung")) << "missing reads as not set";
    EXPECT_FALSE(rec::isX(made, "KeinText"));
}

TEST(Tables, OnlyGermanAndEnglishHaveTables)
{
    TempStore store;
    ASSERT_FALSE(ViewHandler::gibAlleViewGruppen(kKeine, *store).isEmpty());
    ASSERT_FALSE(ViewHandler::gibAlleInitalenViewKoepfe(*store).isEmpty());
    ASSERT_FALSE(ViewHandler::gibAlle_Initalen_View_Inhalte(*store).isEmpty());

    const Catalogue &fr = Catalogue::forLanguage("fr");
    EXPECT_TRUE(fr.groups().isEmpty());
    EXPECT_TRUE(fr.headers().isEmpty());
    EXPECT_TRUE(fr.rows().isEmpty());

    // A stored manual language without tables would leave every screen
    // blank; the German tables stay in force.
    MetadatenHandler::setzeManuelleSprache(*store, "fr");
    EXPECT_FALSE(ViewHandler::gibKopf("Startseite", *store).isEmpty());
    // A header made by hand with nothing but a ViewID is enough to fetch rows.
    EXPECT_FALSE(ViewHandler::gibInhalteVonView(Record{{"ViewID", "Startseite"}}, "Zeile", *store).isEmpty());
}

TEST_F(Queries, WhatACallerChangesDoesNotReachTheNextCall)
{
    // Changes one result of each kind, a header, a row, a list item and a group, and then asks
    // again. A query that handed out its own table data by reference would show the changes in the
    // second round.
    RecordList headers = ViewHandler::gibAlleInitalenViewKoepfe(*store);
    headers[0].insert("ViewTitel", "geändert");
    RecordList tip = rows(kAbfluss);
    tip[1].insert("InhaltFarbe", "g");
    tip[1].insert("cbStatus", true);
    RecordList list = titles("AlleGruppen");
    list[0].insert("ViewTitel", "geändert");
    Record g = group("Bad");
    g.insert("Suchfeld", "");

    EXPECT_EQ(rec::text(ViewHandler::gibAlleInitalenViewKoepfe(*store)[0], "ViewTitel"), "Einkaufsliste");
    const RecordList again = rows(kAbfluss);
    // Comparing two fresh results would not notice a change that had reached both, so the next two
    // lines also check that the added fields are absent.
    EXPECT_EQ(again, ViewHandler::gibInhalteVonView(kopf(kAbfluss), "Zeile", *store));
    EXPECT_FALSE(again[1].contains("InhaltFarbe"));
    EXPECT_FALSE(again[1].contains("cbStatus"));
    EXPECT_EQ(rec::text(titles("AlleGruppen")[0], "ViewTitel"), "Bad");
    EXPECT_EQ(rec::text(group("Bad"), "Suchfeld"), "x");
}

// ---- lookups ------------------------------------------------------------------

TEST_F(Queries, LookupTakesTheLastMatchInTableOrder)
{
    // The drain tip is listed under both Kueche and AlleHausmittel, and the lookup by ID answers
    // with the AlleHausmittel header.
    EXPECT_EQ(rec::text(kopf(kAbfluss), "ViewGruppeID"), "AlleHausmittel");
    // Two groups share the ID "Bad"; the title of the second one must win.
    ScopedCatalogue twice(Catalogue({groupRecord("Bad", "Bad", ""), groupRecord("Bad", "Badezimmer", "")}, {}, {}));
    EXPECT_EQ(rec::text(group("Bad"), "ViewGruppeTitel"), "Badezimmer");
}

TEST_F(Queries, UnknownIDsGiveEmptyResultsWithoutEdgeRows)
{
    EXPECT_TRUE(kopf("Gibt es nicht").isEmpty());
    EXPECT_TRUE(group("GibtEsNicht").isEmpty());
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppe(group("GibtEsNicht"), "ViewTitel", *store).isEmpty());
    EXPECT_TRUE(ViewHandler::gibInhalteVonView(kopf("Gibt es nicht"), "Zeile", *store).isEmpty());
    // This header is not empty but names an unknown entry, so it gets past a test for an empty
    // header. It still must not yield notes or edge rows, which would make a screen out of
    // nothing.
    EXPECT_TRUE(ViewHandler::gibInhalteVonView(Record{{"ViewID", "Gibt es nicht"}}, "Zeile", *store).isEmpty());
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("Gibt es nicht", *store));
}

TEST_F(Queries, RateToUnlockTestReadsTheHeaderOfTheEntry)
{
    // Three headers: one with the field set to "x", one as headerRecord makes it, and one that
    // lacks the field altogether.
    ScopedCatalogue own(Catalogue({}, {headerRecord("an", "G", {{"NachBewertung", "x"}}), headerRecord("aus", "G"),
                                      withFields(Record(), {{"ViewID", "ohne"}})},
                                  {}));
    EXPECT_TRUE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("an", *store));
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("aus", *store));
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("ohne", *store));
    // Rating changes which entries are listed, but not this answer, which depends on the header
    // alone.
    BewertungsHandler::merkeAlsBewertet(*store);
    EXPECT_TRUE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("an", *store)) << "a property of the entry";
}

// ---- rows of an entry -----------------------------------------------------------

TEST_F(Queries, TipRowsWithPictureThreeTimesNotesAndNumericOrder)
{
    // The table holds the rows 010 to 100. The query adds the notes heading 900 and the notes
    // field 910, and puts copies of the first row at 000 and 990, so the picture appears three
    // times.
    const RecordList list = rows(kAbfluss);
    EXPECT_EQ(rowsOf(list), QStringList({"000 Abfluss", "010 Abfluss", QString("020 ") + kAbfluss, "030 Vorsicht:",
                                         "040 Nie mit chemischem Abflussreiniger mischen.", "050 Du brauchst:",
                                         "060 4 EL Natron", "070 1 Tasse Essig", "090 Und so geht’s:",
                                         "100 Wirkungsweise:", "900 Notizen",
                                         "910 Notizen werden automatisch gespeichert.", "990 Abfluss"}));
    // The edge rows are whole copies of the first row in table order.
    Record edge = list.first();
    // take() removes the row number while checking it, which leaves the other fields ready for
    // comparison with the original row.
    EXPECT_EQ(edge.take("Zeile").toString(), "000");
    Record picture = list[1];
    picture.remove("Zeile");
    EXPECT_EQ(edge, picture);
    EXPECT_EQ(rec::text(list.last(), "Typ_Bild"), "x");

    // The last row is the 990 copy, so the notes heading is third from the end and the notes field
    // second.
    const Record heading = list[list.size() - 3], field = list[list.size() - 2];
    // Whole records are compared, so a further field on a notes row would fail here as well.
    EXPECT_EQ(heading, Record({{"ViewID", kAbfluss}, {"Zeile", "900"}, {"Inhalt", "Notizen"}, {"Typ_Label", "1"}}));
    EXPECT_EQ(field, Record({{"ViewID", kAbfluss},
                             {"Zeile", "910"},
                             {"Inhalt", "Notizen werden automatisch gespeichert."},
                             {"Typ_Eingabe", "3"}}));
}

TEST_F(Queries, TipWithoutRowsHasOnlyTheNotesSectionAndItsCopies)
{
    // The notes are added before the edge copies are made. With no rows of its own, the tip's
    // first row is the notes heading, so 000 and 990 are copies of "Notizen".
    const RecordList list = rows(kFugen);
    EXPECT_EQ(fieldOf(list, "Zeile"), QStringList({"000", "900", "910", "990"}));
    EXPECT_EQ(fieldOf(list, "Inhalt"), QStringList({"Notizen", "Notizen", "Notizen werden automatisch gespeichert.",
                                                    "Notizen"}));
    // Only the 910 row lacks Typ_Label, because it is the input field; both edge rows inherit the
    // label type from the heading.
    EXPECT_EQ(fieldOf(list, "Typ_Label"), QStringList({"1", "1", "<fehlt>", "1"}));

    MetadatenHandler::setzeManuelleSprache(*store, "en");  // the notes texts follow the language
    // The header is made by hand because the fixture has no English entries, so a lookup would
    // give an empty record and no rows at all.
    EXPECT_EQ(fieldOf(ViewHandler::gibInhalteVonView(tipHeader(kFugen, "X"), "Zeile", *store), "Inhalt"),
              QStringList({"Notes", "Notes", "Notes are saved automatically.", "Notes"}));
}

TEST_F(Queries, OnlyTheExactWarningWordsAreRed)
{
    struct Case {
        const char *entry, *zeile;
        bool red;
    } cases[] = {
        {kAbfluss, "030", true},    // "Vorsicht:"
        {kBackofen, "090", true},   // "Alter:"
        {kBackofen, "070", false},  // "Vorsicht"
        {kBackofen, "080", false},  // "Vorsicht: heiß"
        {kBackofen, "100", false},  // "Vorsicht: " with a blank
        {kAbfluss, "040", false},
    };
    for (const Case &c : cases) {
        const RecordList list = rows(c.entry);
        auto it = std::find_if(list.begin(), list.end(), [&](const Record &r) { return rec::text(r, "Zeile") == c.zeile; });
        // Stops before the iterator is used below if the fixture has no such row.
        ASSERT_NE(it, list.end()) << c.entry << c.zeile;
        EXPECT_EQ(it->value("InhaltFarbe").toString(), c.red ? "r" : "") << rec::text(*it, "Inhalt").toStdString();
        // The line above also passes for a colour field that is present but empty; an uncoloured
        // row must not have the field at all.
        EXPECT_EQ(it->contains("InhaltFarbe"), c.red);
    }
}

TEST_F(Queries, StoredRowsComeUnfilteredUncolouredInTheirOwnRowOrder)
{
    EXPECT_TRUE(rows("Merkliste").isEmpty()) << "empty shopping list: no rows, no notes";
    // Stored out of row order on purpose, with a warning word and a row without text, under
    // ViewIDs that differ from "Merkliste".
    const RecordList stored{
        rowRecord("Merkliste_B", "070", "Vorsicht:"),
        rowRecord("Merkliste_A", "050", "1 Zitrone"),
        rowRecord("Merkliste_A", "060", ""),
    };
    ViewHandler::speicher_View_Inhalte_Im_System(stored, "Merkliste", *store);
    const RecordList list = rows("Merkliste");
    // The rows are sorted by number, but the edge copies come from the first stored row, here 070.
    // The empty row 060 stays, and no notes rows are added.
    EXPECT_EQ(rowsOf(list), QStringList({"000 Vorsicht:", "050 1 Zitrone", "060 ", "070 Vorsicht:", "990 Vorsicht:"}));
    for (const Record &r : list)
        EXPECT_FALSE(r.contains("InhaltFarbe"));
    // The rows keep the ViewIDs they were stored with, although the query asked for "Merkliste".
    EXPECT_EQ(fieldOf(list, "ViewID"),
              QStringList({"Merkliste_B", "Merkliste_A", "Merkliste_A", "Merkliste_B", "Merkliste_B"}));
    EXPECT_EQ(merkliste(), stored) << "reading the rows leaves the stored order alone";
}

// ---- group lists ----------------------------------------------------------------

TEST_F(Queries, OverviewListsTheRoomGroupsAsItemsSortedByTitle)
{
    const RecordList items = titles("AlleGruppen");
    EXPECT_EQ(fieldOf(items, "ViewTitel"), QStringList({"Bad", "Fußböden", "Küche", "Möbel", "Sonstiges / Überall"}));
    EXPECT_EQ(fieldOf(items, "ViewID"), QStringList({"Bad", "Fussboeden", "Kueche", "Moebel", "Sonstiges"}));
    for (const Record &item : items) {
        EXPECT_TRUE(rec::isEmptyText(item, "ViewSubtitel"));
        // The temporary from toUtf8() lives until the end of the full expression, so the pointer
        // stays valid during the call.
        const Record g = group(rec::text(item, "ViewID").toUtf8().constData());
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            EXPECT_EQ(item.value(it.key()), it.value()) << "group field " << it.key().toStdString();
        // Beyond the group's own fields an item has ViewID, ViewTitel and ViewSubtitel, which let
        // it stand in a list beside real headers.
        EXPECT_EQ(item.size(), g.size() + 3);
    }
}

TEST_F(Queries, RaterOnlyTipsAppearOnceRatedStoredFavouritesAlways)
{
    // The silver tip is missing here because it is for raters only; it appears further down, once
    // the app is marked as rated.
    const QStringList unrated{kAbfluss, kAermel, kBackofen, kFugen, kZitrone};
    EXPECT_EQ(fieldOf(titles("AlleHausmittel"), "ViewTitel"), unrated) << "umlaut beside its base letter";
    EXPECT_EQ(fieldOf(titles("Kueche"), "ViewTitel"), QStringList({kAbfluss, kBackofen}));

    // Storing the header makes it a favourite although the app is not rated yet. The favourites
    // list shows it all the same, since the rating test is not applied to stored headers.
    ViewHandler::speicherViewZurGruppe(kopf(kSilber), "Favoriten", *store);
    EXPECT_EQ(fieldOf(titles("Favoriten"), "ViewID"), QStringList({kSilber}));

    BewertungsHandler::merkeAlsBewertet(*store);
    EXPECT_EQ(fieldOf(titles("AlleHausmittel"), "ViewTitel"),
              QStringList({kAbfluss, kAermel, kBackofen, kFugen, kSilber, kZitrone}));
    EXPECT_EQ(fieldOf(titles("Kueche"), "ViewTitel"), QStringList({kAbfluss, kBackofen, kSilber}));
}

TEST_F(Queries, StoredAndBuiltInHeaderWithOneIDBothAppear)
{
    // The Dynamisch mark makes the query read the stored list as well as the built-in headers, so
    // it is added to a copy of the group.
    const Record kueche = withFields(group("Kueche"), {{"Dynamisch", "x"}});
    ViewHandler::speicherViewGruppenInhaltImSystem({tipHeader(kBackofen, "Kueche", {{"ViewSubtitel", "meins"}})},
                                                   "Kueche", *store);
    // Asked for without sorting, so the order shows the sources: the two built-in headers first,
    // then the stored copy with the subtitle "meins".
    const RecordList list = ViewHandler::gibViewKoepfeAusGruppe(kueche, kKeine, *store);
    EXPECT_EQ(fieldOf(list, "ViewID"), QStringList({kAbfluss, kBackofen, kBackofen}));
    EXPECT_EQ(fieldOf(list, "ViewSubtitel"), QStringList({"", "", "meins"})) << "built-in first, then stored";
}

// The title order of a group that has built-in headers, stored headers and
// subgroups, with titles that tie across the three: exactly the stable sort
// of the list in its own order (built-in, stored, subgroups), so on equal
// titles the built-in header comes first and the subgroup last.
TEST_F(Queries, TitleOrderIsTheStableSortOfBuiltInStoredAndSubgroupItems)
{
    // "Abfluss" is the title of both a built-in header and subgroup S3, while "Bad" occurs in all
    // three sources. A sort that is not stable could swap these.
    ScopedCatalogue mixed(Catalogue(
        {groupRecord("G", "Gemischt", "", {{"Dynamisch", "x"}, {"MitSubGruppen", "x"}}),
         groupRecord("S1", "Bad", "G"), groupRecord("S2", "Zimmer", "G"), groupRecord("S3", "Abfluss", "G")},
        {headerRecord("Küche", "G"), headerRecord("Bad", "G"), headerRecord("Öl", "G"), headerRecord("Abfluss", "G")},
        {}));
    ViewHandler::speicherViewGruppenInhaltImSystem(
        {headerRecord("Zwiebel", "G"), headerRecord("Bad", "G", {{"ViewSubtitel", "meins"}}), headerRecord("Apfel", "G")},
        "G", *store);
    const Record g = group("G");
    // The expected list is built by sorting the unsorted result in a separate step. The IDs are
    // also written out below, because a fault in sortiereListe itself could affect both lists
    // alike.
    RecordList expected = ViewHandler::gibViewKoepfeAusGruppe(g, kKeine, *store);
    ViewHandler::sortiereListe(expected, "ViewTitel", false);
    const RecordList sorted = ViewHandler::gibViewKoepfeAusGruppe(g, "ViewTitel", *store);
    EXPECT_EQ(sorted, expected);
    // A header's ViewID equals its title here, while a subgroup shows its group ID, so S3 and S1
    // can be told from the headers with the same title.
    EXPECT_EQ(fieldOf(sorted, "ViewID"),
              QStringList({"Abfluss", "S3", "Apfel", "Bad", "Bad", "S1", "Küche", "Öl", "S2", "Zwiebel"}));
    EXPECT_EQ(fieldOf(sorted, "ViewSubtitel")[4], "meins") << "the stored Bad after the built-in one";
}

TEST(Sorting, NumbersByValueTextsByGermanCollation)
{
    // Tags each value with its original position in "n" and returns the positions in sorted order,
    // so that equal values such as "10" and "010" can be told apart.
    auto sorted = [](QStringList values, const char *field, bool numeric) {
        RecordList list;
        for (const QString &v : values)
            list.append(Record{{field, v}, {"n", QString::number(list.size())}});
        return fieldOf(ViewHandler::sortiereListe(list, field, numeric), "n");
    };
    // "10" and "010" are equal and keep their order; no field or no number last.
    EXPECT_EQ(sorted({"990", "10", "100", "000", "010", "x9"}, "Zeile", true), QStringList({"3", "1", "4", "2", "0", "5"}));
    RecordList missing{Record{{"n", "0"}}, Record{{"Zeile", "020"}, {"n", "1"}}};
    EXPECT_EQ(fieldOf(ViewHandler::sortiereListe(missing, "Zeile", true), "n"), QStringList({"1", "0"}));

    // Umlauts beside their base letters, never after Z; ß beside ss.
    RecordList titles;
    for (const char *t : {"Zitrone", "Öl", "Apfel", "Äpfel", "Ober", "Birne", "Fußboden", "Fusel", "Abfluss"})
        titles.append(Record{{"ViewTitel", QString::fromUtf8(t)}});
    // "Fußboden" sorts as "Fussboden", so it comes after "Fusel": at the fourth letter "e" is
    // before "s".
    EXPECT_EQ(fieldOf(ViewHandler::sortiereListe(titles, "ViewTitel", false), "ViewTitel"),
              QStringList({"Abfluss", "Apfel", "Äpfel", "Birne", "Fusel", "Fußboden", "Ober", "Öl", "Zitrone"}));
}

// ---- stored lists ---------------------------------------------------------------

TEST_F(Queries, FavouritesAreStoredOnceAndRemovalWritesTheListBack)
{
    const Record tip = kopf(kAbfluss);
    ViewHandler::speicherViewZurGruppe(tip, "Favoriten", *store);
    // The second save of the same tip must leave the list unchanged.
    ViewHandler::speicherViewZurGruppe(tip, "Favoriten", *store);
    ViewHandler::speicherViewZurGruppe(kopf(kBackofen), "Favoriten", *store);
    EXPECT_EQ(favourites(), RecordList({tip, kopf(kBackofen)}));
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(tip, "Favoriten", *store));
    // The key is the group ID followed by the language, "Favoriten" and "de". diskView() reads
    // what has reached the disk, not what the open store holds in memory.
    EXPECT_EQ(rec::fromVariant(store.diskView()->read("Favoritende")).size(), 2) << "saved at once";

    // The record carries nothing but the ViewID, which shows that removal matches on that field
    // alone.
    ViewHandler::loescheViewAusGruppe(Record{{"ViewID", kAbfluss}}, "Favoriten", *store);
    EXPECT_EQ(favourites(), RecordList({kopf(kBackofen)}));
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(tip, "Favoriten", *store));

    TempStore fresh;  // removing from a list that was never stored writes an empty one
    ViewHandler::loescheViewAusGruppe(tip, "Favoriten", *fresh);
    const QVariant written = fresh.diskView()->read("Favoritende");
    // An empty list and a missing key would both read as no favourites, so the test first makes
    // sure that something was written.
    ASSERT_TRUE(written.isValid());
    EXPECT_TRUE(rec::fromVariant(written).isEmpty());
}

TEST_F(Queries, MembershipCoversBuiltInAndSubgroupItemsByViewID)
{
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", kBackofen}}, "Kueche", *store));
    // Membership follows the same rating rule as the list: the silver tip belongs to Kueche but is
    // withheld until the app is rated.
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", kSilber}}, "Kueche", *store)) << "not rated yet";
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", "Moebel"}}, "AlleGruppen", *store));
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", "moebel"}}, "AlleGruppen", *store));
    // A missing ViewID reads as empty text and would equal the empty ID in the list; two records
    // without a usable ID must not count as the same entry.
    EXPECT_FALSE(ViewHandler::pruefeKopfInListe({Record{{"ViewID", ""}}}, Record{{"ViewTitel", "ohne ID"}}));
}

TEST_F(Queries, EachLanguageHasListsOfItsOwn)
{
    ViewHandler::speicherViewZurGruppe(kopf(kAbfluss), "Favoriten", *store);
    ViewHandler::speicherViewZeilenZumView({rowRecord("Merkliste_A", "050", "1 Zitrone")}, "Merkliste", *store);

    MetadatenHandler::setzeManuelleSprache(*store, "en");
    // Made by hand because the fixture has no English groups to look up.
    const Record favoriten = groupRecord("Favoriten", "Favourites", "", {{"Dynamisch", "x"}});
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(favoriten, kKeine, *store).isEmpty());
    EXPECT_TRUE(merkliste().isEmpty());
    ViewHandler::speicherViewGruppenInhaltImSystem({tipHeader("Clean the drain", "AllHouseholdTips")}, "Favoriten",
                                                   *store);
    EXPECT_EQ(fieldOf(ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(favoriten, kKeine, *store), "ViewID"),
              QStringList({"Clean the drain"}));

    // Back in German, both lists are as they were before the switch; the English save went to a
    // key of its own.
    MetadatenHandler::setzeManuelleSprache(*store, "de");
    EXPECT_EQ(fieldOf(favourites(), "ViewID"), QStringList({kAbfluss}));
    EXPECT_EQ(fieldOf(merkliste(), "ViewID"), QStringList({"Merkliste_A"}));
    // The key again is group ID and language, this time "Favoriten" and "en".
    EXPECT_TRUE(store->contains("Favoritenen"));
}

// ---- row functions --------------------------------------------------------------

namespace {
Record ticked(Record row, bool on)
{
    // The tick is stored as a bool; the shopping list function ignores text such as "1" in this
    // field.
    row.insert("cbStatus", on);
    return row;
}
}  // namespace

TEST_F(Queries, TickUntickTickLeavesOneUntickedRowOnTheShoppingList)
{
    // Index 6 is row 060, counting the 000 edge copy as index 0; the ASSERT below guards against a
    // shifted fixture.
    const Record natron = rows(kAbfluss)[6];
    ASSERT_EQ(rec::text(natron, "Inhalt"), "4 EL Natron");
    // Tick, untick and tick again must end with one row. If the untick missed its row, the list
    // would hold two.
    for (bool on : {true, false, true})
        MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(natron, on), *store);

    const RecordList list = merkliste();
    ASSERT_EQ(list.size(), 1);
    const QString id = QString("Merkliste_") + kAbfluss;
    // The stored row is the ticked one with three changes: an ID built from "Merkliste_" and the
    // tip, the tip's own ID kept in ViewID_Ursprung, and an emptied Typ_Funktion. Its cbStatus
    // stays true.
    Record expected = ticked(natron, true);
    expected.insert("ViewID", id);
    expected.insert("ViewID_Ursprung", kAbfluss);
    expected.insert("Typ_Funktion", "");
    EXPECT_EQ(list[0], expected);
    // The tick state of the list's row is a separate stored text under its ViewID and row number.
    // "0" makes the row start unticked on the shopping list, whatever cbStatus says.
    EXPECT_EQ(ToolKit::gibGespeichertenText(id + "060", *store), "0");
    EXPECT_EQ(rec::fromVariant(store.diskView()->read("Merklistede")).size(), 1) << "saved at once";
}

TEST_F(Queries, ShoppingListKeepsEqualRowNumbersOfDifferentTips)
{
    const Record natron = rows(kAbfluss)[6], zitrone = rows(kBackofen)[2];
    // The test depends on both ingredients having the same row number; with different ones it
    // would prove nothing about telling tips apart.
    ASSERT_EQ(rec::text(zitrone, "Zeile"), rec::text(natron, "Zeile"));
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(natron, true), *store);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(zitrone, true), *store);
    EXPECT_EQ(fieldOf(merkliste(), "Inhalt"), QStringList({"4 EL Natron", "1 Zitrone"}));

    // The row number alone would also match the soda of the other tip. Only the tip's ID in the
    // stored ViewID keeps that row on the list.
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(zitrone, false), *store);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(zitrone, false), *store);  // no longer there
    EXPECT_EQ(fieldOf(merkliste(), "Inhalt"), QStringList({"4 EL Natron"}));

    // Adding does not look for an equal row: a second tick adds a second copy,
    // and one untick takes both off.
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(natron, true), *store);
    EXPECT_EQ(fieldOf(merkliste(), "Inhalt"), QStringList({"4 EL Natron", "4 EL Natron"}));
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ticked(natron, false), *store);
    EXPECT_TRUE(merkliste().isEmpty());
}

TEST_F(Queries, RowFunctionsThatDoNothing)
{
    const Record natron = rows(kAbfluss)[6];
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", natron, *store);  // no cbStatus
    Record text = natron;
    text.insert("cbStatus", "1");
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", text, *store);
    // Function names are matched exactly, so "aufmerkliste" does nothing. The other names must
    // leave the list and the language alone too, even with a ticked row.
    for (const char *name : {"aufmerkliste", "appBewerten", "popToFirstView", "disclaimerAngenommen", ""})
        MetadatenHandler::fuhreFunktionAus(name, ticked(natron, true), *store);
    // Checks for the key and not for an empty list, because even writing an empty list would count
    // as doing something.
    EXPECT_FALSE(store->contains("Merklistede"));
    EXPECT_FALSE(store->contains("manuelleSprache"));
}

TEST_F(Queries, ChosenLanguageIsUsedByTheNextQuery)
{
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Record{{"ID", "en"}, {"Titel", "English"}}, *store);
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(*store), "en");
    EXPECT_TRUE(kopf(kAbfluss).isEmpty()) << "the English branch of the fixture is empty";
    // The ID is enough to choose a language; "Titel" is left out here.
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Record{{"ID", "de"}}, *store);
    EXPECT_FALSE(kopf(kAbfluss).isEmpty());
}
