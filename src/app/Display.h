#pragma once
// The emulated or real screen as QML sees it: the window size in logical
// pixels and `lu`, logical pixels per layout unit (layout units are those
// of a 320-dpi screen).

#include "platform/MotionSettings.h"
#include "views/QmlInstances.h"

#include <QObject>
#include <QSize>
#include <algorithm>
#include <QtQmlIntegration>

namespace blinkwerk {

class Display : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double lu READ lu CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    Q_PROPERTY(int windowHeight READ windowHeight CONSTANT)
    // Slides and fades: off for screenshots and where the user asked for
    // reduced motion (the option or the system's setting, which may change
    // while the app runs).
    Q_PROPERTY(bool animations READ animations NOTIFY animationsChanged)

public:
    // `scale` shrinks an emulated screen to fit a desktop monitor; 1 renders
    // at the screen's real pixel size (screenshots, tests).
    Display(QSize pixels, double dpi, double scale, bool animations, QObject *parent = nullptr)
        : QObject(parent), m_pixels(pixels), m_dpi(dpi), m_scale(scale), m_animations(animations)
    {
    }
    // The singleton Display of the QML engine: the one attached to it.
    static Display *create(QQmlEngine *engine, QJSEngine *) { return qmlinstances::take<Display>(engine); }

    // The scale at which an emulated screen fits into the desktop's free
    // area (`available`, in logical pixels) with a margin, in both
    // directions; never above 1.
    static double fitScale(QSize pixels, QSize available)
    {
        if (pixels.isEmpty() || available.isEmpty())
            return 1.0;
        return std::min({1.0, 0.9 * available.height() / pixels.height(), 0.9 * available.width() / pixels.width()});
    }

    double lu() const { return m_dpi / 320.0 * m_scale; }
    int windowWidth() const { return qRound(m_pixels.width() * m_scale); }
    int windowHeight() const { return qRound(m_pixels.height() * m_scale); }
    bool animations() const { return m_animations; }
    void setAnimations(bool on)
    {
        if (on == m_animations)
            return;
        m_animations = on;
        emit animationsChanged();
    }

    // Slides and fades follow the system's reduced-motion setting from now
    // on (an unknown setting allows them); `settings` outlives the link.
    void followMotion(platform::MotionSettings &settings)
    {
        const auto apply = [this, &settings] { setAnimations(!settings.reduceMotion().value_or(false)); };
        connect(&settings, &platform::MotionSettings::changed, this, apply);
        apply();
    }

signals:
    void animationsChanged();

private:
    QSize m_pixels;
    double m_dpi;
    double m_scale;
    bool m_animations;
};

}  // namespace blinkwerk
