// A long session on the real window (offscreen, phone size): 2,000 scripted
// steps of opening tips, going back one screen or to the first, on tab 1,
// each step waiting for its frame (and, with slides, for the slide's end).
// What it measures is memory, not time: the resident set after all steps
// minus the resident set after the first 20 tips, once without slides (the
// path of the screenshots, the tests and a user without animations) and
// once with them.

#include "Content/ViewHandler.h"
#include "FrameProbe.h"
#include "views/TabStack.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>

#include "BenchApp.h"
#include "Comparisons.h"

using namespace blinkwerk;

namespace {

constexpr int kSteps = 2000;
constexpr int kFirstTips = 20;

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void session(benchmark::State &state, bool slides, const char *counter)
{
    bench::guiApp();
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        bench::prepareStore(path);
        bench::Frames frames;
        auto app = std::make_unique<bench::App>(path, slides);
        app->load([&] { frames.onSync(); }, [&] { frames.onSwap(); });
        bench::settle(300);
        QObject *stack = app->firstTabStack();
        if (!stack || stack->property("depth").toInt() != 1) {
            state.SkipWithError("no start page");
            return;
        }
        QQuickWindow *window = app->window;
        TabStack &tab = app->tab(0);
        const RecordList tips = ViewHandler::gibViewKoepfeAusGruppe(
            ViewHandler::gibViewGruppenDetails(QStringLiteral("AlleHausmittel"), app->store()),
            QStringLiteral("ViewTitel"), app->store());
        if (tips.isEmpty()) {
            state.SkipWithError("no tips");
            return;
        }
        // The stack as the step leaves it, settled and drawn.
        const auto settled = [&] {
            return stack->property("depth").toInt() == tab.depth() && !stack->property("busy").toBool() &&
                   viewComplete(window);
        };
        // Lets the tab let go of what it left and lets deferred deletions run.
        const auto quiet = [&] {
            bench::settle(slides ? 500 : 200);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        std::uint32_t random = 12345;
        const auto roll = [&random](std::uint32_t n) {
            random = random * 1664525u + 1013904223u;
            return (random >> 8) % n;
        };
        qsizetype next = 0;
        int opened = 0;
        double afterFirst = 0;
        int frameless = 0;
        for (int step = 0; step < kSteps; ++step) {
            const int depth = tab.depth();
            const std::uint32_t r = roll(10);
            if (depth == 1 || (depth < 4 && r < 5)) {
                // Every fifth tip is the one opened just before, again.
                if (opened % 5 != 4)
                    next = (next + 7) % tips.size();
                Record tip = tips.at(next);
                tip.insert(QStringLiteral("ZurueckButton"), QStringLiteral("x"));
                frames.await(settled);
                tab.pushScreen(ScreenKind::Content, tip);
                ++opened;
            } else if (r < 9) {
                frames.await(settled);
                tab.popScreen();
            } else {
                frames.await(settled);
                tab.popToFirstScreen();
            }
            if (!frames.waitForSwap())
                ++frameless;
            // With slides, the frame that shows the page complete can come
            // before the slide ends.
            while (slides && stack->property("busy").toBool())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (opened == kFirstTips && afterFirst == 0) {
                quiet();
                afterFirst = residentMiB();
            }
        }
        tab.popToFirstScreen();
        quiet();
        const double atEnd = residentMiB();
        state.SetIterationTime(1);
        state.counters[counter] = atEnd - afterFirst;
        state.counters["rss_after_first_MiB"] = afterFirst;
        state.counters["rss_at_end_MiB"] = atEnd;
        state.counters["tips_opened"] = opened;
        state.counters["steps_without_frame"] = frameless;
        app.reset();
        QCoreApplication::processEvents();
    }
}

void Session_NoSlides(benchmark::State &state) { session(state, false, "growth_noslides_MiB"); }
void Session_Slides(benchmark::State &state) { session(state, true, "growth_slides_MiB"); }

}  // namespace

BENCHMARK(Session_NoSlides)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Session_Slides)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

static bench::Register m1(bench::Goal{"Session_NoSlides/iterations:1/manual_time", 40, "growth_noslides_MiB",
                                      "MiB, resident after 2,000 steps minus after the first 20 tips"});
static bench::Register m2(bench::Goal{"Session_Slides/iterations:1/manual_time", 40, "growth_slides_MiB",
                                      "MiB, resident after 2,000 steps minus after the first 20 tips"});
