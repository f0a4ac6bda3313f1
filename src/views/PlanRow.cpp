#include "PlanRow.h"

namespace blinkwerk {

PlanRow::PlanRow(CleaningPlan &plan, QString tip, QObject *parent)
    : QObject(parent), m_plan(plan), m_tip(std::move(tip))
{
    m_shownIndex = choiceIndex();
    connect(&m_plan, &CleaningPlan::changed, this, [this] {
        emit changed();
        const int now = choiceIndex();
        if (now != m_shownIndex) {
            m_shownIndex = now;
            emit choiceIndexChanged();
        }
    });
    connect(&m_plan, &CleaningPlan::undoChanged, this, &PlanRow::changed);
}

QStringList PlanRow::choiceTitles() const
{
    QStringList out;
    for (const plan::Choice &c : plan::choices())
        out << c.title;
    return out;
}

plan::Interval PlanRow::shownInterval() const
{
    const auto t = m_plan.task(m_tip);
    return t ? t->interval : plan::suggestedInterval(m_tip);
}

int PlanRow::choiceIndex() const { return int(shownInterval()); }

bool PlanRow::inPlan() const
{
    const auto t = m_plan.task(m_tip);
    return t && t->interval != plan::Interval::Off;
}

QString PlanRow::lastText() const
{
    const auto t = m_plan.task(m_tip);
    if (t && t->last.isValid())
        return texts::ZuletztErledigtAm.arg(plan::dateText(t->last));
    if (t && t->interval != plan::Interval::Off)
        return texts::NochNieErledigt;
    const plan::Interval suggested = plan::suggestedInterval(m_tip);
    if (!t && suggested != plan::Interval::Off)
        return texts::PlanVorschlag.arg(plan::titleOf(suggested));
    return texts::NichtImPlan;
}

QString PlanRow::dueText() const
{
    const auto t = m_plan.task(m_tip);
    if (!t || !t->due.isValid())
        return {};
    QString text = plan::dueText(t->due, m_plan.today());
    text[0] = text[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(text, plan::dateText(t->due));
}

bool PlanRow::overdue() const
{
    const auto t = m_plan.task(m_tip);
    return t && t->due.isValid() && t->due <= m_plan.today();
}

QString PlanRow::doneAccessibleName() const
{
    return texts::HeuteErledigtEintragen.arg(m_tip);
}

bool PlanRow::undoShown() const { return m_plan.canUndo() && m_plan.undoTip() == m_tip; }

void PlanRow::choiceChanged(int index)
{
    if (index < 0 || index >= plan::choices().size())
        return;
    m_shownIndex = index;
    m_plan.setInterval(m_tip, plan::choices().at(index).interval);
}

void PlanRow::markDone() { m_plan.markDone(m_tip, shownInterval()); }

void PlanRow::undo()
{
    if (undoShown())
        m_plan.undo();
}

}  // namespace blinkwerk
