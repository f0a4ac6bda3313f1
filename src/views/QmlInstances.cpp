#include "QmlInstances.h"

#include <QByteArray>
#include <QVariant>

namespace blinkwerk::qmlinstances {

namespace {
QByteArray propertyName(const char *className) { return QByteArrayLiteral("_blinkwerk_") + className; }
}  // namespace

void provide(QQmlEngine &engine, QObject *object)
{
    engine.setProperty(propertyName(object->metaObject()->className()).constData(), QVariant::fromValue(object));
}

QObject *provided(const QQmlEngine *engine, const char *className)
{
    return engine ? engine->property(propertyName(className).constData()).value<QObject *>() : nullptr;
}

}  // namespace blinkwerk::qmlinstances
