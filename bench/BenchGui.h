#pragma once
// What the window benchmarks share: one QGuiApplication, on the offscreen
// platform (Qt Quick's software renderer) unless QT_QPA_PLATFORM names
// another (xcb under Xvfb: OpenGL through Mesa, Qt's threaded render loop),
// and finding an item of the window by objectName.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>

namespace bench {

inline QGuiApplication &guiApp()
{
    static int argc = 1;
    static char name[] = "blinkwerk_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        if (auto *existing = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return existing;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

// The platform the benchmarks run on and start the launch's programs on.
inline QByteArray platformName()
{
    const QByteArray name = qgetenv("QT_QPA_PLATFORM");
    return name.isEmpty() ? QByteArrayLiteral("offscreen") : name;
}

// The first visible item with this objectName under `root`, depth first.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

}  // namespace bench
