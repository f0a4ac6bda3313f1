#pragma once
// The screen stack of one tab: the navigation records of its screens, first
// screen at the bottom, and the rules of what the tab's view builds.
//
// The rules, all here so that QML (TabPage.qml) only carries them out:
// - The view attaches when the tab is first shown: it builds the stack as
//   attach() returns it, top screen first; covered screens are built when
//   they are uncovered. Screens pushed before that are simply part of it.
// - Pushes made in one turn of the event loop (a screen that pushes the
//   notice and the rating screen while it is created) reach the view as one
//   batch, so only the top one is built.
// - An accepted notice ("Disclaimer") never comes back: a pop that would
//   uncover one takes it away as well (a notice and the rating screen can
//   both be pushed over a screen, and the rating screen pushes its own
//   notice over itself).
// - A screen that comes back into view is not built again: both screens
//   follow the store, so they show what is stored now.

#include "Content/KeyValueStore.h"
#include "ScreenHost.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace blinkwerk {

class TabStack final : public QObject, public ScreenHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app")
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    struct Entry {
        ScreenKind kind;
        Record record;
    };

    // `store` tells whether the notice was accepted (nullptr: never).
    TabStack(int index, Entry first, const KeyValueStore *store = nullptr, QObject *parent = nullptr);

    int index() const { return m_index; }
    int depth() const { return int(m_entries.size()); }
    const QList<Entry> &stack() const { return m_entries; }
    // [{kind: "content"|"group", record: {...}}, ...] bottom first.
    QVariantList entries() const;

    // The view of the tab is there from now on; it builds these entries.
    Q_INVOKABLE QVariantList attach();
    bool attached() const { return m_attached; }

    void pushScreen(ScreenKind kind, const Record &record) override;
    void popScreen() override;
    void popToFirstScreen() override;

    // Navigation state, for saving and restoring across runs. A restored
    // stack leaves out the notice and keeps at most kMaxRestoredDepth
    // screens (the first and the newest); one with nothing left, or that
    // is unusable, is not restored (false, unchanged).
    static constexpr int kMaxRestoredDepth = 50;
    QVariant toVariant() const;
    bool restore(const QVariant &saved);

    static QString kindName(ScreenKind kind);

signals:
    // To the attached view, queued (a screen may push while it is being
    // created): push these entries ({kind, record}) as one batch.
    void pushRequested(const QVariantList &entries);
    // Pop `count` screens.
    void popRequested(int count);
    void popToFirstRequested();
    void changed();

private:
    void flushPushes();
    bool isNotice(const Record &record) const;
    bool noticeAccepted() const;

    int m_index;
    QList<Entry> m_entries;
    const KeyValueStore *m_store;
    bool m_attached = false;
    QVariantList m_pending;
    bool m_flushScheduled = false;
};

}  // namespace blinkwerk
