/*
 * Strict parsing of decimal text and conversion between record lists and QVariant. Both directions
 * of input are checked by form first, so unsuitable text or values give 0 or an empty list.
 */
#include "Record.h"

#include <limits>

namespace blinkwerk::rec {

bool isPlainInteger(const QString &text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches both "" and a lone "-", as neither has a digit after the optional sign.
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    return true;
}

qint64 plainInteger(const QString &text, bool *ok)
{
    *ok = isPlainInteger(text);
    if (!*ok)
        return 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    // Negative numbers are built downwards, so "-12" goes 0, -1, -12. That way the lowest 64-bit
    // value is reached without overflow, although its positive counterpart does not exist.
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const int digit = text[i].unicode() - '0';
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, negative ? -digit : digit, &value))
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    return value;
}

QVariantList toVariantList(const RecordList &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const Record &r : list)
        out.append(r);
    return out;
}

RecordList fromVariant(const QVariant &v)
{
    RecordList out;
    if (v.typeId() != QMetaType::QVariantList)
        return out;
    const QVariantList list = v.toList();
    out.reserve(list.size());
    // Items that are not maps are skipped, so the result can be shorter than the input.
    for (const QVariant &item : list)
        if (item.typeId() == QMetaType::QVariantMap)
            out.append(item.toMap());
    return out;
}

}  // namespace blinkwerk::rec
