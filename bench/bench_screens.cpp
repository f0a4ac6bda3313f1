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
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <algorithm>

#include "BenchGui.h"
#include "Comparisons.h"
#include "ScaledCatalogue.h"

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

using namespace blinkwerk;
using bench::findItem;

namespace {

// Before any window exists: render a requested frame at once.
const bool kFramesAtOnce = [] {
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return true;
}();


qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");


// A store file as a user leaves it after the first start: the notice
// accepted and the app rated, so that no screen is pushed over the one
// being measured.
void prepareStore(const QString &path)
{
    KeyValueStore store(path);
    store.setAndSave(QStringLiteral("startNummer"), QStringLiteral("1"));
    store.set(QStringLiteral("bewertungsStatus"), true);
    store.save();
}

// The app as main() starts it, on the given store file, with fake timers
// and URL opener (nothing leaves the process, no advert timer outlives it).
class App {
public:
    // Screens slide in and out as in the app only with `animations`.
    explicit App(const QString &storePath, bool animations = false)
    {
        bench::guiApp();
        platform::services().device = &m_device;
        m_store = std::make_unique<KeyValueStore>(storePath);
        m_app = std::make_unique<App_Template>(*m_store);
        m_ads = std::make_unique<DesktopAdSdk>(kPixels, kDpi);
        m_app->setAdSdk(m_ads.get());
        m_app->initialise();
        m_display = std::make_unique<blinkwerk::Display>(kPixels, kDpi, 1.0, animations);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        setupQml(*m_engine, m_app.get(), m_display.get(), m_ads.get());
    }
    ~App()
    {
        m_engine.reset();
        m_app.reset();
        m_ads.reset();
        platform::services().device = nullptr;
    }

    // Loads the window; `onSync` runs before each frame's synchronisation
    // (GUI thread blocked), `onSwap` when a frame was swapped.
    QQuickWindow *load(std::function<void()> onSync, std::function<void()> onSwap)
    {
        m_onSync = std::move(onSync);
        m_onSwap = std::move(onSwap);
        // Connected before the window's first frame: the engine creates the
        // window, and the first frame needs a return to the event loop.
        QObject::connect(m_engine.get(), &QQmlApplicationEngine::objectCreated, m_engine.get(),
                         [this](QObject *object, const QUrl &) {
                             auto *window = qobject_cast<QQuickWindow *>(object);
                             if (!window)
                                 return;
                             QObject::connect(window, &QQuickWindow::beforeSynchronizing, window,
                                              [this] { m_onSync(); }, Qt::DirectConnection);
                             QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                              [this] { m_onSwap(); }, Qt::DirectConnection);
                         });
        m_engine->load(QUrl(QString::fromLatin1(mainQmlUrl())));
        window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        return window;
    }

    TabStack &tab(int i) { return *m_app->tab(i); }
    KeyValueStore &store() { return *m_store; }
    void setCurrentTab(int i) { m_app->setCurrentTab(i); }
    // The StackView of tab 1.
    QObject *firstTabStack() const
    {
        QObject *page = window ? findItem(window->contentItem(), QStringLiteral("tabPage1")) : nullptr;
        return page ? page->property("stackView").value<QObject *>() : nullptr;
    }

    QQuickWindow *window = nullptr;

private:
    static constexpr QSize kPixels{1080, 1920};
    static constexpr double kDpi = 440;
    testing::FakePlatform m_fakes;
    platform::DesktopDevice m_device{kPixels, kDpi, QStringLiteral("de"), QStringLiteral("Android (Bench)"),
                                     platform::OsKind::Android};
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<App_Template> m_app;
    std::unique_ptr<DesktopAdSdk> m_ads;
    std::unique_ptr<blinkwerk::Display> m_display;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::function<void()> m_onSync = [] {};
    std::function<void()> m_onSwap = [] {};
};

// Frame bookkeeping shared with the render thread.
struct Frames {
    std::atomic<int> synced{0};
    std::atomic<int> watchedSync{-1};  // first sync that showed what is awaited
    std::atomic<qint64> swappedAt{0};  // frameSwapped of that frame, ns
    std::function<bool()> shows = [] { return true; };

    void await(std::function<bool()> condition)
    {
        watchedSync = -1;
        swappedAt = 0;
        shows = std::move(condition);
    }
    void onSync()
    {
        const int n = ++synced;
        if (watchedSync < 0 && shows())
            watchedSync = n;
    }
    void onSwap()
    {
        // Sync, render and swap of one frame follow each other.
        if (watchedSync >= 0 && swappedAt == 0 && synced >= watchedSync)
            swappedAt = nowNs();
    }
    bool waitForSwap(int timeoutMs = 5000)
    {
        const qint64 deadline = nowNs() + qint64(timeoutMs) * 1000000;
        while (swappedAt == 0) {
            if (nowNs() > deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }
};

void settle(int ms)
{
    const qint64 until = nowNs() + qint64(ms) * 1000000;
    while (nowNs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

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

// From the push of a tip onto tab 1 to the first frame that shows its first
// viewport complete (every row in view built, the picture decoded at its
// size). Every frame until then is checked for rows in view that moved
// down (RowShifts).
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
        frames.await([stackView, window] { return depthOf(stackView) == 1 && viewComplete(window); });
        app->tab(0).popScreen();
        frames.waitForSwap();
        settle(20);
    }
    state.counters["shifted_frames"] = shifts.frames;
    state.counters["worst_ms"] = worst;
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
static bench::Register s4(bench::Goal{"Screens_BackFromTipToList/iterations:8/manual_time", 16'000'000});
