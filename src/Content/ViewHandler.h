#pragma once
// What the screens show, put together from the built-in catalogue of the
// language in force and the user's stored lists (favourites, shopping list).
//
// Every query asks for the language in force anew and hands out new lists;
// callers may change the records they receive (InhaltFarbe, cbStatus, …)
// without touching the catalogue or the next call's result. Nothing fails
// loudly: what is not found is an empty record or an empty list.
//
// A record that lacks its identifying field (ViewID of a header, ViewGruppeID
// of a group) belongs to nothing and finds nothing.

#include "KeyValueStore.h"
#include "Record.h"

namespace blinkwerk {

class Catalogue;

class ViewHandler {
public:
    // The sort field that leaves a list in its own order.
    static inline const QString keineSortierung = QStringLiteral("keineSortiereung");

    // ---- tables of the language in force, in table order -----------------
    // Groups, sorted as text by the named field unless keineSortierung.
    static RecordList gibAlleViewGruppen(const QString &sortField, const KeyValueStore &store);
    static RecordList gibAlleInitalenViewKoepfe(const KeyValueStore &store);
    static RecordList gibAlle_Initalen_View_Inhalte(const KeyValueStore &store);

    // ---- queries ---------------------------------------------------------
    // The group with this ViewGruppeID (the last one in table order).
    static Record gibViewGruppenDetails(const QString &groupID, const KeyValueStore &store);
    // The list of a group: its built-in headers (those reserved for raters
    // only once the app is rated), its stored headers when the group is
    // Dynamisch, one item per child group when it is MitSubGruppen; sorted as
    // text by the named field unless keineSortierung.
    static RecordList gibViewKoepfeAusGruppe(const Record &group, const QString &sortField,
                                             const KeyValueStore &store);
    // The built-in header with this ViewID (the last one in table order);
    // stored lists are not searched.
    static Record gibKopf(const QString &viewID, const KeyValueStore &store);
    // The rows of an entry: its built-in rows that have content (warning
    // words red), its stored rows when Dynamisch, the notes heading "900"
    // and field "910" when Notizen, copies of the first row as "000" and
    // "990"; sorted by the named field as numbers (the screens pass "Zeile").
    static RecordList gibInhalteVonView(const Record &header, const QString &sortField,
                                        const KeyValueStore &store);
    // Orders the list in place by one field, ascending, and returns it.
    // Numeric: the field's decimal value ("10" equals "010"); records whose
    // field is missing or no number come last. Otherwise German collation.
    // Records with equal keys keep their order.
    static RecordList &sortiereListe(RecordList &list, const QString &field, bool numeric);

    // ---- stored lists (key: the ID followed by the language code) ---------
    static RecordList gibViewKoepfeAusGruppeAusSpeicher(const Record &group, const QString &sortField,
                                                        const KeyValueStore &store);
    static RecordList gib_View_Inhalte_Aus_Speicher(const QString &viewID, const KeyValueStore &store);
    // Adds the header to the group's stored list unless its ViewID is there.
    static void speicherViewZurGruppe(const Record &header, const QString &groupID, KeyValueStore &store);
    // Removes every header with the header's ViewID; writes the list back
    // even when nothing was removed.
    static void loescheViewAusGruppe(const Record &header, const QString &groupID, KeyValueStore &store);
    // Appends the rows to the entry's stored rows, equal rows included.
    static void speicherViewZeilenZumView(const RecordList &rows, const QString &viewID, KeyValueStore &store);
    // Removes every stored row with the row's ViewID and Zeile; writes the
    // list back even when nothing was removed.
    static void loesche_Zeile_Aus_View(const Record &row, const QString &viewID, KeyValueStore &store);
    static void speicherViewGruppenInhaltImSystem(const RecordList &headers, const QString &groupID,
                                                  KeyValueStore &store);
    static void speicher_View_Inhalte_Im_System(const RecordList &rows, const QString &viewID,
                                                KeyValueStore &store);
    // Whether the group's list (built-in, stored and subgroup items) holds a
    // header with the header's ViewID.
    static bool pruefeIstViewInGruppe(const Record &header, const QString &groupID, const KeyValueStore &store);
    static bool pruefeKopfInListe(const RecordList &list, const Record &header);

private:
    static RecordList koepfeNachTitel(const Catalogue &cat, const Record &group, const QString &groupID,
                                      bool rated, const KeyValueStore &store);
};

}  // namespace blinkwerk
