#include "StandardViewInnerClass0.h"

namespace blinkwerk {

StandardViewInnerClass0::StandardViewInnerClass0(const Record &row, RowHost &host, QObject *parent)
    : QObject(parent), m_row(row), m_host(host)
{
}

void StandardViewInnerClass0::setRecord(const Record &row)
{
    m_row = row;
    emit rowChanged();
}

}  // namespace blinkwerk
