#include "DeviceFeatures.h"

#include "App_Template.h"
#include "Content/BewertungsHandler.h"
#include "Content/Fields.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "TabStack.h"

#include <QGuiApplication>

namespace blinkwerk {

DeviceFeatures::DeviceFeatures(KeyValueStore &store, platform::Clock &clock, platform::Timers &timers,
                               platform::ShareSheet &share, platform::ScreenKeeper &keeper,
                               platform::Notifier &notifier, QObject *parent)
    : QObject(parent), m_store(store), m_timers(timers), m_share(share),
      m_waitingTimers(store, clock, timers, notifier), m_screenOn(keeper, timers), m_plan(store, clock,
             // Tasks of tips that are not in the catalogue (any more) stay
             // stored and are left out.
             [&store](const QString &tip) { return !ViewHandler::gibKopf(tip, store).isEmpty(); }),
      m_reminders(m_plan, clock, timers, notifier), m_notifier(notifier)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    m_screenOn.setForeground(state == Qt::ApplicationActive);
                    // Back from the background (or a suspended machine):
                    // what fell due meanwhile is announced now.
                    if (state == Qt::ApplicationActive)
                        m_reminders.check();
                });
}

void DeviceFeatures::openTipsIn(App_Template *shell)
{
    if (!shell) {
        m_notifier.setOpenHandler({});
        return;
    }
    m_notifier.setOpenHandler([this, shell](const QString &tip) {
        // Not over the first-start notice, and not a tip kept for raters.
        if (ToolKit::gibGespeichertenText(keys::StartNummer, m_store).isEmpty())
            return;
        if (ViewHandler::gibKopf(tip, m_store).isEmpty() ||
            (MetadatenHandler::pruefeIstViewIDBewertungsrelevant(tip, m_store) &&
             !BewertungsHandler::istAppBewertet(m_store)))
            return;
        TabStack *stack = shell->tab(shell->currentTab());
        if (!stack)
            return;
        if (!stack->stack().isEmpty() && rec::text(stack->stack().last().record, fields::ViewID) == tip)
            return;  // already open
        stack->pushScreen(ScreenKind::Content, Record{{fields::ViewID, tip}, {fields::ZurueckButton, QStringLiteral("x")}});
    });
}

}  // namespace blinkwerk
