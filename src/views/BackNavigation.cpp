#include "BackNavigation.h"
#include "Content/Fields.h"

namespace blinkwerk::back {

Host currentHost()
{
#if defined(Q_OS_ANDROID)
    return Host::Android;
#elif defined(Q_OS_IOS)
    return Host::IOS;
#else
    return Host::Desktop;
#endif
}

bool isBackKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag comes with some keyboards' arrows; it changes nothing.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Back:
        return true;
    case Qt::Key_Escape:
        return mods == Qt::NoModifier;
    case Qt::Key_Left:
        return mods == Qt::AltModifier;
    default:
        return false;
    }
}

bool isBackButton(Qt::MouseButton button) { return button == Qt::BackButton; }

Action decide(const Situation &s)
{
    if (s.interstitialShown)
        return Action::CloseAdvert;
    // The notice is only left by accepting it.
    if (s.noticeShown)
        return Action::None;
    if (s.depth > 1)
        return s.backButtonShown ? Action::PressBack : Action::None;
    return s.host == Host::Android ? Action::LeaveApp : Action::None;
}

}  // namespace blinkwerk::back

namespace blinkwerk {

QString BackKeys::decide(int depth, bool backButtonShown, const QVariantMap &topRecord, bool interstitialShown) const
{
    back::Situation s;
    s.host = back::currentHost();
    s.depth = depth;
    s.backButtonShown = backButtonShown;
    s.noticeShown = topRecord.value(fields::ViewID).toString() == fields::Disclaimer;
    s.interstitialShown = interstitialShown;
    switch (back::decide(s)) {
    case back::Action::PressBack:
        return QStringLiteral("pressBack");
    case back::Action::CloseAdvert:
        return QStringLiteral("closeAdvert");
    case back::Action::LeaveApp:
        return QStringLiteral("leave");
    case back::Action::None:
        break;
    }
    return QStringLiteral("none");
}

}  // namespace blinkwerk
