#pragma once
// What a content row renderer needs of the content screen that hosts it.

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/Record.h"
#include "ScreenHost.h"

namespace blinkwerk {

class ShoppingListEdits;
class StandardViewInnerClass0;

class RowHost {
public:
    virtual ~RowHost() = default;
    virtual const Record &viewKopf() const = 0;
    virtual void restorePosition() = 0;
    // Width of the screen's list, in layout units.
    virtual double screenWidth() const = 0;
    virtual ScreenHost &stack() = 0;
    virtual KeyValueStore &store() = 0;
    virtual DesignHandler &designHandler() = 0;
    // The renderer's index in the screen's list of rows (-1 when not there).
    virtual int indexOfRow(const StandardViewInnerClass0 *row) const = 0;
    // Removes the row at `index` from the screen's list (the renderer of that
    // row is discarded, the other rows keep theirs).
    virtual void removeRow(int index) = 0;
    // The shopping list's deletes with their undo; nullptr where the screen
    // keeps none (the delete icon then stores the delete itself).
    virtual ShoppingListEdits *shoppingListEdits() { return nullptr; }
};

}  // namespace blinkwerk
