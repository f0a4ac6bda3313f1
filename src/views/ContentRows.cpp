#include "ContentRows.h"

#include "Content/Fields.h"
#include "StandardViewInnerClass0.h"

#include <algorithm>

namespace blinkwerk {

bool ContentRows::isEdgeRow(const Record &row)
{
    const QString zeile = rec::text(row, fields::Zeile);
    return zeile == QLatin1String("000") || zeile == QLatin1String("990");
}

void ContentRows::setRows(RecordList rows, QList<StandardViewInnerClass0 *> renderers)
{
    Q_ASSERT(rows.size() == renderers.size());
    beginResetModel();
    m_records = std::move(rows);
    m_renderers = std::move(renderers);
    endResetModel();
    emit countChanged();
}

void ContentRows::insert(int index, const Record &row, StandardViewInnerClass0 *renderer)
{
    index = std::clamp(index, 0, count());
    beginInsertRows({}, index, index);
    m_records.insert(index, row);
    m_renderers.insert(index, renderer);
    endInsertRows();
    emit countChanged();
}

StandardViewInnerClass0 *ContentRows::take(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    beginRemoveRows({}, index, index);
    m_records.removeAt(index);
    StandardViewInnerClass0 *renderer = m_renderers.takeAt(index);
    endRemoveRows();
    emit countChanged();
    return renderer;
}

int ContentRows::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant ContentRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Record &row = m_records.at(index.row());
    switch (role) {
    case RendererRole:
        return QVariant::fromValue(m_renderers.at(index.row()));
    case ZeileRole:
        return rec::text(row, fields::Zeile);
    case EdgeRole:
        return isEdgeRow(row);
    case ClosingRole:
        return rec::text(row, fields::Zeile) == QLatin1String("990");
    }
    return {};
}

QHash<int, QByteArray> ContentRows::roleNames() const
{
    return {{RendererRole, "renderer"}, {ZeileRole, "zeile"}, {EdgeRole, "edge"}, {ClosingRole, "closing"}};
}

}  // namespace blinkwerk
