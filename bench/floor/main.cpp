// The floor of the launch benchmark: a minimal Qt Quick program that shows
// one Text and reports its first complete frame exactly as the app does
// under --quit-when-complete (same probe, same platform, same window size).

#include "FrameProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/BlinkwerkFloor/floor/Floor.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    blinkwerk::FrameProbe probe(window, [window] { return blinkwerk::viewComplete(window); }, [&app](qint64) {
        blinkwerk::reportComplete();
        app.exit(0);
    });
    return app.exec();
}
