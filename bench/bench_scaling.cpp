// How the logic grows with the catalogue: the built-in one, and one 10x and
// 100x its size made in the benchmark (ScaledCatalogue.h). The list page's
// build and the launch at these sizes are in bench_group_list.cpp and
// bench_screens.cpp.

#include "Content/Catalogue.h"
#include "Content/KeyValueStore.h"
#include "Content/ViewHandler.h"
#include "views/ViewsInGruppe.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Comparisons.h"
#include "ScaledCatalogue.h"

using namespace blinkwerk;

namespace {

const QString kAlleHausmittel = QStringLiteral("AlleHausmittel");

// The tables of the catalogue indexed as at start-up: every group's list
// with its titles' sort keys.
void Scale_CatalogueIndex(benchmark::State &state)
{
    const bench::ScaledTables t = bench::scaledCatalogue(int(state.range(0)));
    for (auto _ : state) {
        Catalogue c(t.groups, t.headers, t.rows);
        benchmark::DoNotOptimize(c.headers().size());
    }
    state.counters["tips"] = t.tips;
}

// The list of all tips sorted by title, as a group list builds it.
void Scale_SortedList(benchmark::State &state)
{
    const bench::ScaledTables t = bench::scaledCatalogue(int(state.range(0)));
    ScopedCatalogue scoped(Catalogue(t.groups, t.headers, t.rows));
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("s.sqlite")));
    const Record group = ViewHandler::gibViewGruppenDetails(kAlleHausmittel, store);
    qsizetype n = 0;
    for (auto _ : state)
        n = ViewHandler::gibViewKoepfeAusGruppe(group, QStringLiteral("ViewTitel"), store).size();
    state.counters["tips"] = double(n);
}

// The search filter on that list: typing "reinigen" letter by letter and
// clearing the field, per iteration.
void Scale_Filter(benchmark::State &state)
{
    const bench::ScaledTables t = bench::scaledCatalogue(int(state.range(0)));
    ScopedCatalogue scoped(Catalogue(t.groups, t.headers, t.rows));
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("s.sqlite")));
    GruppenListe list;
    list.setzeInhalt(ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails(kAlleHausmittel, store),
                                                         QStringLiteral("ViewTitel"), store));
    const QString word = QStringLiteral("reinigen");
    for (auto _ : state) {
        for (int i = 1; i <= word.size(); ++i)
            list.filtere(word.left(i));
        list.filtere(QString());
    }
    state.counters["tips"] = list.count();
}

}  // namespace

BENCHMARK(Scale_CatalogueIndex)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Scale_SortedList)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(Scale_Filter)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

static bench::Register sc1(bench::Growth{"Scale_CatalogueIndex/%d", 99});
static bench::Register sc2(bench::Growth{"Scale_SortedList/%d", 99});
static bench::Register sc3(bench::Growth{"Scale_Filter/%d", 99});
