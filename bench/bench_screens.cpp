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
#include <QImageIOHandler>
#include <QImageReader>
#include <QQuickImageProvider>
#include <QRegularExpression>
#include <QThreadPool>
#include <future>
#include <map>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <algorithm>

#include "BenchApp.h"
#include "PixelCheck.h"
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

// The floor's pictures: decoded from their files in the background from the
// moment the push starts, as the app starts its picture's decode as soon as
// the screen knows its rows; an Image asks for one synchronously and waits
// for that decode, so the copy is shown with its picture in its first frame.
class PredecodedPictures final : public QQuickImageProvider {
public:
    PredecodedPictures() : QQuickImageProvider(QQuickImageProvider::Image) {}
    static constexpr const char *kId = "predecoded";

    // Starts decoding every picture `qml` shows (as this provider's URLs),
    // at the width its Image asks for.
    void start(const QString &qml)
    {
        std::lock_guard lock(m_mutex);
        static const QRegularExpression source(
            QStringLiteral("source: \"image://predecoded/([^\"]+)\"\\n(?:\\s*sourceSize.width: (\\d+)\\n)?"
                           "(?:\\s*sourceSize.height: (\\d+)\\n)?"));
        for (auto it = source.globalMatch(qml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString path = m.captured(1);
            const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
            auto promise = std::make_shared<std::promise<QImage>>();
            m_decodes[path] = promise->get_future().share();
            m_pool.start([promise, path, size] { promise->set_value(decode(path, size)); });
        }
    }
    QImage requestImage(const QString &id, QSize *size, const QSize &requested) override
    {
        std::shared_future<QImage> future;
        {
            std::lock_guard lock(m_mutex);
            future = m_decodes.take(id);
        }
        const QImage image = future.valid() ? future.get() : decode(id, requested);
        if (size)
            *size = image.size();
        return image;
    }
    // Rewrites the file pictures of `qml` as this provider's, loaded at once.
    static QString predecoded(QString qml)
    {
        qml.replace(QStringLiteral("source: \"file://"), QStringLiteral("source: \"image://predecoded/"));
        qml.replace(QStringLiteral("asynchronous: true"), QStringLiteral("asynchronous: false"));
        return qml;
    }

private:
    // The picture premultiplied, at the size asked for (a side not given
    // follows by the picture's aspect): drawn at it where the format can
    // (SVG), else decoded and smoothly scaled. A "*.pm.png" (the content
    // pictures and provider pictures, at their drawn size) holds
    // premultiplied pixels already (StaticQml::exactPictures).
    static QImage decode(const QString &path, QSize size)
    {
        QImageReader reader(path);
        if (path.endsWith(QLatin1String(".pm.png"))) {
            QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
            return image;
        }
        const QSize natural = reader.size();
        QSize drawn = natural;
        if ((size.width() > 0 || size.height() > 0) && !natural.isEmpty()) {
            int w = size.width(), h = size.height();
            if (w <= 0)
                w = qMax(1, qRound(double(natural.width()) * h / natural.height()));
            if (h <= 0)
                h = qMax(1, qRound(double(natural.height()) * w / natural.width()));
            drawn = QSize(w, h);
        }
        const bool drawsAtSize = reader.supportsOption(QImageIOHandler::ScaledSize);
        if (drawsAtSize && drawn != natural)
            reader.setScaledSize(drawn);
        QImage image = reader.read();
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
        if (!drawsAtSize && drawn != natural)
            image = image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    std::mutex m_mutex;
    QThreadPool m_pool;
    QHash<QString, std::shared_future<QImage>> m_decodes;
};

// The same-content floor of a push: a plain Qt Quick program of the same
// pixels. Each push gets a fresh window of the app's size and colour that
// shows static copies (StaticQml.h) of what surrounds the app's tab and of
// its start page, drawn once; the push creates the static copy of the tip's
// first viewport (compiled beforehand, as the app's QML is), its picture
// decoded in the background from the push on, and hides the start page's
// copy, as the app's stack hides the page it covers.
class StaticPushFloor {
public:
    StaticPushFloor(QQuickWindow *app, QQuickItem *startPage, QQmlEngine *appEngine)
        : m_writer(appEngine, m_dir.path()), m_size(app->size()), m_colour(app->color())
    {
        m_engine.addImageProvider(QLatin1String(PredecodedPictures::kId), m_pictures);
        m_writer.exactPictures = true;
        m_surroundingsQml = PredecodedPictures::predecoded(m_writer.item(app->contentItem(), {startPage}));
        m_startQml = PredecodedPictures::predecoded(m_writer.item(startPage));
    }

    // Compiles the copy of the tip's page as it shows now; false when the
    // copy is incomplete.
    bool prepare(QQuickItem *tipPage, int slot)
    {
        const QString qml = PredecodedPictures::predecoded(m_writer.item(tipPage));
        auto component = std::make_unique<QQmlComponent>(&m_engine);
        component->setData(qml.toUtf8(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("tip%1.qml").arg(slot))));
        m_problems = component->isReady() ? m_writer.missing.join(QStringLiteral(", ")) : component->errorString();
        m_tips[slot] = {std::move(component), qml};
        return m_problems.isEmpty();
    }
    // In a fresh window showing the start page's copy: from the push (the
    // pictures' decode started, the copy created) to the end of its first
    // complete frame, in ns; -1 when it did not complete. `picture` gets
    // that frame.
    qint64 push(int slot, QImage *picture)
    {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(m_size);
        window->setColor(m_colour);
        Frames frames;
        QObject::connect(window.get(), &QQuickWindow::beforeSynchronizing, window.get(), [&] { frames.onSync(); },
                         Qt::DirectConnection);
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { frames.onSwap(); },
                         Qt::DirectConnection);
        std::unique_ptr<QQuickItem> surroundings(make(m_surroundingsQml, window.get()));
        std::unique_ptr<QQuickItem> start(make(m_startQml, window.get()));
        QQuickWindow *w = window.get();
        frames.await([w] { return viewComplete(w); });
        window->show();
        if (!frames.waitForSwap())
            return -1;
        settle(20);

        std::unique_ptr<QQuickItem> tip;
        frames.await([&tip, w] { return tip && viewComplete(w); });
        const qint64 begin = nowNs();
        m_pictures->start(m_tips[slot].qml);
        tip.reset(qobject_cast<QQuickItem *>(m_tips[slot].component->create()));
        if (tip)
            tip->setParentItem(window->contentItem());
        start->setVisible(false);
        const bool shown = frames.waitForSwap();
        const qint64 took = frames.swappedAt - begin;
        if (shown && picture)
            *picture = window->grabWindow();
        tip.reset();
        start.reset();
        surroundings.reset();
        window.reset();
        QCoreApplication::processEvents();
        return shown ? took : -1;
    }
    const QString &problems() const { return m_problems; }

private:
    QQuickItem *make(const QString &qml, QQuickWindow *window)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml.toUtf8(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("part.qml"))));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (item)
            item->setParentItem(window->contentItem());
        return item;
    }

    struct Tip {
        std::unique_ptr<QQmlComponent> component;
        QString qml;
    };
    QTemporaryDir m_dir;
    bench::StaticQml m_writer;
    QSize m_size;
    QColor m_colour;
    QQmlEngine m_engine;
    PredecodedPictures *m_pictures = new PredecodedPictures;  // the engine owns it
    QString m_surroundingsQml, m_startQml, m_problems;
    std::map<int, Tip> m_tips;
};

// From the push of a tip onto tab 1 to the first frame that shows its first
// viewport complete (every row in view built, the picture decoded at its
// size). Every frame until then is checked for rows in view that moved
// down (RowShifts). Beside each push, the same-content floor
// (StaticPushFloor) does the same with the static copy of that tip's first
// viewport, in turn before and after the app; the content_ counters are
// its figures. Its frame must be the app's frame pixel for pixel (on
// OpenGL within a few levels at glyph edges, sameFrame()), or the
// benchmark refuses to report; floor_pixels_off counts the pixels that
// differ at all, floor_levels_off by how much at most. The copies are written in a first round of
// the same pushes, so both sides meet the tip's texts and pictures warm.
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
    auto *startPage = stackView->property("currentItem").value<QQuickItem *>();
    StaticPushFloor floor(window, startPage, &app->engine());
    const int count = int(state.max_iterations);
    const auto tipAt = [&](int i) {
        Record tip = tips.at((qsizetype(i) * 7) % tips.size());
        tip.insert(QStringLiteral("ZurueckButton"), QStringLiteral("x"));
        return tip;
    };
    // The app's push of tip `i` to its complete frame, in ns (-1: none).
    double guiSum = 0;
    const auto pushApp = [&](int i, bool watch) -> qint64 {
        const Record tip = tipAt(i);
        frames.await([stackView, window] { return depthOf(stackView) == 2 && viewComplete(window); });
        shifts.reset();
        watchOrder = watch;
        const qint64 start = nowNs();
        app->tab(0).pushScreen(ScreenKind::Content, tip);
        const bool shown = frames.waitForSwap();
        watchOrder = false;
        if (!shown || topViewID(stackView) != rec::text(tip, QStringLiteral("ViewID")))
            return -1;
        if (watch)
            guiSum += double(frames.syncedAt - start) / 1e6;
        return frames.swappedAt - start;
    };
    const auto popApp = [&] {
        frames.await([stackView, window] { return depthOf(stackView) == 1 && viewComplete(window); });
        app->tab(0).popScreen();
        frames.waitForSwap();
        settle(20);
    };
    for (int i = 0; i < count; ++i) {
        if (pushApp(i, false) < 0) {
            state.SkipWithError("no complete frame of the tip");
            return;
        }
        if (!floor.prepare(stackView->property("currentItem").value<QQuickItem *>(), i)) {
            state.SkipWithError(("the tip's static copy: " + floor.problems().toStdString()).c_str());
            return;
        }
        popApp();
    }

    const bool keep = qEnvironmentVariableIsSet("BLINKWERK_BENCH_KEEP_FLOORS");
    double worst = 0, appSum = 0, floorSum = 0, floorWorst = 0;
    int i = 0;
    qint64 differing = 0;
    int levels = 0;
    for (auto _ : state) {
        const bool floorFirst = i % 2 == 1;
        QImage floorPicture;
        qint64 floorNs = floorFirst ? floor.push(i, &floorPicture) : 0;
        const qint64 appNs = pushApp(i, true);
        if (appNs < 0) {
            state.SkipWithError("no complete frame of the tip");
            break;
        }
        const QImage appPicture = window->grabWindow();
        popApp();
        if (!floorFirst)
            floorNs = floor.push(i, &floorPicture);
        if (floorNs < 0) {
            state.SkipWithError("no complete frame of the tip's static copy");
            break;
        }
        if (keep && i == 0) {
            appPicture.save(QDir::temp().filePath(QStringLiteral("push-app.png")));
            floorPicture.save(QDir::temp().filePath(QStringLiteral("push-floor.png")));
        }
        const bench::PixelDifference d = bench::difference(appPicture, floorPicture);
        differing = std::max(differing, d.pixels);
        levels = std::max(levels, d.largest);
        if (!bench::sameFrame(d, appPicture.size())) {
            appPicture.save(QDir::temp().filePath(QStringLiteral("push-app-differs.png")));
            floorPicture.save(QDir::temp().filePath(QStringLiteral("push-floor-differs.png")));
            state.SkipWithError(("the static copy differs from the app in " + std::to_string(d.pixels) +
                                 " pixels, by up to " + std::to_string(d.largest) +
                                 " levels (push-app-differs.png, push-floor-differs.png in the temporary folder)")
                                    .c_str());
            break;
        }
        state.SetIterationTime(double(appNs) / 1e9);
        worst = std::max(worst, double(appNs) / 1e6);
        appSum += double(appNs) / 1e6;
        floorSum += double(floorNs) / 1e6;
        floorWorst = std::max(floorWorst, double(floorNs) / 1e6);
        ++i;
    }
    state.counters["shifted_frames"] = shifts.frames;
    state.counters["worst_ms"] = worst;
    // The same-content floor: the static copy of each tip's first viewport
    // created and drawn to its first complete frame in a fresh window.
    state.counters["content_ms"] = floorSum / double(std::max(i, 1));
    state.counters["content_worst_ms"] = floorWorst;
    state.counters["app_to_content"] = appSum / floorSum;
    // What the GUI thread does before the scene graph takes the complete
    // frame over (making the page, its polish): from the push to the start
    // of that frame's synchronisation. (On the threaded render loop the
    // drawing runs on the render thread; on the offscreen platform's basic
    // loop it follows on the GUI thread.)
    state.counters["gui_ms"] = guiSum / double(std::max(i, 1));
    state.counters["floor_pixels_off"] = double(differing);
    state.counters["floor_levels_off"] = levels;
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
static bench::Register s4(bench::Goal{"Screens_BackFromTipToList/iterations:8/manual_time", 16'700'000});
static bench::Register s7(bench::Goal{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", 1.15,
                                      "app_to_content", "x its fair copy (push to the complete frame)"});
static bench::Register s8(bench::Goal{"Screens_PushTipToCompleteViewport/iterations:20/manual_time", 4,
                                      "gui_ms", "ms on the GUI thread, from the push to the complete frame's sync, mean"});
