#pragma once
// What "back" means in this app. The keys and buttons that ask for it, and
// what it does where the user is: on a screen with a back button it does
// what that button does (pop the screen); at a tab's first screen it does
// what the system expects (Android leaves the app, elsewhere nothing
// happens); the first-start notice and the screens without a back button
// stay; an interstitial advert closes first.

#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <Qt>

namespace blinkwerk::back {

// The system the app runs on (not the emulated device of a desktop run).
enum class Host { Android, IOS, Desktop };
Host currentHost();

// Escape, Alt+Left and the system's Back key (Android's back button and
// gesture arrive as Qt::Key_Back).
bool isBackKey(int key, Qt::KeyboardModifiers modifiers);
// The mouse's back button (the first extra button).
bool isBackButton(Qt::MouseButton button);

struct Situation {
    Host host = Host::Desktop;
    int depth = 1;                   // screens on the current tab's stack
    bool backButtonShown = false;    // the top screen shows its back button
    bool noticeShown = false;        // the first-start notice is on top
    bool interstitialShown = false;  // an interstitial advert covers the app
};

enum class Action {
    None,           // handled: nothing happens
    PressBack,      // the top screen's back button is pressed
    CloseAdvert,    // the interstitial advert closes
    LeaveApp,       // not handled: the system's own Back leaves the app
};

Action decide(const Situation &situation);

}  // namespace blinkwerk::back

namespace blinkwerk {

// The same for QML (singleton "Back"): the window asks
// on every key press and mouse button whether it means back and, if so,
// what to do.
class BackKeys : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Back)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool isBackKey(int key, int modifiers) const
    {
        return back::isBackKey(key, Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE bool isBackButton(int button) const { return back::isBackButton(Qt::MouseButton(button)); }
    // "pressBack", "closeAdvert", "leave" (let the system have the key) or
    // "none", for the top screen of the current tab: its stack's depth,
    // whether it shows its back button, its navigation record (the notice
    // is the entry "Disclaimer").
    Q_INVOKABLE QString decide(int depth, bool backButtonShown, const QVariantMap &topRecord,
                               bool interstitialShown) const;
};

}  // namespace blinkwerk

