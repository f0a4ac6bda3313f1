// The content row renderer without a window: which elements a row gets,
// their paddings and sizes, what is stored when it is built and when the user
// acts, and what each tap opens, pushes or pops.

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "RowFixtures.h"
#include "support/Fakes.h"

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

using Renderer = StandardViewInnerClass0;

Record makeRow(std::initializer_list<std::pair<QString, QVariant>> fields, const char *zeile = "060",
               const char *viewID = "Tipp")
{
    Record r{{"ViewID", viewID}, {"Zeile", zeile}};
    for (const auto &[k, v] : fields)
        r.insert(k, v);
    return r;
}

const Record kZutat = makeRow({{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Funktion", "aufMerkliste"}, {"Inhalt", "3 EL Natron"}});

class RowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::services().device = &android;
        useClass("telefon");
    }
    void useClass(const char *klasse) { DesignHandler::speicherGeraeteklasse(*s, klasse); }
    void onShoppingList() { host.kopf = Record{{"ViewID", "Merkliste"}, {"Dynamisch", "x"}}; }

    std::unique_ptr<Renderer> make(const Record &row)
    {
        auto r = std::make_unique<Renderer>(row, host);
        host.rows.append(r.get());
        return r;
    }
    QString stored(const QString &key) { return ToolKit::gibGespeichertenText(key, *s); }
    bool onDisk(const QString &key) const { return s.diskView()->contains(key); }
    RecordList merkliste() { return ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", *s); }

    TempStore s;
    FakePlatform fake;
    platform::DesktopDevice android{QSize(1080, 1920), 440, "de", "Android (Test)", platform::OsKind::Android};
    platform::DesktopDevice iphone{QSize(1170, 2532), 460, "de", "Apple iPhone", platform::OsKind::IOS};
    FakeRowHost host{*s};
};

// ---- elements, order, paddings ------------------------------------------------

TEST_F(RowTest, ElementsComeInTheirFixedOrder)
{
    struct Case {
        const char *what;
        Record row;
        QStringList elements;
    } cases[] = {
        {"ingredient", kZutat, {"checkbox", "text"}},
        {"text store link", makeRow({{"Typ_Text", "x"}, {"Typ_App_Link", "x"}, {"Zusatz_Inhalt", "FLFU"}}), {"linkIcon", "text"}},
        {"ticked link", makeRow({{"Typ_CB", "1"}, {"Typ_Text", "x"}, {"Typ_Ext_Link", "x"}}), {"checkbox", "text"}},
        {"bullet", makeRow({{"Typ_CB", "b"}, {"Typ_Text", "x"}}), {"bullet", "text"}},
        {"heading", makeRow({{"Typ_Label", "1"}}), {"heading"}},
        {"every kind at once",
         makeRow({{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Eingabe", "1"}, {"Typ_Datum", "d"}, {"Typ_Label", "2"},
                  {"Typ_Bild", "x"}, {"Typ_Button", "x"}, {"Typ_Auswahl", "x"}, {"Auswahl_Daten", "AppSprachen"}}),
         {"checkbox", "text", "input", "date", "heading", "picture", "button", "choice"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(make(c.row)->elements(), c.elements) << c.what;

    onShoppingList();
    EXPECT_EQ(make(makeRow({{"Typ_CB", "k"}, {"Typ_Text", "x"}, {"Typ_Ext_Link", "x"}}))->elements(),
              (QStringList{"bullet", "linkIcon", "text", "delete"}))
        << "dynamic entries end every row with the delete icon";
}

// The columns a row lays its elements out in: icons take their sizes, the
// gaps the row's gap, the text the rest; on the shopping list the delete
// icon ends flush at the right edge.
TEST_F(RowTest, ColumnsGiveTheTextWhatTheIconsAndGapsLeave)
{
    const double width = 901, lu = 1.5, gap = Renderer::kGap * lu;
    auto text = make(makeRow({{"Typ_Text", "x"}, {"Inhalt", "Nur Text"}}));
    EXPECT_EQ(text->columns(width, lu), (QList<double>{0, 901}));
    EXPECT_EQ(text->textLeft(width, lu), 0);
    EXPECT_EQ(text->textWidth(width, lu), 901);

    auto zutat = make(kZutat);
    const double box = zutat->checkboxSize() * lu;
    const QList<double> c = zutat->columns(width, lu);
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c.at(0), 0);
    EXPECT_EQ(c.at(1), box);
    EXPECT_EQ(c.at(2), std::round(std::ceil(box) + gap)) << "the text starts after the box and one gap";
    EXPECT_EQ(c.at(2) + c.at(3), width) << "and takes the rest of the row";
    EXPECT_EQ(zutat->textLeft(width, lu), c.at(2));
    EXPECT_EQ(zutat->textWidth(width, lu), c.at(3));

    onShoppingList();
    auto item = make(makeRow({{"Typ_CB", "k"}, {"Typ_Text", "x"}, {"Inhalt", "2 EL Natron"}}));
    const QList<double> d = item->columns(width, lu);
    ASSERT_EQ(d.size(), 2 * item->elements().size());
    const int del = item->columnOf("delete");
    ASSERT_EQ(del, item->elements().size() - 1);
    EXPECT_NEAR(d.at(2 * del) + d.at(2 * del + 1), width, 1.0) << "the delete icon ends at the right edge";
    EXPECT_LE(item->textLeft(width, lu) + item->textWidth(width, lu), d.at(2 * del) - gap + 1.0)
        << "the text stays clear of the delete icon";
    EXPECT_EQ(item->columnOf("picture"), -1);
}

TEST_F(RowTest, IngredientShowsTheBoxAndTextAndTheWholeRowToggles)
{
    auto r = make(kZutat);
    EXPECT_EQ(r->paddingLeft(), 15);
    EXPECT_EQ(r->paddingTop(), 10);
    EXPECT_EQ(r->labelPaddingLeft(), 0) << "the text sits right after the box";
    EXPECT_EQ(r->labelStyle(), "Inhalt_Label_Text");
    EXPECT_EQ(r->labelText(), "3 EL Natron");
    EXPECT_EQ(r->rowTap(), "checkbox");
    EXPECT_FALSE(r->checkboxTapOnly());
    EXPECT_FALSE(r->underlined());
    EXPECT_EQ(r->checkboxSize(), Renderer::kCheckboxSize);
    EXPECT_EQ(r->checkboxIcon(), "Icon_CB_0");

    useClass("tablet");
    EXPECT_EQ(make(kZutat)->checkboxSize(), Renderer::kCheckboxSize * 1.5);
}

TEST_F(RowTest, TextLinkShowsTheLinkIconAndTheWholeRowFollowsIt)
{
    auto r = make(makeRow({{"Typ_Text", "x"}, {"Typ_App_Link", "x"}, {"Typ_Einruecken", "1"}, {"Zusatz_Inhalt", "ZFM"}, {"Inhalt", "Mehr Apps"}}));
    EXPECT_EQ(r->paddingLeft(), 15 + 64);
    EXPECT_EQ(r->labelPaddingLeft(), 5);
    EXPECT_EQ(r->labelStyle(), "Inhalt_Label_TextLink");
    EXPECT_EQ(r->rowTap(), "link");
    EXPECT_EQ(r->linkIconSize(), Renderer::kLinkIconSize);
    EXPECT_FALSE(r->underlined());

    r->tapLabel();  // the label is part of the row
    r->tapRow();
    EXPECT_EQ(fake.urls.opened, (QStringList{ToolKit::alleFendramiAppsGoogle, ToolKit::alleFendramiAppsGoogle}));
}

TEST_F(RowTest, CheckboxThatIsALinkSplitsItsTapTargets)
{
    auto r = make(makeRow({{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "https://fendrami.example/natron"}}));
    EXPECT_FALSE(r->has("linkIcon"));
    EXPECT_TRUE(r->underlined());
    EXPECT_TRUE(r->checkboxTapOnly());
    EXPECT_EQ(r->rowTap(), "none");
    EXPECT_EQ(r->labelStyle(), "Inhalt_Label_TextLink");

    r->tapRow();
    EXPECT_TRUE(fake.urls.opened.isEmpty());
    EXPECT_FALSE(s->contains("Tipp060"));

    r->tapCheckbox();
    EXPECT_TRUE(r->checked());
    EXPECT_EQ(stored("Tipp060"), "1");
    EXPECT_TRUE(fake.urls.opened.isEmpty()) << "the box does not follow the link";

    r->tapLabel();
    EXPECT_EQ(fake.urls.opened, QStringList{"https://fendrami.example/natron"});
    EXPECT_TRUE(r->checked()) << "the label does not toggle";
}

TEST_F(RowTest, BulletsAndHeadings)
{
    auto big = make(makeRow({{"Typ_CB", "b"}, {"Typ_Text", "x"}}));
    auto small = make(makeRow({{"Typ_CB", "k"}, {"Typ_Text", "x"}}));
    EXPECT_EQ(big->bulletIcon(), "Icon_Bullet");
    EXPECT_EQ(small->bulletIcon(), "Icon_Bullet_klein");
    EXPECT_EQ(big->bulletSize(), Renderer::kBulletSize);
    EXPECT_EQ(big->paddingLeft(), 15);
    EXPECT_FALSE(big->hasCheckbox());
    EXPECT_EQ(big->labelPaddingLeft(), Renderer::kLabelPaddingLeft) << "a bullet row is no checkbox row";
    useClass("tablet");
    EXPECT_DOUBLE_EQ(make(makeRow({{"Typ_CB", "b"}}))->bulletSize(), Renderer::kBulletSize * 1.2);

    struct Case {
        const char *code;
        const char *style;
    } headings[] = {{"x", "Inhalt_Label"}, {"1", "Inhalt_Label"}, {"2", "Inhalt_Label_2"}};
    for (const Case &c : headings) {
        auto h = make(makeRow({{"Typ_Label", c.code}, {"Inhalt", "Du brauchst:"}}));
        EXPECT_EQ(h->headingStyle(), c.style) << c.code;
        EXPECT_EQ(h->headingText(), "Du brauchst:");
        EXPECT_EQ(h->headingPaddingTop(), -1) << "the style class's own top space";
    }
}

TEST_F(RowTest, RowNumbersAreComparedAsText)
{
    make(makeRow({{"Typ_Text", "x"}}, "020"));
    EXPECT_EQ(host.restoreCalls, 0);
    make(makeRow({{"Typ_Text", "x"}}, "02"));
    EXPECT_EQ(host.restoreCalls, 1) << "row 02 restores the scroll position";

    EXPECT_EQ(make(makeRow({{"Typ_Label", "1"}}, "01"))->headingPaddingTop(), 15);
    EXPECT_EQ(make(makeRow({{"Typ_Label", "1"}}, "010"))->headingPaddingTop(), -1);
    EXPECT_EQ(make(makeRow({{"Typ_Label", "1"}}, "1"))->headingPaddingTop(), -1);
}

TEST_F(RowTest, BlankSpaceAndIndentationFollowTheDeviceClass)
{
    const double top = Renderer::kStartPaddingTop;
    const double left = Renderer::kStartPaddingLeft;
    struct Case {
        const char *klasse;
        Record row;
        double paddingTop;
        double paddingLeft;
    } cases[] = {
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Freilassen", "2"}}), top + 70, left},
        {"tablet", makeRow({{"Typ_Text", "x"}, {"Typ_Freilassen", "2"}}), top + 100, left},
        {"telefon", makeRow({{"Typ_CB", "x"}, {"Typ_Freilassen", "1"}}), 10 + 35, 15},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Freilassen", "0"}}), 0, left},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Freilassen", ""}}), top, left},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Freilassen", "zwei"}}), top, left},
        {"tablet", makeRow({{"Typ_Text", "x"}, {"Typ_Einruecken", "1+"}}), top, left + 120},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Einruecken", "2"}}), top, left + 128},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Einruecken", "1"}}), top, left + 64},
        {"tablet", makeRow({{"Typ_Text", "x"}, {"Typ_Einruecken", "2+"}}), top, left + 215},
        {"tablet", makeRow({{"Typ_CB", "x"}, {"Typ_Einruecken", "2"}}), 10, 15 + 195},
        {"telefon", makeRow({{"Typ_Text", "x"}, {"Typ_Einruecken", "3"}}), top, left},
    };
    for (const Case &c : cases) {
        useClass(c.klasse);
        auto r = make(c.row);
        EXPECT_EQ(r->paddingTop(), c.paddingTop) << c.klasse << " " << c.row.value("Typ_Freilassen").toString().toStdString();
        EXPECT_EQ(r->paddingLeft(), c.paddingLeft) << c.klasse << " " << c.row.value("Typ_Einruecken").toString().toStdString();
    }
}

TEST_F(RowTest, BlankSpaceZeroAlsoRemovesTheHeadingsOwnTopSpace)
{
    for (const char *zeile : {"01", "060"}) {
        auto r = make(makeRow({{"Typ_Label", "1"}, {"Typ_Freilassen", "0"}}, zeile));
        EXPECT_EQ(r->paddingTop(), 0) << zeile;
        EXPECT_EQ(r->headingPaddingTop(), 0) << zeile;
    }
    EXPECT_EQ(make(makeRow({{"Typ_Label", "2"}, {"Typ_Freilassen", "1"}}))->headingPaddingTop(), -1);
}

TEST_F(RowTest, ColourGoesToTheHeadingElseTheText)
{
    EXPECT_EQ(make(makeRow({{"Typ_Label", "2"}, {"InhaltFarbe", "r"}}))->headingColor(), "#ec0000");
    auto both = make(makeRow({{"Typ_Text", "x"}, {"Typ_Label", "1"}, {"InhaltFarbe", "g"}}));
    EXPECT_EQ(both->headingColor(), "#00b050");
    EXPECT_EQ(both->labelColor(), "");
    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"InhaltFarbe", "b"}}))->labelColor(), "#0678E4");
    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"InhaltFarbe", "R"}}))->labelColor(), "") << "codes are exact";
    auto picture = make(makeRow({{"Typ_Bild", "x"}, {"Inhalt", "Pfanne"}, {"InhaltFarbe", "o"}}));
    EXPECT_EQ(picture->labelColor() + picture->headingColor(), "") << "no label, no colour";
    for (const char *code : {"y", "g", "r", "b", "o"})
        EXPECT_FALSE(Renderer::farbe(code).isEmpty()) << code;
}

// ---- checkboxes -------------------------------------------------------------------

TEST_F(RowTest, CheckboxDefaultsAreStoredOnceAndStoredStateWins)
{
    struct Case {
        const char *typCB;
        const char *storedBefore;  // nullptr: nothing stored
        bool checked;
        const char *storedAfter;  // nullptr: still nothing stored
    } cases[] = {
        {"1", nullptr, true, "1"},  {"0", nullptr, false, "0"}, {"x", nullptr, false, nullptr},
        {"1", "0", false, "0"},     {"0", "1", true, "1"},      {"x", "1", true, "1"},
        {"1", "ja", true, "1"},     {"0", "true", false, "0"},  {"x", "ja", false, "ja"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString key = QStringLiteral("CB%1").arg(n++);
        if (c.storedBefore)
            s->setAndSave(key, QString::fromLatin1(c.storedBefore));
        auto r = make(makeRow({{"Typ_CB", c.typCB}, {"Auswahl_Daten", key}}));
        const std::string what = std::string(c.typCB) + " / " + (c.storedBefore ? c.storedBefore : "nothing");
        EXPECT_EQ(r->checked(), c.checked) << what;
        EXPECT_EQ(r->checkboxIcon(), c.checked ? "Icon_CB_1" : "Icon_CB_0") << what;
        if (c.storedAfter) {
            EXPECT_EQ(stored(key), c.storedAfter) << what;
            EXPECT_TRUE(onDisk(key)) << what << ": saved at once";
        } else {
            EXPECT_FALSE(s->contains(key)) << what;
        }
    }
}

TEST_F(RowTest, DefaultIsReadBackOnTheNextBuild)
{
    make(makeRow({{"Typ_CB", "1"}}));
    EXPECT_EQ(stored("Tipp060"), "1") << "without Auswahl_Daten the row key holds the tick";
    EXPECT_TRUE(make(makeRow({{"Typ_CB", "0"}}))->checked()) << "the stored 1 wins over the next default";
}

TEST_F(RowTest, ToggleStoresAndPutsTheIngredientOnTheShoppingList)
{
    auto r = make(kZutat);
    const int commits = s->commits();
    r->tapRow();
    EXPECT_EQ(s->commits(), commits + 1) << "the tick, the list and the new row's tick in one transaction";
    EXPECT_TRUE(r->checked());
    EXPECT_EQ(stored("Tipp060"), "1");
    EXPECT_TRUE(onDisk("Tipp060"));
    ASSERT_EQ(merkliste().size(), 1);
    EXPECT_EQ(rec::text(merkliste().first(), "ViewID"), "Merkliste_Tipp");
    EXPECT_EQ(rec::text(merkliste().first(), "ViewID_Ursprung"), "Tipp");
    EXPECT_EQ(stored("Merkliste_Tipp060"), "0");
    EXPECT_EQ(r->row().value("cbStatus"), QVariant(true));

    r->tapCheckbox();  // the box is part of the row here
    EXPECT_FALSE(r->checked());
    EXPECT_EQ(stored("Tipp060"), "0");
    EXPECT_TRUE(merkliste().isEmpty());
    EXPECT_EQ(r->row().value("cbStatus"), QVariant(false));
}

TEST_F(RowTest, UnknownStoredTickCountsAsNotTickedWhenToggling)
{
    s->setAndSave("Tipp060", QStringLiteral("vielleicht"));
    auto r = make(makeRow({{"Typ_CB", "x"}}));
    EXPECT_FALSE(r->checked());
    r->tapRow();
    EXPECT_EQ(stored("Tipp060"), "1");
    EXPECT_TRUE(r->checked());
}

TEST_F(RowTest, ShoppingListOnlyTheBoxTogglesAndOnlyItsOwnKey)
{
    Record zutat = kZutat;
    zutat.insert("cbStatus", true);
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat, *s);
    s->setAndSave("Tipp060", QStringLiteral("1"));
    const RecordList before = merkliste();
    ASSERT_EQ(before.size(), 1);

    onShoppingList();
    Record copy = before.first();
    copy.insert("LoeschIconStatus", false);
    auto r = make(copy);
    EXPECT_TRUE(r->checkboxTapOnly());
    EXPECT_EQ(r->rowTap(), "none");
    EXPECT_FALSE(r->checked());

    r->tapLabel();
    r->tapRow();
    EXPECT_EQ(stored("Merkliste_Tipp060"), "0") << "a tap on the text does nothing";

    r->tapCheckbox();
    EXPECT_TRUE(r->checked());
    EXPECT_EQ(stored("Merkliste_Tipp060"), "1");
    EXPECT_EQ(stored("Tipp060"), "1") << "the ingredient's own tick stays";
    EXPECT_EQ(merkliste().size(), 1) << "the copy calls no function";
}

// ---- stored texts and pictures ------------------------------------------------------

TEST_F(RowTest, AuswahlDatenShowsStoredTextsAndPictures)
{
    s->setAndSave("Name", QStringLiteral("Franzi"));
    s->setAndSave("Bild", QStringLiteral("Pfanne"));
    s->setAndSave("Leer", QString());

    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"Auswahl_Daten", "Name"}, {"Inhalt", "Vorgabe"}}))->labelText(), "Franzi");
    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"Auswahl_Daten", "Leer"}, {"Inhalt", "Vorgabe"}}))->labelText(), "");
    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"Auswahl_Daten", "Fehlt"}, {"Inhalt", "Vorgabe"}}))->labelText(), "");
    EXPECT_EQ(make(makeRow({{"Typ_Text", "x"}, {"Auswahl_Daten", ""}, {"Inhalt", "Vorgabe"}}))->labelText(), "Vorgabe");
    EXPECT_EQ(make(makeRow({{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Auswahl_Daten", "Name"}, {"Inhalt", "Vorgabe"}}))->labelText(),
              "Vorgabe")
        << "a checkbox row shows its own text";

    host.width = 720;
    auto stored = make(makeRow({{"Typ_Bild", "x"}, {"Auswahl_Daten", "Bild"}, {"Inhalt", "Vorwort"}}));
    EXPECT_EQ(stored->pictureSource(), MetadatenHandler::bildURL("Pfanne"));
    const QSize natural = MetadatenHandler::bildGroesse("Pfanne");
    ASSERT_TRUE(natural.isValid());
    const double aspect = double(natural.height()) / natural.width();
    EXPECT_DOUBLE_EQ(stored->pictureHeight(), aspect * 720) << "first at the screen's width";
    EXPECT_DOUBLE_EQ(stored->bild_updateCompleteHandler(500), aspect * 500) << "then at the width the row gives it";

    auto empty = make(makeRow({{"Typ_Bild", "x"}, {"Auswahl_Daten", "Leer"}, {"Inhalt", "Vorwort"}}));
    EXPECT_EQ(empty->pictureSource(), "");
    EXPECT_EQ(empty->bild_updateCompleteHandler(500), 0);
    EXPECT_EQ(make(makeRow({{"Typ_Bild", "x"}, {"Inhalt", "Vorwort"}}))->pictureSource(), MetadatenHandler::bildURL("Vorwort"));
}

// ---- following the store ---------------------------------------------------------

// A value stored by someone else (another screen of the same entry, the
// shopping list) shows at once in every row that shows its key.
TEST_F(RowTest, RowsFollowTheirStoredValues)
{
    s->setAndSave("Name", QStringLiteral("Franzi"));
    s->setAndSave("Bild", QStringLiteral("Pfanne"));
    s->setAndSave("Termin", QDateTime(QDate(2026, 11, 14), QTime(12, 0)));
    struct Case {
        const char *what;
        Record row;
        const char *key;
        QVariant value;
        std::function<bool(const Renderer &)> shows;
        const char *signal;
    } cases[] = {
        {"tick", kZutat, "Tipp060", QStringLiteral("1"), [](const Renderer &r) { return r.checked(); }, SIGNAL(checkedChanged())},
        {"note", makeRow({{"Typ_Eingabe", "3"}}, "910"), "Tipp910", QStringLiteral("Essig nachkaufen"),
         [](const Renderer &r) { return r.inputText() == "Essig nachkaufen"; }, SIGNAL(inputTextChanged())},
        {"stored text", makeRow({{"Typ_Text", "x"}, {"Auswahl_Daten", "Name"}}), "Name", QStringLiteral("Ole"),
         [](const Renderer &r) { return r.labelText() == "Ole"; }, SIGNAL(storedTextChanged())},
        {"date", makeRow({{"Typ_Datum", "d"}, {"Auswahl_Daten", "Termin"}}), "Termin", QDateTime(QDate(2026, 12, 14), QTime(9, 0)),
         [](const Renderer &r) { return r.date() == QDate(2026, 12, 14); }, SIGNAL(dateValueChanged())},
        {"picture name", makeRow({{"Typ_Bild", "x"}, {"Auswahl_Daten", "Bild"}}), "Bild", QStringLiteral("Vorwort"),
         [](const Renderer &r) { return r.pictureSource() == MetadatenHandler::bildURL("Vorwort"); }, SIGNAL(pictureChanged())},
    };
    for (const Case &c : cases) {
        auto shown = make(c.row);
        auto twin = make(c.row);  // the same row on another screen
        ASSERT_FALSE(c.shows(*shown)) << c.what;
        QSignalSpy spy(twin.get(), c.signal);
        s->set(c.key, c.value);
        EXPECT_TRUE(c.shows(*shown)) << c.what;
        EXPECT_TRUE(c.shows(*twin)) << c.what;
        EXPECT_EQ(spy.count(), 1) << c.what;
        s->set(c.key, c.value);
        EXPECT_EQ(spy.count(), 1) << c.what << ": the same value again changes nothing";
    }
}

TEST_F(RowTest, ToggleDecidesFromTheTickShownWhichFollowsTheStore)
{
    // The tip's box is ticked; the shopping list deletes the copy and
    // stores "0" for it: the box unticks, and a tap ticks it again.
    auto box = make(kZutat);
    box->tapRow();
    ASSERT_TRUE(box->checked());
    ASSERT_EQ(merkliste().size(), 1);
    s->setAndSave("Tipp060", QStringLiteral("0"));
    ViewHandler::speicher_View_Inhalte_Im_System({}, "Merkliste", *s);
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(box->checkboxIcon(), "Icon_CB_0");
    box->tapRow();
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(stored("Tipp060"), "1");
    EXPECT_EQ(merkliste().size(), 1) << "ticking puts it on the list again";
}

// ---- inputs -------------------------------------------------------------------------

TEST_F(RowTest, InputKindsAndInitialText)
{
    struct Kind {
        const char *klasse;
        const char *code;
        const char *kind;
        double height;
        bool half;
    } kinds[] = {
        {"telefon", "x", "line", 70, false}, {"telefon", "1", "line", 70, false}, {"tablet", "1", "line", 100, true},
        {"telefon", "2", "area", 140, false}, {"telefon", "3", "area", 210, false}, {"tablet", "3", "area", 300, false},
    };
    for (const Kind &k : kinds) {
        useClass(k.klasse);
        auto r = make(makeRow({{"Typ_Eingabe", k.code}, {"Inhalt", "Notizen …"}}));
        EXPECT_EQ(r->inputKind(), k.kind) << k.klasse << " " << k.code;
        EXPECT_EQ(r->inputHeight(), k.height) << k.klasse << " " << k.code;
        EXPECT_EQ(r->inputHalfWidth(), k.half) << k.klasse << " " << k.code;
        EXPECT_EQ(r->inputPrompt(), "Notizen …");
        EXPECT_EQ(r->paddingLeft(), 15);
        EXPECT_EQ(r->paddingRight(), 15);
    }

    s->setAndSave("Tipp910", QStringLiteral("unter dem Zeilenschlüssel"));
    s->setAndSave("Eigener", QStringLiteral("unter Auswahl_Daten"));
    EXPECT_EQ(make(makeRow({{"Typ_Eingabe", "3"}}, "910"))->inputText(), "unter dem Zeilenschlüssel");
    EXPECT_EQ(make(makeRow({{"Typ_Eingabe", "3"}, {"Auswahl_Daten", "Eigener"}}, "910"))->inputText(), "unter Auswahl_Daten");
    EXPECT_EQ(make(makeRow({{"Typ_Eingabe", "3"}, {"Auswahl_Daten", "Fehlt"}}, "910"))->inputText(), "")
        << "with Auswahl_Daten the row key is not tried";
}

// A 1 MB note froze the tip for minutes while the field laid it out: the
// field gets at most 20,000 characters, the store keeps the whole note until
// the user edits it, and the edit stores at most the limit.
TEST_F(RowTest, ALongNoteIsShownCutAndKeptWholeUntilEdited)
{
    const QString huge = QString(1'000'000, QChar('a'));
    s->setAndSave("Tipp910", huge);
    auto notes = make(makeRow({{"Typ_Eingabe", "3"}}, "910"));
    EXPECT_EQ(notes->inputText().size(), Renderer::kMaxEingabeLaenge);
    EXPECT_TRUE(notes->inputAtLimit());
    EXPECT_EQ(stored("Tipp910").size(), huge.size()) << "building shows; it does not store";

    notes->textInput_inputComplete(notes->inputText() + "b");
    EXPECT_EQ(stored("Tipp910"), QString(Renderer::kMaxEingabeLaenge, QChar('a')));
    notes->textInput_inputComplete("kurz");
    EXPECT_FALSE(notes->inputAtLimit());
    EXPECT_EQ(stored("Tipp910"), "kurz");

    const struct {
        QString text;
        qsizetype kept;
    } cuts[] = {
        {QString(Renderer::kMaxEingabeLaenge, QChar('x')), Renderer::kMaxEingabeLaenge},
        {QString(Renderer::kMaxEingabeLaenge - 1, QChar('x')) + QStringLiteral("😀"), Renderer::kMaxEingabeLaenge - 1},
        {QStringLiteral("Notiz"), 5},
    };
    for (const auto &c : cuts) {
        const QString cut = Renderer::kuerzeEingabe(c.text);
        EXPECT_EQ(cut.size(), c.kept);
        EXPECT_TRUE(cut.isValidUtf16()) << "never half a character";
    }
}

TEST_F(RowTest, InputSavesEveryChangeAndClearingOnlyOverSomething)
{
    auto notes = make(makeRow({{"Typ_Eingabe", "3"}}, "910"));
    notes->textInput_inputComplete("");
    EXPECT_FALSE(s->contains("Tipp910")) << "empty over nothing writes nothing";
    notes->textInput_inputComplete("E");
    notes->textInput_inputComplete("Es");
    EXPECT_EQ(stored("Tipp910"), "Es");
    EXPECT_TRUE(onDisk("Tipp910"));
    notes->textInput_inputComplete("");
    EXPECT_TRUE(s->contains("Tipp910"));
    EXPECT_EQ(stored("Tipp910"), "") << "clearing saves the empty text";
    EXPECT_EQ(s.diskView()->read("Tipp910").toString(), "");

    auto named = make(makeRow({{"Typ_Eingabe", "1"}, {"Auswahl_Daten", "Name"}}, "050"));
    named->textInput_inputComplete("Ida");
    EXPECT_EQ(stored("Name"), "Ida");
    EXPECT_FALSE(s->contains("Tipp050"));

    // Something stored under the row key lets a row with Auswahl_Daten store
    // the empty text too.
    s->setAndSave("Tipp070", QStringLiteral("alt"));
    make(makeRow({{"Typ_Eingabe", "1"}, {"Auswahl_Daten", "Neu"}}, "070"))->textInput_inputComplete("");
    EXPECT_TRUE(s->contains("Neu"));
}

// ---- dates --------------------------------------------------------------------------

TEST_F(RowTest, DateIsStoredOnceAndOnlyItsDayCounts)
{
    const Record row = makeRow({{"Typ_Datum", "d"}, {"Auswahl_Daten", "Putztag"}});
    const QDate today = QDateTime::fromMSecsSinceEpoch(fake.clock.now).date();

    auto first = make(row);
    EXPECT_EQ(first->date(), today);
    ASSERT_TRUE(s->contains("Putztag"));
    EXPECT_EQ(s->read("Putztag").toDateTime().date(), today);
    EXPECT_FALSE(onDisk("Putztag")) << "no save of its own";
    EXPECT_EQ(first->dateHeight(), 150);
    EXPECT_TRUE(first->dateFullWidth());
    EXPECT_EQ(first->paddingLeft(), 12);
    EXPECT_EQ(first->paddingRight(), 12);

    fake.clock.now += 3 * BewertungsHandler::kTagMs;
    EXPECT_EQ(make(row)->date(), today) << "later builds show the stored day";

    s->set("Putztag", QDateTime(QDate(2023, 3, 14), QTime(23, 59, 30)));
    auto late = make(row);
    EXPECT_EQ(late->date(), QDate(2023, 3, 14));
    EXPECT_EQ(late->dateDay(), 14);
    EXPECT_EQ(late->dateMonth(), 3);
    EXPECT_EQ(late->dateYear(), 2023);
    EXPECT_LE(late->dateFirstYear(), 2023);
    EXPECT_GE(late->dateLastYear(), today.year());

    late->dateChanged(2024, 2, 31);  // the wheel still shows 31
    EXPECT_EQ(late->date(), QDate(2024, 2, 29));
    EXPECT_EQ(s->read("Putztag").toDateTime().date(), QDate(2024, 2, 29));
    EXPECT_FALSE(onDisk("Putztag"));

    useClass("tablet");
    auto tablet = make(row);
    EXPECT_EQ(tablet->dateHeight(), 225);
    EXPECT_FALSE(tablet->dateFullWidth());
}

// ---- choice lists --------------------------------------------------------------------

TEST_F(RowTest, ChoiceSelectionRules)
{
    const RecordList items{{{"ID", "a"}, {"Titel", "Eins"}}, {{"ID", "b"}, {"Titel", "Zwei"}},
                           {{"ID", "b"}, {"Titel", "Zwei, später"}}, {{"Titel", "ohne ID"}}};
    struct Case {
        const char *what;
        const char *list;
        const char *stored;
        const char *preset;
        int index;
    } cases[] = {
        {"stored choice", "Farben", "a", "b", 0},
        {"preset when nothing is stored", "Farben", "", "a", 0},
        {"last of equal IDs", "Farben", "b", "", 2},
        {"nothing matches", "Farben", "z", "a", -1},
        {"language list: the language in force", "AppSprachen", "a", "a", 2},
        {"empty preset does not match an item without ID", "Farben", "", "", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Renderer::waehleEintrag(items, c.list, c.stored, c.preset, "b"), c.index) << c.what;

    EXPECT_EQ(Renderer::auswahlHoehe(10, 1), 150);
    EXPECT_EQ(Renderer::auswahlHoehe(11, 1), 220);
    EXPECT_EQ(Renderer::auswahlHoehe(11, 1.5), 295);
}

TEST_F(RowTest, LanguageChoiceWinsOverAStoredChoiceAndIsStored)
{
    s->setAndSave("AppSprachen", QStringLiteral("en"));
    auto r = make(makeRow({{"Typ_Auswahl", "x"}, {"Auswahl_Daten", "AppSprachen"}, {"Zusatz_Inhalt", "en"},
                           {"Typ_Funktion", "AppSpracheSpeichern"}}));
    EXPECT_EQ(r->choiceTitles(), QStringList{"Deutsch"});
    EXPECT_EQ(r->choiceIndex(), 0);
    EXPECT_EQ(stored("AppSprachen"), "de");
    EXPECT_TRUE(onDisk("AppSprachen"));
    EXPECT_EQ(r->choiceHeight(), 150);
    EXPECT_EQ(r->paddingLeft(), 12);
    EXPECT_FALSE(s->contains("manuelleSprache")) << "building picks, it does not choose";

    r->choiceChanged(0);
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(*s), "de");
    EXPECT_TRUE(s->contains("manuelleSprache")) << "the user's choice runs the row's function";
}

// ---- links and functions --------------------------------------------------------------

TEST_F(RowTest, EntryReservedForRatersOpensOnlyAfterRating)
{
    const QString locked = "Gusseisen richtig einbrennen";
    ASSERT_TRUE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant(locked, *s));
    auto r = make(makeRow({{"Typ_Text", "x"}, {"Typ_Int_Link", "x"}, {"Zusatz_Inhalt", locked}}));
    r->tapRow();
    EXPECT_TRUE(host.stackCalls.calls.isEmpty());

    BewertungsHandler::merkeAlsBewertet(*s);
    r->tapRow();
    ASSERT_EQ(host.stackCalls.calls.size(), 1);
    const RecordingStack::Call &push = host.stackCalls.calls.first();
    EXPECT_EQ(push.what, "push");
    EXPECT_EQ(push.kind, ScreenKind::Content);
    EXPECT_EQ(push.record, (Record{{"ViewID", locked}, {"ZurueckButton", "x"}}));
}

TEST_F(RowTest, LinkKindsOpenPushOrPop)
{
    struct Case {
        const char *what;
        Record row;
        QStringList opened;
        QStringList calls;
    } cases[] = {
        {"web address", makeRow({{"Typ_Button", "x"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "mailto:hallo@fendrami.example"}}),
         {"mailto:hallo@fendrami.example"}, {}},
        {"entry", makeRow({{"Typ_Button", "x"}, {"Typ_Int_Link", "x"}, {"Zusatz_Inhalt", "Bildverzeichnis"}}), {}, {"push"}},
        {"group", makeRow({{"Typ_Button", "x"}, {"Typ_Int_Link", "g"}, {"Zusatz_Inhalt", "Bad"}}), {}, {"push"}},
        {"store link", makeRow({{"Typ_Button", "x"}, {"Typ_App_Link", "x"}, {"Zusatz_Inhalt", "ZFM"}}),
         {ToolKit::alleFendramiAppsGoogle}, {}},
        {"home", makeRow({{"Typ_Button", "x"}, {"Typ_Funktion", "popToFirstView"}}), {}, {"popToFirst"}},
        {"every test that holds runs",
         makeRow({{"Typ_Button", "x"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "https://fendrami.example"}, {"Typ_Funktion", "popToFirstView"}}),
         {"https://fendrami.example"}, {"popToFirst"}},
        {"unknown function", makeRow({{"Typ_Button", "x"}, {"Typ_Funktion", "zaubern"}}), {}, {}},
        {"renderer's own code on a box", makeRow({{"Typ_CB", "x"}, {"Typ_Funktion", "popToFirstView"}}), {}, {}},
    };
    for (const Case &c : cases) {
        fake.urls.opened.clear();
        host.stackCalls.calls.clear();
        auto r = make(c.row);
        r->tapButton();
        r->tapRow();
        QStringList calls;
        for (const auto &call : host.stackCalls.calls)
            calls << call.what;
        EXPECT_EQ(fake.urls.opened, c.opened) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    fake.urls.opened.clear();
    host.stackCalls.calls.clear();
    make(makeRow({{"Typ_Button", "x"}, {"Typ_Int_Link", "g"}, {"Zusatz_Inhalt", "Bad"}}))->tapButton();
    ASSERT_EQ(host.stackCalls.calls.size(), 1);
    EXPECT_EQ(host.stackCalls.calls.first().kind, ScreenKind::GroupList);
    EXPECT_EQ(host.stackCalls.calls.first().record, (Record{{"ViewGruppeID", "Bad"}, {"ZurueckButton", "x"}}));
}

TEST_F(RowTest, StoreLinksGoThroughTheDevicesStore)
{
    platform::services().device = &iphone;
    auto sibling = make(makeRow({{"Typ_Button", "x"}, {"Typ_App_Link", "x"}, {"Zusatz_Inhalt", "FLFU"}}));
    sibling->tapButton();
    ASSERT_EQ(fake.urls.opened.size(), 1);
    EXPECT_TRUE(fake.urls.opened.first().startsWith(ToolKit::AppleBasisURL));

    fake.urls.opened.clear();
    make(makeRow({{"Typ_Button", "x"}, {"Typ_App_Link", "x"}, {"Zusatz_Inhalt", "KEINE"}}))->tapButton();
    EXPECT_TRUE(fake.urls.opened.isEmpty()) << "no address on an Apple device: nothing opens";
}

TEST_F(RowTest, NoticeButtonAcceptsAndCloses)
{
    auto ok = make(makeRow({{"Typ_Button", "x"}, {"Typ_Funktion", "disclaimerAngenommen"}, {"Inhalt", "OK!"}}, "050", "Disclaimer"));
    ok->tapButton();
    EXPECT_EQ(stored("startNummer"), "1");
    EXPECT_TRUE(onDisk("startNummer"));
    ASSERT_EQ(host.stackCalls.calls.size(), 1);
    EXPECT_EQ(host.stackCalls.calls.first().what, "pop");
}

TEST_F(RowTest, RateButtonOpensTheStoreMarksRatedThenClosesOrThanks)
{
    const QString storePage = rec::text(ToolKit::gibAppURL("DieseApp", android.manufacturer()), "appURL");
    ASSERT_FALSE(storePage.isEmpty());
    EXPECT_EQ(MetadatenHandler::bewertungsDank, "") << "this build closes the screen";

    auto rate = make(makeRow({{"Typ_Button", "x"}, {"Typ_Funktion", "appBewerten"}}, "070", "BewertungsView"));
    rate->tapButton();
    EXPECT_EQ(fake.urls.opened, QStringList{storePage});
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*s));
    ASSERT_EQ(host.stackCalls.calls.size(), 1);
    EXPECT_EQ(host.stackCalls.calls.first().what, "pop");

    host.stackCalls.calls.clear();
    rate->appBewerten("x");
    ASSERT_EQ(host.stackCalls.calls.size(), 1);
    EXPECT_EQ(host.stackCalls.calls.first().what, "push");
    EXPECT_EQ(host.stackCalls.calls.first().record, (Record{{"ViewID", "BewertungsDank"}, {"ZurueckButton", ""}}));

    // Without an address the button still rates and closes.
    platform::services().device = &iphone;
    TempStore other;
    FakeRowHost apple(*other);
    DesignHandler::speicherGeraeteklasse(*other, "telefon");
    fake.urls.opened.clear();
    Renderer r(makeRow({{"Typ_Button", "x"}, {"Typ_Funktion", "appBewerten"}}), apple);
    r.tapButton();
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*other));
    EXPECT_EQ(apple.stackCalls.calls.size(), 1);
}

// ---- delete -----------------------------------------------------------------------------

TEST_F(RowTest, DeleteWorksOnlyInEditMode)
{
    for (const char *zeile : {"060", "070"}) {
        Record zutat = makeRow({{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Funktion", "aufMerkliste"}, {"cbStatus", true}}, zeile);
        MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat, *s);
        s->setAndSave(QStringLiteral("Tipp") + zeile, QStringLiteral("1"));
    }
    const RecordList list = merkliste();
    ASSERT_EQ(list.size(), 2);

    onShoppingList();
    auto keep = make(list.at(0));
    Record row = list.at(1);
    row.insert("LoeschIconStatus", false);
    auto r = make(row);
    EXPECT_FALSE(r->deleteActive());
    EXPECT_EQ(r->deleteIcon(), "Icon_Minus_W");
    EXPECT_EQ(r->deleteSize(), Renderer::kDeleteSize);
    EXPECT_EQ(r->paddingRight(), 15);

    r->minus_EventHandler();
    EXPECT_EQ(merkliste().size(), 2) << "outside edit mode nothing happens";
    EXPECT_TRUE(host.removedAt.isEmpty());

    row.insert("LoeschIconStatus", QStringLiteral("true"));
    r->setRecord(row);
    r->minus_EventHandler();
    EXPECT_EQ(merkliste().size(), 2) << "only a true boolean is edit mode";

    row.insert("LoeschIconStatus", true);
    r->setRecord(row);
    EXPECT_TRUE(r->deleteActive());
    EXPECT_EQ(r->deleteIcon(), "Icon_Minus");
    const int commits = s->commits();
    r->minus_EventHandler();
    EXPECT_EQ(s->commits(), commits + 1) << "the list and the source row's untick in one transaction";
    ASSERT_EQ(merkliste().size(), 1);
    EXPECT_EQ(rec::text(merkliste().first(), "Zeile"), "060");
    EXPECT_EQ(stored("Tipp070"), "0");
    EXPECT_TRUE(onDisk("Tipp070"));
    EXPECT_EQ(stored("Tipp060"), "1");
    EXPECT_EQ(host.removedAt, QList<int>{1});
    EXPECT_TRUE(make(makeRow({{"Typ_CB", "x"}}, "070"))->checked() == false) << "the source shows not ticked";
}

TEST_F(RowTest, NoDeleteIconOutsideDynamicEntries)
{
    Record row = kZutat;
    row.insert("LoeschIconStatus", true);
    auto r = make(row);
    EXPECT_FALSE(r->has("delete"));
    r->minus_EventHandler();
    EXPECT_TRUE(host.removedAt.isEmpty());
}

// ---- odd rows -----------------------------------------------------------------------------

TEST_F(RowTest, OddRowsShowWhatTheyCanAndTheirTapsDoNothing)
{
    for (bool dynamic : {false, true}) {
        if (dynamic)
            onShoppingList();
        for (const OddRow &odd : oddRows()) {
            Record row = odd.row;
            if (dynamic)
                row.insert("LoeschIconStatus", true);
            auto r = make(row);
            QStringList expected = odd.elements;
            if (dynamic)
                expected << "delete";
            EXPECT_EQ(r->elements(), expected) << odd.what;
            r->tapRow();
            r->tapCheckbox();
            r->tapLabel();
            r->tapButton();
            r->textInput_inputComplete("x");
            r->choiceChanged(0);
            r->choiceChanged(-7);
            r->choiceChanged(99);
            r->dateChanged(2024, 2, 30);
            r->dateChanged(2024, 13, 1);
            EXPECT_GE(r->bild_updateCompleteHandler(300), 0) << odd.what;
            EXPECT_EQ(r->bild_updateCompleteHandler(300), 0) << odd.what << ": no picture, no height";
            EXPECT_EQ(r->choiceIndex(), -1) << odd.what;
            EXPECT_TRUE(fake.urls.opened.isEmpty()) << odd.what;
            EXPECT_TRUE(host.stackCalls.calls.isEmpty()) << odd.what;
            if (dynamic)
                r->minus_EventHandler();  // removes the row from the screen; stores nothing odd
        }
    }
    EXPECT_TRUE(merkliste().isEmpty());
    EXPECT_FALSE(s->contains("Farben"));
    EXPECT_FALSE(s->contains("manuelleSprache"));
}

}  // namespace
