#pragma once
// Device class ("tablet" or "telefon") and the layout metrics that go with it.

#include "KeyValueStore.h"
#include "Record.h"

namespace blinkwerk {

class DesignHandler {
public:
    // The record for the stored device class; unchanged (possibly empty)
    // when no class is stored. The handler's own record; callers only read.
    const Record &gibDesign(const KeyValueStore &store);
    // Stores "tablet" for "tablet" and "telefon" for anything else, and saves.
    static void speicherGeraeteklasse(KeyValueStore &store, const QString &klasse);
    // "tablet" when the diagonal √(x²+y²)/dpi is above 9 inches.
    static QString klassifiziere(QSize pixels, double dpi);

    Record tabletDesign;
    Record telefonDesign;
    Record ausgabeDesing;

private:
    void setzteDesignVariablen();
};

}  // namespace blinkwerk
