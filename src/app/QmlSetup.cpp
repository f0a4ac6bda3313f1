#include "QmlSetup.h"

#include "Display.h"
#include "platform/DesktopAdSdk.h"
#include "skins/Appearance.h"
#include "skins/ChevronImages.h"
#include "views/App_Template.h"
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
    // The list rows' chevrons, drawn once per colour and size (the engine
    // owns the provider).
    if (!engine.imageProvider(QLatin1String(skins::ChevronImages::kProviderId)))
        engine.addImageProvider(QLatin1String(skins::ChevronImages::kProviderId), new skins::ChevronImages);
    qmlinstances::provide(engine, app);
    qmlinstances::provide(engine, display);
    qmlinstances::provide(engine, ads);
    if (appearance)
        qmlinstances::provide(engine, appearance);
}

const char *mainQmlUrl() { return "qrc:/Blinkwerk/Main.qml"; }

}  // namespace blinkwerk
