#include "QmlSetup.h"

#include "Display.h"
#include "views/App_Template.h"
#include "views/QmlTypes.h"

#include <QFontDatabase>
#include <QQmlEngine>

namespace blinkwerk {

void setupQml(App_Template *app, Display *display)
{
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoRegular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoBold.ttf"));
        fontsLoaded = true;
    }
    qmlRegisterSingletonInstance("Blinkwerk.Native", 1, 0, "App", app);
    qmlRegisterSingletonInstance("Blinkwerk.Native", 1, 0, "Display", display);
    registerScreenTypes();
}

const char *mainQmlUrl() { return "qrc:/Blinkwerk/Main.qml"; }

}  // namespace blinkwerk
