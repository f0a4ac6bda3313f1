#pragma once
// How the app looks on this system: light or dark colours, and the text
// scale. Both come from the system where it reports them, or from the start
// options `--dark` and `--text-scale`. QML reads the colours of the palette
// (Palette.h) through `colours` and scales every style class's font size by
// `textScale` (the style sizes of App_Template already carry it).

#include "Palette.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace blinkwerk {

class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale CONSTANT)
    Q_PROPERTY(QVariantMap colours READ colours NOTIFY changed)

public:
    struct Options {
        std::optional<bool> dark;         // --dark; none: follow the system
        std::optional<double> textScale;  // --text-scale; none: the system's
    };

    // The smallest and largest text scale the layouts are made for (the
    // range Android offers).
    static constexpr double kMinTextScale = 0.85;
    static constexpr double kMaxTextScale = 2.0;

    // (No default constructor: QML then makes the singleton with create().)
    explicit Appearance(Options options, QObject *parent = nullptr);
    // The singleton of a QML engine: the one the app attached to it, else
    // one that follows the system.
    static Appearance *create(QQmlEngine *engine, QJSEngine *);

    bool dark() const { return m_dark; }
    skins::Scheme scheme() const { return m_dark ? skins::Scheme::Dark : skins::Scheme::Light; }
    double textScale() const { return m_textScale; }
    QVariantMap colours() const;

    Q_INVOKABLE QColor colour(const QString &role) const { return skins::colour(role, scheme()); }
    Q_INVOKABLE QColor codeColour(const QString &code) const { return skins::codeColour(code, scheme()); }
    Q_INVOKABLE QColor readable(const QColor &given) const { return skins::readable(given, scheme()); }
    // The code colour as "#rrggbb"; "" for a code that has none.
    Q_INVOKABLE QString codeColourName(const QString &code) const
    {
        const QColor c = codeColour(code);
        return c.isValid() ? c.name() : QString();
    }

    // Dark when forced by the option; else what the system reports (Qt 6.5
    // and later report the colour scheme); else when the system palette's
    // window colour is dark.
    static bool decideDark(std::optional<bool> forced, std::optional<bool> systemReportsDark, const QColor &systemWindow);
    // The option wins over the system's scale; the result is kept within
    // the supported range, and anything unusable counts as 1.
    static double decideTextScale(std::optional<double> option, std::optional<double> system);

    // The text scale a Linux desktop sets through its font DPI (X11's
    // Xft.dpi, which Qt takes as the screen's logical DPI times its device
    // pixel ratio) against the usual 96; nothing on other platforms (on
    // Wayland the ratio is the display's scale, not a text size).
    static std::optional<double> fontDpiTextScale(const QString &platformName, double logicalDpi, double pixelRatio);

    // What this system reports; nothing where it reports nothing.
    static std::optional<bool> systemReportsDark();
    static std::optional<double> systemTextScale();

signals:
    void changed();

protected:
    // Follows a change of the system's palette or colour scheme while the
    // app runs, unless the option decided.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    Options m_options;
    bool m_dark = false;
    double m_textScale = 1;
};

}  // namespace blinkwerk
