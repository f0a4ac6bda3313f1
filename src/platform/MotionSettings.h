#pragma once
// Whether the user asked the system for less motion (no slides, no fades).
// A small interface: the desktop reads the XDG desktop portal's settings,
// Android the animator scale, iOS its "Reduce Motion" switch; tests set the
// answer by hand. The answer may come late (the portal answers over the
// bus) and may change while the app runs: `changed` says so.

#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

#include <QDBusVariant>

namespace blinkwerk::platform {

class MotionSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True: reduce motion; false: the system allows it; none: not known (yet).
    virtual std::optional<bool> reduceMotion() const = 0;

signals:
    void changed();
};

// Set by hand: tests, and systems without such a setting.
class FixedMotionSettings final : public MotionSettings {
public:
    explicit FixedMotionSettings(std::optional<bool> reduce = std::nullopt, QObject *parent = nullptr)
        : MotionSettings(parent), m_reduce(reduce)
    {
    }
    std::optional<bool> reduceMotion() const override { return m_reduce; }
    void set(std::optional<bool> reduce)
    {
        if (reduce == m_reduce)
            return;
        m_reduce = reduce;
        emit changed();
    }

private:
    std::optional<bool> m_reduce;
};

// The XDG desktop portal's Settings on the session bus: the freedesktop
// key `org.freedesktop.appearance` `reduced-motion` (1: reduce) and, where
// the desktop does not set it, GNOME's `org.gnome.desktop.interface`
// `enable-animations`. Both are asked at once without waiting for the
// answer (a portal that does not answer within a bound counts as absent)
// and followed through the portal's SettingChanged signal.
class PortalMotionSettings final : public MotionSettings {
    Q_OBJECT
public:
    explicit PortalMotionSettings(QObject *parent = nullptr);
    std::optional<bool> reduceMotion() const override { return decide(m_appearance, m_gnomeAnimations); }

    // What the two keys say together: the freedesktop key where it asks for
    // less motion, else GNOME's switch, else the freedesktop key's "no
    // preference"; none when neither answered.
    static std::optional<bool> decide(std::optional<uint> appearanceReducedMotion,
                                      std::optional<bool> gnomeEnableAnimations);
    // A value as the portal sends it (Read wraps it in one variant more
    // than ReadOne and SettingChanged); an invalid QVariant for none.
    static QVariant unwrap(const QVariant &value);

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void take(const QString &group, const QString &key, const QVariant &value);
    std::optional<uint> m_appearance;
    std::optional<bool> m_gnomeAnimations;
};

// The platform's own setting: the portal on Linux desktops; Android's
// animator duration scale (0 in the developer or accessibility settings);
// iOS's UIAccessibilityIsReduceMotionEnabled, provided by the iOS build
// (`blinkwerk_ios_reduce_motion`, Objective-C++).
std::unique_ptr<MotionSettings> systemMotionSettings();

}  // namespace blinkwerk::platform
