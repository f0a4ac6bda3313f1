#include "TabStack.h"

#include <QMetaObject>

namespace blinkwerk {

namespace {
const QString kContent = QStringLiteral("content");
const QString kGroup = QStringLiteral("group");
}  // namespace

TabStack::TabStack(int index, Entry first, QObject *parent) : QObject(parent), m_index(index)
{
    m_entries.append(std::move(first));
}

QString TabStack::kindName(ScreenKind kind) { return kind == ScreenKind::Content ? kContent : kGroup; }

QVariantList TabStack::entries() const
{
    QVariantList out;
    for (const Entry &e : m_entries)
        out.append(QVariantMap{{QStringLiteral("kind"), kindName(e.kind)}, {QStringLiteral("record"), e.record}});
    return out;
}

void TabStack::pushScreen(ScreenKind kind, const Record &record)
{
    m_entries.append({kind, record});
    emit changed();
    QMetaObject::invokeMethod(
        this, [this, kind, record] { emit pushRequested(kindName(kind), record); }, Qt::QueuedConnection);
}

void TabStack::popScreen()
{
    if (m_entries.size() <= 1)
        return;
    m_entries.removeLast();
    emit changed();
    QMetaObject::invokeMethod(this, [this] { emit popRequested(); }, Qt::QueuedConnection);
}

void TabStack::popToFirstScreen()
{
    if (m_entries.size() <= 1)
        return;
    m_entries.resize(1);
    emit changed();
    QMetaObject::invokeMethod(this, [this] { emit popToFirstRequested(); }, Qt::QueuedConnection);
}

QVariant TabStack::toVariant() const { return entries(); }

bool TabStack::restore(const QVariant &saved)
{
    if (saved.typeId() != QMetaType::QVariantList)
        return false;
    QList<Entry> restored;
    for (const QVariant &item : saved.toList()) {
        const QVariantMap map = item.toMap();
        const QString kind = map.value(QStringLiteral("kind")).toString();
        if (kind != kContent && kind != kGroup)
            return false;
        restored.append({kind == kContent ? ScreenKind::Content : ScreenKind::GroupList,
                         map.value(QStringLiteral("record")).toMap()});
    }
    if (restored.isEmpty())
        return false;
    m_entries = restored;
    emit changed();
    return true;
}

}  // namespace blinkwerk
