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
};

}  // namespace blinkwerk
