#pragma once
// Runs the real app window (Main.qml) on the offscreen platform with a fresh
// store and fake platform services, and drives it like a user: find items by
// objectName, tap them, type, restart the app on the same store.

#include "Content/KeyValueStore.h"
#include "Display.h"
#include "platform/DesktopAdSdk.h"
#include "skins/Appearance.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/DeviceFeatures.h"

#include <QQmlApplicationEngine>
#include <QStringList>
#include <QtGlobal>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>

namespace blinkwerk {
class StandardViewInnerClass0;
}

namespace blinkwerk::testing {

struct Screen {
    QSize pixels;
    double dpi;
    static Screen phone() { return {{1080, 1920}, 440}; }
    static Screen tablet() { return {{1536, 2048}, 264}; }
};

class UiHarness {
public:
    explicit UiHarness(Screen screen = Screen::phone(), QString storePath = {});
    // Screens slide in and out as in the app (off by default: tests run faster
    // and deterministically without transitions).
    void setAnimations(bool on) { m_animations = on; }
    ~UiHarness();

    // Ends the app (saving as on quit) and starts it again on the same store;
    // `between` runs while no app is running.
    void restart(const std::function<void()> &between = {});
    // Starts without the notice: stores "startNummer" before the first build.
    void acceptNoticeUpFront();
    // Starts again with this look (dark, text scale), as the start options do.
    void restartWithLook(Appearance::Options look)
    {
        m_look = look;
        restart();
    }
    // A key press and release sent to the window, as the keyboard does.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {});

    QQuickWindow *window() const { return m_window; }
    App_Template &app() { return *m_app; }
    Display &display() { return *m_display; }
    KeyValueStore &store() { return *m_store; }
    FakePlatform &fakes() { return m_fake; }
    // What the app handed to the share sheet, the screen-on service and the
    // notifications (kept across restarts).
    RecordingShareSheet &shareSheet() { return m_share; }
    RecordingScreenKeeper &screenKeeper() { return m_keeper; }
    RecordingNotifier &notifier() { return m_notifier; }
    RecordingDocuments &documents() { return m_documents; }
    // From the next start on, notices go to this notifier instead of the
    // recording one (nullptr: back to it).
    void useNotifier(platform::Notifier *notifier) { m_otherNotifier = notifier; }
    DeviceFeatures &features() { return *m_features; }
    const QString &storePath() const { return m_storePath; }

    // Waits (processing events) until `done` holds; false on timeout.
    bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);
    void settle(int ms = 50);

    // The first visible item with this objectName (in the current tab's top
    // screen first, then anywhere); nullptr when there is none.
    QQuickItem *find(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // The top screen of a tab (0-based); nullptr when the tab is not built.
    QQuickItem *topScreen(int tab) const;
    QQuickItem *currentScreen() const { return topScreen(m_app->currentTab()); }
    int stackDepth(int tab) const;
    QObject *tabPage(int tab) const;  // the tab's TabPage; nullptr until built

    // Taps the centre of an item (scrolling it into view is the test's job).
    void tap(QQuickItem *item);
    bool tap(const QString &objectName);
    void selectTab(int tab);  // taps the tab bar
    void typeText(QQuickItem *input, const QString &text);
    bool grab(const QString &file);
    // Scrolls the current content screen so that its row with this line
    // number is built (only the rows near the view exist as items).
    bool bringRowIntoView(const QString &zeile);
    // Scrolls the current screen's list until `target` sits inside the
    // window and stays put (rows above it may still be laid out). The list
    // may let go of the item while it scrolls and make the row anew: the
    // result is the item drawn now under the same name in the same row, or
    // nullptr. `target` must not be used afterwards.
    [[nodiscard]] QQuickItem *scrollIntoView(QQuickItem *target);
    // Scrolls a list or flickable to `y`, kept inside the range it can
    // scroll (a list's origin moves as it learns its rows' heights).
    static void scrollListTo(QQuickItem *list, double y);
    // Gives another engine the app's singletons (App, Display, Ads, Skins).
    void setupEngine(QQmlEngine &engine);

private:
    void start();
    void stop();

    Screen m_screen;
    bool m_animations = false;
    FakePlatform m_fake;
    RecordingShareSheet m_share;
    RecordingScreenKeeper m_keeper;
    RecordingNotifier m_notifier;
    RecordingDocuments m_documents;
    platform::Notifier *m_otherNotifier = nullptr;
    std::unique_ptr<DeviceFeatures> m_features;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_storePath;
    std::unique_ptr<platform::DesktopDevice> m_device;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<App_Template> m_app;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<DesktopAdSdk> m_ads;
    Appearance::Options m_look;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

// The first visible item named `name` below `root`.
QQuickItem *child(QQuickItem *root, const QString &name);
// The renderer a content row item draws.
StandardViewInnerClass0 *rendererOf(QQuickItem *row);

// Collects what the app's QML reports while it lives (binding and script
// errors name their file, "qrc:/Blinkwerk/..."); Qt's other messages pass
// on to the handler before it.
class QmlMessages {
public:
    QmlMessages();
    ~QmlMessages();
    QmlMessages(const QmlMessages &) = delete;
    QmlMessages &operator=(const QmlMessages &) = delete;
    const QStringList &all() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

}  // namespace blinkwerk::testing
