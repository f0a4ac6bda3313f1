#include "BewertungsHandler.h"

#include "MetadatenHandler.h"
#include "ToolKit.h"
#include "platform/Platform.h"

namespace blinkwerk {

namespace {
const QString kStatus = QStringLiteral("bewertungsStatus");
const QString kAnfragen = QStringLiteral("anzahlBewertungsanfragen");
const QString kEreignisse = QStringLiteral("anzahlBewertungsEreignisse");
const QString kZeitpunkt = QStringLiteral("zeitpunktSpaeterBewertenMSC");

// A counter text that is missing or no number reads as 0.
qint64 readCount(const QString &key, const KeyValueStore &store)
{
    bool ok = false;
    const qint64 n = ToolKit::gibGespeichertenText(key, store).toLongLong(&ok);
    return ok ? n : 0;
}

void increment(const QString &key, KeyValueStore &store)
{
    const QString text = ToolKit::gibGespeichertenText(key, store);
    const qint64 next = text.isEmpty() ? 1 : readCount(key, store) + 1;
    ToolKit::speicherText(key, QString::number(next), store);
}
}  // namespace

void BewertungsHandler::merkeAlsBewertet(KeyValueStore &store) { store.set(kStatus, true); }

void BewertungsHandler::merkeSpaeterBewerten(KeyValueStore &store)
{
    ToolKit::speicherText(kZeitpunkt, QString::number(platform::clock().nowMs()), store);
    ToolKit::speicherText(kEreignisse, QStringLiteral("0"), store);
}

void BewertungsHandler::zaehleBewertungAnfrage(KeyValueStore &store) { increment(kAnfragen, store); }

void BewertungsHandler::zaehleBewertungsrelevantesEreignis(KeyValueStore &store)
{
    increment(kEreignisse, store);
}

bool BewertungsHandler::istAppBewertet(const KeyValueStore &store) { return store.contains(kStatus); }

bool BewertungsHandler::istZeitZumBewerten(const KeyValueStore &store)
{
    const QString zeit = ToolKit::gibGespeichertenText(kZeitpunkt, store);
    if (readCount(kEreignisse, store) < MetadatenHandler::minViewsVorPrompt)
        return false;
    if (zeit.isEmpty())
        return true;
    bool ok = false;
    const qint64 then = zeit.toLongLong(&ok);
    qint64 days = 0;
    if (ok) {
        const qint64 diff = platform::clock().nowMs() - then;
        // Whole days, rounded down (also for a time in the future).
        days = diff >= 0 ? diff / kTagMs : -((-diff + kTagMs - 1) / kTagMs);
    }
    return days >= MetadatenHandler::minTageCoolDown;
}

}  // namespace blinkwerk
