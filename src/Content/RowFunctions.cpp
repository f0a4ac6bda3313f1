// The functions that content rows name in Typ_Funktion and the renderer does
// not run itself, and the rate-to-unlock test for internal links.

#include "Fields.h"
#include "MetadatenHandler.h"
#include "ToolKit.h"
#include "ViewHandler.h"

namespace blinkwerk {

namespace {

// Ticking an ingredient puts a copy on the shopping list (starting unticked
// there); unticking takes every copy of it off again. The copy calls nothing
// when it is ticked on the list and remembers the entry it came from.
void aufMerkliste(const Record &row, KeyValueStore &store)
{
    const QVariant status = row.value(fields::CbStatus);
    if (status.typeId() != QMetaType::Bool)
        return;
    const QString origin = rec::text(row, fields::ViewID);
    Record copy = row;
    copy.insert(fields::TypFunktion, QString());
    copy.insert(fields::ViewIDUrsprung, origin);
    copy.insert(fields::ViewID, fields::MerklistePrefix + origin);
    if (status.toBool()) {
        ViewHandler::speicherViewZeilenZumView({copy}, fields::Merkliste, store);
        ToolKit::speicherText(rec::text(copy, fields::ViewID) + rec::text(copy, fields::Zeile),
                              QStringLiteral("0"), store);
    } else {
        ViewHandler::loesche_Zeile_Aus_View(copy, fields::Merkliste, store);
    }
}
}  // namespace

void MetadatenHandler::fuhreFunktionAus(const QString &name, const Record &record, KeyValueStore &store)
{
    if (name == QLatin1String("aufMerkliste")) {
        aufMerkliste(record, store);
    } else if (name == QLatin1String("AppSpracheSpeichern")) {
        if (rec::has(record, fields::ID))
            setzeManuelleSprache(store, rec::text(record, fields::ID));
    }
}

bool MetadatenHandler::pruefeIstViewIDBewertungsrelevant(const QString &viewID, const KeyValueStore &store)
{
    return rec::isX(ViewHandler::gibKopf(viewID, store), fields::NachBewertung);
}

}  // namespace blinkwerk
