// The group list as the user meets it, on the real QML (offscreen, phone
// size, software scene graph): one keystroke in the search field of the list
// of all tips up to the next rendered frame, building that list, and the
// peak memory of the app after every tab and ten tips.
//
// A frame is what the window does for an update: polish the items, sync the
// scene graph and render it, here through a QQuickRenderControl into an
// image of the phone's size, so that no copy of the window is timed.

#include "Content/KeyValueStore.h"
#include "Content/ViewHandler.h"
#include "Display.h"
#include "QmlSetup.h"
#include "platform/DesktopAdSdk.h"
#include "platform/Platform.h"
#include "views/App_Template.h"
#include "views/ViewsInGruppe.h"
#include "Content/Catalogue.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

#include "BenchGui.h"
#include "Comparisons.h"
#include "ScaledCatalogue.h"

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

using namespace blinkwerk;
using bench::findItem;

namespace {

constexpr int kAlleHausmittel = 2;


void processEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < ms);
}


// The app's window on a fresh store, as main() starts it, with the notice
// already accepted.
class AppWindow {
public:
    AppWindow()
        : m_device(QSize(1080, 1920), 440, QStringLiteral("de"), QStringLiteral("Android (Bench)"),
                   platform::OsKind::Android)
    {
        bench::guiApp();
        platform::services().device = &m_device;
        m_store = std::make_unique<KeyValueStore>(m_dir.filePath(QStringLiteral("store.sqlite")));
        m_store->setAndSave(QStringLiteral("startNummer"), QStringLiteral("1"));
        m_app = std::make_unique<App_Template>(*m_store);
        m_ads = std::make_unique<DesktopAdSdk>(QSize(1080, 1920), 440);
        m_app->setAdSdk(m_ads.get());
        m_app->initialise();
        m_display = std::make_unique<blinkwerk::Display>(QSize(1080, 1920), 440, 1.0, false);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        setupQml(*m_engine, m_app.get(), m_display.get(), m_ads.get());
        m_engine->load(QUrl(QString::fromLatin1(mainQmlUrl())));
        window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        processEventsFor(200);
    }
    ~AppWindow()
    {
        m_engine.reset();
        m_app.reset();
        platform::services().device = nullptr;
    }

    // Puts this app's device back in force (a benchmark of another file
    // may have made and dropped an app of its own since).
    void activate() { platform::services().device = &m_device; }

    void showTab(int tab)
    {
        m_app->setCurrentTab(tab);
        processEventsFor(60);
    }
    TabStack &stack(int tab) { return *m_app->tab(tab); }
    QQuickItem *find(const QString &name) { return window ? findItem(window->contentItem(), name) : nullptr; }
    QQmlEngine &engine() { return *m_engine; }
    KeyValueStore &store() { return *m_store; }
    ScreenContext *context() { return m_app->context(); }

    QQuickWindow *window = nullptr;

private:
    QTemporaryDir m_dir;
    platform::DesktopDevice m_device;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<App_Template> m_app;
    std::unique_ptr<DesktopAdSdk> m_ads;
    std::unique_ptr<blinkwerk::Display> m_display;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// One window for every benchmark of this file, kept until the process ends
// (the desktop advert stand-in has timers that outlive a closed window).
AppWindow &sharedApp()
{
    static AppWindow *app = new AppWindow;
    app->activate();
    return *app;
}

// Search steps, each one keystroke from the one before: typing a word
// letter by letter, clearing the field (every row comes back), then the
// steps that change the list most: a first letter that leaves only a few
// rows, and clearing again.
struct Step {
    const char *name;
    QString text;
};
const std::vector<Step> kSteps{
    {"r", QStringLiteral("r")},
    {"re", QStringLiteral("re")},
    {"rei", QStringLiteral("rei")},
    {"rein", QStringLiteral("rein")},
    {"reini", QStringLiteral("reini")},
    {"reinig", QStringLiteral("reinig")},
    {"reinige", QStringLiteral("reinige")},
    {"reinigen", QStringLiteral("reinigen")},
    {"clear_from_reinigen", QString()},
    {"x", QStringLiteral("x")},
    {"clear_from_x", QString()},
    {"e", QStringLiteral("e")},
    {"clear_from_e", QString()},
};

// ---- one keystroke -------------------------------------------------------------

// A window of its own that renders on request into an image of the phone's
// size.
class RenderWindow {
public:
    RenderWindow() : m_image(1080, 1920, QImage::Format_ARGB32_Premultiplied)
    {
        m_window.setGeometry(0, 0, m_image.width(), m_image.height());
        // The software scene graph draws into the image; it needs no
        // initialize() of the render control.
        m_window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_image));
    }
    void frame()
    {
        QElapsedTimer t;
        t.start();
        m_control.polishItems();
        polishNs += t.nsecsElapsed();
        t.restart();
        m_control.beginFrame();
        m_control.sync();
        syncNs += t.nsecsElapsed();
        t.restart();
        m_control.render();
        m_control.endFrame();
        renderNs += t.nsecsElapsed();
    }
    // Where the frames' time went, summed since the last reset.
    qint64 polishNs = 0, syncNs = 0, renderNs = 0;
    // A group list page of the app, filling the window.
    QQuickItem *createPage(AppWindow &app, const QString &groupID)
    {
        if (!m_component)
            m_component = std::make_unique<QQmlComponent>(&app.engine(),
                                                          QUrl(QStringLiteral("qrc:/Blinkwerk/ViewsInGruppePage.qml")));
        const QVariantMap nav{{QStringLiteral("ViewGruppeID"), groupID}};
        auto *page = qobject_cast<QQuickItem *>(m_component->createWithInitialProperties(
            {{QStringLiteral("navigationRecord"), nav},
             {QStringLiteral("tabStack"), QVariant::fromValue<QObject *>(&app.stack(kAlleHausmittel))},
             {QStringLiteral("context"), QVariant::fromValue<QObject *>(app.context())}}));
        if (page) {
            page->setParentItem(m_window.contentItem());
            page->setSize(QSizeF(m_image.size()));
        }
        return page;
    }

private:
    QGuiApplication &m_gui = bench::guiApp();  // before any Quick object
    QImage m_image;
    QQuickRenderControl m_control;
    QQuickWindow m_window{&m_control};
    std::unique_ptr<QQmlComponent> m_component;
};

// The list of all tips, drawn and settled.
class RenderedPage {
public:
    RenderedPage() : page(window.createPage(sharedApp(), QStringLiteral("AlleHausmittel")))
    {
        if (!page)
            return;
        logic = page->property("logic").value<QObject *>();
        list = page->property("list").value<QQuickItem *>();
        window.frame();
        processEventsFor(50);
        window.frame();
    }
    ~RenderedPage() { delete page; }
    void frame() { window.frame(); }

    RenderWindow window;
    QQuickItem *page = nullptr;
    QObject *logic = nullptr;
    QQuickItem *list = nullptr;
};

// Every keystroke on its own, from setting the field's text to the end of
// the frame that shows the new list (drawn by Qt's software renderer into
// an image of the phone's size). One iteration is the whole sequence;
// its time is its worst step. The counters give the worst step of all
// iterations, the median step, and each step's median and row count.
void GroupList_KeystrokeSteps(benchmark::State &state)
{
    RenderedPage screen;
    if (!screen.logic || !screen.list) {
        state.SkipWithError("no list of all tips");
        return;
    }
    std::vector<std::vector<double>> perStep(kSteps.size());
    std::vector<double> rows(kSteps.size());
    double worstBeforeDrawing = 0;
    qint64 filterNs = 0;
    screen.window.polishNs = screen.window.syncNs = screen.window.renderNs = 0;
    for (auto _ : state) {
        double worst = 0;
        for (size_t i = 0; i < kSteps.size(); ++i) {
            QElapsedTimer t;
            t.start();
            screen.logic->setProperty("suchText", kSteps[i].text);
            filterNs += t.nsecsElapsed();
            const qint64 drawnBefore = screen.window.renderNs;
            screen.frame();
            const double us = double(t.nsecsElapsed()) / 1e3;
            worstBeforeDrawing = std::max(worstBeforeDrawing, us - double(screen.window.renderNs - drawnBefore) / 1e3);
            perStep[i].push_back(us);
            rows[i] = screen.list->property("count").toDouble();
            worst = std::max(worst, us);
        }
        state.SetIterationTime(worst / 1e6);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::vector<double> all;
    for (size_t i = 0; i < kSteps.size(); ++i) {
        all.insert(all.end(), perStep[i].begin(), perStep[i].end());
        state.counters[std::string("us_") + kSteps[i].name] = median(perStep[i]);
        state.counters[std::string("rows_") + kSteps[i].name] = rows[i];
    }
    // Per step, on average: the model change, the list's layout with its
    // new rows, the scene graph sync and the drawing.
    const double steps = double(state.iterations()) * double(kSteps.size());
    state.counters["filter_us"] = double(filterNs) / steps / 1e3;
    state.counters["polish_us"] = double(screen.window.polishNs) / steps / 1e3;
    state.counters["sync_us"] = double(screen.window.syncNs) / steps / 1e3;
    state.counters["render_us"] = double(screen.window.renderNs) / steps / 1e3;
    state.counters["worst_us"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    // The worst step without its drawing: what the GUI thread spends (on a
    // phone the drawing runs on the render thread, on the GPU).
    state.counters["worst_gui_us"] = worstBeforeDrawing;
    state.counters["median_us"] = median(all);
}

// The filter alone, with the real ListView following the model's signals
// (its delegates are made at the next frame, which this leaves out).
void GroupList_KeystrokeFilterOnly(benchmark::State &state)
{
    RenderedPage screen;
    if (!screen.logic) {
        state.SkipWithError("no list of all tips");
        return;
    }
    size_t step = 0;
    for (auto _ : state)
        screen.logic->setProperty("suchText", kSteps.at(step++ % kSteps.size()).text);
}

// ---- building the list of all tips ---------------------------------------------

// The screen's logic: group record, the 99 entries sorted by title, the model.
void GroupList_BuildAllTipsLogic(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("s.sqlite")));
    store.set(QStringLiteral("geraeteKlasse"), QStringLiteral("telefon"));
    const Record nav{{QStringLiteral("ViewGruppeID"), QStringLiteral("AlleHausmittel")}};
    ScreenContext context(store);
    for (auto _ : state) {
        ViewsInGruppe screen;
        screen.setContext(&context);
        screen.setNavigationRecord(nav);
        screen.erstelle();
        benchmark::DoNotOptimize(screen.liste().count());
    }
}

// The whole page: logic, QML items, the rows in view, and its first frame,
// on the built-in catalogue and on ones 10x and 100x its size.
void GroupList_BuildAllTipsPageToFirstFrame(benchmark::State &state)
{
    AppWindow &app = sharedApp();
    const bench::ScaledTables tables = bench::scaledCatalogue(int(state.range(0)));
    ScopedCatalogue scoped(Catalogue(tables.groups, tables.headers, tables.rows));
    RenderWindow window;
    for (auto _ : state) {
        QQuickItem *page = window.createPage(app, QStringLiteral("AlleHausmittel"));
        if (!page) {
            state.SkipWithError("the page did not build");
            return;
        }
        window.frame();
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["tips"] = tables.tips;
}

// ---- peak memory ---------------------------------------------------------------

double vmHwmMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Every tab, then ten tips opened from the list of all tips and closed
// again. Run it alone (--benchmark_filter=GroupList_PeakMemory): the peak is
// the process's, and this binary carries more than the app does (its own
// libraries and the other benchmarks' data; on the first screen about 82 MB
// here against 69 MB for the app itself). "before_MB" is the peak before
// the app was made, "added_MB" what the app and the visits added to it.
void GroupList_PeakMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = vmHwmMegabytes();
        AppWindow &app = sharedApp();
        for (int tab = 0; tab < 6; ++tab)
            app.showTab(tab);
        app.showTab(kAlleHausmittel);
        const RecordList tips = ViewHandler::gibViewKoepfeAusGruppe(
            ViewHandler::gibViewGruppenDetails(QStringLiteral("AlleHausmittel"), app.store()), QStringLiteral("ViewTitel"),
            app.store());
        for (int i = 0; i < 10 && i < tips.size(); ++i) {
            app.stack(kAlleHausmittel).pushScreen(ScreenKind::Content, tips.at(i * 9 % tips.size()));
            // The tip's frames render as in the app; no screenshot copy of
            // the window inflates the peak.
            processEventsFor(120);
            app.stack(kAlleHausmittel).popScreen();
            processEventsFor(40);
        }
        const double peak = vmHwmMegabytes();
        state.counters["VmHWM_MB"] = peak;
        state.counters["before_MB"] = before;
        state.counters["added_MB"] = peak - before;
    }
}

}  // namespace

BENCHMARK(GroupList_KeystrokeSteps)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK(GroupList_KeystrokeFilterOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupList_BuildAllTipsLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupList_BuildAllTipsPageToFirstFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupList_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

static bench::Register g1(bench::Goal{"GroupList_KeystrokeSteps/iterations:60/manual_time", 1500, "worst_us",
                                      "us, the worst single keystroke to its frame"});
static bench::Register g2(bench::Goal{"GroupList_BuildAllTipsLogic", 16'000'000});
static bench::Register g3(bench::Goal{"GroupList_BuildAllTipsPageToFirstFrame/1", 16'000'000});
static bench::Register g4(bench::Growth{"GroupList_BuildAllTipsPageToFirstFrame/%d", 99});
