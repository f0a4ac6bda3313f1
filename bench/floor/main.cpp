// The floor of the launch benchmark: a minimal Qt Quick program that shows
// one Text and reports its first complete frame exactly as the app does
// under --quit-when-complete (same probe, same platform, same window size).
//
// blinkwerk_floor [page.qml] [--font file.ttf]... [--screenshot out.png]
// shows that QML file instead (a Window), with these fonts, and can save its
// complete frame as a picture: the same-content floor, a static copy of the
// app's start page.

#include "FrameProbe.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <cstdio>
#include <cstring>
#include <list>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QUrl page(QStringLiteral("qrc:/BlinkwerkFloor/floor/Floor.qml"));
    QString screenshot;
    // The fonts' files mapped and handed over in place, as the app hands over
    // its embedded fonts.
    std::list<QFile> fonts;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--font") && i + 1 < argc) {
            QFile &font = fonts.emplace_back(QString::fromLocal8Bit(argv[++i]));
            uchar *bytes = font.open(QIODevice::ReadOnly) ? font.map(0, font.size()) : nullptr;
            if (!bytes || QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                              reinterpret_cast<const char *>(bytes), qsizetype(font.size()))) < 0)
                return 1;
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
            screenshot = QString::fromLocal8Bit(argv[++i]);
        } else {
            page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
        }
    }
    QQmlApplicationEngine engine;
    engine.load(page);
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    blinkwerk::FrameProbe probe(window, [window] { return blinkwerk::viewComplete(window); }, [&](qint64) {
        blinkwerk::reportComplete();
        if (!screenshot.isEmpty() && !window->grabWindow().save(screenshot))
            app.exit(1);
        else
            app.exit(0);
    });
    return app.exec();
}
