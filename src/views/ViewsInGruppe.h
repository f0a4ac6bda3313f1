#pragma once
// Group list screen: the entries of one group as a list of titles, with an
// optional search field that narrows the list while the user types. For
// every group it remembers the search text and the scroll position (the
// group status record, stored under the group's ID).
//
// QML (ViewsInGruppePage.qml) draws the screen and forwards its events;
// everything the screen decides happens here, so it runs without a window.

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/Record.h"
#include "ScreenHost.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace blinkwerk {

// The list as shown: the group's items in title order, narrowed by the
// search text. A new search text removes and inserts only the rows that
// change, so the rows that stay keep their delegates.
class GruppenListe final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1, ViewIDRole, TitelRole };

    using QAbstractListModel::QAbstractListModel;

    void setzeInhalt(RecordList items);  // every item shown
    // Shows the items whose lower-cased title contains the lower-cased text;
    // "" shows every item. The order stays.
    void filtere(const QString &suchText);

    int count() const { return int(m_sichtbar.size()); }
    const Record &item(int row) const { return m_alle.at(m_sichtbar.at(row)); }
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    RecordList m_alle;
    QStringList m_titelKlein;  // lower-cased ViewTitel per item
    QList<int> m_sichtbar;     // indices into m_alle, ascending
};

class ViewsInGruppe : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantMap navigationRecord READ navigationRecord WRITE setNavigationRecord NOTIFY navigationRecordChanged)
    Q_PROPERTY(QObject *tabStack READ tabStack WRITE setTabStack NOTIFY tabStackChanged)
    Q_PROPERTY(QString viewGruppeID READ viewGruppeID NOTIFY gebaut)
    Q_PROPERTY(QVariantMap viewGruppenKopf READ viewGruppenKopf NOTIFY gebaut)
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

public:
    // QML: set navigationRecord and tabStack; the screen is built when the
    // component is complete, from the app's store.
    explicit ViewsInGruppe(QObject *parent = nullptr);
    // Built at once (tests, benchmarks).
    ViewsInGruppe(const Record &navigationRecord, ScreenHost *host, KeyValueStore &store, QObject *parent = nullptr);

    QVariantMap navigationRecord() const { return m_navigationRecord; }
    void setNavigationRecord(const QVariantMap &record);
    QObject *tabStack() const { return m_tabStack; }
    void setTabStack(QObject *stack);

    QString viewGruppeID() const { return m_viewGruppeID; }
    QVariantMap viewGruppenKopf() const { return m_viewGruppenKopf; }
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

    // Status save, when the screen stops being the active screen. The list
    // reports its first row in view (even partly; -1 for an empty list),
    // the fraction of that row that is visible (0…1) and its height in
    // pixels. Written without saving the store.
    Q_INVOKABLE void speicherStatus(int ersteZeile, double sichtbarerAnteil, double zeilenHoehe);
    // Status restore, once the list is complete: puts the stored search text
    // into the field (and filters), then tells the list whether to scroll:
    // {positionieren: bool, topItemIndex: int, indexOffset: number}.
    Q_INVOKABLE QVariantMap stelleStatusWiederHer();

    // Selection of the row at `row` of the list as shown.
    Q_INVOKABLE void waehleAus(int row);
    void waehleAus(const Record &item);
    // Opens an item: a content screen, or for a group with subgroups a
    // nested group list (a content screen when the item has rows).
    Q_INVOKABLE void neuenViewPushen(const QVariantMap &item);

    Q_INVOKABLE void zurueck();
    Q_INVOKABLE void noAdsGetippt();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void navigationRecordChanged();
    void tabStackChanged();
    void gebaut();
    void suchTextChanged();
    void leerHinweisChanged();

private:
    void erstelle();         // initialisation and completion
    void initialisiere();
    void vervollstaendige();
    void aktualisiereLeerHinweis();

    KeyValueStore *m_store = nullptr;
    ScreenHost *m_host = nullptr;
    QPointer<QObject> m_tabStack;
    DesignHandler m_designHandler;

    Record m_navigationRecord;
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
};

}  // namespace blinkwerk
