#include "ShoppingListEdits.h"
#include "views/Texts.h"
#include "Fields.h"

#include "ToolKit.h"
#include "ViewHandler.h"

namespace blinkwerk {

namespace {

bool sameRow(const Record &a, const Record &b)
{
    return rec::text(a, fields::ViewID) == rec::text(b, fields::ViewID) && rec::text(a, fields::Zeile) == rec::text(b, fields::Zeile);
}
}  // namespace

ShoppingListEdits::ShoppingListEdits(KeyValueStore &store, platform::Timers &timers, QObject *parent)
    : QObject(parent), m_store(store), m_timers(timers)
{
}

ShoppingListEdits::~ShoppingListEdits()
{
    if (m_timer)
        m_timers.cancel(m_timer);
}

QString ShoppingListEdits::originKey(const Record &row)
{
    return rec::text(row, fields::ViewIDUrsprung) + rec::text(row, fields::Zeile);
}

void ShoppingListEdits::remove(const Record &row)
{
    const RecordList before = ViewHandler::gib_View_Inhalte_Aus_Speicher(fields::Merkliste, m_store);
    Offer offer;
    offer.text = texts::EintragEntfernt.arg(rec::text(row, fields::Inhalt));
    for (int i = 0; i < before.size(); ++i)
        if (sameRow(before[i], row))
            offer.rows.append({i, before[i]});
    const bool hasOrigin = rec::isSet(row, fields::ViewIDUrsprung);
    const QString origin = originKey(row);
    if (hasOrigin)
        offer.ticks.append({origin, m_store.read(origin)});

    ViewHandler::loesche_Zeile_Aus_View(row, fields::Merkliste, m_store);
    if (hasOrigin)
        ToolKit::speicherText(origin, QStringLiteral("0"), m_store);
    makeOffer(std::move(offer));
    emit listChanged();
}

void ShoppingListEdits::clear()
{
    const RecordList before = ViewHandler::gib_View_Inhalte_Aus_Speicher(fields::Merkliste, m_store);
    if (before.isEmpty())
        return;
    Offer offer;
    offer.text = texts::EinkaufslisteGeleert;
    for (int i = 0; i < before.size(); ++i) {
        offer.rows.append({i, before[i]});
        if (!rec::isSet(before[i], fields::ViewIDUrsprung))
            continue;
        const QString origin = originKey(before[i]);
        const bool seen = std::any_of(offer.ticks.cbegin(), offer.ticks.cend(),
                                      [&](const auto &t) { return t.first == origin; });
        if (!seen)
            offer.ticks.append({origin, m_store.read(origin)});
    }
    ViewHandler::speicher_View_Inhalte_Im_System({}, fields::Merkliste, m_store);
    for (const auto &tick : offer.ticks)
        m_store.set(tick.first, QStringLiteral("0"));
    m_store.save();
    makeOffer(std::move(offer));
    emit listChanged();
}

bool ShoppingListEdits::undo()
{
    if (!m_offer)
        return false;
    const Offer offer = std::move(*m_offer);
    dropOffer();
    // Put the rows back at their old places; rows added meanwhile stay, the
    // old ones go in front of them where the list has grown.
    RecordList list = ViewHandler::gib_View_Inhalte_Aus_Speicher(fields::Merkliste, m_store);
    for (const Removed &r : offer.rows)
        list.insert(std::clamp(r.index, 0, int(list.size())), r.row);
    ViewHandler::speicher_View_Inhalte_Im_System(list, fields::Merkliste, m_store);
    for (const auto &[key, value] : offer.ticks) {
        // A key that held nothing before reads "" like an absent one; no
        // key is ever deleted.
        m_store.set(key, value.isValid() ? value : QVariant(QString()));
    }
    m_store.save();
    emit listChanged();
    return true;
}

void ShoppingListEdits::end()
{
    if (m_offer)
        dropOffer();
}

void ShoppingListEdits::makeOffer(Offer offer)
{
    if (m_timer)
        m_timers.cancel(m_timer);
    m_timer = 0;
    m_offer = std::move(offer);
    startTimer();
    emit offerChanged();
}

void ShoppingListEdits::startTimer()
{
    if (m_timer)
        m_timers.cancel(m_timer);
    m_timer = 0;
    if (!m_offer || m_held)
        return;
    m_timer = m_timers.startOneShot(kOfferMs, [this] {
        m_timer = 0;
        dropOffer();
    });
}

void ShoppingListEdits::hold(bool on)
{
    if (m_held == on)
        return;
    m_held = on;
    startTimer();
}

void ShoppingListEdits::dropOffer()
{
    if (m_timer)
        m_timers.cancel(m_timer);
    m_timer = 0;
    m_offer.reset();
    emit offerChanged();
}

}  // namespace blinkwerk
