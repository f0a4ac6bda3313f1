// The built-in German catalogue as the screens meet it: list sizes before
// and after rating, the overview, and a tip's rows.

#include "Content/BewertungsHandler.h"
#include "Content/Catalogue.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using blinkwerk::testing::TempStore;

namespace {
// Goes through the two calls a list needs: the group ID is first resolved to the group's record,
// then that record gives the headers, sorted by title. The store is passed in because the rated
// state kept there decides how many come back.
int listed(const char *group, const KeyValueStore &store)
{
    return int(ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails(group, store), "ViewTitel", store).size());
}
}  // namespace

TEST(BuiltInCatalogue, TableSizes)
{
    TempStore s;
    EXPECT_EQ(ViewHandler::gibAlleViewGruppen("keineSortiereung", *s).size(), 9);
    EXPECT_EQ(ViewHandler::gibAlleInitalenViewKoepfe(*s).size(), 251);
    EXPECT_EQ(ViewHandler::gibAlle_Initalen_View_Inhalte(*s).size(), 1380);
    // The empty result is the precondition for the two lines below: a language with tables of its
    // own could not show the fallback.
    EXPECT_TRUE(Catalogue::forLanguage("fr").headers().isEmpty());
    MetadatenHandler::setzeManuelleSprache(*s, "fr");  // no tables: the German ones stay
    EXPECT_EQ(ViewHandler::gibAlleInitalenViewKoepfe(*s).size(), 251);
}

TEST(BuiltInCatalogue, RaterOnlyTipsAreHiddenUntilTheAppIsRated)
{
    TempStore s;
    // The full list gains 5 tips, but the rooms gain 5 + 3 + 4 = 12 together, so a tip can sit in
    // more than one room and room counts must not be summed.
    struct Case {
        const char *group;
        int before;
        int after;
    } cases[] = {{"AlleHausmittel", 99, 104}, {"Kueche", 48, 53}, {"Bad", 26, 29}, {"Sonstiges", 22, 26},
                 {"Moebel", 17, 17}, {"Fussboeden", 15, 15}, {"Favoriten", 0, 0}};
    // Has to run before the rating is recorded, since both loops read the same store.
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.group, *s), c.before) << c.group;
    BewertungsHandler::merkeAlsBewertet(*s);
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.group, *s), c.after) << c.group;
}

TEST(BuiltInCatalogue, OverviewListsTheFiveRoomsInTitleOrder)
{
    TempStore s;
    // For this group the same two calls return the rooms instead of tips, with the room's title
    // under "ViewTitel".
    const RecordList items =
        ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails("AlleGruppen", *s), "ViewTitel", *s);
    QStringList titles;
    for (const Record &r : items)
        titles << r.value("ViewTitel").toString();
    EXPECT_EQ(titles, QStringList({"Bad", "Fußböden", "Küche", "Möbel", "Sonstiges / Überall"}));
}

TEST(BuiltInCatalogue, EveryTipOpensWithTitleNotesAndEdgeRows)
{
    TempStore s;
    // Rated first, so that the five reserved tips are checked too: 104 instead of 99.
    BewertungsHandler::merkeAlsBewertet(*s);
    const RecordList tips =
        ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails("AlleHausmittel", *s), "ViewTitel", *s);
    ASSERT_EQ(tips.size(), 104);
    int withPicture = 0, withoutRows = 0;
    for (const Record &tip : tips) {
        // Looked up by ID instead of using the listed record, because several headers can share
        // one ViewID.
        const Record header = ViewHandler::gibKopf(tip.value("ViewID").toString(), *s);
        EXPECT_EQ(header.value("ViewGruppeID").toString(), "AlleHausmittel") << "the last match is the A–Z record";
        const RecordList rows = ViewHandler::gibInhalteVonView(header, "Zeile", *s);
        // Must stop here on failure, because the lines below index from the end. Row numbers are
        // strings with leading zeros.
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows.first().value("Zeile").toString(), "000");
        EXPECT_EQ(rows.last().value("Zeile").toString(), "990");
        EXPECT_EQ(rows[rows.size() - 2].value("Zeile").toString(), "910");
        EXPECT_EQ(rows[rows.size() - 2].value("Typ_Eingabe").toString(), "3");
        // Adds 0 or 1. Exactly four rows means the entry has nothing besides the fixed ones.
        withoutRows += rows.size() == 4;
        if (rows.size() > 4) {  // the tip without rows has only the notes
            // A picture, if there is one, comes directly after row "000" and moves the title from
            // index 1 to 2.
            const bool picture = rows[1].value("Typ_Bild").toString() == "x";
            withPicture += picture;
            if (picture)
                EXPECT_FALSE(MetadatenHandler::bildURL(rows[1].value("Inhalt").toString()).isEmpty());
            const Record &title = rows[picture ? 2 : 1];
            EXPECT_EQ(title.value("Inhalt").toString(), header.value("ViewTitel").toString());
        }
    }
    // Exact for the present tables: of 104 tips one has no rows of its own, 67 open with a picture
    // and 36 with the title. Adding a tip changes these numbers.
    EXPECT_EQ(withPicture, 67);
    EXPECT_EQ(withoutRows, 1);
}

// The built-in branch converts rows and lists as they are asked for; it
// must answer exactly as a catalogue made from all records at once, in any
// order of questions (an entry asked twice, lists after rows).
// Converted as asked for, finding an entry's rows by going through the
// table once or by the index generated with the tables, the catalogue
// answers as converted at once: for every entry with rows, entries without
// any and IDs that are none (an ID that only begins like one).
TEST(BuiltInCatalogue, ConvertedOnDemandAnswersAsConvertedAtOnce)
{
    const Catalogue scanned(catalogue::groupsDe, catalogue::headersDe, catalogue::rowsDe);
    const Catalogue indexed(catalogue::groupsDe, catalogue::headersDe, catalogue::rowsDe, &catalogue::rowIndexDe);
    const Catalogue eager(Catalogue::toRecords(catalogue::groupsDe), Catalogue::toRecords(catalogue::headersDe),
                          Catalogue::toRecords(catalogue::rowsDe));
    QStringList views{QStringLiteral("Startseite"), QStringLiteral("GibtEsNicht"), QString(),
                      QStringLiteral("Startseit"), QStringLiteral("Startseite") + QChar(0) + QStringLiteral("x")};
    for (const Record &h : eager.headers())
        views << rec::text(h, QStringLiteral("ViewID"));
    for (const Record &r : eager.rows())
        views << rec::text(r, QStringLiteral("ViewID"));
    views.removeDuplicates();
    for (const Catalogue *lazy : {&scanned, &indexed}) {
        SCOPED_TRACE(lazy == &indexed ? "indexed" : "scanned");
        int shown = 0;
        for (const QString &id : views) {
            const RecordList &first = lazy->shownRowsOf(id);
            EXPECT_EQ(first, eager.shownRowsOf(id)) << qPrintable(id);
            EXPECT_EQ(&lazy->shownRowsOf(id), &first) << "converted once, and kept where it was";
            shown += int(first.size());
        }
        EXPECT_GT(shown, 1000);
    }
    const Catalogue &lazy = indexed;
    for (const Record &g : eager.groups()) {
        const QString id = rec::text(g, QStringLiteral("ViewGruppeID"));
        ASSERT_EQ(lazy.headersOfGroup(id).size(), eager.headersOfGroup(id).size()) << qPrintable(id);
        for (qsizetype i = 0; i < lazy.headersOfGroup(id).size(); ++i)
            EXPECT_EQ(lazy.headersOfGroup(id)[i].record, eager.headersOfGroup(id)[i].record);
        EXPECT_EQ(lazy.headersOfGroupByTitle(id), eager.headersOfGroupByTitle(id)) << qPrintable(id);
        EXPECT_EQ(lazy.subgroupItemsOfByTitle(id), eager.subgroupItemsOfByTitle(id)) << qPrintable(id);
        EXPECT_EQ(lazy.group(id) ? *lazy.group(id) : Record(), eager.group(id) ? *eager.group(id) : Record());
    }
    EXPECT_EQ(lazy.rows(), eager.rows());
    EXPECT_EQ(lazy.headers(), eager.headers());
}
