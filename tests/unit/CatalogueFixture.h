/*
 * Builds a complete Catalogue from records written by hand. The functions for one group, header or
 * row first fill in default fields and then lay the caller's fields over them through withFields;
 * three table functions collect the results, and fixtureCatalogue passes the tables on. The tables
 * are joined by text: a header names its group in ViewGruppeID, and a row names its header in
 * ViewID, so both must be spelled the same on each side. The order of the records and the
 * irregular rows are part of the test data, so sorting or tidying them changes what tests can
 * detect. Nothing is shared between calls, each of which builds new records.
 */
#pragma once
// A small catalogue in the form of the built-in one: the nine groups of the
// app in their table order, a few general entries and tips, each tip with a
// record per room group and its "AlleHausmittel" record last, and rows with
// every field present ("" where a switch is not set).

#include "Content/Catalogue.h"

#include <initializer_list>
#include <utility>

namespace blinkwerk::testing {

using Fields = std::initializer_list<std::pair<const char *, const char *>>;

// Works on its own copy of the record and returns it. Inserting replaces a value that is already
// there, so the fields given here win over the defaults, and of two equal names the later one
// wins. Values are read as UTF-8 because they contain umlauts.
inline Record withFields(Record r, Fields set)
{
    for (const auto &[name, value] : set)
        r.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return r;
}

inline Record groupRecord(const char *id, const char *title, const char *super, Fields set = {})
{
    Record r;
    // Switches that are off are stored as empty texts instead of being left out. This loop must
    // run first, since the lines after it overwrite some of the same fields, NoAds among them.
    for (const char *f : {"NoAds", "Suchfeld", "Prompt", "ZurueckButton", "Dynamisch", "MitSubGruppen", "Subtitel",
                          "ViewGruppeBeschreibung"})
        r.insert(QString::fromLatin1(f), QString());
    r.insert("NoAds", "x");
    r.insert("ViewGruppeID", QString::fromUtf8(id));
    r.insert("ViewGruppeTitel", QString::fromUtf8(title));
    r.insert("SuperGruppe", QString::fromUtf8(super));
    // The caller's fields come last and can therefore override anything above, even the "x" in
    // NoAds.
    return withFields(r, set);
}

// The title is the same text as the ViewID unless the caller sets ViewTitel: "Merkliste" gets the
// title "Einkaufsliste" that way and keeps its ViewID. Unlike in groupRecord, NoAds stays empty
// here.
inline Record headerRecord(const char *id, const char *group, Fields set = {})
{
    Record r;
    for (const char *f : {"ViewSubtitel", "Notizen", "Impressum", "Favoriten", "ZurueckButton", "NoAds",
                          "NachBewertung", "KeinText", "Dynamisch", "HTML_Fendrami_Apps"})
        r.insert(QString::fromLatin1(f), QString());
    r.insert("ViewID", QString::fromUtf8(id));
    r.insert("ViewTitel", QString::fromUtf8(id));
    r.insert("ViewGruppeID", QString::fromUtf8(group));
    return withFields(r, set);
}

// A tip's header: notes, favourites star and back button.
inline Record tipHeader(const char *title, const char *group, Fields set = {})
{
    // Two passes: the three switches are set first and the caller's fields after them, so a caller
    // could blank one of the three again with "".
    return withFields(headerRecord(title, group, {{"Notizen", "x"}, {"Favoriten", "x"}, {"ZurueckButton", "x"}}),
                      set);
}

// The row number is a text of three digits with leading zeros, such as "060". With a fixed width,
// comparing the texts gives the same order as comparing the numbers.
inline Record rowRecord(const char *viewID, const char *zeile, const char *inhalt, Fields set = {})
{
    Record r;
    for (const char *f : {"Typ_Text", "Typ_Label", "Typ_CB", "Typ_Funktion", "Typ_Button", "Typ_App_Link",
                          "Typ_Ext_Link", "Typ_Int_Link", "Typ_Bild", "Typ_Eingabe", "Typ_Datum", "Typ_Auswahl",
                          "Typ_Einruecken", "Typ_Freilassen", "Zusatz_Inhalt", "Auswahl_Daten"})
        r.insert(QString::fromLatin1(f), QString());
    r.insert("ViewID", QString::fromUtf8(viewID));
    r.insert("Zeile", QString::fromUtf8(zeile));
    r.insert("Inhalt", QString::fromUtf8(inhalt));
    return withFields(r, set);
}

// A text with a tick box whose function code puts it on the shopping list; the three fields belong
// together.
inline Record ingredient(const char *viewID, const char *zeile, const char *inhalt)
{
    return rowRecord(viewID, zeile, inhalt, {{"Typ_Text", "x"}, {"Typ_CB", "x"}, {"Typ_Funktion", "aufMerkliste"}});
}

// Tip titles, also their ViewIDs.
inline const char *const kAbfluss = "Abfluss frei machen";
// Begins with an umlaut: compared by plain character code it would come after "Zitronensäure gegen
// Kalk", so it shows whether titles are sorted by the rules of the language.
inline const char *const kAermel = "Ärmelränder entfernen";
inline const char *const kBackofen = "Backofen reinigen";
inline const char *const kSilber = "Silber polieren";          // reserved for raters
inline const char *const kFugen = "Fugen aufhellen";           // no rows, in no room group
inline const char *const kZitrone = "Zitronensäure gegen Kalk";

inline RecordList fixtureGroups()
{
    // An initializer_list refers to its array without owning it. This array lives until the
    // function returns, and the records make their own strings from it, so the five room groups
    // can share it.
    const Fields room{{"Suchfeld", "x"}, {"Prompt", "Hausmittel durchsuchen"}, {"ZurueckButton", "x"}};
    return {
        groupRecord("AllgemeineTexte", "Beschreibungstexte", ""),
        groupRecord("Favoriten", "Favoriten", "",
                    {{"Suchfeld", "x"}, {"Prompt", "Favoriten durchsuchen"}, {"Dynamisch", "x"}}),
        groupRecord("AlleHausmittel", "Alle Hausmittel", "", {{"Suchfeld", "x"}, {"Prompt", "Hausmittel durchsuchen"}}),
        groupRecord("Bad", "Bad", "AlleGruppen", room),
        groupRecord("Fussboeden", "Fußböden", "AlleGruppen", room),
        groupRecord("Moebel", "Möbel", "AlleGruppen", room),
        groupRecord("Kueche", "Küche", "AlleGruppen", room),
        groupRecord("Sonstiges", "Sonstiges / Überall", "AlleGruppen", room),
        groupRecord("AlleGruppen", "Übersicht", "", {{"MitSubGruppen", "x"}}),
    };
}

// A tip has one header for each group it is in, so a ViewID is not unique here: kAbfluss appears
// under Bad, under Kueche and under AlleHausmittel, three times in all.
inline RecordList fixtureHeaders()
{
    RecordList h{
        headerRecord("Merkliste", "AllgemeineTexte", {{"ViewTitel", "Einkaufsliste"}, {"Dynamisch", "x"}}),
        headerRecord("Startseite", "AllgemeineTexte", {{"Impressum", "x"}}),
        // room groups
        tipHeader(kZitrone, "Bad"),
        tipHeader(kAbfluss, "Bad"),
        tipHeader(kAbfluss, "Kueche"),
        tipHeader(kBackofen, "Kueche"),
        tipHeader(kSilber, "Kueche", {{"NachBewertung", "x"}}),
        tipHeader(kAermel, "Sonstiges"),
    };
    // One "AlleHausmittel" record per tip, last in the table.
    for (const char *tip : {kZitrone, kAbfluss, kBackofen, kSilber, kFugen, kAermel})
        h.append(tipHeader(tip, "AlleHausmittel", std::string_view(tip) == kSilber ? Fields{{"NachBewertung", "x"}}
                                                                                    : Fields{}));
    // That makes 14 records: two general entries, six in room groups and six in AlleHausmittel.
    // kSilber carries NachBewertung in both of its records, while kFugen appears in the last six
    // only.
    return h;
}

inline RecordList fixtureRows()
{
    // The order is deliberately uneven: in kAbfluss 070 stands before 060 and 100 before 090.
    // kBackofen has near misses of a warning heading: "Vorsicht" and "Vorsicht: heiß" as plain
    // text, the label "Alter:", and a label "Vorsicht: " with a space at its end. Keep that space,
    // as it sets this row apart from "Vorsicht:" in kAbfluss.
    return {
        rowRecord("Startseite", "010", "Vorwort", {{"Typ_Bild", "x"}}),
        rowRecord("Startseite", "020", "Vorwort", {{"Typ_Label", "1"}}),
        // A tip with a picture, a warning section and rows out of table order.
        rowRecord(kAbfluss, "010", "Abfluss", {{"Typ_Bild", "x"}}),
        rowRecord(kAbfluss, "020", kAbfluss, {{"Typ_Label", "1"}}),
        rowRecord(kAbfluss, "030", "Vorsicht:", {{"Typ_Label", "2"}}),
        rowRecord(kAbfluss, "040", "Nie mit chemischem Abflussreiniger mischen.", {{"Typ_Text", "x"}}),
        rowRecord(kAbfluss, "050", "Du brauchst:", {{"Typ_Label", "2"}}),
        ingredient(kAbfluss, "070", "1 Tasse Essig"),
        ingredient(kAbfluss, "060", "4 EL Natron"),
        rowRecord(kAbfluss, "080", "", {{"Typ_Text", "x"}}),  // no content: never shown
        rowRecord(kAbfluss, "100", "Wirkungsweise:", {{"Typ_Label", "2"}}),
        rowRecord(kAbfluss, "090", "Und so geht’s:", {{"Typ_Label", "2"}}),
        // Rows of another tip in between; the same Zeile as an ingredient above.
        rowRecord(kBackofen, "020", kBackofen, {{"Typ_Label", "1"}}),
        ingredient(kBackofen, "060", "1 Zitrone"),
        rowRecord(kBackofen, "070", "Vorsicht", {{"Typ_Text", "x"}}),
        rowRecord(kBackofen, "080", "Vorsicht: heiß", {{"Typ_Text", "x"}}),
        rowRecord(kBackofen, "090", "Alter:", {{"Typ_Label", "2"}}),
        rowRecord(kBackofen, "100", "Vorsicht: ", {{"Typ_Label", "2"}}),
        rowRecord(kSilber, "020", kSilber, {{"Typ_Label", "1"}}),
        rowRecord(kZitrone, "020", kZitrone, {{"Typ_Label", "1"}}),
        rowRecord(kAermel, "020", kAermel, {{"Typ_Label", "1"}}),
    };
}

inline Catalogue fixtureCatalogue() { return Catalogue(fixtureGroups(), fixtureHeaders(), fixtureRows()); }

}  // namespace blinkwerk::testing
