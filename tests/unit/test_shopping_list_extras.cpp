// The shopping list beyond ticking and deleting: undo of the last delete or
// clear, and the list as text for sharing.

#include "Content/MetadatenHandler.h"
#include "Content/ShareText.h"
#include "Content/ShoppingListEdits.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
Record ingredient(const char *viewID, const char *zeile, const char *inhalt)
{
    return {{"ViewID", viewID}, {"Zeile", zeile}, {"Inhalt", inhalt}, {"Typ_CB", "x"}, {"Typ_Text", "x"},
            {"Typ_Funktion", "aufMerkliste"}};
}

// Ticks the ingredient as its row renderer does.
void tick(KeyValueStore &store, Record row)
{
    ToolKit::speicherText(rec::text(row, "ViewID") + rec::text(row, "Zeile"), "1", store);
    row.insert("cbStatus", true);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", row, store);
}

QStringList listed(const KeyValueStore &store)
{
    QStringList out;
    for (const Record &r : ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", store))
        out << rec::text(r, "ViewID") + "/" + rec::text(r, "Zeile");
    return out;
}

struct Fixture {
    FakePlatform platform;
    TempStore store;
    ShoppingListEdits edits{*store, platform.timers};
    Fixture()
    {
        tick(*store, ingredient("Backofen", "050", "3 EL Natron"));
        tick(*store, ingredient("Backofen", "060", "1 Tasse Wasser"));
        tick(*store, ingredient("Abfluss", "050", "2 EL Natron"));
    }
    Record stored(int i) { return ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", *store).at(i); }
};
}  // namespace

TEST(ShoppingListUndo, UndoPutsTheRowBackInPlaceWithBothTicks)
{
    Fixture f;
    ToolKit::speicherText("Merkliste_Backofen060", "1", *f.store);  // bought already
    f.edits.remove(f.stored(1));

    // Stored at once, as the delete icon always did.
    EXPECT_EQ(listed(*f.store.diskView()), QStringList({"Merkliste_Backofen/050", "Merkliste_Abfluss/050"}));
    EXPECT_EQ(ToolKit::gibGespeichertenText("Backofen060", *f.store.diskView()), "0");
    EXPECT_TRUE(f.edits.offered());
    EXPECT_EQ(f.edits.offerText(), "„1 Tasse Wasser“ entfernt");

    EXPECT_TRUE(f.edits.undo());
    EXPECT_FALSE(f.edits.offered());
    const auto disk = f.store.diskView();
    EXPECT_EQ(listed(*disk), QStringList({"Merkliste_Backofen/050", "Merkliste_Backofen/060", "Merkliste_Abfluss/050"}));
    EXPECT_EQ(ToolKit::gibGespeichertenText("Backofen060", *disk), "1") << "the tip's tick returns";
    EXPECT_EQ(ToolKit::gibGespeichertenText("Merkliste_Backofen060", *disk), "1") << "the row keeps its tick";
    EXPECT_EQ(rec::text(f.stored(1), "ViewID_Ursprung"), "Backofen");
    EXPECT_FALSE(f.edits.undo()) << "one undo per delete";
}

TEST(ShoppingListUndo, OnlyTheLastDeleteAndOnlyForItsTimeWhichWaitsWhileHeld)
{
    Fixture f;
    f.edits.remove(f.stored(0));
    f.edits.remove(f.stored(0));  // now the second row
    EXPECT_TRUE(f.edits.undo());
    EXPECT_EQ(listed(*f.store), QStringList({"Merkliste_Backofen/060", "Merkliste_Abfluss/050"}));
    EXPECT_EQ(ToolKit::gibGespeichertenText("Backofen050", *f.store), "0") << "the first delete stays";

    f.edits.remove(f.stored(0));
    f.platform.timers.advanceBy(ShoppingListEdits::kOfferMs - 1);
    EXPECT_TRUE(f.edits.offered());
    f.platform.timers.advanceBy(1);
    EXPECT_FALSE(f.edits.offered());
    EXPECT_FALSE(f.edits.undo());

    // While the user is at the bar the time stands still; let go, the
    // offer has its whole time again.
    tick(*f.store, ingredient("Kamin", "050", "Asche"));
    f.edits.remove(f.stored(0));
    f.platform.timers.advanceBy(ShoppingListEdits::kOfferMs - 1);
    f.edits.hold(true);
    f.platform.timers.advanceBy(ShoppingListEdits::kOfferMs * 5);
    EXPECT_TRUE(f.edits.offered());
    f.edits.hold(false);
    f.platform.timers.advanceBy(ShoppingListEdits::kOfferMs - 1);
    EXPECT_TRUE(f.edits.offered());
    f.platform.timers.advanceBy(1);
    EXPECT_FALSE(f.edits.offered());

    tick(*f.store, ingredient("Kamin", "060", "Zeitung"));
    f.edits.remove(f.stored(0));
    f.edits.end();  // the screen is left
    EXPECT_FALSE(f.edits.undo());
    EXPECT_EQ(listed(*f.store).size(), 1);
}

TEST(ShoppingListUndo, ClearAllUnticksEveryOriginAndUndoRestoresAll)
{
    Fixture f;
    tick(*f.store, ingredient("Backofen", "050", "3 EL Natron"));  // the same ingredient twice
    f.edits.clear();
    EXPECT_TRUE(listed(*f.store.diskView()).isEmpty());
    for (const char *key : {"Backofen050", "Backofen060", "Abfluss050"})
        EXPECT_EQ(ToolKit::gibGespeichertenText(key, *f.store.diskView()), "0") << key;
    EXPECT_EQ(f.edits.offerText(), "Einkaufsliste geleert");

    EXPECT_TRUE(f.edits.undo());
    const auto disk = f.store.diskView();
    EXPECT_EQ(listed(*disk), QStringList({"Merkliste_Backofen/050", "Merkliste_Backofen/060", "Merkliste_Abfluss/050",
                                          "Merkliste_Backofen/050"}));
    for (const char *key : {"Backofen050", "Backofen060", "Abfluss050"})
        EXPECT_EQ(ToolKit::gibGespeichertenText(key, *disk), "1") << key;

    ViewHandler::speicher_View_Inhalte_Im_System({}, "Merkliste", *f.store);
    f.edits.end();
    f.edits.clear();  // nothing to clear: nothing offered
    EXPECT_FALSE(f.edits.offered());
}

TEST(ShareText, GroupsItemsUnderTheirTipsInListOrder)
{
    const RecordList rows{
        {{"ViewID", "Merkliste_B"}, {"ViewID_Ursprung", "B"}, {"Zeile", "050"}, {"Inhalt", "3 EL Natron"}},
        {{"ViewID", "Merkliste_A"}, {"ViewID_Ursprung", "A"}, {"Zeile", "050"}, {"Inhalt", "2\u00A0EL Natron "}},
        {{"ViewID", "Merkliste_B"}, {"ViewID_Ursprung", "B"}, {"Zeile", "060"}, {"Inhalt", "1 Tasse\nWasser"}},
        {{"ViewID", "Merkliste_X"}, {"ViewID_Ursprung", "X"}, {"Zeile", "070"}, {"Inhalt", "Zitronensäure"}},
    };
    const QString text = share::shoppingListText(
        "Einkaufsliste", rows,
        [](const QString &id) {
            return id == "A" ? QString("Abflussgeruch in der Spüle beseitigen")
                 : id == "B" ? QString("Backofen mit Natron reinigen")
                             : QString();
        },
        [](const Record &r) { return rec::text(r, "Zeile") == "060"; });
    EXPECT_EQ(text, "Einkaufsliste\n"
                    "\n"
                    "Backofen mit Natron reinigen\n"
                    "• 3 EL Natron\n"
                    "✓ 1 Tasse Wasser\n"
                    "\n"
                    "Abflussgeruch in der Spüle beseitigen\n"
                    "• 2\u00A0EL Natron\n"  // the no-break space stays, the trailing blank goes
                    "\n"
                    "X\n"
                    "• Zitronensäure\n");
}

TEST(ShareText, TheStoredListWithCatalogueTitlesAndTicks)
{
    TempStore s;
    tick(*s, ingredient("Backofen mit Natron reinigen", "060", "1 Tasse Wasser"));
    tick(*s, ingredient("Backofen mit Natron reinigen", "050", "3 EL Natron"));
    ToolKit::speicherText("Merkliste_Backofen mit Natron reinigen050", "1", *s);
    EXPECT_EQ(share::shoppingListText(*s), "Einkaufsliste\n\nBackofen mit Natron reinigen\n✓ 3 EL Natron\n• 1 Tasse Wasser\n");
}
