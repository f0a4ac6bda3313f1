#include "BewertungsHandler.h"
#include "Fields.h"

#include "MetadatenHandler.h"
#include "ToolKit.h"
#include "platform/Platform.h"

#include <limits>

namespace blinkwerk {

namespace {

// A counter text that is missing or no number reads as 0; one beyond the
// 64-bit range reads as its limit.
qint64 readCount(const QString &key, const KeyValueStore &store)
{
    bool ok = false;
    const qint64 n = rec::plainInteger(ToolKit::gibGespeichertenText(key, store), &ok);
    return ok ? n : 0;
}

// Counting stops at the largest count instead of wrapping round.
void increment(const QString &key, KeyValueStore &store)
{
    const QString text = ToolKit::gibGespeichertenText(key, store);
    qint64 next = 1;
    if (!text.isEmpty() && __builtin_add_overflow(readCount(key, store), 1, &next))
        next = std::numeric_limits<qint64>::max();
    ToolKit::speicherText(key, QString::number(next), store);
}
}  // namespace

void BewertungsHandler::merkeAlsBewertet(KeyValueStore &store) { store.set(keys::BewertungsStatus, true); }

void BewertungsHandler::merkeSpaeterBewerten(KeyValueStore &store)
{
    ToolKit::speicherText(keys::ZeitpunktSpaeterBewerten, QString::number(platform::clock().nowMs()), store);
    ToolKit::speicherText(keys::AnzahlBewertungsEreignisse, QStringLiteral("0"), store);
}

void BewertungsHandler::zaehleBewertungAnfrage(KeyValueStore &store) { increment(keys::AnzahlBewertungsanfragen, store); }

void BewertungsHandler::zaehleBewertungsrelevantesEreignis(KeyValueStore &store)
{
    increment(keys::AnzahlBewertungsEreignisse, store);
}

bool BewertungsHandler::istAppBewertet(const KeyValueStore &store) { return store.contains(keys::BewertungsStatus); }

qint64 BewertungsHandler::ganzeTageSeit(qint64 then, qint64 now)
{
    // The difference can exceed 64 bits (a stored time near a limit); it
    // saturates, which changes no decision.
    qint64 diff = 0;
    if (__builtin_sub_overflow(now, then, &diff))
        diff = now > then ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    // Whole days, rounded down (also for a time in the future).
    const qint64 days = diff / kTagMs;
    return diff % kTagMs < 0 ? days - 1 : days;
}

bool BewertungsHandler::bewerteApp(KeyValueStore &store, const QString &manufacturer)
{
    const QString url = ToolKit::gibDieseAppURL(manufacturer);
    if (url.isEmpty())
        return false;
    platform::urls().openUrl(url);
    merkeAlsBewertet(store);
    return true;
}

bool BewertungsHandler::istZeitZumBewerten(const KeyValueStore &store)
{
    const QString zeit = ToolKit::gibGespeichertenText(keys::ZeitpunktSpaeterBewerten, store);
    if (readCount(keys::AnzahlBewertungsEreignisse, store) < MetadatenHandler::minViewsVorPrompt)
        return false;
    if (zeit.isEmpty())
        return true;
    bool ok = false;
    const qint64 then = rec::plainInteger(zeit, &ok);
    return ok && ganzeTageSeit(then, platform::clock().nowMs()) >= MetadatenHandler::minTageCoolDown;
}

}  // namespace blinkwerk
