#pragma once
// The app's own interface texts, the ones that are not catalogue content:
// empty-list hints, advert labels, tab labels, the window title, the
// cleaning plan's and the timers' texts and what notices say. C++ (the
// handlers and desktop services too) uses the constants; QML reads the same
// texts from the singleton Texts.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace blinkwerk {

namespace texts {
inline const QString Fenstertitel = QStringLiteral("Blinkwerk");
inline const QStringList TabTitel = {QStringLiteral("Start"),         QStringLiteral("Übersicht"),
                                     QStringLiteral("A–Z"),           QStringLiteral("Einkaufsliste"),
                                     QStringLiteral("Favoriten"),     QStringLiteral("Apps")};
inline const QString KeineTreffer = QStringLiteral("Keine Treffer");
// %1: the search text.
inline const QString KeinTitelEnthaelt = QStringLiteral("Kein Titel enthält „%1“.");
// The search: the heading above the matches beyond the titles, the
// suggestion for a search that finds nothing (%1: the suggested text) and
// the result count read out to screen readers.
inline const QString WeitereTreffer = QStringLiteral("Weitere Treffer");
inline const QString MeintestDu = QStringLiteral("Meintest du „%1“?");
inline const QString EinTreffer = QStringLiteral("1 Treffer");
inline const QString NTreffer = QStringLiteral("%1 Treffer");
inline const QString NachBewertung = QStringLiteral("nach einer Bewertung der App verfügbar");
inline const QString KeineFavoriten = QStringLiteral("Noch keine Favoriten");
inline const QString KeineFavoritenHinweis =
    QStringLiteral("Tippe bei einem Hausmittel auf den Stern – dann findest du es hier wieder.");
inline const QString ListeLeer = QStringLiteral("Diese Liste ist leer");
inline const QString EinkaufslisteLeer = QStringLiteral("Deine Einkaufsliste ist noch leer");
inline const QString EinkaufslisteLeerHinweis =
    QStringLiteral("Hake bei einem Hausmittel unter „Du brauchst:“ an, was dir fehlt – es landet dann hier.");
inline const QString Anzeige = QStringLiteral("Anzeige");
inline const QString AnzeigeAnsehen = QStringLiteral("Ansehen");
inline const QString ImStoreAnsehen = QStringLiteral("Im Store ansehen");
inline const QString EineAppVonFendrami = QStringLiteral("Eine App von Fendrami");
// The shopping list's share, clear and undo.
inline const QString EinkaufslisteTeilen = QStringLiteral("Einkaufsliste teilen");
inline const QString EinkaufslisteLeeren = QStringLiteral("Einkaufsliste leeren");
inline const QString EinkaufslisteLeerenFrage = QStringLiteral("Einkaufsliste leeren?");
inline const QString EinenEintragLeeren =
    QStringLiteral("Der Eintrag wird entfernt, und sein Häkchen im Tipp verschwindet.");
// %1: the number of items (more than one).
inline const QString AlleEintraegeLeeren =
    QStringLiteral("Alle %1 Einträge werden entfernt, und ihre Häkchen in den Tipps verschwinden.");
inline const QString Leeren = QStringLiteral("Leeren");
inline const QString Abbrechen = QStringLiteral("Abbrechen");
inline const QString Rueckgaengig = QStringLiteral("Rückgängig");
inline const QString InZwischenablageKopiert = QStringLiteral("Einkaufsliste in die Zwischenablage kopiert");
// %1: the waiting time ("1 Stunde").
inline const QString EinwirkdauerUm = QStringLiteral("Fertig: Die Einwirkdauer von %1 ist um.");
// %1: the tip's title.
inline const QString ZumTipp = QStringLiteral("Zum Tipp „%1“");
// Under a note field whose text was cut to the limit.
inline const QString NotizZuLang =
    QStringLiteral("Eine Notiz fasst höchstens 20.000 Zeichen – mehr wird nicht gespeichert.");
// Why the screen stays on (the desktop may show it).
inline const QString BildschirmBleibtAn = QStringLiteral("Ein Hausmittel-Tipp ist geöffnet");
inline const QStringList Monatsnamen = {
    QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
    QStringLiteral("Mai"),       QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

// The cleaning plan: the start page's section and a tip's row.
inline const QString Putzplan = QStringLiteral("Putzplan");
inline const QString PlanLeer = QStringLiteral("Noch nichts geplant. Unter „Erinnern“ wählst du bei einem Tipp, wie "
                                               "oft er fällig ist – dann steht er hier, sobald es so weit ist.");
// %1: the next task's tip, %2: when it is due ("in 3 Tagen").
inline const QString HeuteNichtsFaellig = QStringLiteral("Heute ist nichts fällig. Als Nächstes: „%1“, %2.");
// %1: the tip just done.
inline const QString TippErledigt = QStringLiteral("„%1“ erledigt.");
// %1: the time of day, "HH:mm".
inline const QString ErinnerungUm = QStringLiteral("Erinnerung am Tag der Fälligkeit um %1 Uhr");
// %1: where the calendar went; %2: why it could not be saved.
inline const QString KalenderGespeichert = QStringLiteral("Kalender gespeichert: %1");
inline const QString KalenderNichtGespeichert = QStringLiteral("Der Kalender ließ sich nicht speichern (%1).");
inline const QString AlsKalenderExportieren = QStringLiteral("Als Kalender exportieren (.ics)");
inline const QString Erinnern = QStringLiteral("Erinnern");
inline const QString Erledigt = QStringLiteral("Erledigt");
// %1: the tip.
inline const QString ErledigtFuer = QStringLiteral("Erledigt: %1");
inline const QString HeuteErledigtEintragen = QStringLiteral("Erledigt – heute als erledigt eintragen: %1");
// %1: the day last done.
inline const QString ZuletztErledigtAm = QStringLiteral("Zuletzt erledigt am %1");
inline const QString NochNieErledigt = QStringLiteral("Noch nie erledigt");
// %1: the suggested interval's title.
inline const QString PlanVorschlag = QStringLiteral("Vorschlag: %1 – noch nicht im Plan");
inline const QString NichtImPlan = QStringLiteral("Nicht im Plan");

// Texts the handlers and the desktop services give the screens and notices.
// The undo bar after a delete (%1: the row's text) and after a clear.
inline const QString EintragEntfernt = QStringLiteral("„%1“ entfernt");
inline const QString EinkaufslisteGeleert = QStringLiteral("Einkaufsliste geleert");
// A waiting time's timer: its label while running, finished and idle (%1:
// the time left, or the duration), and what screen readers say.
inline const QString TimerNoch = QStringLiteral("noch %1");
inline const QString TimerFertig = QStringLiteral("fertig");
inline const QString TimerDauer = QStringLiteral("Timer: %1");
inline const QString TimerLaeuft = QStringLiteral("Timer läuft, %1 – anhalten");
inline const QString TimerZuruecksetzen = QStringLiteral("Einwirkdauer fertig – Timer zurücksetzen");
inline const QString TimerStarten = QStringLiteral("Timer für %1 starten");
// The notice of a finished waiting time (%1: the tip, then the duration).
inline const QString FertigTitel = QStringLiteral("Fertig: %1");
inline const QString EinwirkdauerIstUm = QStringLiteral("Die Einwirkdauer von %1 ist um.");
// Units of a duration ("1 Stunde 30 Minuten", "2 Tage").
inline const QString Minute = QStringLiteral("Minute");
inline const QString Minuten = QStringLiteral("Minuten");
inline const QString Stunde = QStringLiteral("Stunde");
inline const QString Stunden = QStringLiteral("Stunden");
inline const QString Tag = QStringLiteral("Tag");
inline const QString Tage = QStringLiteral("Tage");
inline const QString Woche = QStringLiteral("Woche");
inline const QString Wochen = QStringLiteral("Wochen");
// The plan's intervals as the spinner shows them.
inline const QString IntervallAus = QStringLiteral("aus");
inline const QString JedeWoche = QStringLiteral("jede Woche");
inline const QString Alle2Wochen = QStringLiteral("alle 2 Wochen");
inline const QString JedenMonat = QStringLiteral("jeden Monat");
inline const QString Alle3Monate = QStringLiteral("alle 3 Monate");
inline const QString Alle6Monate = QStringLiteral("alle 6 Monate");
inline const QString JedesJahr = QStringLiteral("jedes Jahr");
// When a task is due (%1: days).
inline const QString HeuteFaellig = QStringLiteral("heute fällig");
inline const QString MorgenFaellig = QStringLiteral("morgen fällig");
inline const QString FaelligInTagen = QStringLiteral("fällig in %1 Tagen");
inline const QString SeitGesternFaellig = QStringLiteral("seit gestern fällig");
inline const QString SeitTagenFaellig = QStringLiteral("seit %1 Tagen fällig");
// The reminder of a due task (%1: when it is due, %2: the day last done;
// the title: the tip).
inline const QString FaelligZuletzt = QStringLiteral("%1 – zuletzt erledigt am %2.");
inline const QString FaelligNochNie = QStringLiteral("%1 – noch nie erledigt.");
inline const QString FaelligTitel = QStringLiteral("Fällig: %1");
// An exported task's description (%1: its interval, then the day last done).
inline const QString KalenderBeschreibung = QStringLiteral("Putzplan aus Blinkwerk: %1.");
inline const QString KalenderZuletzt = QStringLiteral(" Zuletzt erledigt am %1.");
// Why a document could not be saved (%1: the folder).
inline const QString KeinDokumenteOrdner = QStringLiteral("kein Dokumente-Ordner");
inline const QString OrdnerNichtAnlegbar = QStringLiteral("Ordner %1 lässt sich nicht anlegen");
// The action of a notice that names a tip.
inline const QString TippOeffnen = QStringLiteral("Tipp öffnen");

// What screen readers say where the screen shows no text (icon buttons,
// spinners) or more than it shows (adverts, headings).
inline const QVariantMap Vorlesen = {
    {QStringLiteral("zurueck"), QStringLiteral("Zurück")},
    {QStringLiteral("impressum"), QStringLiteral("Impressum")},
    {QStringLiteral("werbungEntfernen"), QStringLiteral("Werbung entfernen")},
    {QStringLiteral("bearbeiten"), QStringLiteral("Bearbeiten")},
    {QStringLiteral("fertig"), QStringLiteral("Fertig")},
    {QStringLiteral("favorit"), QStringLiteral("Favorit")},
    {QStringLiteral("tabs"), QStringLiteral("Tabs")},
    {QStringLiteral("suche"), QStringLiteral("Suche")},
    {QStringLiteral("suchfeld"), QStringLiteral("Suchfeld")},
    {QStringLiteral("suchtextLoeschen"), QStringLiteral("Suchtext löschen")},
    {QStringLiteral("weitereTreffer"), texts::WeitereTreffer},
    {QStringLiteral("nachBewertung"), texts::NachBewertung},
    {QStringLiteral("anzeige"), QStringLiteral("Anzeige: %1")},
    {QStringLiteral("werbung"), QStringLiteral("Werbung")},
    {QStringLiteral("werbungOeffnetStore"), QStringLiteral("Werbung, öffnet den Store")},
    {QStringLiteral("anzeigeSchliessen"), QStringLiteral("Anzeige schließen")},
    {QStringLiteral("eingabe"), QStringLiteral("Eingabe")},
    {QStringLiteral("ebene1"), QStringLiteral("Ebene 1")},
    {QStringLiteral("ebene2"), QStringLiteral("Ebene 2")},
    {QStringLiteral("tag"), QStringLiteral("Tag")},
    {QStringLiteral("monat"), QStringLiteral("Monat")},
    {QStringLiteral("jahr"), QStringLiteral("Jahr")},
    {QStringLiteral("auswahl"), QStringLiteral("Auswahl")},
    {QStringLiteral("keineAuswahl"), QStringLiteral("keine")},
    // Where a link goes (%1: the address, title or row text).
    {QStringLiteral("emailAn"), QStringLiteral("E-Mail an %1")},
    {QStringLiteral("webseite"), QStringLiteral("Webseite %1")},
    {QStringLiteral("oeffnetEintrag"), QStringLiteral("öffnet „%1“")},
    {QStringLiteral("oeffnetListe"), QStringLiteral("öffnet die Liste „%1“")},
    {QStringLiteral("oeffnetStore"), QStringLiteral("öffnet den Store")},
    {QStringLiteral("vonEinkaufslisteLoeschen"), QStringLiteral("„%1“ von der Einkaufsliste löschen")},
};
}  // namespace texts

class Texts final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fenstertitel MEMBER m_fenstertitel CONSTANT)
    Q_PROPERTY(QStringList tabTitel MEMBER m_tabTitel CONSTANT)
    Q_PROPERTY(QString einkaufslisteLeer MEMBER m_einkaufslisteLeer CONSTANT)
    Q_PROPERTY(QString einkaufslisteLeerHinweis MEMBER m_einkaufslisteLeerHinweis CONSTANT)
    Q_PROPERTY(QString anzeige MEMBER m_anzeige CONSTANT)
    Q_PROPERTY(QString anzeigeAnsehen MEMBER m_anzeigeAnsehen CONSTANT)
    Q_PROPERTY(QString imStoreAnsehen MEMBER m_imStoreAnsehen CONSTANT)
    Q_PROPERTY(QString eineAppVonFendrami MEMBER m_eineAppVonFendrami CONSTANT)
    Q_PROPERTY(QString einkaufslisteTeilen MEMBER m_einkaufslisteTeilen CONSTANT)
    Q_PROPERTY(QString einkaufslisteLeeren MEMBER m_einkaufslisteLeeren CONSTANT)
    Q_PROPERTY(QString einkaufslisteLeerenFrage MEMBER m_einkaufslisteLeerenFrage CONSTANT)
    Q_PROPERTY(QString leeren MEMBER m_leeren CONSTANT)
    Q_PROPERTY(QString abbrechen MEMBER m_abbrechen CONSTANT)
    Q_PROPERTY(QString rueckgaengig MEMBER m_rueckgaengig CONSTANT)
    Q_PROPERTY(QStringList monatsnamen MEMBER m_monatsnamen CONSTANT)
    Q_PROPERTY(QString erledigt MEMBER m_erledigt CONSTANT)
    Q_PROPERTY(QString alsKalenderExportieren MEMBER m_alsKalenderExportieren CONSTANT)

public:
    using QObject::QObject;
    // A text of texts::Vorlesen by its key; "" for an unknown key.
    Q_INVOKABLE QString vorlesen(const QString &key) const { return texts::Vorlesen.value(key).toString(); }

    // What clearing `count` items does, for the confirmation.
    Q_INVOKABLE QString leerenHinweis(int count) const
    {
        return count == 1 ? texts::EinenEintragLeeren : texts::AlleEintraegeLeeren.arg(count);
    }
    Q_INVOKABLE QString zumTipp(const QString &title) const { return texts::ZumTipp.arg(title); }
    Q_INVOKABLE QString erledigtFuer(const QString &tip) const { return texts::ErledigtFuer.arg(tip); }

private:
    QString m_fenstertitel = texts::Fenstertitel;
    QStringList m_tabTitel = texts::TabTitel;
    QString m_einkaufslisteLeer = texts::EinkaufslisteLeer;
    QString m_einkaufslisteLeerHinweis = texts::EinkaufslisteLeerHinweis;
    QString m_anzeige = texts::Anzeige;
    QString m_anzeigeAnsehen = texts::AnzeigeAnsehen;
    QString m_imStoreAnsehen = texts::ImStoreAnsehen;
    QString m_eineAppVonFendrami = texts::EineAppVonFendrami;
    QString m_einkaufslisteTeilen = texts::EinkaufslisteTeilen;
    QString m_einkaufslisteLeeren = texts::EinkaufslisteLeeren;
    QString m_einkaufslisteLeerenFrage = texts::EinkaufslisteLeerenFrage;
    QString m_leeren = texts::Leeren;
    QString m_abbrechen = texts::Abbrechen;
    QString m_rueckgaengig = texts::Rueckgaengig;
    QStringList m_monatsnamen = texts::Monatsnamen;
    QString m_erledigt = texts::Erledigt;
    QString m_alsKalenderExportieren = texts::AlsKalenderExportieren;
};

}  // namespace blinkwerk
