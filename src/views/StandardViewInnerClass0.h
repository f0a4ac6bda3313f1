#pragma once
// Content row renderer. (Contract for the content screen; the renderer's
// full build step and handlers live in StandardViewInnerClass0.cpp.)

#include "RowHost.h"

#include <QObject>

namespace blinkwerk {

class StandardViewInnerClass0 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap row READ row NOTIFY rowChanged)

public:
    // Builds the row's elements once (the build step runs in the constructor).
    StandardViewInnerClass0(const Record &row, RowHost &host, QObject *parent = nullptr);

    QVariantMap row() const { return m_row; }
    // The screen replaced the row in its list (edit mode switched): only the
    // delete icon's picture follows the new record.
    void setRecord(const Record &row);

signals:
    void rowChanged();

private:
    Record m_row;
    RowHost &m_host;
};

}  // namespace blinkwerk
