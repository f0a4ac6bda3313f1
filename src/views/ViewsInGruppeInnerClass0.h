#pragma once
// Row renderer of the group list: one list item drawn as a title, a
// subtitle, two blank lines and a separator. The QML delegate draws; this
// class decides the title colour, whether the subtitle takes space and the
// weights of the lines (layout units, from the design record). The list's
// model hands each delegate the decisions for its item as roles; the screen
// hands it the line weights, which are the same for every row.

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/Record.h"

#include <QObject>

namespace blinkwerk {

class ViewsInGruppeInnerClass0 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString titel READ titel NOTIFY itemChanged)
    Q_PROPERTY(QString subtitel READ subtitel NOTIFY itemChanged)
    // "" while no TitelFarbe has set a colour: the title keeps its own.
    Q_PROPERTY(QString titelFarbe READ titelFarbe NOTIFY itemChanged)
    // False when the subtitle is empty: it then has no height.
    Q_PROPERTY(bool subtitelSichtbar READ subtitelSichtbar NOTIFY itemChanged)
    Q_PROPERTY(double leerZeile READ leerZeile CONSTANT)
    Q_PROPERTY(double leerZeileVariabel READ leerZeileVariabel CONSTANT)
    Q_PROPERTY(double trennLinie READ trennLinie CONSTANT)

public:
    // Takes the design record of the device class from the screen's store.
    explicit ViewsInGruppeInnerClass0(KeyValueStore &store, QObject *parent = nullptr);

    // The colour a TitelFarbe code gives a title: a colour for the five
    // codes, black when the field is absent, "" (no change) otherwise.
    static QString farbeFuerTitel(const Record &item);

    QVariantMap item() const { return m_item; }
    // Lays the row out for an item.
    void setItem(const QVariantMap &item);

    QString titel() const { return rec::text(m_item, QStringLiteral("ViewTitel")); }
    QString subtitel() const { return rec::text(m_item, QStringLiteral("ViewSubtitel")); }
    QString titelFarbe() const { return m_titelFarbe; }
    bool subtitelSichtbar() const { return m_subtitelSichtbar; }
    double leerZeile() const { return m_leerZeile; }
    double leerZeileVariabel() const { return m_leerZeileVariabel; }
    double trennLinie() const { return m_trennLinie; }

signals:
    void itemChanged();

private:
    void initialisiereGruppe();
    void aktualisiereGruppe();

    DesignHandler m_designHandler;
    Record m_design;
    Record m_item;
    QString m_titelFarbe;
    bool m_subtitelSichtbar = false;
    double m_leerZeile = 0;
    double m_leerZeileVariabel = 0;
    double m_trennLinie = 0;
};

}  // namespace blinkwerk
