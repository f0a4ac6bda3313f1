#pragma once
// Finds the first frame that shows a screen complete, as the user sees it.
//
// `viewComplete` looks at what lies in the window's visible area (inside
// every clipping ancestor): no Loader still loading, no picture still
// loading, no stack of pages (a StackView or the app's PageStack) in a
// transition. Rows that have not been built yet are Loaders still loading;
// a picture whose height is reserved but which is not decoded yet is an
// Image still loading; both make the screen incomplete.
//
// FrameProbe runs a test before each frame's synchronisation (the GUI thread
// is blocked then, so the frame shows exactly what was tested) and reports
// the first frame swapped after a test held. It needs nothing but Qt Quick,
// so the benchmarks' minimal Qt Quick program uses it as it stands.

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <functional>

namespace blinkwerk {

bool viewComplete(QQuickWindow *window);

// Prints "blinkwerk: complete, peak RSS <n> kB" (the process's VmHWM so
// far) on standard output: the line a launch benchmark waits for.
void reportComplete();

class FrameProbe : public QObject {
    Q_OBJECT
public:
    // `complete` runs on the GUI thread before each frame is synchronised;
    // `shown` runs on the GUI thread once the first frame synchronised after
    // `complete` held has been swapped, with the steady-clock time of that
    // swap in nanoseconds. Until then the probe asks for a frame every 16 ms
    // (as a display's refresh would), so a screen that completes without a
    // visible change is still seen.
    FrameProbe(QQuickWindow *window, std::function<bool()> complete, std::function<void(qint64)> shown,
               QObject *parent = nullptr);
    // Looks for the next complete frame again (the screen about to change).
    void rearm(std::function<bool()> complete);

private:
    QPointer<QQuickWindow> m_window;
    std::function<bool()> m_complete;
    std::function<void(qint64)> m_shown;
    std::atomic<int> m_synced{0};
    std::atomic<int> m_completeAt{-1};
    std::atomic<bool> m_reported{false};
    QTimer *m_refresh = nullptr;
};

}  // namespace blinkwerk
