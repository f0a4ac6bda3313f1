#pragma once
// The screen stack of one tab: the navigation records of its screens, first
// screen at the bottom. QML's StackView draws it and follows its signals;
// only the top screen is built, covered screens are built when uncovered.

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

    TabStack(int index, Entry first, QObject *parent = nullptr);

    int index() const { return m_index; }
    int depth() const { return int(m_entries.size()); }
    const QList<Entry> &stack() const { return m_entries; }
    // [{kind: "content"|"group", record: {...}}, ...] bottom first.
    QVariantList entries() const;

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
    // Emitted queued, so a screen may push while it is being created.
    void pushRequested(const QString &kind, const QVariantMap &record);
    void popRequested();
    void popToFirstRequested();
    void changed();

private:
    int m_index;
    QList<Entry> m_entries;
};

}  // namespace blinkwerk
