#pragma once
// The shopping list as plain text for sharing: a title line, then the items
// grouped under the tip each came from, the tips in the order their first
// item appears in the list. Bought (ticked) items are marked "✓", the others
// "•".
//
//   Einkaufsliste
//
//   Backofen mit Natron reinigen
//   • 3 EL Natron
//   ✓ 1 Tasse Wasser

#include "KeyValueStore.h"
#include "Record.h"

#include <functional>

namespace blinkwerk::share {

// rows: shopping-list rows in the order shown; tipTitle: the title of the
// tip with this ViewID ("" when unknown, the ID then stands in); ticked: the
// item's tick on the shopping list.
QString shoppingListText(const QString &title, const RecordList &rows,
                         const std::function<QString(const QString &viewID)> &tipTitle,
                         const std::function<bool(const Record &row)> &ticked);

// The stored shopping list of the language in force, in line order, with the
// catalogue's titles and the stored ticks.
QString shoppingListText(const KeyValueStore &store);

}  // namespace blinkwerk::share
