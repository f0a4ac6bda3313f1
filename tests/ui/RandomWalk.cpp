/*
 * Drives the app with random user actions and checks after each one that the store still holds
 * what those actions should have left and that the screen shows what is stored. The actions record
 * their expected results in m_texts and m_favourites, which check() compares with the store.
 * m_changedOn remembers the screen on which a value was last changed, so that a difference drawn
 * on another screen is counted as stale and not reported as a problem. Now and then a restart
 * compares the saved file with what the run held. The walk ends at the first problem, whose
 * message carries the latest actions.
 */
#include "RandomWalk.h"

#include <QPointer>

#include "Content/MetadatenHandler.h"
#include "Content/Record.h"

#include <QQuickItem>

namespace blinkwerk::testing {

namespace {

const QString kFavouritesKey = QStringLiteral("Favoritende");
const QString kListKey = QStringLiteral("Merklistede");

// An invisible item ends the descent, so nothing beneath it is collected even if it matches. A
// match does not end it, and parents come before their children in the result.
void collectPrefixed(QQuickItem *root, const QString &prefix, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    if (root->objectName().startsWith(prefix))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collectPrefixed(child, prefix, out);
}

// The row renderer of an item inside a content row.
QObject *rendererAbove(QQuickItem *item)
{
    // Starts at the item itself. A row whose "r" holds no object is passed over and the search
    // goes on upwards.
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (p->objectName().startsWith(QLatin1String("row_")))
            if (QObject *r = p->property("r").value<QObject *>())
                return r;
    return nullptr;
}

// A row with Auswahl_Daten keeps its value under that key, any other under its rowKey. Ticking and
// checking both go through here, so they look at the same store entry.
QString valueKeyOf(QObject *renderer)
{
    const QVariantMap row = renderer->property("row").toMap();
    const QString auswahl = row.value(QStringLiteral("Auswahl_Daten")).toString();
    return auswahl.isEmpty() ? renderer->property("rowKey").toString() : auswahl;
}

QString viewIDOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap().value(QStringLiteral("ViewID")).toString() : QString();
}

// A content screen is told from a list screen by a "scroller" property that holds an object; a
// null screen counts as neither.
bool isContentScreen(QQuickItem *screen) { return screen && screen->property("scroller").value<QObject *>(); }

QStringList favouriteIDs(const KeyValueStore &store)
{
    QStringList ids;
    for (const Record &r : rec::fromVariant(store.read(kFavouritesKey)))
        ids.append(rec::text(r, QStringLiteral("ViewID")));
    return ids;
}

}  // namespace

void RandomWalk::problem(const QString &what)
{
    // The last two texts are filled in by a single arg() call, so a "%3" that happens to stand in
    // the first one is not mistaken for a placeholder.
    m_figures.problems.append(QStringLiteral("step %1: %2 (after: %3)")
                                  .arg(m_figures.steps)
                                  .arg(what, m_trace.join(QStringLiteral(" | "))));
}

// Decides whether a wrongly drawn value is a problem. If a box was ticked on screen A and screen B
// still draws it unticked, the entry names A, so it only raises staleDrawn. On A itself, or for a
// key that has no entry, it is a problem.
void RandomWalk::mismatch(const QString &key, QQuickItem *screen, const QString &what)
{
    const auto it = m_changedOn.constFind(key);
    if (it != m_changedOn.cend() && it.value() != screen) {
        if (m_figures.staleDrawn++ == 0)
            m_figures.firstStale = QStringLiteral("step %1: %2").arg(m_figures.steps).arg(what);
        return;
    }
    problem(what);
}

// Called before the action is carried out, so the line names the screen the action started from.
// Only the latest eight lines are kept.
void RandomWalk::trace(const QString &what)
{
    m_trace.append(QStringLiteral("[%1 %2] %3").arg(m_figures.steps).arg(viewIDOf(m_ui.currentScreen()), what));
    if (m_trace.size() > 8)
        m_trace.removeFirst();
}

// With restartEvery = 50 the restarts fall on i = 50, 100 and so on, never on the first step; zero
// or less turns them off.
WalkFigures RandomWalk::run(int steps, int restartEvery)
{
    for (int i = 0; i < steps && m_figures.problems.isEmpty(); ++i) {
        if (i > 0 && restartEvery > 0 && i % restartEvery == 0)
            restart();
        else
            step();
        // Raised before check(), so with the counter starting at 0 a problem found after the first
        // action says step 1, while the trace line of that action says 0.
        ++m_figures.steps;
        // Skipped when the action itself, such as a restart, has already reported a problem.
        if (m_figures.problems.isEmpty())
            check();
    }
    return m_figures;
}

// Items the driver may tap: built, visible, and inside the middle of the
// window, clear of the action bar and the tab bar.
static QList<QQuickItem *> tappable(UiHarness &ui, const QString &prefix)
{
    QList<QQuickItem *> all, out;
    collectPrefixed(ui.currentScreen(), prefix, all);
    const double h = ui.window()->height();
    for (QQuickItem *item : all) {
        // The centre is what counts: in a window 800 high it has to lie between 120 and 640.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (item->width() > 0 && centre.y() > 0.15 * h && centre.y() < 0.8 * h)
            out.append(item);
    }
    return out;
}

// One draw from 0 to 99 picks the action: 12 in 100 switch tab, 12 go back, 24 open an entry, 18
// tick, 10 toggle the star, 10 type a note and 14 scroll. An action that finds no target does
// nothing, yet run() still counts the step.
void RandomWalk::step()
{
    const int kind = pick(100);
    QQuickItem *screen = m_ui.currentScreen();
    if (kind < 12) {
        const int tab = pick(6);
        trace(QStringLiteral("tab %1").arg(tab + 1));
        m_ui.selectTab(tab);
        ++m_figures.tabs;
    } else if (kind < 24) {
        trace(QStringLiteral("back"));
        if (m_ui.tap(QStringLiteral("iconZurueck")))
            ++m_figures.backs;
    } else if (kind < 48) {
        openSomething();
    } else if (kind < 66) {
        if (isContentScreen(screen))
            tickSomething();
    } else if (kind < 76) {
        if (isContentScreen(screen))
            toggleStar();
    } else if (kind < 86) {
        if (isContentScreen(screen))
            typeNote();
    } else {
        scrollSomewhere();
    }
    // Changing tab or going back may leave no current screen for a moment; check() and the next
    // step look at it right away.
    m_ui.waitFor([this] { return m_ui.currentScreen() != nullptr; }, 3000);
}

void RandomWalk::openSomething()
{
    QQuickItem *list = m_ui.find(QStringLiteral("angezeigteListe"));
    // Only list screens have entries to open, so a list found while a content screen is current is
    // left alone.
    if (!list || isContentScreen(m_ui.currentScreen()))
        return;
    const QList<QQuickItem *> items = tappable(m_ui, QStringLiteral("item_"));
    if (items.isEmpty())
        return;
    QQuickItem *item = items.at(pick(int(items.size())));
    trace(QStringLiteral("open ") + item->objectName());
    m_ui.tap(item);
    ++m_figures.opened;
    m_ui.settle(20);
}

void RandomWalk::tickSomething()
{
    const QList<QQuickItem *> boxes = tappable(m_ui, QStringLiteral("checkbox_"));
    if (boxes.isEmpty())
        return;
    QQuickItem *box = boxes.at(pick(int(boxes.size())));
    QObject *renderer = rendererAbove(box);
    if (!renderer)
        return;
    const QString key = valueKeyOf(renderer);
    const QVariantMap row = renderer->property("row").toMap();
    // Read from the store before the tap, so the expected value is the opposite of what was
    // stored, not of what was drawn.
    const bool was = m_ui.store().read(key).toString() == QLatin1String("1");
    trace(QStringLiteral("tick %1 (was %2)").arg(key).arg(was));
    // Noted before the tap, while the current screen is certainly the one being tapped.
    m_changedOn[key] = m_ui.currentScreen();
    m_ui.tap(box);
    m_texts[key] = was ? QStringLiteral("0") : QStringLiteral("1");
    // Such a row also changes the shopping list, whether it is ticked or unticked, so the list's
    // key is marked as changed on this screen too.
    if (row.value(QStringLiteral("Typ_Funktion")).toString() == QLatin1String("aufMerkliste"))
        m_changedOn[kListKey] = m_changedOn[key];
    // Ticking an ingredient puts a copy on the shopping list, unticked.
    if (!was && row.value(QStringLiteral("Typ_Funktion")).toString() == QLatin1String("aufMerkliste"))
    {
        // ViewID and Zeile are joined without a separator: "X" and "020" give "Merkliste_X020".
        // Unticking sets no new expectation for the copy.
        const QString copyKey = QStringLiteral("Merkliste_") + row.value(QStringLiteral("ViewID")).toString() +
                                row.value(QStringLiteral("Zeile")).toString();
        m_texts[copyKey] = QStringLiteral("0");
        m_changedOn[copyKey] = m_ui.currentScreen();
    }
    ++m_figures.ticks;
}

void RandomWalk::toggleStar()
{
    QQuickItem *star = m_ui.find(QStringLiteral("iconFavoriten"));
    const QString id = viewIDOf(m_ui.currentScreen());
    // Without a visible star or a ViewID there is nothing to toggle and no key under which to
    // remember the result.
    if (!star || !star->isVisible() || id.isEmpty())
        return;
    const bool was = favouriteIDs(m_ui.store()).contains(id);
    trace(QStringLiteral("star (was %1)").arg(was));
    m_changedOn[id] = m_ui.currentScreen();
    m_ui.tap(star);
    // Both outcomes are kept: true means that check() must find the id among the favourites, false
    // that it must not.
    m_favourites[id] = !was;
    ++m_figures.stars;
}

void RandomWalk::typeNote()
{
    // The notes field sits at the end of the sheet: scroll it into view.
    QQuickItem *screen = m_ui.currentScreen();
    QList<QQuickItem *> inputs;
    collectPrefixed(screen, QStringLiteral("input_910"), inputs);
    QQuickItem *scroller = screen->property("scroller").value<QQuickItem *>();
    if (inputs.isEmpty() || !scroller)
        return;
    QQuickItem *editor = inputs.first();
    QQuickItem *content = scroller->property("contentItem").value<QQuickItem *>();
    if (content) {
        // Measured in the content's own coordinates, so the value does not depend on how far the
        // sheet is scrolled at the moment.
        const double y = editor->mapToItem(content, QPointF(0, 0)).y();
        const double range = scroller->property("contentHeight").toDouble() - scroller->height();
        // Puts the field a third of the way down the view. With y = 1500, a view of 600 and
        // content of 2000, contentY becomes 1300; with content of 1800 it is held at the end,
        // 1200. The inner qMax keeps the upper limit from going negative when the content is
        // shorter than the view.
        scroller->setProperty("contentY", qBound(0.0, y - scroller->height() / 3, qMax(0.0, range)));
        m_ui.settle(20);
        // Only the rows near the view exist as items: the list may have let
        // go of the field while it scrolled, so look it up again.
        inputs.clear();
        collectPrefixed(screen, QStringLiteral("input_910"), inputs);
        if (inputs.isEmpty())
            return;
        editor = inputs.first();
    }
    static const QString letters = QStringLiteral("aäoöuüß Essig, Natron – „Zitrone“\n");
    QString text;
    // One to four characters, drawn from a set that includes umlauts, typographic quotes and a
    // line break.
    for (int i = 0, n = 1 + pick(4); i < n; ++i)
        text.append(letters.at(pick(int(letters.size()))));
    trace(QStringLiteral("type"));
    m_changedOn[viewIDOf(screen) + QStringLiteral("910")] = screen;
    // Turns null if the field is destroyed while text is typed into it. Its text can then no
    // longer be read, and the step is not counted as a note.
    QPointer<QQuickItem> typedInto = editor;
    m_ui.typeText(editor, text);
    if (!typedInto)
        return;
    // The expected value is the whole text of the field, not just the characters typed, because
    // the field may already have held a note.
    m_texts[viewIDOf(screen) + QStringLiteral("910")] = typedInto->property("text").toString();
    ++m_figures.notes;
}

void RandomWalk::scrollSomewhere()
{
    QQuickItem *screen = m_ui.currentScreen();
    QObject *flick = isContentScreen(screen) ? screen->property("scroller").value<QObject *>()
                                             : m_ui.find(QStringLiteral("angezeigteListe"));
    if (!flick)
        return;
    const double range = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
    // Everything fits into the view, so there is nowhere to scroll; a negative range would also be
    // invalid for the distribution below.
    if (range <= 0)
        return;
    trace(QStringLiteral("scroll"));
    flick->setProperty("contentY", std::uniform_real_distribution<double>(0, range)(m_rng));
    m_ui.settle(20);
    ++m_figures.scrolls;
}

void RandomWalk::restart()
{
    // What this run ends with, as the quit saves it.
    if (m_ui.window())
        QMetaObject::invokeMethod(m_ui.window(), "storeState");
    // Both saves come before the copies are taken, so the copies include what the saves write.
    // Taken earlier, they could differ from the file for no fault of the store.
    m_ui.app().saveState();
    QHash<QString, QVariant> values, nav;
    for (const QString &key : m_ui.store().keys())
        values.insert(key, m_ui.store().read(key));
    for (const QString &key : m_ui.store().navigationKeys())
        nav.insert(key, m_ui.store().readNavigation(key));

    trace(QStringLiteral("restart"));
    const QString path = m_ui.storePath();
    m_ui.restart([&] {
        // The file, before the next start writes anything, holds exactly what
        // the last run had.
        KeyValueStore::Options view;
        // Opens the file without claiming it for this process, as it is only being looked at.
        view.exclusive = false;
        KeyValueStore file(path, view);
        // These loops find entries that are missing or different in the file; the comparison of
        // sizes after them finds values the file has in excess.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (file.read(it.key()) != it.value())
                problem(QStringLiteral("after quitting, the file's \"%1\" is not what the run had").arg(it.key()));
        for (auto it = nav.cbegin(); it != nav.cend(); ++it)
            if (file.readNavigation(it.key()) != it.value())
                problem(QStringLiteral("after quitting, the file's navigation state \"%1\" differs").arg(it.key()));
        if (file.keys().size() != values.size())
            problem(QStringLiteral("the file holds %1 keys, the run had %2").arg(file.keys().size()).arg(values.size()));
    });
    ++m_figures.restarts;
    // The old screens are gone, and a new one could even get the address of an old one. m_texts
    // and m_favourites stay, so the next check() also shows that those values outlived the
    // restart.
    m_changedOn.clear();  // every screen is built anew
}

// The first half compares the store with the expected values on whatever screen is showing. The
// second half compares the drawn state with the store and runs only on content screens.
void RandomWalk::check()
{
    const KeyValueStore &store = m_ui.store();
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (store.read(it.key()).toString() != it.value())
            problem(QStringLiteral("\"%1\" holds \"%2\", not \"%3\"")
                        .arg(it.key(), store.read(it.key()).toString(), it.value()));
    const QStringList favourites = favouriteIDs(store);
    for (auto it = m_favourites.cbegin(); it != m_favourites.cend(); ++it)
        if (favourites.contains(it.key()) != it.value())
            problem(QStringLiteral("favourite \"%1\" should %2 stored").arg(it.key(), it.value() ? "be" : "not be"));

    QQuickItem *screen = m_ui.currentScreen();
    if (!isContentScreen(screen))
        return;
    QList<QQuickItem *> boxes;
    collectPrefixed(screen, QStringLiteral("checkbox_"), boxes);
    for (QQuickItem *box : boxes)
        if (QObject *renderer = rendererAbove(box)) {
            // Compared with the store and not with m_texts, so boxes the walk has never tapped are
            // checked as well.
            const bool stored = store.read(valueKeyOf(renderer)).toString() == QLatin1String("1");
            if (box->property("checked").toBool() != stored)
                mismatch(valueKeyOf(renderer), screen,
                         QStringLiteral("box %1 is drawn %2").arg(valueKeyOf(renderer), stored ? "unticked" : "ticked"));
        }
    const QString id = viewIDOf(screen);
    QObject *view = screen->property("view").value<QObject *>();
    if (view && view->property("starShown").toBool()) {
        const bool fav = favourites.contains(id);
        // The icon's name is the only sign of the star's state here, so it has to match whether
        // the id is stored as a favourite.
        if (view->property("starIcon").toString() != (fav ? "icon_Stern_F" : "icon_Stern_SW"))
            mismatch(id, screen, QStringLiteral("the star of \"%1\" is drawn wrong").arg(id));
    }
    QList<QQuickItem *> notes;
    collectPrefixed(screen, QStringLiteral("input_910"), notes);
    for (QQuickItem *note : notes)
        if (note->property("text").toString() != store.read(id + QStringLiteral("910")).toString())
            mismatch(id + QStringLiteral("910"), screen, QStringLiteral("the note of \"%1\" is not drawn as stored").arg(id));
    // Checks one direction only: a drawn row must be stored. A stored row that is not drawn is no
    // mismatch, since only rows near the view exist as items.
    if (id == QLatin1String("Merkliste")) {
        QSet<QString> stored;
        for (const Record &r : rec::fromVariant(store.read(kListKey)))
            stored.insert(rec::text(r, QStringLiteral("ViewID")) + rec::text(r, QStringLiteral("Zeile")));
        QList<QQuickItem *> rows;
        collectPrefixed(screen, QStringLiteral("row_"), rows);
        for (QQuickItem *row : rows)
            if (QObject *r = row->property("r").value<QObject *>()) {
                const QString zeile = r->property("zeile").toString();
                // Rows 000 and 990 are exempt. For the others the rowKey has to equal ViewID and
                // Zeile joined, the form in which the set above was filled.
                if (zeile != QLatin1String("000") && zeile != QLatin1String("990") &&
                    !stored.contains(r->property("rowKey").toString()))
                    mismatch(kListKey, screen,
                             QStringLiteral("shopping-list row %1 is drawn but not stored").arg(r->property("rowKey").toString()));
            }
    }
}

}  // namespace blinkwerk::testing
