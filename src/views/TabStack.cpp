#include "TabStack.h"

#include "Content/Fields.h"
#include "Content/ToolKit.h"

#include <QMetaObject>

namespace blinkwerk {

namespace {
const QString kContent = QStringLiteral("content");
const QString kGroup = QStringLiteral("group");

QVariantMap entryMap(const TabStack::Entry &e)
{
    return {{QStringLiteral("kind"), TabStack::kindName(e.kind)}, {QStringLiteral("record"), e.record}};
}
}  // namespace

TabStack::TabStack(int index, Entry first, const KeyValueStore *store, QObject *parent)
    : QObject(parent), m_index(index), m_store(store)
{
    m_entries.append(std::move(first));
}

QString TabStack::kindName(ScreenKind kind) { return kind == ScreenKind::Content ? kContent : kGroup; }

QVariantList TabStack::entries() const
{
    QVariantList out;
    for (const Entry &e : m_entries)
        out.append(entryMap(e));
    return out;
}

QVariantList TabStack::attach()
{
    m_attached = true;
    m_pending.clear();  // what was pushed so far is in the entries
    return entries();
}

bool TabStack::isNotice(const Record &record) const
{
    return rec::text(record, fields::ViewID) == fields::Disclaimer;
}

bool TabStack::noticeAccepted() const
{
    return m_store && !ToolKit::gibGespeichertenText(keys::StartNummer, *m_store).isEmpty();
}

void TabStack::pushScreen(ScreenKind kind, const Record &record)
{
    m_entries.append({kind, record});
    emit changed();
    if (!m_attached)
        return;  // the view builds it with the rest when it attaches
    m_pending.append(entryMap(m_entries.last()));
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &TabStack::flushPushes, Qt::QueuedConnection);
}

void TabStack::flushPushes()
{
    m_flushScheduled = false;
    if (m_pending.isEmpty())
        return;
    const QVariantList batch = std::exchange(m_pending, {});
    emit pushRequested(batch);
}

void TabStack::popScreen()
{
    if (m_entries.size() <= 1)
        return;
    int count = 1;
    // An accepted notice that the pop would uncover goes with it.
    while (m_entries.size() - count > 1 && isNotice(m_entries.at(m_entries.size() - count - 1).record) &&
           noticeAccepted())
        ++count;
    m_entries.resize(m_entries.size() - count);
    emit changed();
    if (!m_attached)
        return;
    // Pushes not yet handed to the view are taken back first.
    while (count > 0 && !m_pending.isEmpty()) {
        m_pending.removeLast();
        --count;
    }
    if (count > 0)
        QMetaObject::invokeMethod(this, [this, count] { emit popRequested(count); }, Qt::QueuedConnection);
}

void TabStack::popToFirstScreen()
{
    if (m_entries.size() <= 1)
        return;
    m_entries.resize(1);
    emit changed();
    m_pending.clear();
    if (m_attached)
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
    m_pending.clear();
    emit changed();
    return true;
}

}  // namespace blinkwerk
