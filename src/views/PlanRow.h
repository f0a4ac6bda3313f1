#pragma once
// The "Erinnern" row of a tip, as its screen shows it under the tip's text:
// the interval as a choice (offered like a choice row's spinner), a button
// "Erledigt" that stores today as done, and when the chore was last done and
// is due next. It reads the plan from the store each time and follows its
// changes, so every screen showing the tip shows the same.

#include "Content/CleaningPlan.h"
#include "Texts.h"

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

namespace blinkwerk {

class PlanRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a tip's screen")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    // The spinner's items and the one shown (as a choice row offers them).
    Q_PROPERTY(QStringList choiceTitles READ choiceTitles CONSTANT)
    Q_PROPERTY(int choiceIndex READ choiceIndex NOTIFY choiceIndexChanged)
    Q_PROPERTY(bool inPlan READ inPlan NOTIFY changed)
    // "Zuletzt erledigt am 4. Januar 2027", "Noch nie erledigt", or the
    // catalogue's suggestion while the tip is not in the plan.
    Q_PROPERTY(QString lastText READ lastText NOTIFY changed)
    // "fällig in 5 Tagen (9. Januar 2027)"; "" while the interval is off.
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(bool overdue READ overdue NOTIFY changed)
    Q_PROPERTY(QString doneLabel READ doneLabel CONSTANT)
    Q_PROPERTY(QString doneAccessibleName READ doneAccessibleName NOTIFY changed)
    Q_PROPERTY(bool undoShown READ undoShown NOTIFY changed)

public:
    PlanRow(CleaningPlan &plan, QString tip, QObject *parent = nullptr);

    QString heading() const { return texts::Erinnern; }
    QStringList choiceTitles() const;
    int choiceIndex() const;
    bool inPlan() const;
    QString lastText() const;
    QString dueText() const;
    bool overdue() const;
    QString doneLabel() const { return texts::Erledigt; }
    QString doneAccessibleName() const;
    bool undoShown() const;
    const QString &tip() const { return m_tip; }

    // The user settled on an item of the choice.
    Q_INVOKABLE void choiceChanged(int index);
    Q_INVOKABLE void markDone();
    Q_INVOKABLE void undo();

signals:
    void changed();
    void choiceIndexChanged();

private:
    plan::Interval shownInterval() const;

    CleaningPlan &m_plan;
    QString m_tip;
    int m_shownIndex = -1;
};

}  // namespace blinkwerk
