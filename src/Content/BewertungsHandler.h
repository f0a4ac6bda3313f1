#pragma once
// Rating prompt: counted content screens, the cool-down after a refusal and
// the final rated state. Time comes from the platform clock.

#include "KeyValueStore.h"

namespace blinkwerk {

class BewertungsHandler {
public:
    static constexpr qint64 kTagMs = 86400000;

    static void merkeAlsBewertet(KeyValueStore &store);
    static void merkeSpaeterBewerten(KeyValueStore &store);
    static void zaehleBewertungAnfrage(KeyValueStore &store);
    static void zaehleBewertungsrelevantesEreignis(KeyValueStore &store);
    static bool istAppBewertet(const KeyValueStore &store);
    static bool istZeitZumBewerten(const KeyValueStore &store);

    // Whole days from `then` to `now` (ms), rounded down, saturating.
    static qint64 ganzeTageSeit(qint64 then, qint64 now);
    // The rate button: opens this edition's store page and records the app
    // as rated. When this edition has no identifier for the device's store,
    // nothing is opened and the app does not count as rated; returns false.
    static bool bewerteApp(KeyValueStore &store, const QString &manufacturer);
};

}  // namespace blinkwerk
