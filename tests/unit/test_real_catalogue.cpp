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
    EXPECT_TRUE(Catalogue::forLanguage("fr").headers().isEmpty());
    MetadatenHandler::setzeManuelleSprache(*s, "fr");  // no tables: the German ones stay
    EXPECT_EQ(ViewHandler::gibAlleInitalenViewKoepfe(*s).size(), 251);
}

TEST(BuiltInCatalogue, RaterOnlyTipsAreHiddenUntilTheAppIsRated)
{
    TempStore s;
    struct Case {
        const char *group;
        int before;
        int after;
    } cases[] = {{"AlleHausmittel", 99, 104}, {"Kueche", 48, 53}, {"Bad", 26, 29}, {"Sonstiges", 22, 26},
                 {"Moebel", 17, 17}, {"Fussboeden", 15, 15}, {"Favoriten", 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.group, *s), c.before) << c.group;
    BewertungsHandler::merkeAlsBewertet(*s);
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.group, *s), c.after) << c.group;
}

TEST(BuiltInCatalogue, OverviewListsTheFiveRoomsInTitleOrder)
{
    TempStore s;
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
    BewertungsHandler::merkeAlsBewertet(*s);
    const RecordList tips =
        ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails("AlleHausmittel", *s), "ViewTitel", *s);
    ASSERT_EQ(tips.size(), 104);
    int withPicture = 0, withoutRows = 0;
    for (const Record &tip : tips) {
        const Record header = ViewHandler::gibKopf(tip.value("ViewID").toString(), *s);
        EXPECT_EQ(header.value("ViewGruppeID").toString(), "AlleHausmittel") << "the last match is the A–Z record";
        const RecordList rows = ViewHandler::gibInhalteVonView(header, "Zeile", *s);
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows.first().value("Zeile").toString(), "000");
        EXPECT_EQ(rows.last().value("Zeile").toString(), "990");
        EXPECT_EQ(rows[rows.size() - 2].value("Zeile").toString(), "910");
        EXPECT_EQ(rows[rows.size() - 2].value("Typ_Eingabe").toString(), "3");
        withoutRows += rows.size() == 4;
        if (rows.size() > 4) {  // the tip without rows has only the notes
            const bool picture = rows[1].value("Typ_Bild").toString() == "x";
            withPicture += picture;
            if (picture)
                EXPECT_FALSE(MetadatenHandler::bildURL(rows[1].value("Inhalt").toString()).isEmpty());
            const Record &title = rows[picture ? 2 : 1];
            EXPECT_EQ(title.value("Inhalt").toString(), header.value("ViewTitel").toString());
        }
    }
    EXPECT_EQ(withPicture, 67);
    EXPECT_EQ(withoutRows, 1);
}
