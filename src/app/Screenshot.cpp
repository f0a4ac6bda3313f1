#include "Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>

namespace blinkwerk {

bool saveScreenshot(QQuickWindow *window, const QString &file)
{
    if (!window)
        return false;
    const QImage image = window->grabWindow();
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    return image.save(file, "PNG");
}

}  // namespace blinkwerk
