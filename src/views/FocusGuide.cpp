#include "FocusGuide.h"

#include <QEvent>
#include <QKeyEvent>
#include <cmath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <limits>

namespace blinkwerk {

namespace focus {

namespace {
bool shown(const QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible() || !item->isEnabled())
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p->opacity() <= 0.001)
            return false;
    return true;
}
QRectF rectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
}  // namespace

bool inside(const QQuickItem *item, const QQuickItem *root)
{
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p == root)
            return true;
    return false;
}

QRectF sceneArea(const QQuickItem *item)
{
    if (!item)
        return {};
    QRectF r = rectOf(item);
    // Clipping ancestors cut what shows of it.
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip())
            r = r.intersected(rectOf(p));
    if (item->window())
        r = r.intersected(QRectF(QPointF(0, 0), QSizeF(item->window()->size())));
    return r;
}

bool usable(const QQuickItem *item, const QRectF &area)
{
    if (!shown(item))
        return false;
    // What shows of it: inside the window and every clipping item above it.
    const QRectF seen = sceneArea(item);
    if (seen.width() <= 0 || seen.height() <= 0)
        return false;
    return area.isEmpty() || area.intersects(seen);
}

QList<QQuickItem *> chain(QQuickItem *root)
{
    QList<QQuickItem *> out;
    if (!root || !root->window())
        return out;
    QSet<QQuickItem *> seen;
    QQuickItem *item = root;
    for (int i = 0; i < 10000; ++i) {
        QQuickItem *next = item->nextItemInFocusChain(true);
        if (!next || next == root || seen.contains(next))
            break;
        seen.insert(next);
        // Qt's chain walks the item tree: once it leaves `root`, the rest
        // is outside.
        if (!inside(next, root))
            break;
        out.append(next);
        item = next;
    }
    return out;
}

int nearest(const QList<QRectF> &candidates, const QRectF &lost)
{
    int before = -1;
    for (int i = 0; i < candidates.size(); ++i) {
        if (candidates[i].top() >= lost.top() - 0.5)
            return i;
        before = i;
    }
    return before;
}

Arrow arrow(const QRectF &view, const QRectF *next, double step, bool down)
{
    if (!next)
        return Arrow::Scroll;
    if (down)
        return next->top() < view.bottom() + step ? Arrow::MoveFocus : Arrow::Scroll;
    return next->bottom() > view.top() - step ? Arrow::MoveFocus : Arrow::Scroll;
}

}  // namespace focus

void FocusGuide::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusGuide::followFocus);
        followFocus();
    }
}

void FocusGuide::followFocus()
{
    for (const QMetaObject::Connection &c : std::as_const(m_focusWatch))
        disconnect(c);
    m_focusWatch.clear();
    m_focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (!m_focused)
        return;
    const auto check = [this] {
        if (m_focused && (!m_focused->isVisible() || !m_focused->isEnabled()))
            emit focusHidden();
    };
    m_focusWatch.append(connect(m_focused, &QQuickItem::visibleChanged, this, check));
    m_focusWatch.append(connect(m_focused, &QQuickItem::enabledChanged, this, check));
}

bool FocusGuide::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        setKeyboard(true);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && tabThroughList(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FocusGuide::tabThroughList(bool forward)
{
    QQuickItem *f = m_window ? m_window->activeFocusItem() : nullptr;
    if (!f)
        return false;
    QQuickItem *next = f->nextItemInFocusChain(forward);
    QQuickItem *list = nullptr;
    for (QQuickItem *p = f->parentItem(); p && !list; p = p->parentItem())
        if (p->inherits("QQuickListView"))
            list = p;
    double y = 0;
    if (list) {
        auto *content = list->property("contentItem").value<QQuickItem *>();
        if (!content)
            return false;
        y = f->mapToItem(content, QPointF(0, 0)).y();
        if (next && next != list && focus::inside(next, list)) {
            const double at = next->mapToItem(content, QPointF(0, 0)).y();
            if (forward ? at >= y - 0.5 : at <= y + 0.5)
                return false;  // Qt's order goes on inside the list
        }
    } else {
        // Tab from above a screen's list (its action bar, its search
        // field) into it, where the list has made no item Tab can reach.
        QQuickItem *page = f->parentItem();
        while (page && !page->property("scrollArea").isValid())
            page = page->parentItem();
        list = page ? page->property("scrollArea").value<QQuickItem *>() : nullptr;
        if (!forward || !list || !list->inherits("QQuickListView") || (next && focus::inside(next, list)))
            return false;
        if (sceneRect(f).bottom() > focus::sceneArea(list).top() + 1)
            return false;  // not above the list
        if (next && focus::inside(next, page) && sceneRect(next).bottom() <= focus::sceneArea(list).top() + 1)
            return false;  // the next control above the list comes first
        auto *content = list->property("contentItem").value<QQuickItem *>();
        if (!content)
            return false;
        y = list->mapToItem(content, QPointF(0, 0)).y() - 1;  // the top of its view
    }
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (int i = 0; i < 100; ++i) {
        if (QQuickItem *target = beyond(list, content, y, forward)) {
            target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        const double now = list->property("contentY").toDouble();
        const double origin = list->property("originY").toDouble();
        const double top = origin - list->property("topMargin").toDouble();
        const double bottom = std::max(top, origin + list->property("contentHeight").toDouble() +
                                                list->property("bottomMargin").toDouble() - list->height());
        const double to = forward ? std::min(bottom, now + list->height() * 0.9) : std::max(top, now - list->height() * 0.9);
        if (std::abs(to - now) < 0.5)
            return false;  // at the end: Tab leaves the list
        list->setProperty("contentY", to);
        QMetaObject::invokeMethod(list, "forceLayout");
    }
    return false;
}

void FocusGuide::setKeyboard(bool on)
{
    if (m_keyboard == on)
        return;
    m_keyboard = on;
    emit keyboardInUseChanged();
}

bool FocusGuide::usable(QQuickItem *item, QQuickItem *area) const
{
    return focus::usable(item, area ? focus::sceneArea(area) : QRectF());
}

bool FocusGuide::contains(QQuickItem *root, QQuickItem *item) const
{
    return root && item && focus::inside(item, root);
}

QQuickItem *FocusGuide::landing(QQuickItem *root, QQuickItem *area) const
{
    const QRectF view = area ? focus::sceneArea(area) : QRectF();
    QQuickItem *field = nullptr;
    for (QQuickItem *item : focus::chain(root)) {
        if (!focus::usable(item, view))
            continue;
        if (!item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit"))
            return item;
        if (!field)
            field = item;
    }
    return field;
}

QQuickItem *FocusGuide::first(QQuickItem *root, QQuickItem *area) const
{
    const QRectF view = area ? focus::sceneArea(area) : QRectF();
    for (QQuickItem *item : focus::chain(root))
        if (focus::usable(item, view))
            return item;
    return nullptr;
}

QQuickItem *FocusGuide::last(QQuickItem *root, QQuickItem *area) const
{
    const QRectF view = area ? focus::sceneArea(area) : QRectF();
    const QList<QQuickItem *> items = focus::chain(root);
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (focus::usable(*it, view))
            return *it;
    return nullptr;
}

QQuickItem *FocusGuide::nearest(QQuickItem *root, const QRectF &lost, const QString &kind, QQuickItem *area) const
{
    const QRectF view = area ? focus::sceneArea(area) : QRectF();
    QList<QQuickItem *> items, same;
    QList<QRectF> rects, sameRects;
    for (QQuickItem *item : focus::chain(root))
        if (focus::usable(item, view)) {
            items.append(item);
            rects.append(sceneRect(item));
            if (!kind.isEmpty() && kindOf(item) == kind) {
                same.append(item);
                sameRects.append(rects.last());
            }
        }
    if (const int i = focus::nearest(sameRects, lost); i >= 0)
        return same[i];
    const int i = focus::nearest(rects, lost);
    return i >= 0 ? items[i] : nullptr;
}

QString FocusGuide::kindOf(QQuickItem *item) const
{
    if (!item)
        return {};
    const QString name = item->objectName();
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    return cut > 0 ? name.left(cut) : name;
}

QQuickItem *FocusGuide::arrowTarget(QQuickItem *root, QQuickItem *from, QQuickItem *area, double step, bool down) const
{
    const QRectF view = focus::sceneArea(area);
    const QList<QQuickItem *> items = focus::chain(root);
    const qsizetype at = items.indexOf(from);
    QQuickItem *next = nullptr;
    if (at < 0) {
        // The focus is not on an item of the list (on the list itself, or
        // outside it): the first or last one in view.
        return down ? first(root, area) : last(root, area);
    }
    for (qsizetype i = at + (down ? 1 : -1); i >= 0 && i < items.size(); i += down ? 1 : -1)
        if (focus::usable(items[i], {})) {
            next = items[i];
            break;
        }
    if (!next)
        return nullptr;
    const QRectF r = sceneRect(next);
    return focus::arrow(view, &r, step, down) == focus::Arrow::MoveFocus ? next : nullptr;
}

QQuickItem *FocusGuide::beyond(QQuickItem *root, QQuickItem *reference, double y, bool forward) const
{
    if (!reference)
        return nullptr;
    QQuickItem *found = nullptr;
    for (QQuickItem *item : focus::chain(root)) {
        if (!focus::usable(item, {}) && !(item->isVisible() && item->isEnabled()))
            continue;
        const double at = item->mapToItem(reference, QPointF(0, 0)).y();
        if (forward && at > y + 0.5)
            return item;
        if (!forward && at < y - 0.5)
            found = item;
    }
    return found;
}

QRectF FocusGuide::sceneRect(QQuickItem *item) const
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

void FocusGuide::keepInOrder(QQuickItem *delegate) const
{
    if (!delegate || !delegate->parentItem())
        return;
    bool ok = false;
    const int index = delegate->property("index").toInt(&ok);
    if (!ok)
        return;
    QQuickItem *before = nullptr;  // the sibling with the next higher index
    QQuickItem *after = nullptr;   // the sibling with the next lower index
    int beforeIndex = std::numeric_limits<int>::max(), afterIndex = std::numeric_limits<int>::min();
    for (QQuickItem *sibling : delegate->parentItem()->childItems()) {
        if (sibling == delegate || !sibling->isVisible())
            continue;
        const QVariant v = sibling->property("index");
        if (!v.isValid())
            continue;
        const int i = v.toInt();
        if (i > index && i < beforeIndex) {
            before = sibling;
            beforeIndex = i;
        } else if (i < index && i > afterIndex) {
            after = sibling;
            afterIndex = i;
        }
    }
    if (before)
        delegate->stackBefore(before);
    else if (after)
        delegate->stackAfter(after);
}

}  // namespace blinkwerk
