#include "PlanSection.h"

#include "Content/BewertungsHandler.h"
#include "Content/Fields.h"
#include "Content/MetadatenHandler.h"
#include "Content/PlanCalendar.h"

namespace blinkwerk {

PlanSection::PlanSection(CleaningPlan &plan, Push push, platform::DocumentSaver *documents, KeyValueStore &store,
                         QObject *parent)
    : QObject(parent), m_plan(plan), m_push(std::move(push)), m_documents(documents), m_store(store)
{
    m_shownIndex = choiceIndex();
    connect(&m_plan, &CleaningPlan::changed, this, [this] {
        emit changed();
        if (choiceIndex() != m_shownIndex) {
            m_shownIndex = choiceIndex();
            emit choiceIndexChanged();
        }
    });
    connect(&m_plan, &CleaningPlan::undoChanged, this, &PlanSection::changed);
}

QVariantList PlanSection::items() const
{
    const QDate today = m_plan.today();
    QVariantList out;
    for (const CleaningPlan::Task &t : m_plan.dueTasks())
        out.append(QVariantMap{{QStringLiteral("tip"), t.tip},
                               {QStringLiteral("dueText"), plan::dueText(t.due, today)},
                               {QStringLiteral("overdue"), t.due < today}});
    return out;
}

QString PlanSection::emptyText() const
{
    const QList<CleaningPlan::Task> active = m_plan.active();
    if (active.isEmpty())
        return texts::PlanLeer;
    const QDate today = m_plan.today();
    const CleaningPlan::Task *next = nullptr;
    for (const CleaningPlan::Task &t : active) {
        if (t.due <= today)
            return {};
        if (!next || t.due < next->due)
            next = &t;
    }
    return texts::HeuteNichtsFaellig.arg(next->tip, plan::dueText(next->due, today));
}

bool PlanSection::undoShown() const { return m_plan.canUndo(); }

QString PlanSection::undoText() const
{
    return m_plan.canUndo() ? texts::TippErledigt.arg(m_plan.undoTip()) : QString();
}

QStringList PlanSection::choiceTitles() const
{
    QStringList out;
    for (int m = kFirstMinute; m <= kLastMinute; m += kStepMinutes)
        out << QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm"));
    return out;
}

int PlanSection::choiceIndex() const
{
    const QTime t = m_plan.reminderTime();
    const int minute = t.hour() * 60 + t.minute();
    if (minute < kFirstMinute || minute > kLastMinute || (minute - kFirstMinute) % kStepMinutes != 0)
        return -1;  // set elsewhere to a time the list does not offer
    return (minute - kFirstMinute) / kStepMinutes;
}

QString PlanSection::timeText() const
{
    return texts::ErinnerungUm.arg(m_plan.reminderTime().toString(QStringLiteral("HH:mm")));
}

void PlanSection::open(const QString &tip)
{
    if (MetadatenHandler::pruefeIstViewIDBewertungsrelevant(tip, m_store) && !BewertungsHandler::istAppBewertet(m_store))
        return;
    if (m_push)
        m_push(Record{{fields::ViewID, tip}, {fields::ZurueckButton, QStringLiteral("x")}});
}

void PlanSection::done(const QString &tip)
{
    const auto t = m_plan.task(tip);
    if (!t || t->interval == plan::Interval::Off)
        return;
    m_plan.markDone(tip, t->interval);
}

void PlanSection::undo() { m_plan.undo(); }

void PlanSection::exportCalendar()
{
    if (!exportShown())
        return;
    QString error;
    const QByteArray ics = plan::toICalendar(m_plan.active(), m_plan.reminderTime(), m_plan.today(),
                                             m_plan.nowMs(), &error);
    platform::DocumentSaver::Result r;
    if (!ics.isEmpty())
        r = m_documents->saveDocument(calendarFileName(), ics);
    else
        r.error = error;
    m_message = r.ok ? texts::KalenderGespeichert.arg(r.where)
                     : texts::KalenderNichtGespeichert.arg(r.error);
    emit messageChanged();
}

void PlanSection::choiceChanged(int index)
{
    if (index < 0 || index >= choiceTitles().size())
        return;
    m_shownIndex = index;
    const int minute = kFirstMinute + index * kStepMinutes;
    m_plan.setReminderTime(QTime(minute / 60, minute % 60));
}

}  // namespace blinkwerk
