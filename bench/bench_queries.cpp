// Catalogue queries against the straightforward method that rebuilds the
// tables per call: every record made afresh from the raw table, a linear
// scan, a fresh collator for the sort. Both run on a catalogue of the app's
// size: the built-in one once it is complete, until then a generated one of
// 9 groups, 251 headers and 1,380 rows. Before measuring, both methods are
// checked to give exactly the same lists.

#include "Content/BewertungsHandler.h"
#include "Content/Catalogue.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Comparisons.h"

using namespace blinkwerk;
namespace raw = blinkwerk::catalogue;

namespace {

// ---- a generated catalogue of the app's size -----------------------------------

class GeneratedTables {
public:
    // Views made by table() that hold bare pointers into the private containers below, so they can
    // be read only while this object lives.
    raw::RawTable groups{}, headers{}, rows{};

    // Fills the group, header and row records first and turns them into tables only at the end,
    // because every added record also grows the shared text block. The counts must add up to those
    // of the app: 9 groups, 7 + 140 + 104 = 251 headers and 125 + 1,255 = 1,380 rows.
    GeneratedTables()
    {
        struct G {
            const char *id, *title, *super;
        };
        const G groupList[] = {{"AllgemeineTexte", "Beschreibungstexte", ""}, {"Favoriten", "Favoriten", ""},
                               {"AlleHausmittel", "Alle Hausmittel", ""},     {"Bad", "Bad", "AlleGruppen"},
                               {"Fussboeden", "Fußböden", "AlleGruppen"},    {"Moebel", "Möbel", "AlleGruppen"},
                               {"Kueche", "Küche", "AlleGruppen"},           {"Sonstiges", "Sonstiges / Überall", "AlleGruppen"},
                               {"AlleGruppen", "Übersicht", ""}};
        for (const G &g : groupList) {
            // The five groups under "AlleGruppen" are the rooms. Their SuperGruppe is also what
            // the subgroup branch of literalKoepfeAusGruppe matches, so the overview group lists
            // exactly these five.
            const bool room = std::string(g.super) == "AlleGruppen";
            const std::string id = g.id;
            addRecord(m_groups, {{"ViewGruppeID", g.id},
                                 {"ViewGruppeTitel", g.title},
                                 {"SuperGruppe", g.super},
                                 {"NoAds", "x"},
                                 {"Suchfeld", room || id == "Favoriten" || id == "AlleHausmittel" ? "x" : ""},
                                 {"Prompt", room || id == "AlleHausmittel" ? "Hausmittel durchsuchen" : ""},
                                 {"ZurueckButton", room ? "x" : ""},
                                 {"Dynamisch", id == "Favoriten" ? "x" : ""},
                                 {"MitSubGruppen", id == "AlleGruppen" ? "x" : ""},
                                 {"Subtitel", ""},
                                 {"ViewGruppeBeschreibung", "Gruppe"}});
        }

        // 104 tip titles, varied first letters including umlauts.
        const char *subjects[] = {"Abfluss", "Ärmel", "Backofen", "Bügeleisen", "Duschkopf", "Fliesen", "Fugen",
                                  "Glastisch", "Herdplatte", "Kaffeemaschine", "Kühlschrank", "Ledersofa",
                                  "Mikrowelle", "Ölfleck", "Parkett", "Silberbesteck", "Spiegel", "Teppich",
                                  "Übertopf", "Wasserkocher", "Zahnputzbecher", "Zitruspresse", "Armatur", "Öfen",
                                  "Ölgemälde", "Edelstahl"};
        const char *ways[] = {"reinigen", "entkalken", "pflegen", "zum Glänzen bringen"};
        std::vector<std::string> tips;
        // With the ways outside and the 26 subjects inside, neighbouring tips differ in their
        // first word: index 0 is "Abfluss reinigen" and "Abfluss entkalken" comes only at index
        // 26. The table is thus not in title order, which leaves the sort real work.
        for (const char *w : ways)
            for (const char *s : subjects)
                tips.push_back(std::string(s) + " " + w);
        const char *rooms[] = {"Bad", "Fussboeden", "Moebel", "Kueche", "Sonstiges"};

        const char *general[] = {"Impressum", "Bildverzeichnis", "BewertungsView", "Disclaimer",
                                 "Merkliste", "weitereFendramiApps", "Startseite"};
        for (const char *g : general)
            addHeader(g, "AllgemeineTexte", false, std::string(g) == "Merkliste");
        // 140 room records: 77 tips in one room, 15 in two, 11 in three, one in none.
        for (int t = 0; t < 103; ++t) {
            // 77 * 1 + 15 * 2 + 11 * 3 = 140 records. The rooms of one tip follow each other
            // modulo 5, and with at most three they never repeat: tip 92 starts at 92 % 5 = 2 and
            // gets Moebel, Kueche and Sonstiges. Tips 4, 25, 46, 67 and 88 are marked as shown
            // only after a rating.
            const int count = t < 77 ? 1 : t < 92 ? 2 : 3;
            for (int k = 0; k < count; ++k)
                addHeader(tips[t], rooms[(t + k) % 5], t % 21 == 4, false);
        }
        // This loop runs to 104, one further than the room loop, so the last tip is listed here
        // only. The rating mark uses the same condition as above, so a tip carries it in every
        // group or in none.
        for (int t = 0; t < 104; ++t)
            addHeader(tips[t], "AlleHausmittel", t % 21 == 4, false);

        // 125 rows of six general entries, 1,255 rows of 103 tips.
        for (int i = 0; i < 125; ++i)
            addRow(general[i % 7 == 4 ? 0 : i % 7], 10 + 10 * (i / 7), "Absatz", "Typ_Text");
        // Zeile is 10 + 10 * z in every branch, so a tip's rows run without gaps from 10 to 120 or
        // 130, well below the 900 where the note rows begin.
        for (int t = 0, made = 0; t < 103; ++t) {
            const int n = t < 19 ? 13 : 12;  // 19 * 13 + 84 * 12 = 1,255
            for (int z = 0; z < n; ++z, ++made) {
                if (z == 0)
                    addRow(tips[t], 10, "Abfluss", "Typ_Bild");
                else if (z == 1)
                    addRow(tips[t], 20, tips[t], "Typ_Label");
                else if (z == 2)
                    addRow(tips[t], 30, t % 25 == 0 ? "Vorsicht:" : "Kategorie:", "Typ_Label");
                else if (z < 6)
                    addRow(tips[t], 10 + 10 * z, "2 EL Natron", "Typ_CB");
                else
                    addRow(tips[t], 10 + 10 * z, "Ein Absatz über das Hausmittel, wie es wirkt und was zu beachten ist.",
                           "Typ_Text");
            }
        }
        // From here on no text may be added: the three tables share one pointer to the text block,
        // and growing it could move it.
        groups = table(m_groups);
        headers = table(m_headers);
        rows = table(m_rows);
    }

private:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Texts as the generated tables hold them: offsets into one block.
    unsigned keep(const std::string &s)
    {
        // Returns an offset, not a pointer, since the block may move while it grows. Each text
        // ends with a null character and equal texts are stored again: the first name,
        // "ViewGruppeID", sits at 0, and its value starts at 13.
        const auto at = unsigned(m_texts.size());
        m_texts.append(s).push_back('\0');
        return at;
    }

    void addRecord(std::deque<std::vector<raw::RawField>> &into, const Pairs &fields)
    {
        // The braces below evaluate from left to right, so a field's name always lies before its
        // value in the text block.
        std::vector<raw::RawField> &r = into.emplace_back();
        for (const auto &[name, value] : fields)
            r.push_back({keep(name), keep(value)});
    }

    void addHeader(const std::string &id, const char *group, bool raters, bool dynamic)
    {
        // Everything outside "AllgemeineTexte" counts as a tip and gets notes and the favourite
        // mark. The notes mark matters for the row query, which then adds two rows of its own. The
        // id serves as the title too, so sorting by title sorts by id.
        const bool tip = std::string(group) != "AllgemeineTexte";
        addRecord(m_headers, {{"ViewID", id},
                              {"ViewTitel", id},
                              {"ViewSubtitel", ""},
                              {"ViewGruppeID", group},
                              {"Notizen", tip ? "x" : ""},
                              {"Impressum", ""},
                              {"Favoriten", tip ? "x" : ""},
                              {"ZurueckButton", "x"},
                              {"NoAds", ""},
                              {"NachBewertung", raters ? "x" : ""},
                              {"KeinText", ""},
                              {"Dynamisch", dynamic ? "x" : ""},
                              {"HTML_Fendrami_Apps", ""}});
    }

    void addRow(const std::string &viewID, int zeile, const std::string &inhalt, const std::string &kind)
    {
        char z[8];
        // Padded to three digits like the "000" and "900" of the queries, so 10 becomes "010".
        std::snprintf(z, sizeof z, "%03d", zeile);
        Pairs fields{{"ViewID", viewID}, {"Zeile", z}, {"Inhalt", inhalt}};
        for (const char *f : {"Typ_Text", "Typ_Label", "Typ_CB", "Typ_Funktion", "Typ_Button", "Typ_App_Link",
                              "Typ_Ext_Link", "Typ_Int_Link", "Typ_Bild", "Typ_Eingabe", "Typ_Datum", "Typ_Auswahl",
                              "Typ_Einruecken", "Typ_Freilassen", "Zusatz_Inhalt", "Auswahl_Daten"}) {
            // Each row carries all 16 fields, empty where they don't apply. The field named like
            // the kind gets "x", except that a label holds its level: "1" on row 20, "2"
            // otherwise. A Typ_CB row additionally sets Typ_Text and names a function, so it has
            // three filled kind fields.
            std::string value = kind == f ? (kind == "Typ_Label" ? (zeile == 20 ? "1" : "2") : "x") : "";
            if (kind == "Typ_CB" && std::string(f) == "Typ_Text")
                value = "x";
            if (kind == "Typ_CB" && std::string(f) == "Typ_Funktion")
                value = "aufMerkliste";
            fields.emplace_back(f, value);
        }
        addRecord(m_rows, fields);
    }

    // Called once all texts are kept (the tables point into the block).
    raw::RawTable table(std::deque<std::vector<raw::RawField>> &records)
    {
        // Flattens the records into one field array; a record is then just its first index and its
        // length. With 11 fields per group, the groups become {0, 11}, {11, 11}, {22, 11} and so
        // on. The data pointers are taken after the loop, because the vectors may move while they
        // grow.
        std::vector<raw::RawField> &fields = m_fields.emplace_back();
        std::vector<raw::RawRecord> &out = m_records.emplace_back();
        for (auto &r : records) {
            out.push_back({unsigned(fields.size()), unsigned(r.size())});
            fields.insert(fields.end(), r.begin(), r.end());
        }
        return {out.data(), int(out.size()), fields.data(), m_texts.data()};
    }

    std::string m_texts;
    std::deque<std::vector<raw::RawField>> m_groups, m_headers, m_rows;
    // A deque adds at its end without moving its elements, so the vectors behind the groups table
    // stay put when the headers and rows follow.
    std::deque<std::vector<raw::RawField>> m_fields;
    std::deque<std::vector<raw::RawRecord>> m_records;
};

// ---- the straightforward method -------------------------------------------------

struct Tables {
    const raw::RawTable *groups, *headers, *rows;
};
// Holds null pointers until Setup fills it, so the literal functions may run only after that.
Tables g_raw{};

// Only German has tables. For another language `out` stays unset, and the callers must not read
// it.
bool literalTables(const KeyValueStore &store, Tables &out)
{
    if (MetadatenHandler::gibEingestellteSprachID(store) != QLatin1String("de"))
        return false;
    out = g_raw;
    return true;
}

// Collects the matching headers, then stored ones, then subgroups, and sorts the whole at the end.
// The result is empty if the group has no id or the language has no tables.
RecordList literalKoepfeAusGruppe(const Record &group, const QString &sortField, const KeyValueStore &store)
{
    Tables t;
    RecordList list;
    if (!group.contains("ViewGruppeID") || !literalTables(store, t))
        return list;
    const QString id = rec::text(group, "ViewGruppeID");
    const bool rated = BewertungsHandler::istAppBewertet(store);
    // A header marked NachBewertung is left out until the app has been rated.
    for (const Record &h : Catalogue::toRecords(*t.headers))
        if (h.contains("ViewGruppeID") && rec::text(h, "ViewGruppeID") == id && !(rec::isX(h, "NachBewertung") && !rated))
            list.append(h);
    // Fetched unsorted, since the sort below covers the combined list.
    if (rec::isX(group, "Dynamisch"))
        list.append(ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(group, ViewHandler::keineSortierung, store));
    if (rec::isX(group, "MitSubGruppen"))
        for (Record g : Catalogue::toRecords(*t.groups))
            if (g.contains("SuperGruppe") && rec::text(g, "SuperGruppe") == id) {
                // A subgroup gets the header fields ViewID, ViewTitel and ViewSubtitel, so that it
                // can stand and be sorted among headers. This changes the loop's own copy.
                g.insert("ViewID", rec::text(g, "ViewGruppeID"));
                g.insert("ViewTitel", rec::text(g, "ViewGruppeTitel"));
                g.insert("ViewSubtitel", QString());
                list.append(g);
            }
    if (sortField != ViewHandler::keineSortierung) {
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        // Stable, so records with equal titles keep the order in which they were collected. The
        // indexed method must match that order too, as the lists are compared element by element.
        std::stable_sort(list.begin(), list.end(), [&](const Record &a, const Record &b) {
            return collator.compare(rec::text(a, sortField), rec::text(b, sortField)) < 0;
        });
    }
    return list;
}

// Gathers the rows of one view and frames them. A generated tip with 12 rows gives 16: row "000",
// its own "010" to "120", the notes "900" and "910", and row "990". Without tables for the
// language, stored rows and notes are still added.
RecordList literalInhalteVonView(const Record &header, const QString &sortField, const KeyValueStore &store)
{
    Tables t;
    RecordList list;
    if (!header.contains("ViewID"))
        return list;
    const QString id = rec::text(header, "ViewID");
    const RecordList all = literalTables(store, t) ? Catalogue::toRecords(*t.rows) : RecordList();
    for (Record r : all) {
        if (!r.contains("ViewID") || rec::text(r, "ViewID") != id || rec::isEmptyText(r, "Inhalt"))
            continue;
        if (Catalogue::isWarningText(rec::text(r, "Inhalt")))
            r.insert("InhaltFarbe", "r");
        list.append(r);
    }
    if (rec::isX(header, "Dynamisch"))
        list.append(ViewHandler::gib_View_Inhalte_Aus_Speicher(id, store));
    if (rec::isX(header, "Notizen")) {
        const Record texts = MetadatenHandler::gibTextObjekt("notizenText", store);
        list.append(Record{{"ViewID", id}, {"Zeile", "900"}, {"Inhalt", rec::text(texts, "Ueberschrift")}, {"Typ_Label", "1"}});
        list.append(Record{{"ViewID", id}, {"Zeile", "910"}, {"Inhalt", rec::text(texts, "PromptText")}, {"Typ_Eingabe", "3"}});
    }
    if (!list.isEmpty()) {
        // Both frame rows are copies of the first row collected, differing from it only in Zeile.
        // An empty list gets no frame.
        Record first = list.first(), last = list.first();
        first.insert("Zeile", "000");
        last.insert("Zeile", "990");
        list.prepend(first);
        list.append(last);
    }
    // Compares as numbers, not as text. A missing or non-numeric field counts as infinity and goes
    // to the end, where the stable sort keeps the order of collection.
    auto number = [&](const Record &r) {
        bool ok = false;
        const double v = rec::text(r, sortField).toDouble(&ok);
        return ok ? v : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(list.begin(), list.end(), [&](const Record &a, const Record &b) { return number(a) < number(b); });
    return list;
}

// ---- set-up shared by the benchmarks ----------------------------------------------

struct Setup {
    // Set only when the built-in tables are too small. It must live as long as the benchmarks,
    // since g_raw points into it.
    std::unique_ptr<GeneratedTables> generated;
    std::optional<ScopedCatalogue> scoped;
    testing::TempStore store;
    Record tip, alleHausmittel;
    bool same = false;
    const char *source = "";

    Setup()
    {
        // Groups are not part of this test. Either way, g_raw and the catalogue behind ViewHandler
        // have to come from the same tables, or the comparison below fails.
        const bool complete = raw::headersDe.count >= 251 && raw::rowsDe.count >= 1380;
        if (complete) {
            g_raw = {&raw::groupsDe, &raw::headersDe, &raw::rowsDe};
            source = "built-in catalogue";
        } else {
            generated = std::make_unique<GeneratedTables>();
            g_raw = {&generated->groups, &generated->headers, &generated->rows};
            scoped.emplace(Catalogue(Catalogue::toRecords(generated->groups), Catalogue::toRecords(generated->headers),
                                     Catalogue::toRecords(generated->rows)));
            source = "generated catalogue";
        }
        // Looked up only after the catalogue has been chosen, so that the group and the tip come
        // from the one being measured.
        alleHausmittel = ViewHandler::gibViewGruppenDetails("AlleHausmittel", *store);
        // A tip from the middle of the list, with the usual rows.
        const RecordList tips = ViewHandler::gibViewKoepfeAusGruppe(alleHausmittel, ViewHandler::keineSortierung, *store);
        if (!tips.isEmpty())
            tip = ViewHandler::gibKopf(rec::text(tips[tips.size() / 2], "ViewID"), *store);

        const RecordList rowsFast = ViewHandler::gibInhalteVonView(tip, "Zeile", *store);
        const RecordList listFast = ViewHandler::gibViewKoepfeAusGruppe(alleHausmittel, "ViewTitel", *store);
        // Two empty lists would also be equal, so the tip must have rows for the check to count.
        // The comparison covers order and content of both lists.
        same = !rowsFast.isEmpty() && rowsFast == literalInhalteVonView(tip, "Zeile", *store) &&
               listFast == literalKoepfeAusGruppe(alleHausmittel, "ViewTitel", *store);
        std::printf("Queries on the %s: %d groups, %d headers, %d rows; tip \"%s\" has %d rows, "
                    "\"AlleHausmittel\" lists %d; same results as the straightforward method: %s\n",
                    source, g_raw.groups->count, g_raw.headers->count, g_raw.rows->count,
                    rec::text(tip, "ViewID").toUtf8().constData(), int(rowsFast.size()), int(listFast.size()),
                    same ? "yes" : "NO");
    }
};

Setup &setup()
{
    // Built once, on the first call. The benchmarks call it before their loops, so neither the
    // set-up nor the check enters the measured time.
    static Setup s;
    return s;
}

// Gate for the four query benchmarks: a speed-up means nothing if the results differ. On false the
// caller has to return without entering its loop.
bool ready(benchmark::State &state)
{
    if (!setup().same)
        state.SkipWithError("results differ from the straightforward method");
    return setup().same;
}

void Queries_TipRows(benchmark::State &state)
{
    if (!ready(state))
        return;
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ViewHandler::gibInhalteVonView(s.tip, "Zeile", *s.store));
}

void Literal_TipRows(benchmark::State &state)
{
    if (!ready(state))
        return;
    Setup &s = setup();
    // Each pass turns the complete rows table into records again to pick out one tip's few rows;
    // that is the cost the index saves.
    for (auto _ : state)
        benchmark::DoNotOptimize(literalInhalteVonView(s.tip, "Zeile", *s.store));
}

void Queries_AllTipsSortedByTitle(benchmark::State &state)
{
    if (!ready(state))
        return;
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ViewHandler::gibViewKoepfeAusGruppe(s.alleHausmittel, "ViewTitel", *s.store));
}

void Literal_AllTipsSortedByTitle(benchmark::State &state)
{
    if (!ready(state))
        return;
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(literalKoepfeAusGruppe(s.alleHausmittel, "ViewTitel", *s.store));
}

// The one-off price of building the tables and their indexes.
void Catalogue_BuildOnce(benchmark::State &state)
{
    // Called only so that g_raw is filled. The result of the check does not matter here, as no
    // query is measured.
    setup();
    for (auto _ : state) {
        // The time includes the conversion from the raw tables and, at the end of each pass, the
        // destruction of the catalogue.
        Catalogue c(Catalogue::toRecords(*g_raw.groups), Catalogue::toRecords(*g_raw.headers),
                    Catalogue::toRecords(*g_raw.rows));
        benchmark::DoNotOptimize(c.rows().size());
    }
}

}  // namespace

BENCHMARK(Queries_TipRows);
BENCHMARK(Literal_TipRows);
BENCHMARK(Queries_AllTipsSortedByTitle);
BENCHMARK(Literal_AllTipsSortedByTitle);
BENCHMARK(Catalogue_BuildOnce)->Unit(benchmark::kMillisecond);

// Printed as straightforward / indexed, so the ratio reads as the speed-up.
static bench::Register q1(bench::Comparison{"Literal_TipRows", "Queries_TipRows", "speed-up; goal: at least 20x"});
// The names are matched as text with those BENCHMARK takes from the functions, so renaming a
// function means changing it here too.
static bench::Register q2(bench::Comparison{"Literal_AllTipsSortedByTitle", "Queries_AllTipsSortedByTitle",
                                            "speed-up of the sorted list of all tips"});
static bench::Register q3(bench::Goal{"Queries_AllTipsSortedByTitle", 100000});
