#include "Screen.h"

#include "App_Template.h"
#include "TabStack.h"

namespace blinkwerk {

namespace {
// A stack that does nothing, for a screen that has none.
class NoStack final : public ScreenHost {
public:
    void pushScreen(ScreenKind, const Record &) override {}
    void popScreen() override {}
    void popToFirstScreen() override {}
};
}  // namespace

Screen::Screen(QObject *parent) : QObject(parent) {}

Screen::~Screen() = default;

void Screen::setContext(ScreenContext *context)
{
    if (context == m_context)
        return;
    m_context = context;
    emit contextChanged();
}

void Screen::setNavigationRecord(const QVariantMap &record)
{
    if (record == m_navigation)
        return;
    m_navigation = record;
    emit navigationRecordChanged();
}

void Screen::setTabStack(TabStack *stack)
{
    if (stack == m_tabStack)
        return;
    m_tabStack = stack;
    m_host = stack;
    emit tabStackChanged();
}

void Screen::setScreenHost(ScreenHost *host) { m_host = host; }

void Screen::activate()
{
    if (m_active)
        return;
    m_active = true;
    onActivated();
    emit activeChanged();
}

void Screen::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    onDeactivated();
    emit activeChanged();
}

void Screen::erstelle()
{
    if (m_built || !m_context)
        return;
    m_built = true;
    baue();
    emit gebaut();
}

KeyValueStore &Screen::store() const
{
    Q_ASSERT_X(m_context, "Screen::store", "a screen is used before it has a context");
    return m_context->store();
}

ScreenHost &Screen::stack()
{
    static NoStack none;
    return m_host ? *m_host : none;
}

void Screen::zurueck() { stack().popScreen(); }

void Screen::noAds() { App_Template::oeffneNoAdsSeite(); }

}  // namespace blinkwerk
