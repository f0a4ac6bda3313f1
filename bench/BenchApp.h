#pragma once
// The app as main() starts it, in this process, on the real QML window
// (offscreen, phone size), and the bookkeeping of its frames: what the
// screen and launch benchmarks share.
//
// Frames are rendered as soon as they are requested
// (QT_QPA_UPDATE_IDLE_TIME=0), so the figures are the app's work and not the
// platform's frame pacing.

#include "Content/KeyValueStore.h"
#include "Display.h"
#include "QmlSetup.h"
#include "platform/DesktopAdSdk.h"
#include "platform/Platform.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/TabStack.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "BenchGui.h"

namespace bench {

using namespace blinkwerk;

// Before any window exists: render a requested frame at once.
inline const bool kFramesAtOnce = [] {
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return true;
}();


inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}


// A store file as a user leaves it after the first start: the notice
// accepted and the app rated, so that no screen is pushed over the one
// being measured.
inline void prepareStore(const QString &path)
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
    QQmlEngine &engine() { return *m_engine; }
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
    std::atomic<qint64> syncedAt{0};   // the start of that frame's synchronisation, ns
    std::function<bool()> shows = [] { return true; };

    void await(std::function<bool()> condition)
    {
        watchedSync = -1;
        syncedAt = 0;
        swappedAt = 0;
        shows = std::move(condition);
    }
    void onSync()
    {
        const int n = ++synced;
        if (watchedSync < 0 && shows()) {
            syncedAt = nowNs();
            watchedSync = n;
        }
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

inline void settle(int ms)
{
    const qint64 until = nowNs() + qint64(ms) * 1000000;
    while (nowNs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}


}  // namespace bench
