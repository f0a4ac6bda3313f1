#include "QmlSetup.h"

#include "Display.h"
#include "skins/Appearance.h"
#include "views/App_Template.h"
#include "views/AccessibleTexts.h"
#include "views/BackNavigation.h"
#include "views/QmlTypes.h"

#include <QFontDatabase>
#include <QPointer>
#include <QQmlEngine>

namespace blinkwerk {

namespace {
QPointer<QObject> g_app, g_display, g_ads, g_appearance, g_back, g_spoken;

template <QPointer<QObject> *Instance>
QObject *provide(QQmlEngine *, QJSEngine *)
{
    QObject *object = Instance->data();
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}
}  // namespace

void setupQml(App_Template *app, Display *display, QObject *ads, Appearance *appearance)
{
    // Without one of its own the app looks as the system asks.
    static Appearance systemAppearance;
    g_appearance = appearance ? appearance : &systemAppearance;
    g_app = app;
    static AccessibleTexts spoken;
    spoken.setStore(app ? &app->store() : nullptr);
    g_spoken = &spoken;
    g_display = display;
    g_ads = ads;
    static bool once = [] {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoRegular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoBold.ttf"));
        qmlRegisterSingletonType<App_Template>("Blinkwerk.Native", 1, 0, "App", provide<&g_app>);
        qmlRegisterSingletonType<Display>("Blinkwerk.Native", 1, 0, "Display", provide<&g_display>);
        qmlRegisterSingletonType<QObject>("Blinkwerk.Native", 1, 0, "Ads", provide<&g_ads>);
        qmlRegisterSingletonType<AccessibleTexts>("Blinkwerk.Native", 1, 0, "Spoken", provide<&g_spoken>);
        static BackKeys back;
        g_back = &back;
        qmlRegisterSingletonType<BackKeys>("Blinkwerk.Native", 1, 0, "Back", provide<&g_back>);
        qmlRegisterSingletonType<Appearance>("Blinkwerk.Native", 1, 0, "Appearance", provide<&g_appearance>);
        registerScreenTypes();
        return true;
    }();
    (void)once;
}

const char *mainQmlUrl() { return "qrc:/Blinkwerk/Main.qml"; }

}  // namespace blinkwerk
