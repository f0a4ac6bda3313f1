#include "MotionSettings.h"

#include "DeviceServices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#ifdef Q_OS_ANDROID
#include <QJniObject>
#include <QtCore/qcoreapplication_platform.h>
#endif

namespace blinkwerk::platform {

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");
// A portal that has not answered by then counts as absent.
constexpr int kPortalTimeoutMs = 1500;
}  // namespace

std::optional<bool> PortalMotionSettings::decide(std::optional<uint> appearanceReducedMotion,
                                                 std::optional<bool> gnomeEnableAnimations)
{
    if (appearanceReducedMotion == 1u)
        return true;
    if (gnomeEnableAnimations)
        return !*gnomeEnableAnimations;
    if (appearanceReducedMotion)
        return false;  // "no preference", or a value this app does not know
    return std::nullopt;
}

QVariant PortalMotionSettings::unwrap(const QVariant &value)
{
    QVariant v = value;
    // At most a few layers: Read's reply is a variant holding the variant.
    for (int i = 0; i < 3 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    if (v.metaType() == QMetaType::fromType<QDBusArgument>())
        return {};
    return v;
}

PortalMotionSettings::PortalMotionSettings(QObject *parent) : MotionSettings(parent)
{
    // The bus is connected off this thread; until it is there (or known to
    // be absent) the system's setting counts as "animations on".
    withSessionBus(this, [this](QDBusConnection *bus) {
        if (!bus)
            return;
        QDBusConnection connection = *bus;
        // Only the portal's own signal: QtDBus matches the sender against the
        // owner of the portal's name. (The slot's argument type must be known
        // by name before QtDBus looks the slot up.)
        qRegisterMetaType<QDBusVariant>();
        connection.connect(kPortalService, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                           SLOT(settingChanged(QString,QString,QDBusVariant)));
        for (const auto &[group, key] :
             {std::pair{kAppearance, kReducedMotion}, std::pair{kGnomeInterface, kEnableAnimations}}) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettings, QStringLiteral("Read"));
            call << group << key;
            auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, kPortalTimeoutMs), this);
            connect(watcher, &QDBusPendingCallWatcher::finished, this,
                    [this, group, key](QDBusPendingCallWatcher *w) {
                        w->deleteLater();
                        const QDBusPendingReply<QDBusVariant> reply = *w;
                        if (!reply.isError())
                            take(group, key, unwrap(QVariant::fromValue(reply.value())));
                    });
        }
    });
}

void PortalMotionSettings::settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    take(group, key, unwrap(value.variant()));
}

void PortalMotionSettings::take(const QString &group, const QString &key, const QVariant &value)
{
    const std::optional<bool> before = reduceMotion();
    if (group == kAppearance && key == kReducedMotion && value.canConvert<uint>())
        m_appearance = value.toUInt();
    else if (group == kGnomeInterface && key == kEnableAnimations && value.metaType() == QMetaType::fromType<bool>())
        m_gnomeAnimations = value.toBool();
    else
        return;
    if (reduceMotion() != before)
        emit changed();
}

#if defined(Q_OS_IOS)
extern "C" bool blinkwerk_ios_reduce_motion();
#endif

std::unique_ptr<MotionSettings> systemMotionSettings()
{
#if defined(Q_OS_ANDROID)
    // Settings.Global.ANIMATOR_DURATION_SCALE: 0 when animations are off.
    const QJniObject context(QNativeInterface::QAndroidApplication::context());
    std::optional<bool> reduce;
    if (context.isValid()) {
        const QJniObject resolver = context.callObjectMethod("getContentResolver", "()Landroid/content/ContentResolver;");
        const QJniObject name = QJniObject::fromString(QStringLiteral("animator_duration_scale"));
        const jfloat scale = QJniObject::callStaticMethod<jfloat>(
            "android/provider/Settings$Global", "getFloat", "(Landroid/content/ContentResolver;Ljava/lang/String;F)F",
            resolver.object(), name.object<jstring>(), jfloat(1));
        reduce = scale == 0;
    }
    return std::make_unique<FixedMotionSettings>(reduce);
#elif defined(Q_OS_IOS)
    return std::make_unique<FixedMotionSettings>(blinkwerk_ios_reduce_motion());
#elif defined(Q_OS_LINUX)
    return std::make_unique<PortalMotionSettings>();
#else
    return std::make_unique<FixedMotionSettings>();
#endif
}

}  // namespace blinkwerk::platform
