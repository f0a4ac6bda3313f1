#include "Record.h"

namespace blinkwerk::rec {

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
    for (const QVariant &item : list)
        if (item.typeId() == QMetaType::QVariantMap)
            out.append(item.toMap());
    return out;
}

}  // namespace blinkwerk::rec
