#include "QmlSetup.h"

#include "Display.h"
#include "platform/DesktopAdSdk.h"
#include "skins/Appearance.h"
#include "skins/ChevronImages.h"
#include "views/App_Template.h"
#include "views/Pictures.h"
#include "views/QmlInstances.h"

#include <QFontDatabase>
#include <QResource>
#include <QQmlEngine>

namespace blinkwerk {

void setupQml(QQmlEngine &engine, App_Template *app, Display *display, DesktopAdSdk *ads, Appearance *appearance)
{
    static const bool fontsLoaded = [] {
        for (const QString &file : {QStringLiteral(":/fonts/RobotoRegular.ttf"), QStringLiteral(":/fonts/RobotoBold.ttf")}) {
            // The font's bytes where the program holds them, without a copy.
            const QResource resource(file);
            if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
                QFontDatabase::addApplicationFontFromData(
                    QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()));
            else
                QFontDatabase::addApplicationFont(file);
        }
        return true;
    }();
    (void)fontsLoaded;
    addQmlImportPath(engine);
    // The list rows' chevrons, drawn once per colour and size (the engine
    // owns the providers).
    if (!engine.imageProvider(QLatin1String(skins::ChevronImages::kProviderId)))
        engine.addImageProvider(QLatin1String(skins::ChevronImages::kProviderId), new skins::ChevronImages);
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

void addQmlImportPath(QQmlEngine &engine)
{
    // The module's qmldir sits at qrc:/Blinkwerk; its C++ types are
    // registered when Main.qml imports "Blinkwerk".
    const QString path = QStringLiteral("qrc:/");
    if (!engine.importPathList().contains(path))
        engine.addImportPath(path);
}

const char *mainQmlUrl() { return "qrc:/Blinkwerk/Main.qml"; }

}  // namespace blinkwerk
