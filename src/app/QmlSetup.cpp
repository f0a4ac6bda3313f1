#include "QmlSetup.h"

#include "Display.h"
#include "platform/DesktopAdSdk.h"
#include "skins/Appearance.h"
#include "views/App_Template.h"
#include "views/Pictures.h"
#include "views/QmlInstances.h"

#include <QFontDatabase>
#include <QQmlEngine>

namespace blinkwerk {

void setupQml(QQmlEngine &engine, App_Template *app, Display *display, DesktopAdSdk *ads, Appearance *appearance)
{
    static const bool fontsLoaded = [] {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoRegular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/RobotoBold.ttf"));
        return true;
    }();
    (void)fontsLoaded;
    // The module's qmldir sits at qrc:/Blinkwerk; its C++ types are
    // registered when Main.qml imports "Blinkwerk".
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The content rows' pictures, decoded off the GUI thread (the app's
    // decoder starts a screen's first picture before its rows exist).
    engine.addImageProvider(QLatin1String(PictureDecoder::kProviderId),
                            app ? new PictureProvider(app->pictures()) : new PictureProvider());
    qmlinstances::provide(engine, app);
    qmlinstances::provide(engine, display);
    qmlinstances::provide(engine, ads);
    if (appearance)
        qmlinstances::provide(engine, appearance);
}

const char *mainQmlUrl() { return "qrc:/Blinkwerk/Main.qml"; }

}  // namespace blinkwerk
