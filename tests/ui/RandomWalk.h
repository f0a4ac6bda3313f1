#pragma once
// A seeded random walk on the real window: taps list items, ticks boxes,
// toggles the favourites star, types notes, scrolls, switches tabs and goes
// back, and restarts the app on the same store every few hundred steps.
//
// After each step it checks what the driver did against the store (every
// tick, favourite and note it made is stored) and what the screen draws
// against the store (boxes, star, note field, shopping-list rows); after each
// restart, that the store read back from the file equals the store the last
// run ended with, value for value.

#include "UiHarness.h"

#include <QHash>
#include <QString>
#include <random>

namespace blinkwerk::testing {

struct WalkFigures {
    int steps = 0;
    int restarts = 0;
    int ticks = 0;
    int stars = 0;
    int notes = 0;
    int opened = 0;
    int backs = 0;
    int tabs = 0;
    int scrolls = 0;
    QStringList problems;  // empty when every check held
    // A screen that was already built when the value changed on another
    // screen, and still draws the old value (covered screens do not yet
    // follow the store); counted, with the first case, apart from problems.
    int staleDrawn = 0;
    QString firstStale;
};

class RandomWalk {
public:
    RandomWalk(UiHarness &ui, unsigned seed) : m_ui(ui), m_rng(seed) {}
    // Runs `steps` steps, restarting every `restartEvery`; stops at the first
    // problem found.
    WalkFigures run(int steps, int restartEvery);

private:
    void step();
    void restart();
    void check();
    void tickSomething();
    void toggleStar();
    void typeNote();
    void openSomething();
    void scrollSomewhere();
    void problem(const QString &what);
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    UiHarness &m_ui;
    std::mt19937 m_rng;
    WalkFigures m_figures;
    // What the driver did: the value it expects under each key.
    QHash<QString, QString> m_texts;
    QHash<QString, bool> m_favourites;  // ViewID → stored as a favourite
    QHash<QString, QQuickItem *> m_changedOn;  // key or ViewID → screen it was changed on
    void mismatch(const QString &key, QQuickItem *screen, const QString &what);
    QStringList m_trace;                // the last steps, for a report
    void trace(const QString &what);
};

}  // namespace blinkwerk::testing
