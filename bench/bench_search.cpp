// The search over the tips' content: each keystroke's search on the
// built-in catalogue and on the 100x one (ScaledCatalogue.h), against the
// title filter alone on the same list in the same iteration, and the
// index's build and size. The keystroke to its frame, against the title
// filter's, is GroupList_KeystrokeSearchAgainstTitleFilter
// (bench_group_list.cpp).

#include "Content/Catalogue.h"
#include "Content/KeyValueStore.h"
#include "Content/Suchindex.h"
#include "Content/ViewHandler.h"
#include "views/ViewsInGruppe.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Comparisons.h"
#include "ScaledCatalogue.h"

using namespace blinkwerk;

namespace {

const QString kAlleHausmittel = QStringLiteral("AlleHausmittel");

// Typed letter by letter, then cleared: words of every kind (a compound,
// two words, another word for the same thing, a typo, an ingredient).
const QStringList kTyped = {QStringLiteral("kalkflecken"), QStringLiteral("spiegel putzen"),
                            QStringLiteral("haartrockner"), QStringLiteral("teppisch"), QStringLiteral("natron")};

// One keystroke per iteration, round the typed words: the list as the
// screen searches it (title matches, then the index) and, in the same
// iteration, the same list with the title filter alone (the search field
// before the index). Counters: each side's mean per keystroke, the
// search's worst, and the ratio.
void Search_PerKeystroke(benchmark::State &state)
{
    const bench::ScaledTables t = bench::scaledCatalogue(int(state.range(0)));
    ScopedCatalogue scoped(Catalogue(t.groups, t.headers, t.rows));
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("s.sqlite")));
    const Record group = ViewHandler::gibViewGruppenDetails(kAlleHausmittel, store);
    const RecordList items = ViewHandler::gibViewKoepfeAusGruppe(group, QStringLiteral("ViewTitel"), store);
    GruppenListe search, titles;
    search.setzeInhalt(items, ViewsInGruppe::gesperrteFuerSuche(group, store), &Catalogue::forLanguage("de"));
    titles.setzeInhalt(items);
    search.filtere(QStringLiteral("x"));  // the index is built on the first search, not measured here
    search.filtere(QString());

    QStringList steps;
    for (const QString &w : kTyped) {
        for (int i = 1; i <= w.size(); ++i)
            steps.append(w.left(i));
        steps.append(QString());
    }
    qint64 searchNs = 0, titleNs = 0, worstNs = 0, n = 0;
    double results = 0;
    qsizetype step = 0;
    for (auto _ : state) {
        const QString &text = steps.at(step++ % steps.size());
        QElapsedTimer timer;
        timer.start();
        search.filtere(text);
        const qint64 s = timer.nsecsElapsed();
        timer.restart();
        titles.filtere(text);
        const qint64 f = timer.nsecsElapsed();
        searchNs += s;
        titleNs += f;
        worstNs = std::max(worstNs, s);
        results += search.count();
        ++n;
    }
    if (n == 0)
        return;
    state.counters["search_us"] = double(searchNs) / double(n) / 1e3;
    state.counters["title_filter_us"] = double(titleNs) / double(n) / 1e3;
    state.counters["search_worst_us"] = double(worstNs) / 1e3;
    state.counters["search_to_title_filter"] = double(searchNs) / double(std::max<qint64>(1, titleNs));
    state.counters["results"] = results / double(n);
    state.counters["tips"] = t.tips;
}

// The index built from the catalogue (what the first search waits for),
// and what it holds.
void Search_IndexBuild(benchmark::State &state)
{
    const bench::ScaledTables t = bench::scaledCatalogue(int(state.range(0)));
    const Catalogue catalogue(t.groups, t.headers, t.rows);
    const QList<QStringList> thesaurus = Suchindex::eingebauterThesaurus();
    std::size_t bytes = 0;
    int stems = 0;
    for (auto _ : state) {
        const Suchindex index(Suchindex::tippsAus(catalogue), thesaurus);
        bytes = index.speicherBytes();
        stems = index.anzahlStaemme();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["index_bytes"] = double(bytes);
    state.counters["stems"] = stems;
    state.counters["tips"] = t.tips;
}

}  // namespace

BENCHMARK(Search_PerKeystroke)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(Search_IndexBuild)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

static bench::Register s1(bench::Goal{"Search_PerKeystroke/1", 200, "search_us",
                                      "us, the search per keystroke (built-in catalogue)"});
static bench::Register s2(bench::Goal{"Search_PerKeystroke/100", 5000, "search_us",
                                      "us, the search per keystroke (100x the catalogue)"});
static bench::Register s3(bench::Goal{"Search_IndexBuild/1", 2.0 * 1024 * 1024, "index_bytes",
                                      "bytes, the index of the built-in catalogue"});
static bench::Register s4(bench::Shown{"Search_PerKeystroke/1", "title_filter_us", "us, the title filter alone"});
static bench::Register s5(bench::Shown{"Search_PerKeystroke/100", "title_filter_us",
                                       "us, the title filter alone (100x)"});
