// The search over the tips' content: German word handling on small
// fixtures, and a table of everyday queries against the built-in catalogue,
// each with the tips that must be among the first five the list shows.

#include "Content/Catalogue.h"
#include "Content/Fields.h"
#include "Content/MetadatenHandler.h"
#include "Content/Suchindex.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"
#include "views/ViewsInGruppe.h"

#include <gtest/gtest.h>
#include <ostream>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "[\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

Suchindex::Tipp tipp(const char *titel, QStringList zutaten = {}, QStringList texte = {}, QStringList gruppen = {})
{
    return {QString::fromUtf8(titel), QString::fromUtf8(titel), gruppen, zutaten, texte};
}

QStringList titles(const Suchindex &index, const QString &text)
{
    QStringList out;
    for (const Suchindex::Treffer &t : index.suche(text))
        out.append(index.tipps().at(t.tipp).titel);
    return out;
}

}  // namespace

// ---- German word handling --------------------------------------------------------

TEST(SearchWords, FoldingAndStemsLetSpellingsAndWordFormsMeet)
{
    const Suchindex index({}, {});
    const std::vector<std::pair<const char *, const char *>> meet = {
        {"Spüle", "spuele"},   {"Spüle", "spule"},       {"Abflüsse", "Abfluss"}, {"Vasen", "Vase"},
        {"Tassen", "Tasse"},   {"Flaschen", "Flasche"},  {"Fuß", "fuss"},         {"Gläser", "glaeser"},
        {"Gläser", "Glas"},    {"Öl", "oel"},            {"Föhn", "fohn"},        {"Gerüche", "Geruch"},
        {"Küchen", "Küche"},   {"Rändern", "Rand"},      {"Flecken", "Fleck"},    {"Kalkes", "Kalk"},
    };
    for (const auto &[a, b] : meet)
        EXPECT_EQ(index.stamm(QString::fromUtf8(a)), index.stamm(QString::fromUtf8(b))) << a << " / " << b;
    // Folding keeps what differs: the u of "qu", other words.
    EXPECT_EQ(Suchindex::falte("Quelle"), "quelle");
    EXPECT_NE(index.stamm("Kalk"), index.stamm("Kalb"));
}

TEST(SearchWords, WordsAreRunsOfLettersAndDigitsWithALetter)
{
    const QString text = QStringLiteral("2 EL Natron-Paste, geht’s (Zitronensäure)");
    QStringList words;
    for (const Suchindex::Wort &w : Suchindex::woerter(text))
        words.append(text.mid(w.pos, w.laenge));
    EXPECT_EQ(words, (QStringList{"EL", "Natron", "Paste", "geht", "s", "Zitronensäure"}));
}

TEST(SearchWords, DistanceCountsASwapOfNeighboursAsOneEdit)
{
    struct Case {
        const char *a, *b;
        int grenze, expected;
    };
    for (const Case &c : std::vector<Case>{{"teppich", "teppisch", 2, 1},
                                           {"teppich", "tepich", 2, 1},
                                           {"spiegel", "sipegel", 2, 1},
                                           {"spiegel", "spigl", 2, 2},
                                           {"kaffeemaschine", "kafeemashine", 2, 2},
                                           {"abc", "xyz", 1, 2},  // above the bound: bound + 1
                                           {"natron", "natron", 1, 0},
                                           // Words longer than the table's rows kept on the stack.
                                           {"donaudampfschifffahrtsgesellschaftskapitaensmuetzenband",
                                            "donaudampfschiffahrtsgesellschaftskapitaensmuetzenbnad", 2, 2},
                                           {"donaudampfschifffahrtsgesellschaftskapitaensmuetzenband",
                                            "donaudampfschifffahrtsgesellschaftskapitaensmuetzenband", 1, 0}})
        EXPECT_EQ(Suchindex::abstand(QString::fromLatin1(c.a), QString::fromLatin1(c.b), c.grenze), c.expected)
            << c.a << " / " << c.b;
}

// ---- matching and ranking on small fixtures -------------------------------------

TEST(SearchIndex, CompoundsMatchBothWaysAboveTheMinimumLength)
{
    const Suchindex index({tipp("Teeflecken entfernen", {}, {"Braune Ränder in der Tasse."}),
                           tipp("Tee kochen", {}, {"Das Wasser aufkochen."}),
                           tipp("Kalk lösen", {}, {"Gegen Flecken hilft Essig."}),
                           tipp("Kalkflecken am Hahn", {}, {"Mit Zitrone abreiben."})},
                          {});
    // (Matches in the title before those in the text.)
    EXPECT_EQ(titles(index, "Fleck"), (QStringList{"Teeflecken entfernen", "Kalkflecken am Hahn", "Kalk lösen"}));
    EXPECT_EQ(titles(index, "Tee"), QStringList{"Tee kochen"}) << "three letters never match inside a word";
    EXPECT_TRUE(titles(index, "Kalk").contains("Kalkflecken am Hahn"));
    // A compound typed finds the tips that hold both its parts.
    EXPECT_EQ(titles(index, "Kalkflecken"), (QStringList{"Kalkflecken am Hahn", "Kalk lösen"}));
    // Every word of a query must match.
    EXPECT_EQ(titles(index, "Tasse braune"), QStringList{"Teeflecken entfernen"});
    EXPECT_TRUE(titles(index, "Tasse Zitrone").isEmpty());
    // A word half typed finds the words it begins.
    EXPECT_EQ(titles(index, "Zitr"), QStringList{"Kalkflecken am Hahn"});
}

TEST(SearchIndex, TyposAreForgivenByLengthOnlyWhenNothingElseMatches)
{
    const Suchindex index({tipp("Spiegel putzen"), tipp("Kaffeemaschine entkalken"), tipp("Rost entfernen"),
                           tipp("Spiegelschrank", {}, {"Der Spigel im Schrank."})},
                          {});
    struct Case {
        const char *query;
        QStringList expected;
    };
    for (const Case &c : std::vector<Case>{
             {"Spigel", {"Spiegelschrank"}},  // the tip that writes it so; no typo search then
             {"Spiegle", {"Spiegel putzen"}},                      // a swap: one edit
             {"Rosst", {"Rost entfernen"}},                        // five letters: one edit
             {"Rossst", {}},                                       // not two
             {"Kafeemashine", {"Kaffeemaschine entkalken"}},       // nine and more: two edits
             {"Kaffemachine", {"Kaffeemaschine entkalken"}},
             {"Kafemachine", {}},                                  // not three
             {"Rots", {}},                                         // four letters: none
         })
        EXPECT_EQ(titles(index, QString::fromUtf8(c.query)), c.expected) << c.query;
}

TEST(SearchIndex, RanksTitleThenIngredientsThenGroupsThenText)
{
    // None of the titles contains the query as typed ("vasen").
    const Suchindex index({tipp("Im Text", {}, {"Eine Vase mit Wasser füllen."}),
                           tipp("In der Zutat", {"1 Vase"}),
                           tipp("In der Gruppe", {}, {}, {"Vasen"}),
                           tipp("Die Vase im Titel"),
                           tipp("Zweimal im Text", {}, {"Vase um Vase spülen."})},
                          {});
    EXPECT_EQ(titles(index, "vasen"),
              (QStringList{"Die Vase im Titel", "In der Zutat", "In der Gruppe", "Zweimal im Text", "Im Text"}));
    // Other words for the same thing rank below the word itself.
    const Suchindex withThesaurus({tipp("Föhn reinigen"), tipp("Haartrockner entstauben")},
                                  {{"Föhn", "Fön", "Haartrockner"}});
    EXPECT_EQ(titles(withThesaurus, "Haartrockner"), (QStringList{"Haartrockner entstauben", "Föhn reinigen"}));
    EXPECT_EQ(titles(withThesaurus, "fon"), (QStringList{"Föhn reinigen", "Haartrockner entstauben"})) << "a spelling the group lists";
}

TEST(SearchIndex, ExcerptMarksTheWordsFoundAndCutsTheLine)
{
    const QString lang = QStringLiteral(
        "Zuerst den Boden gründlich fegen und alle Krümel aufnehmen, dann die Fliesen mit warmem Wasser wischen und "
        "zum Schluss die <Fugen> & Ecken mit Natron bürsten, bis nichts mehr zu sehen ist und alles glänzt wie neu. Danach gut lüften und trocknen lassen.");
    const Suchindex index({tipp("Boden", {"2 EL Natron"}, {lang}), tipp("Titel Natron")}, {});
    EXPECT_EQ(index.auszug(0, "natron"), "2 EL <b>Natron</b>") << "ingredients before the text";
    const QString a = index.auszug(0, "fugen");
    EXPECT_TRUE(a.startsWith("…")) << a.toStdString();
    EXPECT_TRUE(a.endsWith(" …")) << a.toStdString();
    EXPECT_TRUE(a.contains("&lt;<b>Fugen</b>&gt; &amp; Ecken")) << a.toStdString();
    EXPECT_FALSE(a.contains("Krümel")) << "the line starts shortly before the word";
    const QString plain = index.auszug(0, "fugen", false);
    EXPECT_TRUE(plain.contains("die <Fugen> & Ecken")) << plain.toStdString();
    EXPECT_TRUE(plain.startsWith("…") && plain.endsWith(" …")) << plain.toStdString();
    EXPECT_EQ(index.auszug(1, "natron"), "") << "only the title matched";
    EXPECT_EQ(index.auszug(0, "zzz"), "");
    EXPECT_EQ(index.auszug(7, "natron"), "");
}

TEST(SearchIndex, DidYouMeanNamesTheNearestWordAsTheTipsWriteIt)
{
    const Suchindex index({tipp("Teppich klopfen", {}, {"Den Teppich über die Stange hängen."}), tipp("Tapete lösen")},
                          {});
    EXPECT_EQ(index.meintestDu("tepisch"), "Teppich");
    EXPECT_EQ(index.meintestDu("Tepisch klopfen"), "Teppich klopfen");
    EXPECT_EQ(index.meintestDu("teppich"), "") << "it finds something";
    EXPECT_EQ(index.meintestDu("xqzvwk"), "") << "nothing near enough";
    EXPECT_EQ(index.meintestDu("stange tapete"), "") << "every word is known, they only never meet";
}

// ---- the built-in catalogue -----------------------------------------------------

namespace {

// What the list of all tips shows for a text, as on a fresh install.
struct AllTips {
    TempStore store;
    Record gruppe = ViewHandler::gibViewGruppenDetails(QStringLiteral("AlleHausmittel"), *store);
    GruppenListe liste;
    QStringList az;  // the list's titles without a search (the locked tips are not among them)
    AllTips()
    {
        liste.setzeInhalt(ViewHandler::gibViewKoepfeAusGruppe(gruppe, fields::ViewTitel, *store),
                          ViewsInGruppe::gesperrteFuerSuche(gruppe, *store), &Catalogue::forLanguage("de"));
        for (int row = 0; row < liste.count(); ++row)
            az.append(rec::text(liste.item(row), fields::ViewTitel));
    }
    QStringList shown(const QString &text)
    {
        liste.filtere(text);
        QStringList out;
        for (int row = 0; row < liste.count(); ++row)
            out.append(rec::text(liste.item(row), fields::ViewTitel));
        return out;
    }
};

struct Query {
    const char *text;
    std::vector<const char *> firstFive;  // tips that must be among the first five
};

// Everyday queries of every kind: umlauts typed without dots or spelled
// out, word forms, other words, compounds both ways, typos, several words,
// ingredients and problems named only in a tip's text.
const std::vector<Query> kQueries = {
    // umlauts and ß
    {"spuele", {"Abflussgeruch in der Spüle beseitigen", "Edelstahlspüle zum Glänzen bringen"}},
    {"spule", {"Abflussgeruch in der Spüle beseitigen"}},
    {"kuehlschrank", {"Kühlschrank gründlich auswischen", "Kühlschrankgeruch mit Natron neutralisieren"}},
    {"glaeser", {"Trübe Gläser mit Essig klären"}},
    {"gerueche", {"Gerüche in Schuhen vertreiben"}},
    {"oel", {"Geölte Holzmöbel pflegen", "Holzbrettchen reinigen und ölen"}},
    {"zitronensaeure", {"Universal-Entkalker aus Zitronensäure"}},
    // word forms
    {"abflüsse", {"Abfluss ohne Chemie frei bekommen", "Abflussgeruch in der Spüle beseitigen"}},
    {"vasen", {"Kalkrand in der Vase entfernen"}},
    {"tassen", {"Teeflecken in Tassen entfernen"}},
    {"flaschen", {"Trinkflasche gründlich reinigen"}},
    {"angebrannt", {"Angebranntes im Emailletopf lösen", "Eingebrannte Pfanne retten"}},
    {"verkalkt", {"Verkalkten Wasserhahn entkalken"}},
    // other words for the same thing
    {"haartrockner", {"Ansauggitter am Föhn reinigen"}},
    {"fon", {"Ansauggitter am Föhn reinigen"}},
    {"brotkorb", {"Schimmel im Brotkasten entfernen"}},
    {"backrohr", {"Backofen mit Natron reinigen"}},
    {"ausguss", {"Abfluss ohne Chemie frei bekommen", "Abflussgeruch in der Spüle beseitigen"}},
    {"spülmaschine", {"Geschirrspüler reinigen"}},
    {"couch", {"Flecken auf dem Sofa entfernen", "Ledersofa reinigen und pflegen"}},
    {"holzboden", {"Parkett schonend wischen"}},
    {"rollo", {"Jalousien reinigen"}},
    {"heizung", {"Heizkörper entstauben"}},
    {"brausekopf", {"Duschkopf mit Essig entkalken"}},
    {"strahlregler", {"Perlator am Wasserhahn entkalken"}},
    {"korbmöbel", {"Rattanmöbel reinigen"}},
    {"keyboard", {"Tastatur säubern"}},
    {"abfalleimer", {"Stinkenden Mülleimer reinigen"}},
    {"hundehaare", {"Tierhaare von Polstern entfernen"}},
    {"klo", {"Klobürste reinigen", "Urinstein in der Toilette lösen"}},
    // problems: smells, stains, deposits
    {"gestank", {"Stinkenden Mülleimer reinigen", "Gerüche in Schuhen vertreiben", "Abflussgeruch in der Spüle beseitigen"}},
    {"mief", {"Muffigen Kleiderschrank auffrischen"}},
    {"stockflecken", {"Stockflecken am Duschvorhang entfernen"}},
    {"schimmel", {"Schimmel auf Silikonfugen entfernen", "Schimmel im Brotkasten entfernen"}},
    {"schlieren", {"Glastisch ohne Schlieren putzen", "Fenster streifenfrei putzen"}},
    {"algen", {"Terrassenplatten reinigen"}},
    {"wasserflecken", {"Wasserränder auf Holz entfernen"}},
    {"kesselstein", {"Kalk im Kochtopf entfernen"}},
    // compounds both ways
    {"kalkflecken", {"Kalk an der Duschkabine entfernen"}},
    {"fleck", {"Teeflecken in Tassen entfernen", "Rotweinfleck im Teppich entfernen"}},
    {"kalk", {"Kalk im Kochtopf entfernen", "Kalkrand in der Vase entfernen"}},
    {"plastik", {"Verfärbte Kunststoffdosen aufhellen"}},
    // ingredients and what one has
    {"natron", {"Backofen mit Natron reinigen", "Thermoskanne mit Natron reinigen"}},
    {"backpulver", {"Backblech mit Backpulver reinigen"}},
    {"gebissreiniger", {"Teeflecken in Tassen entfernen", "Zahnputzbecher reinigen"}},
    {"zitrone", {"Mikrowelle mit Zitronendampf reinigen"}},
    {"reis", {"Karaffe mit Reis reinigen"}},
    // typos
    {"teppisch", {"Teppich im Schnee reinigen", "Hellen Teppich auffrischen"}},
    {"kaffeemaschiene", {"Kaffeemaschine entkalken"}},
    {"mikrowele", {"Mikrowelle mit Zitronendampf reinigen"}},
    {"thermsokanne", {"Thermoskanne mit Natron reinigen"}},
    {"fensterrahmn", {"Fensterrahmen reinigen"}},
    // several words
    {"spiegel putzen", {"Badspiegel streifenfrei putzen"}},
    {"toilette reinigen", {"WC-Sitz und Scharniere reinigen", "Klobürste reinigen"}},
    {"rotwein teppich", {"Rotweinfleck im Teppich entfernen"}},
    {"natron backofen", {"Backofen mit Natron reinigen"}},
    {"flecken auf dem sofa", {"Flecken auf dem Sofa entfernen"}},
};

}  // namespace

TEST(SearchCatalogue, EverydayQueriesFindTheirTipsAmongTheFirstFive)
{
    ASSERT_GE(kQueries.size(), 40u);
    AllTips all;
    for (const Query &q : kQueries) {
        const QString text = QString::fromUtf8(q.text);
        const QStringList shown = all.shown(text);
        const QStringList firstFive = shown.mid(0, 5);
        for (const char *expected : q.firstFive)
            EXPECT_TRUE(firstFive.contains(QString::fromUtf8(expected)))
                << q.text << ": " << expected << " not among " << firstFive.join(" | ").toStdString();
    }
}

// Every search that works today gives the same first results: the titles
// that contain the text, in the list's order, then the others; no tip twice.
TEST(SearchCatalogue, TitleMatchesComeFirstInListOrderForEveryQuery)
{
    AllTips all;
    std::vector<const char *> texts;
    for (const Query &q : kQueries)
        texts.push_back(q.text);
    for (const char *more : {"reinigen", "e", "Essig", "ENTKALKEN", "  ", "ä", "-"})
        texts.push_back(more);
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        const QStringList shown = all.shown(text);
        QStringList expected;
        for (const QString &title : all.az)
            if (title.toLower().contains(text.toLower()))
                expected.append(title);
        ASSERT_EQ(all.liste.titelAnzahl(), expected.size()) << t;
        EXPECT_EQ(shown.mid(0, all.liste.titelAnzahl()), expected) << t;
        EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size()) << t << ": a tip twice";
    }
}

// Every group of the thesaurus leads to tips: searched by any of its words,
// the index finds at least one.
TEST(SearchCatalogue, EveryWordOfTheThesaurusFindsATip)
{
    const QList<QStringList> thesaurus = Suchindex::eingebauterThesaurus();
    ASSERT_GT(thesaurus.size(), 20);
    const Suchindex &index = Catalogue::forLanguage("de").suchindex();
    for (const QStringList &gruppe : thesaurus)
        for (const QString &wort : gruppe)
            EXPECT_FALSE(index.suche(wort).empty()) << wort.toStdString();
}

TEST(SearchCatalogue, IndexOfTheBuiltInCatalogueStaysSmall)
{
    const Suchindex &index = Catalogue::forLanguage("de").suchindex();
    EXPECT_EQ(index.tipps().size(), 104);
    EXPECT_LT(index.speicherBytes(), 2u * 1024 * 1024);
    // Also once every tip has shown an excerpt (each keeps its words' stems).
    const std::size_t vorher = index.speicherBytes();
    const std::vector<int> staemme = index.staemmeDerAnfrage("wasser");
    for (int t = 0; t < index.tipps().size(); ++t)
        index.auszugFuer(t, staemme);
    EXPECT_GT(index.speicherBytes(), vorher);
    EXPECT_LT(index.speicherBytes(), 2u * 1024 * 1024);
    // Only the tips are searched: the general entries are not.
    EXPECT_LT(index.tippIndex("Impressum"), 0);
    EXPECT_LT(index.tippIndex("Startseite"), 0);
}
