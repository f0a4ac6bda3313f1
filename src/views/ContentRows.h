#pragma once
// The rows of one content screen as a list model: each row's record and the
// renderer that serves it for the row's whole life. A row that goes away is
// a row removal and a new one an insertion, so the rows around it keep
// their items and the list stays where it was.

#include "Content/Record.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

namespace blinkwerk {

class StandardViewInnerClass0;

class ContentRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a content screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RendererRole = Qt::UserRole + 1,  // the StandardViewInnerClass0
        ZeileRole,
        // The copies "000" and "990" of the first row: drawn as spacing only.
        EdgeRole,
        ClosingRole,  // the edge row "990" at the end
    };

    using QAbstractListModel::QAbstractListModel;

    // Whether the body draws this row as spacing only.
    static bool isEdgeRow(const Record &row);

    void setRows(RecordList rows, QList<StandardViewInnerClass0 *> renderers);
    void insert(int index, const Record &row, StandardViewInnerClass0 *renderer);
    // Takes the row out; the caller owns its renderer from then on.
    StandardViewInnerClass0 *take(int index);
    // A new record for a row that keeps its renderer.
    void replaceRecord(int index, const Record &row) { m_records[index] = row; }

    int count() const { return int(m_records.size()); }
    const RecordList &records() const { return m_records; }
    const QList<StandardViewInnerClass0 *> &renderers() const { return m_renderers; }
    StandardViewInnerClass0 *renderer(int index) const { return m_renderers.value(index); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    RecordList m_records;
    QList<StandardViewInnerClass0 *> m_renderers;
};

}  // namespace blinkwerk
