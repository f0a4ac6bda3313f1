#pragma once
// Where the keyboard focus goes when the place it was on goes away or out
// of sight: a screen pushed or popped, a row deleted, a list scrolled by
// Home/End, a dialog closed. The window asks; QML only carries it out.
//
// The rules, for any screen and any new row or section:
// - An item can hold the focus when it is shown (visible up its chain, not
//   transparent), enabled, and at least partly inside the area that shows
//   it (the screen's scrolling list, else the window).
// - Items are taken in Tab order (Qt's own focus chain), limited to the
//   screen, so that what the keyboard lands on is what Tab would reach.
// - After a screen is shown: its first usable item in view; back on a
//   screen that had the focus: the item it had, when it is still usable.
// - After the focused item went (a deleted row): the usable item nearest
//   to where it was, in Tab order at or after its place first.
// - Up and Down on a list move to the next or previous usable item when
//   that one is (nearly) in view, else they scroll.

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPointer>
#include <QRectF>
#include <QtQmlIntegration>


namespace blinkwerk {

namespace focus {

// Shown, enabled and inside `area` (a rectangle in scene coordinates; an
// empty one means the window).
bool usable(const QQuickItem *item, const QRectF &area = {});
// Whether `item` is `root` or one of its descendants.
bool inside(const QQuickItem *item, const QQuickItem *root);
// The items Tab reaches inside `root`, in Tab order.
QList<QQuickItem *> chain(QQuickItem *root);
// The visible part of a scrolling area (or of any item), in scene
// coordinates.
QRectF sceneArea(const QQuickItem *item);

// Which of `candidates` (scene rectangles, in Tab order) the focus goes to
// when the focused item was at `lost`: the first one that starts at or
// below its top, else the last one before it; -1 for none.
int nearest(const QList<QRectF> &candidates, const QRectF &lost);
// What an arrow key does on a scrolling list: move the focus to the next
// (or previous) item, whose scene rectangle is `next`, or scroll by
// `step`. The item is reached when it starts within a step beyond the
// visible area `view`.
enum class Arrow { MoveFocus, Scroll };
Arrow arrow(const QRectF &view, const QRectF *next, double step, bool down);

}  // namespace focus

// For QML (singleton "Focus").
class FocusGuide : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Focus)
    QML_SINGLETON
    // The keyboard is being used (a key was pressed since the last tap or
    // click): focus rings show only then, so that taps draw none.
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY keyboardInUseChanged)
public:
    using QObject::QObject;

    // Watches the window's input: whether the keyboard is in use, and Tab
    // at the end of what a list has made (see tabThroughList).
    Q_INVOKABLE void watch(QQuickWindow *window);
    bool keyboardInUse() const { return m_keyboard; }

    Q_INVOKABLE bool usable(QQuickItem *item, QQuickItem *area = nullptr) const;
    // Whether `item` is `root` or inside it.
    Q_INVOKABLE bool contains(QQuickItem *root, QQuickItem *item) const;
    // The first (or last) usable item of `root` inside `area`'s visible
    // part (the window when null); null when there is none.
    Q_INVOKABLE QQuickItem *first(QQuickItem *root, QQuickItem *area = nullptr) const;
    // Where the focus lands on a screen just shown: its first usable item
    // in view that is not a text field (which would bring up a touch
    // keyboard), else its first text field; null when there is none.
    Q_INVOKABLE QQuickItem *landing(QQuickItem *root, QQuickItem *area = nullptr) const;
    Q_INVOKABLE QQuickItem *last(QQuickItem *root, QQuickItem *area = nullptr) const;
    // The usable item of `root` nearest to the scene rectangle `lost`, of
    // the same kind (the part of its objectName before "_") where there is
    // one: after a delete, the next row's delete icon.
    Q_INVOKABLE QQuickItem *nearest(QQuickItem *root, const QRectF &lost, const QString &kind = {},
                                    QQuickItem *area = nullptr) const;
    // The kind of an item, by its objectName ("delete" for "delete_070").
    Q_INVOKABLE QString kindOf(QQuickItem *item) const;
    // Up/Down on `area` with the focus on `from`: the item the focus moves
    // to, or null when the area should scroll by `step` instead.
    Q_INVOKABLE QQuickItem *arrowTarget(QQuickItem *root, QQuickItem *from, QQuickItem *area, double step,
                                        bool down) const;
    // Tab at the end (or Shift+Tab at the start) of the items a list has
    // made: the first item of `root` after (before) the place `y`, in the
    // coordinates of `reference` (the list's content), or null. The list
    // makes its further rows as it scrolls.
    Q_INVOKABLE QQuickItem *beyond(QQuickItem *root, QQuickItem *reference, double y, bool forward) const;
    // The item's rectangle in scene coordinates.
    Q_INVOKABLE QRectF sceneRect(QQuickItem *item) const;

    // Keeps a list's delegate among its siblings in the order of their
    // `index`: Tab and a screen reader take children in that order, and a
    // list makes its rows in whatever order it scrolls to them.
    Q_INVOKABLE void keepInOrder(QQuickItem *delegate) const;

signals:
    void keyboardInUseChanged();
    // The item with the keyboard focus was hidden or disabled: Qt leaves
    // the focus on it, and the window puts it somewhere shown.
    void focusHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool on);
    // Tab (Shift+Tab) from the last (first) item a list has made, with
    // more rows below (above): the list scrolls on until it has made the
    // next item, which gets the focus. False leaves Tab to Qt's own order.
    bool tabThroughList(bool forward);
    bool m_keyboard = false;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_focused;
    QList<QMetaObject::Connection> m_focusWatch;
    void followFocus();
};

}  // namespace blinkwerk
