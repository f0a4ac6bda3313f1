#pragma once
// The start page's section of the cleaning plan: what is due and overdue
// (the longest overdue first, with how long), each opening its tip and with
// "Erledigt" (which can be taken back); the time of day of the reminders;
// and the plan as a calendar file. With nothing due it says so briefly, and
// with no plan at all it tells how to set one. It reads the plan from the
// store and follows every change, from whichever screen it comes.

#include "Content/CleaningPlan.h"
#include "platform/DeviceServices.h"
#include "Texts.h"

#include <QObject>
#include <functional>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

namespace blinkwerk {

class PlanSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the start page")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    // [{tip, dueText, overdue}], the longest overdue first.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // What stands where no task is due: "" while there are some.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    Q_PROPERTY(bool undoShown READ undoShown NOTIFY changed)
    Q_PROPERTY(QString undoText READ undoText NOTIFY changed)
    // The outcome of the last export ("" before).
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool exportShown READ exportShown NOTIFY changed)
    // The reminders' time of day, offered like a choice row's spinner.
    Q_PROPERTY(QStringList choiceTitles READ choiceTitles CONSTANT)
    Q_PROPERTY(int choiceIndex READ choiceIndex NOTIFY choiceIndexChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

public:
    static constexpr int kStepMinutes = 30;
    static constexpr int kFirstMinute = 6 * 60;
    static constexpr int kLastMinute = 22 * 60;

    // push: opens a screen on the page's tab; documents: where an export
    // goes (nullptr: no export offered).
    using Push = std::function<void(const Record &navigation)>;
    PlanSection(CleaningPlan &plan, Push push, platform::DocumentSaver *documents, KeyValueStore &store,
                QObject *parent = nullptr);

    QString heading() const { return texts::Putzplan; }
    QVariantList items() const;
    QString emptyText() const;
    bool hasPlan() const { return m_plan.hasPlan(); }
    bool undoShown() const;
    QString undoText() const;
    QString message() const { return m_message; }
    bool exportShown() const { return m_documents && hasPlan(); }
    QStringList choiceTitles() const;
    int choiceIndex() const;
    QString timeText() const;

    Q_INVOKABLE void open(const QString &tip);
    Q_INVOKABLE void done(const QString &tip);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void exportCalendar();
    Q_INVOKABLE void choiceChanged(int index);

    static QString calendarFileName() { return QStringLiteral("blinkwerk-putzplan.ics"); }

signals:
    void changed();
    void messageChanged();
    void choiceIndexChanged();

private:
    CleaningPlan &m_plan;
    Push m_push;
    platform::DocumentSaver *m_documents;
    KeyValueStore &m_store;
    QString m_message;
    int m_shownIndex = -1;
};

}  // namespace blinkwerk
