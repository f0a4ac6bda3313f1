#include "PlanCalendar.h"
#include "views/Texts.h"

#include <QCryptographicHash>
#include <libical/ical.h>
#include <memory>

namespace blinkwerk::plan {

namespace {
struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A floating all-day date, as libical makes it from its own text form.
icaltimetype dayOf(const QDate &d) { return icaltime_from_string(d.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData()); }

// The same tip gives the same UID, so importing the plan again updates the
// events instead of adding them twice.
QByteArray uidOf(const QString &tip)
{
    return QCryptographicHash::hash(tip.toUtf8(), QCryptographicHash::Sha1).toHex().left(24) +
           "@blinkwerk.fendrami.example";
}

QString describe(const CleaningPlan::Task &t)
{
    QString text = texts::KalenderBeschreibung.arg(titleOf(t.interval));
    if (t.last.isValid())
        text += texts::KalenderZuletzt.arg(dateText(t.last));
    return text;
}
}  // namespace

QString recurrenceRule(Interval interval, const QDate &first)
{
    const auto monthly = [&](int months) {
        QString rule = QStringLiteral("FREQ=MONTHLY");
        if (months > 1)
            rule += QStringLiteral(";INTERVAL=%1").arg(months);
        if (first.day() > 28) {
            QStringList days;
            for (int d = 28; d <= first.day(); ++d)
                days << QString::number(d);
            rule += QStringLiteral(";BYMONTHDAY=%1;BYSETPOS=-1").arg(days.join(u','));
        }
        return rule;
    };
    switch (interval) {
    case Interval::Off:
        return {};
    case Interval::Week:
        return QStringLiteral("FREQ=WEEKLY");
    case Interval::TwoWeeks:
        return QStringLiteral("FREQ=WEEKLY;INTERVAL=2");
    case Interval::Month:
        return monthly(1);
    case Interval::ThreeMonths:
        return monthly(3);
    case Interval::SixMonths:
        return monthly(6);
    case Interval::Year:
        if (first.month() == 2 && first.day() == 29)
            return QStringLiteral("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1");
        return QStringLiteral("FREQ=YEARLY");
    }
    return {};
}

QByteArray toICalendar(const QList<CleaningPlan::Task> &tasks, const QTime &reminder, const QDate &today,
                       qint64 nowMs, QString *error)
{
    Component cal(icalcomponent_new_vcalendar());
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Fendrami//Blinkwerk//DE"));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stamp = icaltime_from_timet_with_zone(time_t(nowMs / 1000), 0, icaltimezone_get_utc_timezone());
    // The alarm: the reminder's time of day after the all-day event begins.
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(reminder.hour() * 3600 + reminder.minute() * 60);

    for (const CleaningPlan::Task &t : tasks) {
        if (t.interval == Interval::Off || !t.due.isValid())
            continue;
        const QDate first = std::max(t.due, today);
        icalcomponent *event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uidOf(t.tip).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_summary(t.tip.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_description(describe(t).toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dayOf(first)));
        icalcomponent_add_property(event, icalproperty_new_dtend(dayOf(first.addDays(1))));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        const QByteArray rule = recurrenceRule(t.interval, first).toLatin1();
        icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(alarm, icalproperty_new_description(t.tip.toUtf8().constData()));
        icalcomponent_add_component(event, alarm);
        icalcomponent_add_component(cal.get(), event);
    }

    char *text = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray out(text);
    free(text);
    // What a calendar app will read: parsed back and checked for the
    // properties each component must have.
    Component back(icalparser_parse_string(out.constData()));
    if (!back || icalcomponent_isa(back.get()) != ICAL_VCALENDAR_COMPONENT ||
        !icalrestriction_check(back.get()) ||
        icalcomponent_count_errors(back.get()) != 0) {
        if (error)
            *error = QStringLiteral("libical refused the calendar");
        return {};
    }
    return out;
}

}  // namespace blinkwerk::plan
