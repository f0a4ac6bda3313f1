// The screens as the user meets them, on the real window (offscreen, phone
// size): a tip's screen pushed onto the tab until the first frame that shows
// its first viewport complete, going back from a tip to its list frame by
// frame, and the launch at catalogue sizes 1x, 10x and 100x.
//
// Times run from the call that starts the work to the frameSwapped of the
// first frame synchronised after what is awaited held (FrameProbe.h says
// what "complete" means). Frames are rendered
// as soon as they are requested (QT_QPA_UPDATE_IDLE_TIME=0), so the figures
// are the app's work and not the platform's frame pacing.

#include "Content/KeyValueStore.h"
#include "Content/ViewHandler.h"
#include "Display.h"
#include "QmlSetup.h"
#include "platform/DesktopAdSdk.h"
#include "platform/Platform.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/TabStack.h"
#include "Content/Catalogue.h"
#include "FrameProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <algorithm>

#include "BenchApp.h"
#include "BenchGui.h"
#include "Comparisons.h"
#include "ScaledCatalogue.h"
#include "StaticQml.h"

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

using namespace blinkwerk;
using bench::App;
using bench::findItem;
using bench::Frames;
using bench::nowNs;
using bench::prepareStore;
using bench::settle;

namespace {

const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");


int depthOf(QObject *stackView) { return stackView ? stackView->property("depth").toInt() : 0; }

QString topViewID(QObject *stackView)
{
    auto *top = stackView ? stackView->property("currentItem").value<QObject *>() : nullptr;
    return top ? top->property("navigationRecord").toMap().value(QStringLiteral("ViewID")).toString() : QString();
}

// Watches the rows of the screen in view ("row_<Zeile>" items) frame by
// frame and counts the frames in which a row the user could already see
// moved down: a row built above it after it, or a row above it that grew.
// That is how a later section would show first and be pushed down as the
// earlier ones arrive.
class RowShifts {
public:
    void reset() { m_lastY.clear(); }
    // Before a frame's synchronisation: the positions it will show.
    void sample(QQuickWindow *window)
    {
        QHash<QString, double> now;
        if (window)
            collect(window->contentItem(), window->height(), now);
        bool moved = false;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            auto before = m_lastY.constFind(it.key());
            if (before != m_lastY.cend() && it.value() > *before + 1.0)
                moved = true;
        }
        frames += moved;
        m_lastY = std::move(now);
    }
    int frames = 0;

private:
    static void collect(QQuickItem *item, double windowHeight, QHash<QString, double> &into)
    {
        if (!item->isVisible())
            return;
        if (item->objectName().startsWith(QLatin1String("row_"))) {
            const double y = item->mapToScene(QPointF(0, 0)).y();
            if (y < windowHeight && y + item->height() > 0)
                into.insert(item->objectName(), y);
            return;
        }
        for (QQuickItem *child : item->childItems())
            collect(child, windowHeight, into);
    }
    QHash<QString, double> m_lastY;
};

// ---- the launch at catalogue sizes ----------------------------------------------

// In this process, from making the app's objects (the catalogue indexed
// first, as the app does on its first query) to the first frame that shows
// the start page complete, on the built-in catalogue and on ones 10x and
// 100x its size. The whole-process launch against the floor is
// Launch_WholeProcess (bench_launch.cpp); this one shows how the launch
// grows with the catalogue.
void Scale_LaunchInProcess(benchmark::State &state)
{
    bench::guiApp();
    const bench::ScaledTables tables = bench::scaledCatalogue(int(state.range(0)));
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        prepareStore(path);
        Frames frames;
        std::unique_ptr<App> app;
        frames.await([&app] { return app && app->window && viewComplete(app->window); });

        const qint64 start = nowNs();
        ScopedCatalogue scoped(Catalogue(tables.groups, tables.headers, tables.rows));
        app = std::make_unique<App>(path);
        app->load([&] { frames.onSync(); }, [&] { frames.onSwap(); });
        if (!app->window || !frames.waitForSwap()) {
            state.SkipWithError("no complete start page");
            break;
        }
        state.SetIterationTime(double(frames.swappedAt - start) / 1e9);
        if (depthOf(app->firstTabStack()) != 1 || topViewID(app->firstTabStack()) != QLatin1String("Startseite")) {
            state.SkipWithError("the complete frame is not the start page");
            break;
        }
        app.reset();
        QCoreApplication::processEvents();
    }
    state.counters["tips"] = tables.tips;
}

// ---- a tip's screen -------------------------------------------------------------

// The same-content floor of a push: a plain Qt Quick window of the app's
// size and colour that shows static copies (StaticQml.h) of what surrounds
// the app's tab and of its start page. Its push creates the static copy of
// the tip's first viewport (compiled beforehand, as the app's QML is) and
// hides the start page's copy, as the StackView hides the page it covers;
// its pop destroys the copy again.
class StaticPushFloor {
public:
    StaticPushFloor(QQuickWindow *app, QQuickItem *startPage, QQmlEngine *appEngine)
        : m_writer(appEngine, m_dir.path())
    {
        m_window.resize(app->size());
        m_window.setColor(app->color());
        QObject::connect(&m_window, &QQuickWindow::beforeSynchronizing, &m_window, [this] { m_frames.onSync(); },
                         Qt::DirectConnection);
        QObject::connect(&m_window, &QQuickWindow::frameSwapped, &m_window, [this] { m_frames.onSwap(); },
                         Qt::DirectConnection);
        m_surroundings.reset(make(m_writer.item(app->contentItem(), {startPage})));
        m_start.reset(make(m_writer.item(startPage)));
        m_frames.await([this] { return viewComplete(&m_window); });
        m_window.show();
        m_frames.waitForSwap();
    }

    // Compiles the copy of the tip's page as it shows now.
    bool prepare(QQuickItem *tipPage)
    {
        m_component = std::make_unique<QQmlComponent>(&m_engine);
        m_component->setData(m_writer.item(tipPage).toUtf8(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("tip.qml"))));
        return m_component->isReady() && m_writer.missing.isEmpty();
    }
    // From creating the copy to the end of its first complete frame, in ns;
    // -1 when it did not complete.
    qint64 push()
    {
        m_frames.await([this] { return m_tip && viewComplete(&m_window); });
        const qint64 start = nowNs();
        m_tip.reset(qobject_cast<QQuickItem *>(m_component->create()));
        if (m_tip)
            m_tip->setParentItem(m_window.contentItem());
        m_start->setVisible(false);
        return m_frames.waitForSwap() ? m_frames.swappedAt - start : -1;
    }
    void pop()
    {
        m_frames.await([this] { return !m_tip && viewComplete(&m_window); });
        m_start->setVisible(true);
        m_tip.reset();
        m_frames.waitForSwap();
    }
    QString problems() const
    {
        return m_component && !m_component->isReady() ? m_component->errorString() : m_writer.missing.join(QStringLiteral(", "));
    }
    QQuickWindow &window() { return m_window; }

private:
    QQuickItem *make(const QString &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml.toUtf8(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("part.qml"))));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (item)
            item->setParentItem(m_window.contentItem());
        return item;
    }

    QTemporaryDir m_dir;
    bench::StaticQml m_writer;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    Frames m_frames;
    std::unique_ptr<QQuickItem> m_surroundings, m_start, m_tip;
    std::unique_ptr<QQmlComponent> m_component;
};

// From the push of a tip onto tab 1 to the first frame that shows its first
// viewport complete (every row in view built, the picture decoded at its
// size). Every frame until then is checked for rows in view that moved
// down (RowShifts). After each push, the same-content floor
// (StaticPushFloor) does the same with the static copy of that tip's first
// viewport; the content_ counters are its figures.
void Screens_PushTipToCompleteViewport(benchmark::State &state)
{
    bench::guiApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    prepareStore(path);
    Frames frames;
    auto app = std::make_unique<App>(path);
    RowShifts shifts;
    bool watchOrder = false;
    app->load(
        [&] {
            if (watchOrder)
                shifts.sample(app->window);
            frames.onSync();
        },
        [&] { frames.onSwap(); });
    settle(300);
    QObject *stackView = app->firstTabStack();
    if (!stackView || depthOf(stackView) != 1) {
        state.SkipWithError("no start page");
        return;
    }
    // A different tip each time, so that no picture comes from the cache of
    // decoded pictures: every 7th of the list of all tips, round the list.
    const RecordList tips = ViewHandler::gibViewKoepfeAusGruppe(
        ViewHandler::gibViewGruppenDetails(QStringLiteral("AlleHausmittel"), app->store()), QStringLiteral("ViewTitel"),
        app->store());
    if (tips.isEmpty()) {
        state.SkipWithError("no tips");
        return;
    }
    QQuickWindow *window = app->window;
    qsizetype next = 0;
    double worst = 0;
    auto *startPage = stackView->property("currentItem").value<QQuickItem *>();
    StaticPushFloor floor(window, startPage, &app->engine());
    double appSum = 0, floorSum = 0, floorWorst = 0;

    for (auto _ : state) {
        Record tip = tips.at(next);
        next = (next + 7) % tips.size();
        tip.insert(QStringLiteral("ZurueckButton"), QStringLiteral("x"));
        frames.await([stackView, window] { return depthOf(stackView) == 2 && viewComplete(window); });
        shifts.reset();
        watchOrder = true;
        const qint64 start = nowNs();
        app->tab(0).pushScreen(ScreenKind::Content, tip);
        if (!frames.waitForSwap()) {
            state.SkipWithError("no complete frame of the tip");
            break;
        }
        state.SetIterationTime(double(frames.swappedAt - start) / 1e9);
        worst = std::max(worst, double(frames.swappedAt - start) / 1e6);
        watchOrder = false;
        if (topViewID(stackView) != rec::text(tip, QStringLiteral("ViewID"))) {
            state.SkipWithError("the tip is not on top");
            break;
        }
        appSum += double(frames.swappedAt - start) / 1e6;
        // To compare the copy with the app's page by eye: the first tip of
        // both, drawn, in the temporary folder.
        const bool keep = qEnvironmentVariableIsSet("BLINKWERK_BENCH_KEEP_FLOORS") && appSum == double(frames.swappedAt - start) / 1e6;
        if (keep)
            window->grabWindow().save(QDir::temp().filePath(QStringLiteral("push-app.png")));
        // The same viewport as static QML, written from the app's page.
        if (!floor.prepare(stackView->property("currentItem").value<QQuickItem *>())) {
            state.SkipWithError(("the tip's static copy: " + floor.problems().toStdString()).c_str());
            break;
        }
        frames.await([stackView, window] { return depthOf(stackView) == 1 && viewComplete(window); });
        app->tab(0).popScreen();
        frames.waitForSwap();
        settle(20);

        const qint64 floorNs = floor.push();
        if (floorNs < 0) {
            state.SkipWithError("no complete frame of the tip's static copy");
            break;
        }
        floorSum += double(floorNs) / 1e6;
        if (keep)
            floor.window().grabWindow().save(QDir::temp().filePath(QStringLiteral("push-floor.png")));
        floorWorst = std::max(floorWorst, double(floorNs) / 1e6);
        floor.pop();
        settle(20);
    }
    state.counters["shifted_frames"] = shifts.frames;
    state.counters["worst_ms"] = worst;
    // The same-content floor: the static copy of each tip's first viewport
    // created and drawn to its first complete frame, after the app's push.
    state.counters["content_ms"] = floorSum / double(state.iterations());
    state.counters["content_worst_ms"] = floorWorst;
    state.counters["app_to_content"] = appSum / floorSum;
}

// Back from a tip to the list of all tips (tab 3), with the slide as the
// user sees it: the longest frame from the pop until the list is settled,
// measured as the time between consecutive frames while the transition
// keeps asking for frames.
void Screens_BackFromTipToList(benchmark::State &state)
{
    bench::guiApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    prepareStore(path);
    std::vector<qint64> swaps;
    std::atomic<bool> recording{false};
    std::mutex swapsMutex;
    auto app = std::make_unique<App>(path, true);
    app->load([] {},
              [&] {
                  if (!recording)
                      return;
                  std::lock_guard lock(swapsMutex);
                  swaps.push_back(nowNs());
              });
    app->setCurrentTab(2);
    settle(400);
    TabStack &tab = app->tab(2);
    const Record tip{{QStringLiteral("ViewID"), kTip}, {QStringLiteral("ZurueckButton"), QStringLiteral("x")}};
    double worstOfAll = 0;
    for (auto _ : state) {
        tab.pushScreen(ScreenKind::Content, tip);
        settle(600);
        {
            std::lock_guard lock(swapsMutex);
            swaps.clear();
        }
        recording = true;
        const qint64 start = nowNs();
        tab.popScreen();
        settle(600);
        recording = false;
        std::lock_guard lock(swapsMutex);
        double worst = 0;
        qint64 previous = start;
        for (qint64 t : swaps) {
            worst = std::max(worst, double(t - previous));
            previous = t;
        }
        state.SetIterationTime(worst / 1e9);
        worstOfAll = std::max(worstOfAll, worst);
        state.counters["frames"] = double(swaps.size());
    }
    state.counters["worst_ms"] = worstOfAll / 1e6;
}

}  // namespace

BENCHMARK(Scale_LaunchInProcess)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Screens_PushTipToCompleteViewport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Screens_BackFromTipToList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

static bench::Register s1(bench::Growth{"Scale_LaunchInProcess/%d/iterations:5/manual_time", 99});
static bench::Register s2(bench::Goal{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", 12'000'000});
static bench::Register s3(bench::Goal{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", 0,
                                      "shifted_frames", "frames in which a row in view moved down"});
static bench::Register s5(bench::Shown{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", "content_ms",
                                      "ms, the same-content floor (static copy of the tip's viewport), mean"});
static bench::Register s6(bench::Shown{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", "app_to_content",
                                      "x the same-content floor (push to the complete frame)"});
static bench::Register s4(bench::Goal{"Screens_BackFromTipToList/iterations:8/manual_time", 16'000'000});
