#pragma once
#include <QString>
class QQuickWindow;
namespace blinkwerk {
// Renders the window and writes it as PNG.
bool saveScreenshot(QQuickWindow *window, const QString &file);
}
