#pragma once
// The cleaning plan as an iCalendar file (RFC 5545) that calendar apps
// import: one all-day VEVENT per task on its next due day, repeating at the
// task's interval (RRULE) and with a reminder at the plan's time of day
// (VALARM). Written with libical and checked by it before it is handed out.

#include "CleaningPlan.h"

#include <QByteArray>

namespace blinkwerk::plan {

// The repeat rule of an interval from a first day: a day of the month that
// not every month has (29 to 31) repeats on that day or the month's last
// day, as the plan counts, and so does 29 February in the years without it.
QString recurrenceRule(Interval interval, const QDate &first);

// The whole plan; the tasks' due days in the past are moved to today, so
// the series begins with what is due now. Empty on a failure, with the
// reason in *error.
QByteArray toICalendar(const QList<CleaningPlan::Task> &tasks, const QTime &reminder, const QDate &today,
                       qint64 nowMs, QString *error = nullptr);

}  // namespace blinkwerk::plan
