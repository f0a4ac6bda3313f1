#pragma once
// The objects the app makes itself and hands to one QML engine as the
// singletons App, Display, Ads and Skins. They are attached to the engine
// before it loads anything; each singleton's create() takes its object from
// the engine that asks, so two engines (tests, benchmarks) never share one.

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>

namespace blinkwerk::qmlinstances {

// Attaches `object` to `engine` as the instance of its class.
void provide(QQmlEngine &engine, QObject *object);
QObject *provided(const QQmlEngine *engine, const char *className);

// The instance of T that the app attached to `engine` (the engine keeps no
// ownership); nullptr when none was.
template <typename T>
T *take(QQmlEngine *engine)
{
    auto *object = qobject_cast<T *>(provided(engine, T::staticMetaObject.className()));
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

}  // namespace blinkwerk::qmlinstances
