#include "ViewsInGruppeInnerClass0.h"

#include "ScreenEnvironment.h"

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
    const QString code = it->toString();
    if (code == QLatin1String("y"))
        return QStringLiteral("#FFAB00");
    if (code == QLatin1String("g"))
        return QStringLiteral("#00b050");
    if (code == QLatin1String("r"))
        return QStringLiteral("#ec0000");
    if (code == QLatin1String("b"))
        return QStringLiteral("#0678E4");
    if (code == QLatin1String("o"))
        return QStringLiteral("#F44E1B");
    return {};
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
