#include "ViewsInGruppeInnerClass0.h"

#include "ScreenEnvironment.h"
#include "StandardViewInnerClass0.h"
#include "ViewsInGruppe.h"

namespace blinkwerk {

ViewsInGruppeInnerClass0::ViewsInGruppeInnerClass0(QObject *parent)
    : ViewsInGruppeInnerClass0(screens::store(), parent)
{
}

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

QObject *ViewsInGruppeInnerClass0::liste() const { return m_liste; }

void ViewsInGruppeInnerClass0::setListe(QObject *liste)
{
    auto *model = qobject_cast<GruppenListe *>(liste);
    if (model == m_liste)
        return;
    m_liste = model;
    emit quelleChanged();
    holeAusListe();
}

void ViewsInGruppeInnerClass0::setZeile(int zeile)
{
    if (zeile == m_zeile)
        return;
    m_zeile = zeile;
    emit quelleChanged();
    holeAusListe();
}

void ViewsInGruppeInnerClass0::holeAusListe()
{
    if (m_liste && m_zeile >= 0 && m_zeile < m_liste->count())
        setItem(m_liste->item(m_zeile));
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
