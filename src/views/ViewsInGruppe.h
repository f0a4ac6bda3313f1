#pragma once
// Group list screen: the entries of one group as a list of titles, with an
// optional search field that narrows the list while the user types. For
// every group it remembers the search text and the scroll position (the
// group status record, stored under the group's ID).
//
// QML (ViewsInGruppePage.qml) draws the screen and forwards its events;
// everything the screen decides happens here, so it runs without a window.

#include "Content/Record.h"
#include "Content/Suchindex.h"
#include "Screen.h"
#include "ViewsInGruppeInnerClass0.h"

#include <QAbstractListModel>
#include <QObject>
#include <QtQmlIntegration>
#include <memory>

namespace blinkwerk {

class Catalogue;

// The list as shown: the group's items in title order, narrowed by the
// search text. A new search text removes and inserts only the rows that
// change, so the rows that stay keep their delegates. Each row hands its
// delegate what the row renderer decided for its item (roles titel,
// subtitel, titelFarbe, subtitelSichtbar).
class GruppenListe : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a group list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Rows of the first section: the titles that contain the search text.
    Q_PROPERTY(int titelAnzahl READ titelAnzahl NOTIFY countChanged)

public:
    enum Role {
        RecordRole = Qt::UserRole + 1,
        ViewIDRole,
        TitelRole,
        SubtitelRole,
        TitelFarbeRole,
        SubtitelSichtbarRole,
        AbschnittRole,  // "titel" for the title matches, "weitere" below them
        AuszugRole,     // the excerpt of a further match (styled text), else ""
        AuszugVorlesenRole,  // the same as plain text
        UeberschriftRole,    // the heading above the first further match, else ""
        GesperrtRole,   // reserved for raters, not released yet
    };

    using QAbstractListModel::QAbstractListModel;

    // Every item shown. `gesperrt`: entries reserved for raters that the
    // list does not show, found by the search below the title matches with
    // their lock. `katalog`: whose search index finds the further matches
    // (none: the titles only); the index is built on the first search.
    void setzeInhalt(RecordList items, RecordList gesperrt = {}, const Catalogue *katalog = nullptr);
    // Shows the items whose lower-cased title contains the lower-cased text,
    // in their order ("" shows every item), then the entries the search
    // finds otherwise, ranked. Rows that stay keep their delegates.
    void filtere(const QString &suchText);

    int count() const { return int(m_sichtbar.size() + m_weitere.size()); }
    int titelAnzahl() const { return int(m_sichtbar.size()); }
    const Record &item(int row) const;
    bool istGesperrt(int row) const;
    QString auszug(int row, bool alsHtml = true) const;
    // The search index of the list's catalogue (built now if it was not).
    const Suchindex *suchindex() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void ordneSuche();
    QList<int> weitereTreffer(const QString &suchText, const QList<bool> &titelTreffer) const;

    RecordList m_alle;
    QStringList m_titelKlein;  // lower-cased ViewTitel per item
    QList<int> m_sichtbar;     // indices into m_alle, ascending

    // The search: every entry it may show (the items, then the locked
    // ones), their places in title order, and the entry of each tip.
    RecordList m_gesperrt;
    const Catalogue *m_katalog = nullptr;
    bool m_sucheGeordnet = false;
    std::vector<int> m_eintragVonTipp;
    std::vector<int> m_rang;
    QList<int> m_weitere;  // entries (index into m_alle, then m_gesperrt)
    QString m_suchText;
    std::vector<int> m_suchStaemme;  // what m_suchText matches (the excerpts follow it)
    mutable QHash<int, Suchindex::Auszug> m_auszuege;  // by entry, for m_suchStaemme
};

class ViewsInGruppe : public blinkwerk::Screen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString viewTitel READ viewTitel NOTIFY gebaut)
    Q_PROPERTY(QVariantMap design READ design NOTIFY gebaut)
    Q_PROPERTY(bool suchfeldSichtbar READ suchfeldSichtbar NOTIFY gebaut)
    Q_PROPERTY(QString prompt READ prompt NOTIFY gebaut)
    Q_PROPERTY(bool zurueckSichtbar READ zurueckSichtbar NOTIFY gebaut)
    Q_PROPERTY(bool noAdsSichtbar READ noAdsSichtbar NOTIFY gebaut)
    Q_PROPERTY(blinkwerk::GruppenListe *angezeigteListe READ angezeigteListe CONSTANT)
    Q_PROPERTY(QString suchText READ suchText WRITE setSuchText NOTIFY suchTextChanged)
    // What an empty list says instead (both "" while the list has rows).
    Q_PROPERTY(QString leerTitel READ leerTitel NOTIFY leerHinweisChanged)
    Q_PROPERTY(QString leerText READ leerText NOTIFY leerHinweisChanged)
    // With no match: the search text with its nearest word from the index
    // (tapped, it becomes the search text), and the line that offers it;
    // both "" when there is none.
    Q_PROPERTY(QString meintestDu READ meintestDu NOTIFY leerHinweisChanged)
    Q_PROPERTY(QString meintestDuText READ meintestDuText NOTIFY leerHinweisChanged)
    // The number of results for screen readers ("12 Treffer"); "" without
    // a search text.
    Q_PROPERTY(QString trefferAnsage READ trefferAnsage NOTIFY leerHinweisChanged)
    // The row renderer's line weights, the same for every row (layout units).
    Q_PROPERTY(double leerZeile READ leerZeile NOTIFY gebaut)
    Q_PROPERTY(double leerZeileVariabel READ leerZeileVariabel NOTIFY gebaut)
    Q_PROPERTY(double trennLinie READ trennLinie NOTIFY gebaut)
    Q_PROPERTY(int wiederherstellZeile READ wiederherstellZeile NOTIFY wiederhergestellt)
    Q_PROPERTY(double wiederherstellVersatz READ wiederherstellVersatz NOTIFY wiederhergestellt)
    // Line height and search field height of the design record.
    Q_PROPERTY(double zeilenHoehe READ zeilenHoehe NOTIFY gebaut)
    Q_PROPERTY(double suchTextHoehe READ suchTextHoehe NOTIFY gebaut)

public:
    explicit ViewsInGruppe(QObject *parent = nullptr);
    ~ViewsInGruppe() override;

    QString viewGruppeID() const { return m_viewGruppeID; }
    const Record &viewGruppenKopf() const { return m_viewGruppenKopf; }
    QString viewTitel() const { return m_viewTitel; }
    QVariantMap design() const { return m_design; }
    // The whole list of the group, in title order, before the filter.
    const RecordList &listenInhalt() const { return m_listenInhalt; }

    bool suchfeldSichtbar() const { return m_suchfeldSichtbar; }
    QString prompt() const { return m_prompt; }
    bool zurueckSichtbar() const { return m_zurueckSichtbar; }
    bool noAdsSichtbar() const { return m_noAdsSichtbar; }

    GruppenListe *angezeigteListe() { return &m_liste; }
    const GruppenListe &liste() const { return m_liste; }

    QString suchText() const { return m_suchText; }
    // Each change of the search field's text filters the list.
    void setSuchText(const QString &text);

    QString leerTitel() const { return m_leerTitel; }
    QString leerText() const { return m_leerText; }
    QString meintestDu() const { return m_meintestDu; }
    QString meintestDuText() const;
    QString trefferAnsage() const { return m_trefferAnsage; }
    // The entries reserved for raters that a search of the group finds with
    // their lock: none once the app is rated, in the favourites, or in a
    // group without a search field.
    static RecordList gesperrteFuerSuche(const Record &gruppe, const KeyValueStore &store);
    // Takes the suggestion as the search text.
    Q_INVOKABLE void nimmVorschlag();
    double leerZeile() const { return m_zeilen ? m_zeilen->leerZeile() : 0; }
    double leerZeileVariabel() const { return m_zeilen ? m_zeilen->leerZeileVariabel() : 0; }
    double trennLinie() const { return m_zeilen ? m_zeilen->trennLinie() : 0; }
    double zeilenHoehe() const { return m_design.value(QStringLiteral("ZeilenHoehe")).toDouble(); }
    double suchTextHoehe() const { return m_design.value(QStringLiteral("suchTextHoehe")).toDouble(); }

    // Status save, when the screen stops being the active screen. The list
    // reports its first row in view (even partly; -1 for an empty list),
    // the fraction of that row that is visible (0…1) and its height in
    // pixels. Written without saving the store.
    Q_INVOKABLE void speicherStatus(int ersteZeile, double sichtbarerAnteil, double zeilenHoehe);
    // Status restore, once the list is complete: puts the stored search text
    // into the field (and filters), then tells the list whether to scroll:
    // {positionieren: bool, topItemIndex: int, indexOffset: number}.
    QVariantMap stelleStatusWiederHer();
    // The same for QML: whether to scroll, with the row and offset to
    // scroll to in wiederherstellZeile / wiederherstellVersatz.
    Q_INVOKABLE bool stelleWiederHer();
    int wiederherstellZeile() const { return m_wiederherstellZeile; }
    double wiederherstellVersatz() const { return m_wiederherstellVersatz; }

    // Selection of the row at `row` of the list as shown.
    // A stored value the list shows changed (and the list back in view): it
    // shows the group's list as stored now, in place (unchanged, nothing
    // happens; the search text stays).
    void aktualisiere();

    Q_INVOKABLE void waehleAus(int row);
    void waehleAus(const Record &item);
    // Opens an item: a content screen, or for a group with subgroups a
    // nested group list (a content screen when the item has rows).
    Q_INVOKABLE void neuenViewPushen(const QVariantMap &item);

signals:
    void suchTextChanged();
    void leerHinweisChanged();
    void wiederhergestellt();

protected:
    void baue() override;  // initialisation and completion
    void onActivated() override { aktualisiere(); }

private:
    void initialisiere();
    void vervollstaendige();
    RecordList gibListe() const;
    void setzeListe();
    void aktualisiereLeerHinweis();

    std::unique_ptr<ViewsInGruppeInnerClass0> m_zeilen;  // the row renderer's layout
    QString m_viewGruppeID;
    Record m_viewGruppenKopf;
    RecordList m_listenInhalt;
    QString m_viewTitel;
    Record m_design;

    bool m_suchfeldSichtbar = false;
    QString m_prompt;
    bool m_zurueckSichtbar = false;
    bool m_noAdsSichtbar = false;

    GruppenListe m_liste;
    QString m_suchText;
    QString m_leerTitel;
    QString m_leerText;
    QString m_meintestDu;
    QString m_trefferAnsage;
    int m_wiederherstellZeile = 0;
    double m_wiederherstellVersatz = 0;
};

}  // namespace blinkwerk
