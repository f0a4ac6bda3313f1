#pragma once
// Records of the catalogue and the store: open maps of named fields.
// A field that is absent stays distinguishable from one holding "" — the
// two flag tests below depend on that difference.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace blinkwerk {

using Record = QVariantMap;
using RecordList = QList<QVariantMap>;

namespace rec {

inline bool has(const Record &r, const QString &field) { return r.contains(field); }

// The field's text, "" when absent.
inline QString text(const Record &r, const QString &field)
{
    auto it = r.constFind(field);
    return it == r.cend() ? QString() : it->toString();
}

// "On when x": set only when the field holds exactly "x"; absent means off.
inline bool isX(const Record &r, const QString &field)
{
    auto it = r.constFind(field);
    return it != r.cend() && it->toString() == QLatin1String("x");
}

// "Off when empty": true only when the field is present and holds "".
// An absent field is not empty, so the control it governs stays.
inline bool isEmptyText(const Record &r, const QString &field)
{
    auto it = r.constFind(field);
    return it != r.cend() && it->toString().isEmpty();
}

// Present and not the empty text.
inline bool isSet(const Record &r, const QString &field)
{
    auto it = r.constFind(field);
    return it != r.cend() && !it->toString().isEmpty();
}

// A plain decimal integer: an optional "-" and ASCII digits, nothing else
// (no "+", spaces, exponent, "nan" or "inf"). Sets *ok; 0 when it is none,
// and the nearest 64-bit limit for one beyond them.
qint64 plainInteger(const QString &text, bool *ok);
bool isPlainInteger(const QString &text);

QVariantList toVariantList(const RecordList &list);
RecordList fromVariant(const QVariant &v);  // list of records; anything else → empty

}  // namespace rec
}  // namespace blinkwerk
