#include "ViewsInGruppeInnerClass0.h"

#include "StandardViewInnerClass0.h"

namespace blinkwerk {

ViewsInGruppeInnerClass0::ViewsInGruppeInnerClass0(KeyValueStore &store, QObject *parent) : QObject(parent)
{
    m_design = m_designHandler.gibDesign(store);
    initialisiereGruppe();
}

void ViewsInGruppeInnerClass0::initialisiereGruppe()
{
    // Both blank lines share one weight; the separator has its own.
    m_leerZeile = m_design.value(QStringLiteral("Liste_LeereZeile")).toDouble();
    m_leerZeileVariabel = m_leerZeile;
    m_trennLinie = m_design.value(QStringLiteral("Liste_TrennLinie")).toDouble();
}

QString ViewsInGruppeInnerClass0::farbeFuerTitel(const Record &item)
{
    const auto it = item.constFind(QStringLiteral("TitelFarbe"));
    if (it == item.cend())
        return QStringLiteral("#000000");
    // The codes and colours are those of the content rows' InhaltFarbe.
    return StandardViewInnerClass0::farbe(it->toString());
}

void ViewsInGruppeInnerClass0::setItem(const QVariantMap &item)
{
    m_item = item;
    aktualisiereGruppe();
    emit itemChanged();
}

void ViewsInGruppeInnerClass0::aktualisiereGruppe()
{
    // An unknown code ("" included) leaves the colour the title already has.
    const QString farbe = farbeFuerTitel(m_item);
    if (!farbe.isEmpty())
        m_titelFarbe = farbe;
    m_subtitelSichtbar = !subtitel().isEmpty();
}

}  // namespace blinkwerk
