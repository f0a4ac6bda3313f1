#pragma once
// The vocabulary of records and of the store, in one place: the field names
// of group, header, content and navigation records, the fixed entry and group
// IDs the app itself refers to, and the fixed store keys. Keys that are built
// from an ID (a row key, "<ViewID>_Position", a stored list "<ID><language>")
// are made where they are used, from these parts.

#include <QString>

namespace blinkwerk::fields {

// ---- record fields ---------------------------------------------------------
inline const QString ViewID = QStringLiteral("ViewID");
inline const QString ViewTitel = QStringLiteral("ViewTitel");
inline const QString ViewSubtitel = QStringLiteral("ViewSubtitel");
inline const QString ViewGruppeID = QStringLiteral("ViewGruppeID");
inline const QString ViewGruppeTitel = QStringLiteral("ViewGruppeTitel");
inline const QString ViewIDUrsprung = QStringLiteral("ViewID_Ursprung");
inline const QString Zeile = QStringLiteral("Zeile");
inline const QString Inhalt = QStringLiteral("Inhalt");
inline const QString ZusatzInhalt = QStringLiteral("Zusatz_Inhalt");
inline const QString AuswahlDaten = QStringLiteral("Auswahl_Daten");
inline const QString ZurueckButton = QStringLiteral("ZurueckButton");
inline const QString Dynamisch = QStringLiteral("Dynamisch");
inline const QString Suchfeld = QStringLiteral("Suchfeld");
inline const QString Prompt = QStringLiteral("Prompt");
inline const QString MitSubGruppen = QStringLiteral("MitSubGruppen");
inline const QString NachBewertung = QStringLiteral("NachBewertung");
inline const QString KeinText = QStringLiteral("KeinText");
inline const QString TitelFarbe = QStringLiteral("TitelFarbe");
inline const QString Impressum = QStringLiteral("Impressum");
inline const QString Favoriten = QStringLiteral("Favoriten");
inline const QString HtmlFendramiApps = QStringLiteral("HTML_Fendrami_Apps");
inline const QString TypFunktion = QStringLiteral("Typ_Funktion");
inline const QString SuperGruppe = QStringLiteral("SuperGruppe");
inline const QString InhaltFarbe = QStringLiteral("InhaltFarbe");
// What a content row shows and does.
inline const QString TypText = QStringLiteral("Typ_Text");
inline const QString TypLabel = QStringLiteral("Typ_Label");
inline const QString TypCB = QStringLiteral("Typ_CB");
inline const QString TypEingabe = QStringLiteral("Typ_Eingabe");
inline const QString TypDatum = QStringLiteral("Typ_Datum");
inline const QString TypAuswahl = QStringLiteral("Typ_Auswahl");
inline const QString TypBild = QStringLiteral("Typ_Bild");
inline const QString TypButton = QStringLiteral("Typ_Button");
inline const QString TypIntLink = QStringLiteral("Typ_Int_Link");
inline const QString TypExtLink = QStringLiteral("Typ_Ext_Link");
inline const QString TypAppLink = QStringLiteral("Typ_App_Link");
inline const QString TypEinruecken = QStringLiteral("Typ_Einruecken");
inline const QString TypFreilassen = QStringLiteral("Typ_Freilassen");
// Items of a choice list ("AppSprachen" and the like) and of text objects.
inline const QString ID = QStringLiteral("ID");
inline const QString Titel = QStringLiteral("Titel");
inline const QString SprachID = QStringLiteral("SprachID");
inline const QString Ueberschrift = QStringLiteral("Ueberschrift");
inline const QString PromptText = QStringLiteral("PromptText");
// The record a date row hands to its row function.
inline const QString Datum = QStringLiteral("Datum");
// Set by screens on their rows, never stored in the catalogue.
inline const QString LoeschIconStatus = QStringLiteral("LoeschIconStatus");
inline const QString CbStatus = QStringLiteral("cbStatus");

// ---- entry and group IDs the app names itself ---------------------------------
inline const QString Disclaimer = QStringLiteral("Disclaimer");
inline const QString BewertungsView = QStringLiteral("BewertungsView");
inline const QString BewertungsDank = QStringLiteral("BewertungsDank");
inline const QString Merkliste = QStringLiteral("Merkliste");
inline const QString Startseite = QStringLiteral("Startseite");
inline const QString AlleGruppen = QStringLiteral("AlleGruppen");
inline const QString AlleHausmittel = QStringLiteral("AlleHausmittel");
inline const QString WeitereFendramiApps = QStringLiteral("weitereFendramiApps");
inline const QString Notizen = QStringLiteral("Notizen");
// A shopping-list row's ViewID is this prefix and the ViewID it came from.
inline const QString MerklistePrefix = QStringLiteral("Merkliste_");
// Lists and text objects of the metadata.
inline const QString AppSprachen = QStringLiteral("AppSprachen");
inline const QString NotizenText = QStringLiteral("notizenText");

}  // namespace blinkwerk::fields

namespace blinkwerk::keys {

// ---- fixed store keys ------------------------------------------------------
inline const QString StartNummer = QStringLiteral("startNummer");  // the notice was accepted
inline const QString GeraeteKlasse = QStringLiteral("geraeteKlasse");
inline const QString SystemSprache = QStringLiteral("systemSprache");
inline const QString ManuelleSprache = QStringLiteral("manuelleSprache");
inline const QString BewertungsStatus = QStringLiteral("bewertungsStatus");
inline const QString AnzahlBewertungsanfragen = QStringLiteral("anzahlBewertungsanfragen");
inline const QString AnzahlBewertungsEreignisse = QStringLiteral("anzahlBewertungsEreignisse");
inline const QString ZeitpunktSpaeterBewerten = QStringLiteral("zeitpunktSpaeterBewertenMSC");
inline const QString Einwirkzeiten = QStringLiteral("Einwirkzeiten");  // the running waiting timers
inline const QString Putzplan = QStringLiteral("Putzplan");            // the cleaning plan's tasks
inline const QString PutzplanUhrzeit = QStringLiteral("PutzplanUhrzeit");  // its reminders' time, "HH:mm"

// ---- parts of keys built from IDs ------------------------------------------
inline const QString PositionSuffix = QStringLiteral("_Position");  // "<ViewID>_Position"

// ---- fields of stored records ----------------------------------------------
inline const QString VerticalScrollPosition = QStringLiteral("verticalScrollPosition");
inline const QString TopItemIndex = QStringLiteral("topItemIndex");
inline const QString IndexOffset = QStringLiteral("indexOffset");
inline const QString SuchText = QStringLiteral("suchText");
inline const QString ListenLaenge = QStringLiteral("listenLaenge");
// A running waiting timer (in "Einwirkzeiten").
inline const QString Schluessel = QStringLiteral("Schluessel");
inline const QString Titel = QStringLiteral("Titel");
inline const QString Dauer = QStringLiteral("Dauer");
inline const QString Ende = QStringLiteral("Ende");
inline const QString Gemeldet = QStringLiteral("Gemeldet");  // also a plan task's announced day
// A task of the cleaning plan (in "Putzplan").
inline const QString Tipp = QStringLiteral("Tipp");
inline const QString Intervall = QStringLiteral("Intervall");
inline const QString Zuletzt = QStringLiteral("Zuletzt");
inline const QString Seit = QStringLiteral("Seit");

}  // namespace blinkwerk::keys
