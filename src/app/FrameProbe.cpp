#include "FrameProbe.h"

#include <QHash>
#include <QMetaObject>
#include <QQuickItem>
#include <chrono>
#include <cstdio>

namespace blinkwerk {

namespace {

// Loader.Loading and Image.Loading share the value 2.
constexpr int kLoading = 2;
constexpr int kReady = 1;

// Qt's StackView, or a stack of pages of our own (a QML type with the
// same `busy`, `depth` and `currentItem`): busy while pages slide.
bool isStackOfPages(const QQuickItem *item)
{
    // Looked up once per type: the test runs over every item in each frame.
    static QHash<const QMetaObject *, bool> known;
    const QMetaObject *meta = item->metaObject();
    const auto it = known.constFind(meta);
    if (it != known.constEnd())
        return *it;
    const bool stack = item->inherits("QQuickStackView") ||
                       (meta->indexOfProperty("busy") >= 0 && meta->indexOfProperty("depth") >= 0 &&
                        meta->indexOfProperty("currentItem") >= 0);
    known.insert(meta, stack);
    return stack;
}

bool subtreeComplete(QQuickItem *item, QRectF visibleArea)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return true;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // An item of no height (a row not built yet) is in view where it sits.
    const bool inView = rect.left() < visibleArea.right() && rect.right() >= visibleArea.left() &&
                        rect.top() < visibleArea.bottom() && rect.bottom() >= visibleArea.top();
    if (isStackOfPages(item) && item->property("busy").toBool())
        return false;
    if (inView && item->inherits("QQuickLoader") && item->property("status").toInt() == kLoading)
        return false;
    if (inView && item->inherits("QQuickImageBase") && !item->property("source").toUrl().isEmpty() &&
        item->property("status").toInt() != kReady)
        return false;
    if (item->clip())
        visibleArea = visibleArea.intersected(rect);
    if (visibleArea.isEmpty())
        return true;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (!subtreeComplete(child, visibleArea))
            return false;
    return true;
}

}  // namespace

void reportComplete()
{
    long peakKb = -1;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1)
                break;
        std::fclose(status);
    }
    std::fprintf(stdout, "blinkwerk: complete, peak RSS %ld kB\n", peakKb);
    std::fflush(stdout);
}

bool viewComplete(QQuickWindow *window)
{
    if (!window || !window->contentItem())
        return false;
    return subtreeComplete(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
}

FrameProbe::FrameProbe(QQuickWindow *window, std::function<bool()> complete, std::function<void(qint64)> shown,
                       QObject *parent)
    : QObject(parent), m_window(window), m_complete(std::move(complete)), m_shown(std::move(shown))
{
    connect(window, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                const int n = ++m_synced;
                if (m_completeAt < 0 && !m_reported && m_complete())
                    m_completeAt = n;
            },
            Qt::DirectConnection);
    // Sync, render and swap of one frame follow each other; the swap may be
    // reported on the render thread.
    connect(window, &QQuickWindow::frameSwapped, this,
            [this] {
                const int at = m_completeAt;
                if (at < 0 || m_synced < at || m_reported.exchange(true))
                    return;
                const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count();
                QMetaObject::invokeMethod(this, [this, ns] {
                    m_refresh->stop();
                    m_shown(ns);
                }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    m_refresh = new QTimer(this);
    m_refresh->setInterval(16);
    connect(m_refresh, &QTimer::timeout, this, [this] {
        if (m_window)
            m_window->requestUpdate();
    });
    m_refresh->start();
}

void FrameProbe::rearm(std::function<bool()> complete)
{
    m_complete = std::move(complete);
    m_completeAt = -1;
    m_reported = false;
    m_refresh->start();
}

}  // namespace blinkwerk
