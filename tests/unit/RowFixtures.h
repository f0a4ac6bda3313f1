/*
 * Lets a row renderer be built and used without a window or a real screen. A test creates a
 * FakeRowHost over a store and gives it to the renderer as its host; navigation then ends up in
 * the host's RecordingStack, removals in removedAt and calls to restore the position in a counter,
 * where the test can read them. The two row functions supply the input: well-formed rows of many
 * kinds, and odd rows paired with the elements expected from them. The host's list of rows is not
 * filled by itself, so a test that depends on row positions must add its renderers.
 */
#pragma once
// Content rows for the row renderer's tests: a fake content screen that
// records what the renderer asks of it, a row of each kind, and rows as
// stored data may bring them (fields missing, codes nobody knows, values of
// the wrong type).

#include "Content/DesignHandler.h"
#include "views/RowHost.h"
#include "views/StandardViewInnerClass0.h"

#include <QList>

namespace blinkwerk::testing {

// The tab's stack as the renderer sees it: every call is recorded.
class RecordingStack final : public ScreenHost {
public:
    // For both kinds of pop the screen kind and the record are mere fillers, Content and empty;
    // they carry meaning for "push" only.
    struct Call {
        QString what;  // "push", "pop", "popToFirst"
        ScreenKind kind = ScreenKind::Content;
        Record record;
    };
    QList<Call> calls;
    // The record is copied into the list, so it can still be checked after the caller's own record
    // has changed or is gone.
    void pushScreen(ScreenKind kind, const Record &record) override { calls.append({"push", kind, record}); }
    void popScreen() override { calls.append({"pop", ScreenKind::Content, {}}); }
    void popToFirstScreen() override { calls.append({"popToFirst", ScreenKind::Content, {}}); }
};

// A content screen with a list of rows, without a window.
class FakeRowHost final : public RowHost {
public:
    // Keeps a reference to the store, which must therefore outlive the host.
    explicit FakeRowHost(KeyValueStore &store) : m_store(store) {}

    // Public and changeable, so a test can alter the header or the width below and the renderer
    // sees the new value at its next query.
    Record kopf{{"ViewID", "Tipp"}};
    double width = 720;
    int restoreCalls = 0;
    RecordingStack stackCalls;
    DesignHandler design;
    // The pointers are not owned: neither the host nor removeRow deletes a renderer, so its
    // lifetime stays with the test.
    QList<const StandardViewInnerClass0 *> rows;  // the screen's list
    QList<int> removedAt;

    const Record &viewKopf() const override { return kopf; }
    void restorePosition() override { ++restoreCalls; }
    double screenWidth() const override { return width; }
    ScreenHost &stack() override { return stackCalls; }
    KeyValueStore &store() override { return m_store; }
    DesignHandler &designHandler() override { return design; }
    // Gives -1 for a row that is not in the list, as happens when the test has not added it.
    int indexOfRow(const StandardViewInnerClass0 *row) const override { return int(rows.indexOf(row)); }
    void removeRow(int index) override
    {
        // The index is noted as it was at that moment, before later rows move up: removing the
        // first row twice records 0 and 0. It must lie within the list, so the -1 of indexOfRow
        // may not be passed on.
        removedAt.append(index);
        rows.removeAt(index);
    }

private:
    KeyValueStore &m_store;
};

// One row of each kind, as the gallery shows them (entry "Galerie").
inline RecordList rowOfEachKind()
{
    // Each row starts with the shared ViewID and its own number, and the given fields are added.
    // Switches that are off are left out altogether here, not stored as empty texts.
    const auto row = [](const char *zeile, std::initializer_list<std::pair<QString, QVariant>> fields) {
        Record r{{"ViewID", "Galerie"}, {"Zeile", zeile}};
        for (const auto &[k, v] : fields)
            r.insert(k, v);
        return r;
    };
    // Several rows combine fields on purpose: 090 has a tick box and a web link in one row, and
    // 060 a bullet with indentation. The numbers are all different, so ViewID + Zeile names each
    // row uniquely.
    return {
        row("010", {{"Typ_Bild", "x"}, {"Inhalt", "Pfanne"}}),
        row("020", {{"Typ_Label", "1"}, {"Inhalt", "Alle Zeilenarten"}}),
        row("030", {{"Typ_Label", "2"}, {"Inhalt", "Vorsicht:"}, {"InhaltFarbe", "r"}}),
        row("040", {{"Typ_Text", "x"}, {"Inhalt", "Ein ganz normaler Absatz: So sieht ein Text aus, der über mehrere Zeilen läuft und ruhig ein wenig länger sein darf."}}),
        row("050", {{"Typ_CB", "b"}, {"Typ_Text", "x"}, {"Inhalt", "Aufzählung mit großem Punkt"}}),
        row("060", {{"Typ_CB", "k"}, {"Typ_Text", "x"}, {"Typ_Einruecken", "1"}, {"Inhalt", "eingerückt, mit kleinem Punkt"}}),
        row("070", {{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Funktion", "aufMerkliste"}, {"Inhalt", "3 EL Natron"}}),
        row("080", {{"Typ_CB", "1"}, {"Typ_Text", "x"}, {"Inhalt", "Zutat, die von Anfang an abgehakt ist"}}),
        row("090", {{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "https://www.fendrami.example"}, {"Inhalt", "Abhaken oder den unterstrichenen Text antippen"}}),
        row("100", {{"Typ_Text", "x"}, {"Typ_App_Link", "x"}, {"Typ_Einruecken", "1"}, {"Zusatz_Inhalt", "FLFU"}, {"Inhalt", "Fleckenfuchs – der Ratgeber gegen hartnäckige Flecken. Jetzt entdecken!"}}),
        row("110", {{"Typ_Eingabe", "1"}, {"Inhalt", "Dein Name"}}),
        row("120", {{"Typ_Datum", "d"}, {"Auswahl_Daten", "GalerieDatum"}}),
        row("130", {{"Typ_Auswahl", "x"}, {"Auswahl_Daten", "AppSprachen"}, {"Typ_Funktion", "AppSpracheSpeichern"}}),
        row("140", {{"Typ_Button", "x"}, {"Typ_Freilassen", "1"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", "mailto:feedback@fendrami.example"}, {"Inhalt", "Feedback senden"}}),
        row("150", {{"Typ_Label", "1"}, {"Inhalt", "Notizen"}}),
        row("160", {{"Typ_Eingabe", "3"}, {"Inhalt", "Notizen werden automatisch gespeichert."}}),
    };
}

// Rows that stored data or a careless catalogue could bring. None of them
// may open, push or store anything when tapped or edited.
struct OddRow {
    const char *what;
    Record row;
    // An empty list means that nothing at all is built from the row, as for the empty record.
    QStringList elements;  // what the build step makes of it
};

inline QList<OddRow> oddRows()
{
    // The expected elements show where the line is drawn. A known kind with a bad detail is still
    // built: an unknown picture name gives "picture", an unknown function a "button". Unknown kind
    // codes give nothing, and neither does a Typ_Text of true, which is not the text "x". A link
    // code "x" adds "linkIcon" to a text even without a target, while the unknown code "q" leaves
    // just "text".
    return {
        {"empty record", {}, {}},
        {"only a row number", {{"Zeile", "030"}}, {}},
        {"unknown kind codes", {{"ViewID", "Tipp"}, {"Zeile", "040"}, {"Typ_CB", "y"}, {"Typ_Text", "ja"}, {"Typ_Label", "3"}, {"Typ_Eingabe", "9"}, {"Typ_Datum", "t"}, {"Inhalt", "?"}}, {}},
        {"unknown function code on a button", {{"ViewID", "Tipp"}, {"Zeile", "050"}, {"Typ_Button", "x"}, {"Typ_Funktion", "gibtEsNicht"}, {"Inhalt", "Los"}}, {"button"}},
        {"unknown function code on a text link", {{"ViewID", "Tipp"}, {"Zeile", "055"}, {"Typ_Text", "x"}, {"Typ_Int_Link", "q"}, {"Typ_Funktion", "42"}, {"Inhalt", "Mehr"}}, {"text"}},
        {"unknown picture name", {{"ViewID", "Tipp"}, {"Zeile", "060"}, {"Typ_Bild", "x"}, {"Inhalt", "GibtEsNicht"}}, {"picture"}},
        {"picture without a name", {{"ViewID", "Tipp"}, {"Zeile", "065"}, {"Typ_Bild", "x"}}, {"picture"}},
        {"choice of an unknown list", {{"ViewID", "Tipp"}, {"Zeile", "070"}, {"Typ_Auswahl", "x"}, {"Auswahl_Daten", "Farben"}, {"Typ_Funktion", "AppSpracheSpeichern"}}, {"choice"}},
        {"choice without a list", {{"ViewID", "Tipp"}, {"Zeile", "075"}, {"Typ_Auswahl", "x"}, {"Zusatz_Inhalt", "de"}}, {"choice"}},
        {"entry link without a target", {{"ViewID", "Tipp"}, {"Zeile", "080"}, {"Typ_Text", "x"}, {"Typ_Int_Link", "x"}, {"Inhalt", "Ins Leere"}}, {"linkIcon", "text"}},
        {"group link without a target", {{"ViewID", "Tipp"}, {"Zeile", "085"}, {"Typ_Button", "x"}, {"Typ_Int_Link", "g"}, {"Inhalt", "Gruppe"}}, {"button"}},
        {"web link without an address", {{"ViewID", "Tipp"}, {"Zeile", "090"}, {"Typ_Text", "x"}, {"Typ_Ext_Link", "x"}, {"Zusatz_Inhalt", ""}, {"Inhalt", "Web"}}, {"linkIcon", "text"}},
        {"spacing and indentation that are no codes", {{"ViewID", "Tipp"}, {"Zeile", "100"}, {"Typ_Text", "x"}, {"Typ_Freilassen", "-3"}, {"Typ_Einruecken", "3"}, {"InhaltFarbe", "lila"}, {"Inhalt", "Text"}}, {"text"}},
        {"fields that are not texts", {{"ViewID", 17}, {"Zeile", 20}, {"Typ_Text", true}, {"Typ_Label", QVariantList{"x"}}, {"Inhalt", QVariantMap{{"a", 1}}}}, {}},
        {"date row without a key", {{"ViewID", "Tipp"}, {"Zeile", "110"}, {"Typ_Datum", "x"}, {"Typ_Funktion", "popToFirstView"}}, {"date"}},
    };
}

}  // namespace blinkwerk::testing
