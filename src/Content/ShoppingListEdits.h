#pragma once
// Deleting from the shopping list with a short chance to take it back.
//
// A delete is stored at once, exactly as the delete icon has always done it
// (the row leaves the stored list "Merkliste", the ingredient it was copied
// from shows unticked), so nothing is lost if the app is killed. What the
// delete changed is kept for a few seconds: undo() puts the rows back where
// they were in the stored list and gives the ingredients their ticks again.
// Only the last delete (or clear) can be undone; a new one, the end of the
// offer's time or end() drops it. The time is long enough to reach the bar
// by keyboard, and stands still while the user is at the bar (hold()).

#include "KeyValueStore.h"
#include "Record.h"
#include "platform/Platform.h"

#include <QObject>

namespace blinkwerk {

class ShoppingListEdits : public QObject {
    Q_OBJECT
    // The undo bar: shown while a delete can be taken back.
    Q_PROPERTY(bool offered READ offered NOTIFY offerChanged)
    Q_PROPERTY(QString offerText READ offerText NOTIFY offerChanged)
public:
    static constexpr qint64 kOfferMs = 10000;

    ShoppingListEdits(KeyValueStore &store, platform::Timers &timers, QObject *parent = nullptr);
    ~ShoppingListEdits() override;

    // Removes the row (every stored row with its ViewID and Zeile) and
    // clears the tick of the ingredient it came from.
    void remove(const Record &row);
    // Empties the list and clears the tick of every ingredient on it. Does
    // nothing (and offers nothing) when the list is empty.
    void clear();
    // Takes the last delete or clear back; false when nothing is offered.
    Q_INVOKABLE bool undo();
    // Ends the offer (the screen is left).
    Q_INVOKABLE void end();
    // While held (the undo bar has the keyboard focus or the pointer) the
    // offer does not run out; let go, it has its whole time again.
    void hold(bool on);

    bool offered() const { return m_offer.has_value(); }
    // "„2 EL Natron“ entfernt" or "Einkaufsliste geleert"; "" without offer.
    QString offerText() const { return m_offer ? m_offer->text : QString(); }

    // The row key of the ingredient a shopping-list row was copied from.
    static QString originKey(const Record &row);

signals:
    void offerChanged();
    // The stored list changed through remove, clear or undo.
    void listChanged();

private:
    struct Removed {
        int index;  // position in the stored list before the change
        Record row;
    };
    struct Offer {
        QString text;
        QList<Removed> rows;
        QList<QPair<QString, QVariant>> ticks;  // origin keys and their values before
    };
    void makeOffer(Offer offer);
    void dropOffer();

    KeyValueStore &m_store;
    platform::Timers &m_timers;
    std::optional<Offer> m_offer;
    platform::Timers::Id m_timer = 0;
    bool m_held = false;
    void startTimer();
};

}  // namespace blinkwerk
