#include "Appearance.h"

#include "views/QmlInstances.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

#ifdef Q_OS_ANDROID
#include <QCoreApplication>
#include <QJniObject>
#include <QtCore/qcoreapplication_platform.h>
#endif

namespace blinkwerk {

Appearance::Appearance(Options options, QObject *parent) : QObject(parent), m_options(options)
{
    m_textScale = decideTextScale(m_options.textScale, systemTextScale());
    m_dark = decideDark(m_options.dark, systemReportsDark(),
                        qGuiApp ? QGuiApplication::palette().color(QPalette::Window) : QColor(Qt::white));
    if (qGuiApp && !m_options.dark)
        qGuiApp->installEventFilter(this);
}

Appearance *Appearance::create(QQmlEngine *engine, QJSEngine *)
{
    if (Appearance *attached = qmlinstances::take<Appearance>(engine))
        return attached;
    return new Appearance(Options{});
}

QVariantMap Appearance::colours() const
{
    QVariantMap out;
    for (const skins::ColourRole &r : skins::colourRoles())
        out.insert(QLatin1String(r.name), QColor::fromRgb(m_dark ? r.dark : r.light));
    return out;
}

bool Appearance::decideDark(std::optional<bool> forced, std::optional<bool> systemReportsDark, const QColor &systemWindow)
{
    if (forced)
        return *forced;
    if (systemReportsDark)
        return *systemReportsDark;
    return systemWindow.isValid() && systemWindow.lightnessF() < 0.5;
}

double Appearance::decideTextScale(std::optional<double> option, std::optional<double> system)
{
    const auto usable = [](std::optional<double> v) { return v && std::isfinite(*v) && *v > 0; };
    const double scale = usable(option) ? *option : usable(system) ? *system : 1.0;
    return std::clamp(scale, kMinTextScale, kMaxTextScale);
}

std::optional<bool> Appearance::systemReportsDark()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (qGuiApp) {
        switch (QGuiApplication::styleHints()->colorScheme()) {
        case Qt::ColorScheme::Dark:
            return true;
        case Qt::ColorScheme::Light:
            return false;
        default:
            break;
        }
    }
#endif
    return std::nullopt;
}

std::optional<double> Appearance::systemTextScale()
{
#ifdef Q_OS_ANDROID
    // The font size the user chose in the system settings.
    const QJniObject context(QNativeInterface::QAndroidApplication::context());
    if (context.isValid()) {
        const QJniObject resources = context.callObjectMethod("getResources", "()Landroid/content/res/Resources;");
        const QJniObject config = resources.callObjectMethod("getConfiguration", "()Landroid/content/res/Configuration;");
        if (config.isValid())
            return double(config.getField<jfloat>("fontScale"));
    }
#endif
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (qGuiApp && QGuiApplication::primaryScreen()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return fontDpiTextScale(QGuiApplication::platformName(), screen->logicalDotsPerInch(),
                                screen->devicePixelRatio());
    }
#endif
    return std::nullopt;
}

std::optional<double> Appearance::fontDpiTextScale(const QString &platformName, double logicalDpi, double pixelRatio)
{
    if (platformName != QLatin1String("xcb") || !std::isfinite(logicalDpi) || !std::isfinite(pixelRatio) ||
        logicalDpi <= 0 || pixelRatio <= 0)
        return std::nullopt;
    return logicalDpi * pixelRatio / 96.0;
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        update();
    return QObject::eventFilter(watched, event);
}

void Appearance::update()
{
    const bool dark = decideDark(m_options.dark, systemReportsDark(), QGuiApplication::palette().color(QPalette::Window));
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

}  // namespace blinkwerk
