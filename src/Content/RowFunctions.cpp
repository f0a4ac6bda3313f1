// The functions that content rows name in Typ_Funktion and the renderer does
// not run itself, and the rate-to-unlock test for internal links.

#include "MetadatenHandler.h"
#include "ToolKit.h"
#include "ViewHandler.h"

namespace blinkwerk {

namespace {
const QString kMerkliste = QStringLiteral("Merkliste");
const QString kViewID = QStringLiteral("ViewID");
const QString kCbStatus = QStringLiteral("cbStatus");

// Ticking an ingredient puts a copy on the shopping list (starting unticked
// there); unticking takes every copy of it off again. The copy calls nothing
// when it is ticked on the list and remembers the entry it came from.
void aufMerkliste(const Record &row, KeyValueStore &store)
{
    const QVariant status = row.value(kCbStatus);
    if (status.typeId() != QMetaType::Bool)
        return;
    const QString origin = rec::text(row, kViewID);
    Record copy = row;
    copy.insert(QStringLiteral("Typ_Funktion"), QString());
    copy.insert(QStringLiteral("ViewID_Ursprung"), origin);
    copy.insert(kViewID, QStringLiteral("Merkliste_") + origin);
    if (status.toBool()) {
        ViewHandler::speicherViewZeilenZumView({copy}, kMerkliste, store);
        ToolKit::speicherText(rec::text(copy, kViewID) + rec::text(copy, QStringLiteral("Zeile")),
                              QStringLiteral("0"), store);
    } else {
        ViewHandler::loesche_Zeile_Aus_View(copy, kMerkliste, store);
    }
}
}  // namespace

void MetadatenHandler::fuhreFunktionAus(const QString &name, const Record &record, KeyValueStore &store)
{
    if (name == QLatin1String("aufMerkliste")) {
        aufMerkliste(record, store);
    } else if (name == QLatin1String("AppSpracheSpeichern")) {
        if (rec::has(record, QStringLiteral("ID")))
            setzeManuelleSprache(store, rec::text(record, QStringLiteral("ID")));
    }
}

bool MetadatenHandler::pruefeIstViewIDBewertungsrelevant(const QString &viewID, const KeyValueStore &store)
{
    return rec::isX(ViewHandler::gibKopf(viewID, store), QStringLiteral("NachBewertung"));
}

}  // namespace blinkwerk
