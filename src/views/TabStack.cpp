#include "TabStack.h"

#include "Content/Fields.h"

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
    const QVariantList items = saved.toList();  // read once
    QList<Entry> restored;
    restored.reserve(qMin(items.size(), qsizetype(kMaxRestoredDepth)));
    for (const QVariant &item : items) {
        const QVariantMap map = item.toMap();
        const QString kind = map.value(QStringLiteral("kind")).toString();
        if (kind != kContent && kind != kGroup)
            return false;
        Record record = map.value(QStringLiteral("record")).toMap();
        // The notice is not carried into a new run: the content screen below
        // it pushes it again while it is not accepted.
        if (kind == kContent && record.value(fields::ViewID).toString() == fields::Disclaimer)
            continue;
        restored.append({kind == kContent ? ScreenKind::Content : ScreenKind::GroupList, std::move(record)});
    }
    if (restored.isEmpty())
        return false;
    // However deep the saved stack, a tab starts with at most
    // kMaxRestoredDepth screens: its first one and the newest above it.
    if (restored.size() > kMaxRestoredDepth)
        restored.remove(1, restored.size() - kMaxRestoredDepth);
    m_entries = std::move(restored);
    emit changed();
    return true;
}

}  // namespace blinkwerk
