#include "QmlTypes.h"

#include "StandardView.h"
#include "StandardViewInnerClass0.h"
#include "TabStack.h"
#include "ViewsInGruppe.h"
#include "ViewsInGruppeInnerClass0.h"
#include "skins/SkinGeometry.h"

#include <QQmlEngine>

namespace blinkwerk {

void registerScreenTypes()
{
    qmlRegisterUncreatableType<TabStack>("Blinkwerk.Native", 1, 0, "TabStack", QStringLiteral("made by the app"));
    qmlRegisterType<ViewsInGruppe>("Blinkwerk.Native", 1, 0, "ViewsInGruppe");
    qmlRegisterType<ViewsInGruppeInnerClass0>("Blinkwerk.Native", 1, 0, "ViewsInGruppeInnerClass0");
    qmlRegisterUncreatableType<GruppenListe>("Blinkwerk.Native", 1, 0, "GruppenListe", QStringLiteral("made by a group list"));
    qmlRegisterType<StandardView>("Blinkwerk.Native", 1, 0, "StandardView");
    qmlRegisterUncreatableType<StandardViewInnerClass0>("Blinkwerk.Native", 1, 0, "StandardViewInnerClass0",
                                                        QStringLiteral("made by a content screen"));
    qmlRegisterSingletonType<SkinGeometry>("Blinkwerk.Native", 1, 0, "Skins",
                                           [](QQmlEngine *, QJSEngine *) -> QObject * { return new SkinGeometry; });
}

}  // namespace blinkwerk
