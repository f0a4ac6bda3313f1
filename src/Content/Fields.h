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
// Set by screens on their rows, never stored in the catalogue.
inline const QString LoeschIconStatus = QStringLiteral("LoeschIconStatus");
inline const QString CbStatus = QStringLiteral("cbStatus");

// ---- entry and group IDs the app names itself ---------------------------------
inline const QString Disclaimer = QStringLiteral("Disclaimer");
inline const QString BewertungsView = QStringLiteral("BewertungsView");
inline const QString BewertungsDank = QStringLiteral("BewertungsDank");
inline const QString Merkliste = QStringLiteral("Merkliste");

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

// ---- parts of keys built from IDs ------------------------------------------
inline const QString PositionSuffix = QStringLiteral("_Position");  // "<ViewID>_Position"

// ---- fields of stored records ----------------------------------------------
inline const QString VerticalScrollPosition = QStringLiteral("verticalScrollPosition");
inline const QString TopItemIndex = QStringLiteral("topItemIndex");
inline const QString IndexOffset = QStringLiteral("indexOffset");
inline const QString SuchText = QStringLiteral("suchText");
inline const QString ListenLaenge = QStringLiteral("listenLaenge");

}  // namespace blinkwerk::keys
