#pragma once
// The emulated or real screen as QML sees it: the window size in logical
// pixels and `lu`, logical pixels per layout unit (layout units are those
// of a 320-dpi screen).

#include "views/QmlInstances.h"

#include <QObject>
#include <QSize>
#include <QtQmlIntegration>

namespace blinkwerk {

class Display : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double lu READ lu CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    Q_PROPERTY(int windowHeight READ windowHeight CONSTANT)
    Q_PROPERTY(bool animations READ animations CONSTANT)

public:
    // `scale` shrinks an emulated screen to fit a desktop monitor; 1 renders
    // at the screen's real pixel size (screenshots, tests).
    Display(QSize pixels, double dpi, double scale, bool animations, QObject *parent = nullptr)
        : QObject(parent), m_pixels(pixels), m_dpi(dpi), m_scale(scale), m_animations(animations)
    {
    }
    // The singleton Display of the QML engine: the one attached to it.
    static Display *create(QQmlEngine *engine, QJSEngine *) { return qmlinstances::take<Display>(engine); }

    double lu() const { return m_dpi / 320.0 * m_scale; }
    int windowWidth() const { return qRound(m_pixels.width() * m_scale); }
    int windowHeight() const { return qRound(m_pixels.height() * m_scale); }
    bool animations() const { return m_animations; }

private:
    QSize m_pixels;
    double m_dpi;
    double m_scale;
    bool m_animations;
};

}  // namespace blinkwerk
