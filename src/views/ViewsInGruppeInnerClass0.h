#pragma once
// Row renderer of the group list: one list item drawn as a title, a
// subtitle, two blank lines and a separator. The QML delegate draws; this
// class decides the title colour, whether the subtitle takes space and the
// weights of the lines (layout units, from the design record).

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/Record.h"

#include <QObject>
#include <QPointer>

namespace blinkwerk {

class GruppenListe;

class ViewsInGruppeInnerClass0 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap item READ item WRITE setItem NOTIFY itemChanged)
    // Or the row `zeile` of a group list's model: the item is then taken
    // from the model itself, without a copy through the QML engine.
    Q_PROPERTY(QObject *liste READ liste WRITE setListe NOTIFY quelleChanged)
    Q_PROPERTY(int zeile READ zeile WRITE setZeile NOTIFY quelleChanged)
    Q_PROPERTY(QString titel READ titel NOTIFY itemChanged)
    Q_PROPERTY(QString subtitel READ subtitel NOTIFY itemChanged)
    // "" while no TitelFarbe has set a colour: the title keeps its own.
    Q_PROPERTY(QString titelFarbe READ titelFarbe NOTIFY itemChanged)
    // False when the subtitle is empty: it then has no height.
    Q_PROPERTY(bool subtitelSichtbar READ subtitelSichtbar NOTIFY itemChanged)
    Q_PROPERTY(double leerZeile READ leerZeile CONSTANT)
    Q_PROPERTY(double leerZeileVariabel READ leerZeileVariabel CONSTANT)
    Q_PROPERTY(double trennLinie READ trennLinie CONSTANT)
    Q_PROPERTY(QVariantMap design READ design CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(double zeilenHoehe READ zeilenHoehe CONSTANT)

public:
    // Takes the design record of the device class from the app's store.
    explicit ViewsInGruppeInnerClass0(QObject *parent = nullptr);
    explicit ViewsInGruppeInnerClass0(KeyValueStore &store, QObject *parent = nullptr);

    // The colour a TitelFarbe code gives a title: a colour for the five
    // codes, black when the field is absent, "" (no change) otherwise.
    static QString farbeFuerTitel(const Record &item);

    QVariantMap item() const { return m_item; }
    // Lays the row out for an item.
    void setItem(const QVariantMap &item);

    QObject *liste() const;
    void setListe(QObject *liste);
    int zeile() const { return m_zeile; }
    void setZeile(int zeile);
    // Takes the item of its row from the model again: a reused delegate
    // may come back at the index it had, for another item.
    Q_INVOKABLE void ladeNeu() { holeAusListe(); }

    QString titel() const { return rec::text(m_item, QStringLiteral("ViewTitel")); }
    QString subtitel() const { return rec::text(m_item, QStringLiteral("ViewSubtitel")); }
    QString titelFarbe() const { return m_titelFarbe; }
    bool subtitelSichtbar() const { return m_subtitelSichtbar; }
    double leerZeile() const { return m_leerZeile; }
    double leerZeileVariabel() const { return m_leerZeileVariabel; }
    double trennLinie() const { return m_trennLinie; }
    QVariantMap design() const { return m_design; }
    bool tablet() const { return rec::text(m_design, QStringLiteral("geraeteKlasse")) == QLatin1String("tablet"); }
    double zeilenHoehe() const { return m_design.value(QStringLiteral("ZeilenHoehe")).toDouble(); }

signals:
    void itemChanged();
    void quelleChanged();

private:
    void initialisiereGruppe();
    void aktualisiereGruppe();
    void holeAusListe();

    DesignHandler m_designHandler;
    Record m_design;
    Record m_item;
    QString m_titelFarbe;
    bool m_subtitelSichtbar = false;
    double m_leerZeile = 0;
    double m_leerZeileVariabel = 0;
    double m_trennLinie = 0;
    QPointer<GruppenListe> m_liste;
    int m_zeile = -1;
};

}  // namespace blinkwerk
