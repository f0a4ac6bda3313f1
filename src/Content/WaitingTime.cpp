#include "WaitingTime.h"
#include "views/Texts.h"
#include "Fields.h"

#include <QRegularExpression>
#include <array>

namespace blinkwerk::waiting {

namespace {
constexpr qint64 kMinute = 60LL * 1000;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kWeek = 7 * kDay;

qint64 unitMs(const QString &unit)
{
    const QString u = unit.toLower();
    if (u.startsWith(QLatin1String("min")))
        return kMinute;
    if (u.startsWith(QLatin1String("st")))
        return kHour;
    if (u.startsWith(QLatin1String("tag")))
        return kDay;
    return kWeek;
}

// Number words as they stand before a unit ("eine Stunde", "zwei Tage").
std::optional<double> numberWord(const QString &word)
{
    static const std::array<std::pair<const char *, double>, 12> words{{
        {"ein", 1}, {"eine", 1}, {"einer", 1}, {"einen", 1}, {"einem", 1}, {"zwei", 2},
        {"drei", 3}, {"vier", 4}, {"fünf", 5}, {"sechs", 6}, {"zehn", 10}, {"zwölf", 12},
    }};
    const QString w = word.toLower();
    for (const auto &[text, value] : words)
        if (w == QString::fromUtf8(text))
            return value;
    return std::nullopt;
}

struct Found {
    qsizetype at = -1;
    qint64 ms = 0;
};

void keepEarliest(Found &best, qsizetype at, qint64 ms)
{
    if (ms > 0 && (best.at < 0 || at < best.at))
        best = {at, ms};
}
}  // namespace

std::optional<qint64> parseDuration(const QString &paragraph)
{
    static const QString units = QStringLiteral("(Minuten|Minute|Stunden|Stunde|Tagen|Tage|Tag|Wochen|Woche)\\b");
    // "15 Minuten", "2–3 Stunden", "1,5 Stunden"
    static const QRegularExpression digits(QStringLiteral("(\\d+(?:[.,]\\d+)?)(?:\\s*[–-]\\s*\\d+(?:[.,]\\d+)?)?\\s*") + units,
                                           QRegularExpression::CaseInsensitiveOption);
    // "eine Stunde", "einer halben Stunde", "zwei Tage"
    static const QRegularExpression words(QStringLiteral("\\b(\\w+)\\s+(halben?\\s+)?") + units,
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression halfHour(QStringLiteral("\\bhalbe[n]?\\s+Stunde\\b|\\bViertelstunde\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression overnight(QStringLiteral("\\büber\\s+Nacht\\b"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::UseUnicodePropertiesOption);

    Found best;
    for (auto it = digits.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        const double n = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        keepEarliest(best, m.capturedStart(), qint64(n * double(unitMs(m.captured(2)))));
    }
    for (auto it = words.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        const std::optional<double> n = numberWord(m.captured(1));
        if (!n)
            continue;
        const double factor = m.captured(2).isEmpty() ? 1.0 : 0.5;
        keepEarliest(best, m.capturedStart(), qint64(*n * factor * double(unitMs(m.captured(3)))));
    }
    for (auto it = halfHour.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        keepEarliest(best, m.capturedStart(), m.captured().startsWith(QLatin1String("Viertel"), Qt::CaseInsensitive) ? 15 * kMinute : 30 * kMinute);
    }
    if (const auto m = overnight.match(paragraph); m.hasMatch())
        keepEarliest(best, m.capturedStart(), kOvernightMs);
    if (best.at < 0)
        return std::nullopt;
    return best.ms;
}

namespace {
QString count(qint64 n, const QString &one, const QString &many)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}
}  // namespace

QString durationText(qint64 ms)
{
    if (ms > 0 && ms % kWeek == 0)
        return count(ms / kWeek, texts::Woche, texts::Wochen);
    if (ms > 0 && ms % kDay == 0)
        return count(ms / kDay, texts::Tag, texts::Tage);
    const qint64 minutes = (ms + kMinute - 1) / kMinute;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0)
        return count(rest, texts::Minute, texts::Minuten);
    if (rest == 0)
        return count(hours, texts::Stunde, texts::Stunden);
    return count(hours, texts::Stunde, texts::Stunden) + QLatin1Char(' ') + count(rest, texts::Minute, texts::Minuten);
}

QString countdownText(qint64 remainingMs)
{
    const qint64 total = remainingMs <= 0 ? 0 : (remainingMs + 999) / 1000;
    const qint64 days = total / 86400;
    const qint64 hours = total % 86400 / 3600;
    const qint64 minutes = total % 3600 / 60;
    const qint64 seconds = total % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString clock = (days > 0 || hours > 0) ? QString::number(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds)
                                            : QString::number(minutes) + QLatin1Char(':') + two(seconds);
    if (days > 0)
        return count(days, texts::Tag, texts::Tage) + QLatin1Char(' ') + clock;
    return clock;
}

bool isWaitingParagraph(const RecordList &rows, int index)
{
    if (index <= 0 || index >= rows.size())
        return false;
    const Record &heading = rows[index - 1];
    const Record &row = rows[index];
    return rec::isSet(heading, fields::TypLabel) && rec::text(heading, fields::Inhalt) == kHeading &&
           rec::isX(row, fields::TypText) && !rec::isSet(row, fields::TypCB);
}

}  // namespace blinkwerk::waiting
