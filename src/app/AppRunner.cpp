#include "AppRunner.h"
#include "Content/Fields.h"

#include "CatalogueDump.h"
#include "SearchCommand.h"
#include "Display.h"
#include "FrameProbe.h"
#include "QmlSetup.h"
#include "QuitSignals.h"
#include "Screenshot.h"
#include "Content/Catalogue.h"
#include "Content/CleaningPlan.h"
#include "Content/PlanCalendar.h"
#include "Content/ViewHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "platform/DesktopAdSdk.h"
#include "platform/DeviceServices.h"
#include "platform/InstanceRaising.h"
#include "platform/MotionSettings.h"
#include "views/DeviceFeatures.h"
#include "skins/Appearance.h"
#include "platform/Platform.h"
#include "views/App_Template.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

namespace blinkwerk {

namespace {

// Sizes beyond any real device are refused: the window's buffers grow with
// them (100000x100000 would take gigabytes before failing).
constexpr int kMaxScreenSide = 8192;
constexpr double kMinDpi = 50, kMaxDpi = 1200;
constexpr int kMaxSettleMs = 600000;
constexpr double kMaxScale = 8;

// A run of `min` to `max` ASCII digits.
bool isDigits(QStringView text, qsizetype min, qsizetype max)
{
    if (text.size() < min || text.size() > max)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "WIDTHxHEIGHT@DPI": sides of 1 to 5 digits, the density of 1 to 4 digits
// with an optional fraction. Taken apart by hand: a regular expression
// here would load and JIT-compile PCRE at every launch for this one line.
bool parseScreen(const QString &spec, QSize &pixels, double &dpi)
{
    const qsizetype times = spec.indexOf(u'x');
    const qsizetype at = spec.indexOf(u'@');
    if (times < 0 || at < times)
        return false;
    const QStringView all(spec);
    const QStringView width = all.first(times);
    const QStringView height = all.sliced(times + 1, at - times - 1);
    const QStringView density = all.sliced(at + 1);
    const qsizetype point = density.indexOf(u'.');
    const QStringView whole = point < 0 ? density : density.first(point);
    if (!isDigits(width, 1, 5) || !isDigits(height, 1, 5) || !isDigits(whole, 1, 4) ||
        (point >= 0 && !isDigits(density.sliced(point + 1), 1, density.size())))
        return false;
    pixels = QSize(width.toInt(), height.toInt());
    dpi = density.toDouble();
    return pixels.width() > 0 && pixels.height() > 0 && pixels.width() <= kMaxScreenSide &&
           pixels.height() <= kMaxScreenSide && dpi >= kMinDpi && dpi <= kMaxDpi;
}

// A refused option: what is wrong, then the usage message.
int usage(const QCommandLineParser &parser, const QString &problem)
{
    std::fprintf(stderr, "blinkwerk: %s\n\n%s", qPrintable(problem), qPrintable(parser.helpText()));
    return 2;
}

platform::OsKind parseOs(const QString &os)
{
    if (os == QLatin1String("ios"))
        return platform::OsKind::IOS;
    if (os == QLatin1String("other"))
        return platform::OsKind::Other;
    return platform::OsKind::Android;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The exit code of a start without a display that would need one.
constexpr int kNoDisplayExit = 4;
// How long a second start waits for the running instance to take its
// request to come to the front (no window exists yet).
constexpr int kRaiseWaitMs = 1000;

// Whether the command line names `--option` (or `-option`, or with
// "=value"). Read from argv before the application exists: the platform is
// chosen when it is made.
bool asksFor(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        for (const QByteArray &dashes : {QByteArray("-"), QByteArray("--")}) {
            const QByteArray name = dashes + option;
            if (arg == name || arg.startsWith(name + '='))
                return true;
        }
    }
    return false;
}

// Whether the command line asks only for what needs no window.
bool needsNoWindow(int argc, char **argv)
{
    for (const char *option : {"screenshot", "version", "help", "dump-catalogue", "search", "due", "export-plan", "v", "h", "?"})
        if (asksFor(argc, argv, option))
            return true;
    return false;
}

// While rendering screenshots nothing leaves the app: addresses are only
// reported.
class ReportingUrlOpener final : public platform::UrlOpener {
public:
    void openUrl(const QString &url) override { std::fprintf(stderr, "blinkwerk: would open %s\n", qPrintable(url)); }
};

// What building the window would otherwise begin with and needs no QML, on
// a thread of its own while this thread sets up the app and Qt's loader
// thread compiles: Qt's image format plugins (the first icon would load
// every one of them: Qt Quick asks once for the list of readable formats)
// and the catalogue's groups and headers in the language in force (the
// start screen's first look-up).
void prepareBesideTheWindow(const QString &language)
{
    (void)QImageReader::supportedImageFormats();
    (void)Catalogue::forLanguage(language);
}

// A first line laid out in each of the app's fonts, on this thread, while
// Qt's loader thread compiles: FreeType opens the font, HarfBuzz its
// tables, fontconfig sets up its matching, once per thread whatever the size
// (the caches of fonts are the thread's own, so this cannot move to another
// thread). The line is laid out at the tab labels' size, which every
// screen shows at launch, so the engine made here is one the first frame
// uses (another size would be an engine of its own, for nothing).
void openFonts(const App_Template &shell, const Display &display)
{
    // As TabBar.qml sizes its labels.
    const double units = shell.style(QStringLiteral("TabBar"), QStringLiteral("fontSize")).toDouble();
    const int tabLabelPixels = std::max(1, qRound(display.lu() * (units > 0 ? units : 16)));
    for (const QString &family : {QStringLiteral("RobotoRegular"), QStringLiteral("RobotoBold")}) {
        QFont font(family);
        font.setPixelSize(tabLabelPixels);
        QTextLayout line(QStringLiteral("Hausmittel für „Küche“ – Bäder"), font);
        line.beginLayout();
        line.createLine();
        line.endLayout();
    }
}

// Desktop: one window per store. Another process holds the store file (by
// whatever path it was named): this start writes nothing and ends with
// exit code 3.
int endSecondStart(const QString &storePath, const KeyValueStore &store)
{
    // Desktop: one window per store. This start writes nothing; it asks the
    // running instance to bring its window to the front.
    platform::LocalSocketRaising(storePath).askRunning(platform::startActivationToken(), kRaiseWaitMs);
    std::fprintf(stderr, "blinkwerk: Blinkwerk is already running with %s (%s); this second start ends.\n",
                 qPrintable(storePath), qPrintable(store.failure()));
    return 3;
}

// "YYYY-MM-DDTHH:MM" in local time, as milliseconds since the epoch. A time
// the clocks skip is refused: no reminder could be said to be due at it.
std::optional<qint64> parsePlanNow(const QString &text)
{
    if (text.size() != 16)
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm"));
    if (!t.isValid() || t.toString(QStringLiteral("yyyy-MM-ddTHH:mm")) != text)
        return std::nullopt;
    return t.toMSecsSinceEpoch();
}

// --due and --export-plan: the plan of the store, without a window.
int runPlanCommand(KeyValueStore &store, bool due, const QString &exportFile)
{
    CleaningPlan plan(store, platform::clock(),
                      [&store](const QString &tip) { return !ViewHandler::gibKopf(tip, store).isEmpty(); });
    if (due)
        for (const CleaningPlan::Task &t : plan.dueTasks())
            std::printf("%s\t%s\n", qPrintable(t.tip), qPrintable(plan::isoDate(t.due)));
    if (!exportFile.isEmpty()) {
        QString error;
        const QByteArray ics = plan::toICalendar(plan.active(), plan.reminderTime(), plan.today(), plan.nowMs(), &error);
        if (ics.isEmpty() || !platform::writePrivateFile(exportFile, ics, &error)) {
            std::fprintf(stderr, "blinkwerk: cannot write %s: %s\n", qPrintable(exportFile), qPrintable(error));
            return 1;
        }
        std::fprintf(stderr, "blinkwerk: %lld tasks written to %s\n", static_cast<long long>(plan.active().size()),
                     qPrintable(exportFile));
    }
    std::fflush(stdout);
    return 0;
}

// Without a display only what needs no window runs (on Qt's offscreen
// platform): a screenshot, the version, the help, the catalogue dump, a
// search and the plan's commands. A window nobody can see would keep
// running for nothing, so any other start says so and ends. A platform
// chosen with QT_QPA_PLATFORM is taken as it is.
std::optional<int> choosePlatform(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || hasDisplay())
        return std::nullopt;
    if (!needsNoWindow(argc, argv)) {
        std::fprintf(stderr, "blinkwerk: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                             "Start Blinkwerk in a desktop session, or render a picture with --screenshot FILE.\n");
        return kNoDisplayExit;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (asksFor(argc, argv, "screenshot"))
        std::fprintf(stderr, "blinkwerk: no display found, using Qt's offscreen platform.\n");
    return std::nullopt;
}

void nameTheApp()
{
    QGuiApplication::setApplicationVersion(QStringLiteral(BLINKWERK_VERSION));
    QGuiApplication::setApplicationName(QStringLiteral("Blinkwerk"));
    QGuiApplication::setOrganizationName(QStringLiteral("Fendrami"));
    // Lets the shell match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(BLINKWERK_APP_ID));
}

// The command line's options; process() handles --help and --version.
struct CommandLine {
    QCommandLineParser parser;
    const QCommandLineOption reducedMotion{QStringLiteral("reduced-motion"),
                                           QStringLiteral("No slides or fades, whatever the system's setting.")};
    const QCommandLineOption store{QStringLiteral("store"), QStringLiteral("Store file (default: app data folder)."), QStringLiteral("file")};
    const QCommandLineOption screen{QStringLiteral("screen"), QStringLiteral("Emulated screen, WIDTHxHEIGHT@DPI (default 1080x1920@440, a 5-inch phone)."), QStringLiteral("spec"), QStringLiteral("1080x1920@440")};
    const QCommandLineOption tablet{QStringLiteral("tablet"), QStringLiteral("Emulate a 9.7-inch tablet (1536x2048@264).")};
    const QCommandLineOption lang{QStringLiteral("lang"), QStringLiteral("System language code to report."), QStringLiteral("code")};
    const QCommandLineOption os{QStringLiteral("os"), QStringLiteral("Emulated system: android, ios or other."), QStringLiteral("os"), QStringLiteral("android")};
    const QCommandLineOption manufacturer{QStringLiteral("manufacturer"), QStringLiteral("Manufacturer string to report."), QStringLiteral("text")};
    const QCommandLineOption scale{QStringLiteral("scale"), QStringLiteral("Window scale on the desktop (default: fit the monitor)."), QStringLiteral("factor")};
    const QCommandLineOption shot{QStringLiteral("screenshot"), QStringLiteral("Render to a PNG file and quit."), QStringLiteral("file")};
    const QCommandLineOption tab{QStringLiteral("tab"), QStringLiteral("Tab to show (1-6)."), QStringLiteral("n")};
    const QCommandLineOption entry{QStringLiteral("push-entry"), QStringLiteral("Push the content screen of an entry (ViewID)."), QStringLiteral("id")};
    const QCommandLineOption group{QStringLiteral("push-group"), QStringLiteral("Push the group list of a group (ViewGruppeID)."), QStringLiteral("id")};
    const QCommandLineOption settle{QStringLiteral("settle-ms"), QStringLiteral("Wait before the screenshot (ms)."), QStringLiteral("ms"), QStringLiteral("900")};
    const QCommandLineOption skipNotice{QStringLiteral("skip-notice"), QStringLiteral("Treat the first-start notice as accepted (stores it).")};
    const QCommandLineOption dark{QStringLiteral("dark"), QStringLiteral("Dark colours, whatever the system's colour scheme.")};
    const QCommandLineOption textScale{QStringLiteral("text-scale"), QStringLiteral("Text scale, 0.85 to 2 (default: the system's)."), QStringLiteral("factor")};
    const QCommandLineOption complete{QStringLiteral("quit-when-complete"), QStringLiteral("Print \"blinkwerk: complete\" (with the peak RSS) and quit once a frame shows the screen complete (every row and picture in view drawn).")};
    const QCommandLineOption dump{QStringLiteral("dump-catalogue"), QStringLiteral("Print the built-in tables of a language as JSON and quit."), QStringLiteral("lang")};
    const QCommandLineOption search{QStringLiteral("search"), QStringLiteral("Print the titles the list of all tips shows for a search text, one per line, and quit."), QStringLiteral("text")};
    // The cleaning plan: the simulated clock, and the plan without a window.
    const QCommandLineOption now{QStringLiteral("now"), QStringLiteral("Start the clock at this local time, YYYY-MM-DDTHH:MM."), QStringLiteral("time")};
    const QCommandLineOption due{QStringLiteral("due"), QStringLiteral("Print the due tasks of the cleaning plan, one a line (title, a tab, the due date), and quit.")};
    const QCommandLineOption exportPlan{QStringLiteral("export-plan"), QStringLiteral("Write the cleaning plan as an iCalendar file and quit."), QStringLiteral("file")};

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("Blinkwerk – Hausmittel zum Putzen und Reinigen"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({reducedMotion, store, screen, tablet, lang, os, manufacturer, scale, shot, tab, entry, group,
                           settle, skipNotice, dark, textScale, complete, dump, search, now, due, exportPlan});
    }
};

// What the options ask of a start that goes on past them, checked.
struct StartOptions {
    QSize pixels;
    double dpi = 0;
    int settleMs = 0;
    QString storePath;
    std::optional<qint64> now;
    platform::OsKind os = platform::OsKind::Android;
    QString manufacturer;
    QString lang;
    bool screenshot = false;
    QString screenshotFile;
    std::optional<double> scale;
    std::optional<double> textScale;
    bool dark = false;
    bool reducedMotion = false;
    bool skipNotice = false;
    bool due = false;
    QString exportPlan;
    std::optional<int> tab;
    std::optional<QString> entry;
    std::optional<QString> group;
    bool quitWhenComplete = false;
    bool planCommand() const { return due || !exportPlan.isEmpty(); }
};

// --search and --dump-catalogue: they need neither the store nor a window.
std::optional<int> runCommandWithoutStore(const CommandLine &cl)
{
    if (cl.parser.isSet(cl.search)) {
        for (const QString &title : searchAllTips(cl.parser.value(cl.search)))
            std::printf("%s\n", title.toUtf8().constData());
        return 0;
    }
    if (cl.parser.isSet(cl.dump)) {
        const QByteArray json = dumpCatalogue(cl.parser.value(cl.dump));
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    }
    return std::nullopt;
}

// Checks every option's value; a refused one ends the start with the usage
// message (exit code 2) before anything is opened.
std::optional<int> readOptions(const CommandLine &cl, StartOptions &o)
{
    const QCommandLineParser &parser = cl.parser;
    const QString screenSpec = parser.isSet(cl.tablet) ? QStringLiteral("1536x2048@264") : parser.value(cl.screen);
    if (!parseScreen(screenSpec, o.pixels, o.dpi))
        return usage(parser, QStringLiteral("--screen expects WIDTHxHEIGHT@DPI with sides of 1 to %1 pixels and "
                                            "%2 to %3 dpi, e.g. 1536x2048@264")
                                 .arg(kMaxScreenSide).arg(kMinDpi).arg(kMaxDpi));
    bool settleOk = false;
    o.settleMs = parser.value(cl.settle).toInt(&settleOk);
    if (!settleOk || o.settleMs < 0 || o.settleMs > kMaxSettleMs)
        return usage(parser, QStringLiteral("--settle-ms expects a whole number of milliseconds from 0 to %1")
                                 .arg(kMaxSettleMs));
    if (parser.isSet(cl.store) && parser.value(cl.store).isEmpty())
        return usage(parser, QStringLiteral("--store expects the name of a file"));
    o.storePath = parser.isSet(cl.store) ? parser.value(cl.store) : platform::defaultStorePath();
    if (parser.isSet(cl.now)) {
        o.now = parsePlanNow(parser.value(cl.now));
        if (!o.now)
            return usage(parser, QStringLiteral("--now expects a local time YYYY-MM-DDTHH:MM, e.g. 2027-01-31T09:30"));
    }
    if (parser.isSet(cl.exportPlan) && parser.value(cl.exportPlan).isEmpty())
        return usage(parser, QStringLiteral("--export-plan expects the name of a file"));
    o.exportPlan = parser.value(cl.exportPlan);
    o.due = parser.isSet(cl.due);
    o.os = parseOs(parser.value(cl.os));
    o.manufacturer = parser.value(cl.manufacturer);
    if (o.manufacturer.isEmpty())
        o.manufacturer = o.os == platform::OsKind::Android ? QStringLiteral("Android (Desktop-Emulation)")
                                                            : QStringLiteral("Desktop");
    o.lang = parser.isSet(cl.lang) ? parser.value(cl.lang)
                                   : QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    o.screenshot = parser.isSet(cl.shot);
    o.screenshotFile = parser.value(cl.shot);
    if (parser.isSet(cl.scale)) {
        bool ok = false;
        const double scale = parser.value(cl.scale).toDouble(&ok);
        if (!ok || !(scale > 0) || scale > kMaxScale)
            return usage(parser, QStringLiteral("--scale expects a factor above 0 and up to %1").arg(kMaxScale));
        o.scale = scale;
    }
    if (parser.isSet(cl.textScale)) {
        bool ok = false;
        const double factor = parser.value(cl.textScale).toDouble(&ok);
        if (!ok || factor < Appearance::kMinTextScale || factor > Appearance::kMaxTextScale)
            return usage(parser, QStringLiteral("--text-scale expects a factor from %1 to %2")
                                     .arg(Appearance::kMinTextScale)
                                     .arg(Appearance::kMaxTextScale));
        o.textScale = factor;
    }
    o.dark = parser.isSet(cl.dark);
    o.reducedMotion = parser.isSet(cl.reducedMotion);
    o.skipNotice = parser.isSet(cl.skipNotice);
    if (parser.isSet(cl.tab))
        o.tab = parser.value(cl.tab).toInt();
    if (parser.isSet(cl.entry))
        o.entry = parser.value(cl.entry);
    if (parser.isSet(cl.group))
        o.group = parser.value(cl.group);
    o.quitWhenComplete = parser.isSet(cl.complete);
    return std::nullopt;
}

// The emulated device, the clock of --now, and while rendering screenshots
// addresses that are only reported.
void emulateDevice(const StartOptions &o)
{
    static std::unique_ptr<platform::ShiftedClock> shiftedClock;
    if (o.now) {
        shiftedClock = std::make_unique<platform::ShiftedClock>(*o.now);
        platform::services().clock = shiftedClock.get();
    }
    static platform::DesktopDevice device(o.pixels, o.dpi, o.lang, o.manufacturer, o.os);
    platform::services().device = &device;
    static ReportingUrlOpener reportingUrls;
    if (o.screenshot)
        platform::services().urls = &reportingUrls;
}

// The window's scale: the option's, else one that fits the monitor (a
// screenshot is drawn at the emulated size).
double windowScale(const StartOptions &o)
{
    if (o.scale)
        return *o.scale;
    if (!o.screenshot && QGuiApplication::primaryScreen())
        if (const double fit = Display::fitScale(o.pixels, QGuiApplication::primaryScreen()->availableGeometry().size());
            fit > 0)
            return fit;
    return 1.0;
}

// Opens the store; says on stderr what became of a damaged file and why
// changes cannot be saved right now. The failure reported is kept in
// `reportedFailure`, so that only a change of it is told later.
void reportStore(const KeyValueStore &store, QString &reportedFailure)
{
    if (!store.recoveredFrom().isEmpty())
        std::fprintf(stderr, "blinkwerk: the store file was damaged or not a store of this app; it was kept as %s "
                             "and a new one started.\n",
                     qPrintable(store.recoveredFrom()));
    reportedFailure = store.failure();
    if (!reportedFailure.isEmpty())
        std::fprintf(stderr, "blinkwerk: changes cannot be saved right now: %s. They are kept for this run and "
                             "saving is tried again with every change.\n",
                     qPrintable(reportedFailure));
}

// Tells on stderr when saving stops or works again while the app runs.
void followStoreStatus(App_Template &shell, const KeyValueStore &store, QString &reportedFailure)
{
    QObject::connect(&shell, &App_Template::storeStatusChanged, &shell, [&store, &reportedFailure] {
        if (store.failure() == reportedFailure)
            return;
        if (store.failure().isEmpty())
            std::fprintf(stderr, "blinkwerk: saving works again; every change is in the store file.\n");
        else
            std::fprintf(stderr, "blinkwerk: changes cannot be saved right now: %s. They are kept for this run "
                                 "and saving is tried again with every change.\n",
                         qPrintable(store.failure()));
        reportedFailure = store.failure();
    });
}

// The app's objects behind the window: the shell with its tabs, the advert
// SDK, the desktop's device services and the display. Made in this order
// and gone in the reverse one.
struct AppObjects {
    Appearance appearance;
    App_Template shell;
    DesktopAdSdk adSdk;
    // Share sheet, screen-on and notifications of the desktop session.
    platform::ClipboardShareSheet shareSheet;
    platform::DBusScreenKeeper screenKeeper;
    platform::DBusNotifier notifier{QStringLiteral(BLINKWERK_APP_ID)};
    platform::DocumentsFolderSaver documents;
    DeviceFeatures features;
    Display display;

    AppObjects(KeyValueStore &store, const StartOptions &o, const Appearance::Options &look, QString &reportedFailure)
        : appearance(look),
          shell(store),
          adSdk(o.pixels, o.dpi),
          features(store, platform::clock(), platform::timers(), shareSheet, screenKeeper, notifier),
          display(o.pixels, o.dpi, windowScale(o), !o.screenshot && !o.reducedMotion)
    {
        shell.setTextScale(appearance.textScale());
        followStoreStatus(shell, store, reportedFailure);
        shell.setAdSdk(&adSdk);
        shell.initialise();
        features.setDocuments(&documents);
        features.openTipsIn(&shell);
        shell.context()->setFeatures(&features);
    }
};

Appearance::Options lookOf(const StartOptions &o)
{
    Appearance::Options look;
    if (o.dark)
        look.dark = true;
    if (o.textScale)
        look.textScale = *o.textScale;
    return look;
}

// --tab, --push-entry and --push-group: the screen the window opens on.
void openRequestedScreen(App_Template &shell, const StartOptions &o)
{
    if (o.tab)
        shell.setCurrentTab(*o.tab - 1);
    if (o.entry)
        shell.tab(shell.currentTab())->pushScreen(ScreenKind::Content,
            Record{{fields::ViewID, *o.entry}, {fields::ZurueckButton, QStringLiteral("x")}});
    if (o.group)
        shell.tab(shell.currentTab())->pushScreen(ScreenKind::GroupList,
            Record{{fields::ViewGruppeID, *o.group}, {fields::ZurueckButton, QStringLiteral("x")}});
}

QQuickWindow *windowOf(const QQmlApplicationEngine &engine)
{
    return qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

// Everything pending reaches the disk when the app leaves the foreground
// or quits; what cannot be saved at quit is kept in the journal.
void saveWhenLeaving(QGuiApplication &app, const QQmlApplicationEngine &engine, App_Template &shell,
                     KeyValueStore &store)
{
    auto saveAll = [&engine, &shell] {
        if (auto *window = windowOf(engine))
            QMetaObject::invokeMethod(window, "storeState");
        return shell.saveState();
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [saveAll](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            saveAll();
    });
    QObject::connect(&app, &QGuiApplication::aboutToQuit, &app, [saveAll, &store] {
        if (saveAll())
            return;
        if (store.keepUnsaved())
            std::fprintf(stderr, "blinkwerk: the last changes could not be saved at quit: %s. They are kept in %s "
                                 "and go into the store at the next start.\n",
                         qPrintable(store.failure()), qPrintable(store.journalPath()));
        else
            std::fprintf(stderr, "blinkwerk: the last changes could not be saved at quit: %s\n",
                         qPrintable(store.failure()));
    });
}

// The system's motion setting is asked once the event loop runs (its
// answer comes over the bus, whenever it comes) and followed while the app
// runs; the option and screenshots keep motion off.
void followSystemMotion(Display &display, std::unique_ptr<platform::MotionSettings> &motion)
{
    QTimer::singleShot(0, &display, [&motion, &display] {
        motion = platform::systemMotionSettings();
        display.followMotion(*motion);
    });
}

// A second start on the same store asks for this window.
void raiseOnSecondStart(platform::LocalSocketRaising &raising, QQuickWindow *window)
{
    raising.listen([window](const QString &token) {
        std::fprintf(stderr, "blinkwerk: another start on this store asked for this window.\n");
        platform::useActivationToken(token);
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    });
}

// --quit-when-complete and --screenshot: what ends the run. With both, the
// picture is the complete frame; a screenshot alone is taken after the
// settle time.
std::unique_ptr<FrameProbe> endWhenDone(QGuiApplication &app, QQuickWindow *window, const StartOptions &o)
{
    if (o.quitWhenComplete) {
        const QString file = o.screenshot ? o.screenshotFile : QString();
        return std::make_unique<FrameProbe>(
            window, [window] { return viewComplete(window); },
            [&app, window, file](qint64) {
                reportComplete();
                app.exit(file.isEmpty() || saveScreenshot(window, file) ? 0 : 1);
            });
    }
    if (o.screenshot) {
        const QString file = o.screenshotFile;
        QTimer::singleShot(o.settleMs, &app, [window, file, &app] {
            const bool ok = saveScreenshot(window, file);
            std::fprintf(stderr, ok ? "blinkwerk: screenshot written to %s\n" : "blinkwerk: could not write %s\n",
                         qPrintable(file));
            app.exit(ok ? 0 : 1);
        });
    }
    return nullptr;
}

}  // namespace

int runApp(int argc, char **argv)
{
    if (const std::optional<int> exit = choosePlatform(argc, argv))
        return *exit;
    nameTheApp();
    QGuiApplication app(argc, argv);
    // SIGTERM and SIGHUP quit like a normal quit, saving everything; one
    // that arrives during start-up is handled once the event loop runs.
    if (!quitOnTerminationSignals(app))
        std::fprintf(stderr, "blinkwerk: cannot handle SIGTERM and SIGHUP; they would end the app unsaved.\n");

    // Options: --help and --version end here, the commands without a store
    // next; then every value is checked.
    CommandLine commandLine;
    commandLine.parser.process(app);
    if (const std::optional<int> exit = runCommandWithoutStore(commandLine))
        return *exit;
    StartOptions options;
    if (const std::optional<int> exit = readOptions(commandLine, options))
        return *exit;
    emulateDevice(options);

    // The QML engine comes first: Qt's loader thread resolves the window's
    // imports and compiled files while this thread opens the store and
    // builds the app objects; the load below then waits only for the rest.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    addQmlImportPath(*engine);
    auto preload = std::make_unique<QQmlComponent>(engine.get(), QUrl(QString::fromLatin1(mainQmlUrl())),
                                                   QQmlComponent::Asynchronous);

    // The store; the plan's commands need nothing more.
    KeyValueStore::Options storeOptions;
    // While the file cannot be written, saving is retried in the background.
    storeOptions.timers = &platform::timers();
    KeyValueStore store(options.storePath, storeOptions);
    if (store.otherProcessOwnsStore())
        return endSecondStart(options.storePath, store);
    QString reportedFailure;
    reportStore(store, reportedFailure);
    if (options.skipNotice)
        ToolKit::speicherText(keys::StartNummer, QStringLiteral("1"), store);
    if (options.planCommand())
        return runPlanCommand(store, options.due, options.exportPlan);

    // The window. Joined before the window is built (and on every return
    // before it).
    std::jthread besideTheWindow(prepareBesideTheWindow, MetadatenHandler::gibEingestellteSprachID(store));
    AppObjects objects(store, options, lookOf(options), reportedFailure);
    openRequestedScreen(objects.shell, options);
    setupQml(*engine, &objects.shell, &objects.display, &objects.adSdk, &objects.appearance);
    // Qt's loader thread is still resolving the imports, and the load below
    // would only wait for it.
    openFonts(objects.shell, objects.display);
    besideTheWindow.join();
    // Completes the compilation the preload began, then builds the window.
    engine->load(QUrl(QString::fromLatin1(mainQmlUrl())));
    preload.reset();
    if (engine->rootObjects().isEmpty())
        return 1;
    QQuickWindow *window = windowOf(*engine);

    // Running: saving, the desktop's motion setting and a second start's
    // request, and what ends a screenshot or a measured launch.
    saveWhenLeaving(app, *engine, objects.shell, store);
    std::unique_ptr<platform::MotionSettings> motion;
    if (!options.screenshot && !options.reducedMotion)
        followSystemMotion(objects.display, motion);
    platform::LocalSocketRaising raising(options.storePath);
    if (!options.screenshot)
        raiseOnSecondStart(raising, window);
    std::unique_ptr<FrameProbe> completeProbe = endWhenDone(app, window, options);
    const int result = app.exec();
    // The window goes before the objects it shows.
    completeProbe.reset();
    engine.reset();
    return result;
}

}  // namespace blinkwerk
