#include "QmlTypes.h"

#include "StandardView.h"
#include "TabStack.h"

#include <QQmlEngine>

namespace blinkwerk {

void registerScreenTypes()
{
    qmlRegisterUncreatableType<TabStack>("Blinkwerk.Native", 1, 0, "TabStack", QStringLiteral("made by the app"));
    qmlRegisterType<StandardView>("Blinkwerk.Native", 1, 0, "StandardView");
}

}  // namespace blinkwerk
