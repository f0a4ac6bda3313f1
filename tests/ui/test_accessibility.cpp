// Accessibility of the real window, offscreen: the tree a screen reader
// walks (Qt's QAccessible interfaces) on every first screen, a tip, the
// notice and the shopping list; Back from keys and the mouse; a keyboard
// walk through a tip; a window that changes size; large text; the dark
// palette.

#include "UiHarness.h"

#include "Content/ViewHandler.h"
#include "skins/Palette.h"
#include "skins/TouchTargets.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kTip = QStringLiteral("Abfluss ohne Chemie frei bekommen");

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QObject *object;
};

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::ListItem:
    case QAccessible::RadioButton:
        return true;
    default:
        return false;
    }
}

void walk(QAccessibleInterface *iface, QList<Node> &out, int depth = 0)
{
    if (!iface || depth > 80)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        out.append({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Description), child->state(),
                    child->object()});
        walk(child, out, depth + 1);
    }
}

// The tree from the window down, as a screen reader gets it.
QList<Node> tree(UiHarness &ui)
{
    QAccessible::setActive(true);
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(ui.window()), nodes);
    return nodes;
}

QString describe(const QQuickItem *item)
{
    QStringList chain;
    for (const QQuickItem *p = item; p && chain.size() < 6; p = p->parentItem())
        chain.append(QString::fromLatin1(p->metaObject()->className()) +
                     (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName()));
    return chain.join(QStringLiteral(" < "));
}

// Everything a finger or the keyboard can use: enabled mouse areas for the
// left button, text inputs, spinners.
bool takesInput(const QQuickItem *item)
{
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled() && item->property("enabled").toBool()  // MouseArea's own "enabled"
               && (item->acceptedMouseButtons() & Qt::LeftButton);
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTumbler");
}

void inputs(QQuickItem *root, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    if (takesInput(root))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        inputs(child, out);
}

// Fails the test for every interactive node without a name, and for every
// item that takes input but has no named, interactive node in the tree at
// or above it.
void expectEverythingNamed(UiHarness &ui, const char *where)
{
    const QList<Node> nodes = tree(ui);
    QSet<QObject *> named;
    for (const Node &n : nodes) {
        if (!interactive(n.role))
            continue;
        EXPECT_FALSE(n.name.trimmed().isEmpty()) << where << ": unnamed control of role " << n.role << " at "
                                                 << describe(qobject_cast<QQuickItem *>(n.object)).toStdString();
        if (!n.name.trimmed().isEmpty())
            named.insert(n.object);
    }
    QList<QQuickItem *> all;
    inputs(ui.window()->contentItem(), all);
    ASSERT_FALSE(all.isEmpty()) << where;
    for (QQuickItem *item : all) {
        const QQuickItem *p = item;
        while (p && !named.contains(const_cast<QQuickItem *>(p)))
            p = p->parentItem();
        // A wheel (Tumbler) is read through a named face of its own inside
        // it: Qt 6.4 gives controls no role from QML.
        if (!p && item->inherits("QQuickTumbler"))
            for (QQuickItem *c : item->childItems())
                if (named.contains(c))
                    p = c;
        EXPECT_NE(p, nullptr) << where << ": no accessible name or role for " << describe(item).toStdString();
        // And a finger finds it: 48 dp in both directions.
        if (item->inherits("QQuickMouseArea")) {
            const double minimum = skins::kMinimumTouchTarget * 440.0 / 320;  // the phone of UiHarness
            EXPECT_GE(item->width() + 0.5, minimum) << where << ": too narrow: " << describe(item).toStdString();
            EXPECT_GE(item->height() + 0.5, minimum) << where << ": too low: " << describe(item).toStdString();
        }
    }
}

const Node *findNode(const QList<Node> &nodes, QAccessible::Role role, const std::function<bool(const Node &)> &match = {})
{
    for (const Node &n : nodes)
        if (n.role == role && (!match || match(n)))
            return &n;
    return nullptr;
}
const Node *named(const QList<Node> &nodes, QAccessible::Role role, const QString &name)
{
    return findNode(nodes, role, [&](const Node &n) { return n.name == name; });
}

QQuickItem *firstItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &is)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (is(root))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = firstItem(child, is))
            return found;
    return nullptr;
}
void allItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &is, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    if (is(root))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        allItems(child, is, out);
}

QVariantMap recordOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap() : QVariantMap();
}
bool waitForEntry(UiHarness &ui, const QString &viewID)
{
    return ui.waitFor([&] { return recordOf(ui.currentScreen()).value("ViewID").toString() == viewID && ui.find("scroller"); });
}
bool openTip(UiHarness &ui, int tab = 2)
{
    ui.selectTab(tab);
    ui.app().tab(tab)->pushScreen(ScreenKind::Content, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    return waitForEntry(ui, kTip);
}

// The ingredient rows of the tip: checkbox rows that put their ingredient
// on the shopping list.
QStringList ingredientRows(UiHarness &ui)
{
    QStringList out;
    for (const Record &r : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, ui.store()), "Zeile", ui.store()))
        if (rec::text(r, "Typ_CB") == "x" && rec::text(r, "Typ_Funktion") == "aufMerkliste")
            out.append(rec::text(r, "Zeile"));
    return out;
}


// Walks the current screen's list from its top to its end, a little less
// than a screen at a time, and calls `at` at every stop: only the rows near
// the view exist as items.
void throughTheList(UiHarness &ui, const std::function<void()> &at)
{
    QQuickItem *list = ui.find("scroller");
    ASSERT_NE(list, nullptr);
    UiHarness::scrollListTo(list, -1e9);
    ui.settle(40);
    for (int i = 0; i < 200; ++i) {
        at();
        const double y = list->property("contentY").toDouble();
        UiHarness::scrollListTo(list, y + list->height() * 0.7);
        ui.settle(30);
        if (list->property("contentY").toDouble() == y)
            return;  // at the end
    }
    ADD_FAILURE() << "the list has no end";
}

// Scrolls the current screen's list to its end, where the list learns the
// real heights of its last rows.
void scrollToEnd(UiHarness &ui)
{
    QQuickItem *list = ui.find("scroller");
    for (int i = 0; i < 20 && list; ++i) {
        UiHarness::scrollListTo(list, 1e9);
        ui.settle(30);
    }
}

}  // namespace

TEST(AccessibilityTree, FirstScreensNameEveryControlAndTheSelectedTab)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.fakes().timers.advanceBy(DesktopAdSdk::kBannerDelayMs);  // the banner arrives
    ui.settle(60);
    const QStringList labels = {"Start", "Übersicht", "A–Z", "Einkaufsliste", "Favoriten", "Apps"};
    for (int tab = 0; tab < 6; ++tab) {
        ui.selectTab(tab);
        ASSERT_TRUE(ui.waitFor([&] { return ui.currentScreen() != nullptr; }));
        ui.settle(150);
        const std::string where = "tab " + std::to_string(tab + 1);
        expectEverythingNamed(ui, where.c_str());
        const QList<Node> nodes = tree(ui);
        int selected = 0;
        for (const QString &label : labels) {
            const Node *t = named(nodes, QAccessible::PageTab, label);
            ASSERT_NE(t, nullptr) << where << " " << label.toStdString();
            if (t->state.selected) {
                ++selected;
                EXPECT_EQ(label, labels[tab]) << where;
            }
        }
        EXPECT_EQ(selected, 1) << where;
        const Node *advert = findNode(nodes, QAccessible::Button, [](const Node &n) { return n.name.startsWith("Anzeige: "); });
        ASSERT_NE(advert, nullptr) << where << ": the banner is marked as an advert";
        EXPECT_TRUE(advert->description.contains("Werbung"));
    }
    // The list of all tips: a search field and rows read by title.
    ui.selectTab(2);
    const QList<Node> nodes = tree(ui);
    const Node *search = findNode(nodes, QAccessible::EditableText);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->name, "Hausmittel durchsuchen");
    EXPECT_NE(named(nodes, QAccessible::Button, kTip), nullptr);
    EXPECT_NE(named(nodes, QAccessible::Button, "Werbung entfernen"), nullptr);
}

TEST(AccessibilityTree, ATipReadsItsHeadingsButtonsAndIngredientsWithTheirState)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_TRUE(openTip(ui));
    ui.settle(200);
    expectEverythingNamed(ui, "tip");
    QList<Node> nodes = tree(ui);
    EXPECT_NE(named(nodes, QAccessible::Button, "Zurück"), nullptr);
    const Node *star = named(nodes, QAccessible::CheckBox, "Favorit");  // a toggle
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->state.checkable);
    EXPECT_FALSE(star->state.checked);
    EXPECT_NE(named(nodes, QAccessible::Heading, kTip), nullptr) << "the title is a heading";
    EXPECT_NE(named(nodes, QAccessible::Heading, "Du brauchst:"), nullptr);

    const QStringList rows = ingredientRows(ui);
    ASSERT_FALSE(rows.isEmpty());
    QQuickItem *row = nullptr;
    ASSERT_TRUE(ui.waitFor([&] { return (row = ui.find("row_" + rows.first())) != nullptr; }));
    const QString ingredient = row->property("renderer").value<QObject *>()->property("labelText").toString();
    const Node *box = named(nodes, QAccessible::CheckBox, ingredient);
    ASSERT_NE(box, nullptr) << ingredient.toStdString();
    EXPECT_TRUE(box->state.checkable);
    EXPECT_FALSE(box->state.checked);
    // Ticked through the accessible action, as a screen reader would.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box->object);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ui.settle(50);
    EXPECT_TRUE(iface->state().checked);
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", kTip}}, "Favoriten", ui.store()) == false);

    // The imprint's links say where they go.
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", "Impressum"}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(waitForEntry(ui, "Impressum"));
    ui.settle(200);
    // Read row by row as the list scrolls.
    nodes.clear();
    throughTheList(ui, [&] {
        expectEverythingNamed(ui, "imprint");
        nodes.append(tree(ui));
    });
    const Node *mail = named(nodes, QAccessible::Button, "Feedback senden");
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->description, "E-Mail an feedback@fendrami.example");
    const Node *store = named(nodes, QAccessible::Button, "Zum App Store!");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->description, "öffnet den Store");
}

TEST(AccessibilityTree, NoticeAndShoppingListInEditMode)
{
    UiHarness ui;  // first start: the notice
    ASSERT_TRUE(waitForEntry(ui, "Disclaimer"));
    ui.settle(150);
    expectEverythingNamed(ui, "notice");
    EXPECT_NE(named(tree(ui), QAccessible::Button, "OK!"), nullptr);

    ui.acceptNoticeUpFront();
    ASSERT_TRUE(openTip(ui));
    const QStringList rows = ingredientRows(ui);
    ASSERT_GE(rows.size(), 2);
    QStringList ingredients;
    for (const QString &z : rows.mid(0, 2)) {
        QQuickItem *row = nullptr;
        ASSERT_TRUE(ui.waitFor([&] { return (row = ui.find("row_" + z)) != nullptr; })) << z.toStdString();
        row = ui.scrollIntoView(row);
        ASSERT_NE(row, nullptr) << z.toStdString();
        ingredients.append(row->property("renderer").value<QObject *>()->property("labelText").toString());
        ui.tap(row);
    }
    ui.selectTab(3);
    ASSERT_TRUE(waitForEntry(ui, "Merkliste"));
    ui.settle(150);
    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    ui.settle(100);
    expectEverythingNamed(ui, "shopping list");
    const QList<Node> nodes = tree(ui);
    EXPECT_NE(named(nodes, QAccessible::Button, "Fertig"), nullptr) << "the edit button in edit mode";
    for (const QString &ingredient : ingredients) {
        const Node *box = named(nodes, QAccessible::CheckBox, ingredient);
        ASSERT_NE(box, nullptr) << ingredient.toStdString();
        EXPECT_FALSE(box->state.checked);
        EXPECT_NE(named(nodes, QAccessible::Button, "„" + ingredient + "“ von der Einkaufsliste löschen"), nullptr)
            << ingredient.toStdString();
    }
}

TEST(BackKeys, EscapeAltLeftBackKeyAndMouseButtonPopWhereTheBackButtonWould)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    struct Way {
        const char *what;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"Escape", [&] { ui.pressKey(Qt::Key_Escape); }},
        {"Alt+Left", [&] { ui.pressKey(Qt::Key_Left, Qt::AltModifier); }},
        {"Back key", [&] { ui.pressKey(Qt::Key_Back); }},
        {"mouse back button", [&] { QTest::mouseClick(ui.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 600)); }},
    };
    for (const Way &way : ways) {
        ASSERT_TRUE(openTip(ui));
        const int depth = ui.stackDepth(2);
        way.press();
        EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == depth - 1; })) << way.what;
        EXPECT_EQ(ui.app().tab(2)->depth(), depth - 1) << way.what;
    }
    // At the tab's first screen nothing happens on the desktop.
    ASSERT_EQ(ui.app().tab(2)->depth(), 1);
    ui.pressKey(Qt::Key_Escape);
    ui.settle(100);
    EXPECT_EQ(ui.app().tab(2)->depth(), 1);
    EXPECT_NE(ui.window(), nullptr);
    EXPECT_TRUE(ui.window()->isVisible());
    // Escape while typing the note under a tip leaves the tip too.
    ASSERT_TRUE(openTip(ui));
    QQuickItem *note = nullptr;
    for (int i = 0; i < 5 && !note; ++i) {
        scrollToEnd(ui);
        note = firstItem(ui.currentScreen(), [](QQuickItem *it) { return it->objectName().startsWith("input_"); });
    }
    ASSERT_NE(note, nullptr);
    note->forceActiveFocus();
    ui.typeText(note, "Sieb");
    ui.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
}

TEST(BackKeys, TheNoticeStaysAndTheRatingScreenIsLeftAsItsBackButtonWould)
{
    UiHarness ui;
    ASSERT_TRUE(waitForEntry(ui, "Disclaimer"));
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Back)})
        ui.pressKey(key);
    QTest::mouseClick(ui.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 600));
    ui.settle(150);
    EXPECT_EQ(recordOf(ui.currentScreen()).value("ViewID").toString(), "Disclaimer");
    EXPECT_EQ(ui.store().read("startNummer").toString(), "") << "not accepted by Back";

    ui.acceptNoticeUpFront();
    ui.app().tab(0)->pushScreen(ScreenKind::Content, Record{{"ViewID", "BewertungsView"}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(waitForEntry(ui, "BewertungsView"));
    ui.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 1; }));
}

TEST(BackKeys, AnInterstitialClosesFirst)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const qint64 start = ui.fakes().clock.now;
    ASSERT_TRUE(openTip(ui));
    QQuickItem *sheet = ui.window()->findChild<QQuickItem *>("advertInterstitial");
    ASSERT_NE(sheet, nullptr);
    ui.fakes().timers.advanceTo(start + 60'000);
    ui.settle(60);
    ASSERT_TRUE(sheet->isVisible());
    ui.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(ui.stackDepth(2), 2) << "the tip stays";
    ui.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
}

TEST(Keyboard, WalkThroughATip)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_TRUE(openTip(ui));
    ui.settle(300);
    QQuickItem *scroller = ui.find("scroller");
    ASSERT_NE(scroller, nullptr);

    // Page Down, arrows, End and Home scroll the tip; End and Home go to
    // the very ends, margins included, though the list knows the heights
    // of the rows it has not laid out only as an estimate.
    const auto num = [scroller](const char *name) { return scroller->property(name).toDouble(); };
    ui.pressKey(Qt::Key_PageDown);
    const double afterPage = scroller->property("contentY").toDouble();
    EXPECT_GT(afterPage, scroller->height() * 0.5);
    ui.pressKey(Qt::Key_End);
    ui.settle(200);
    EXPECT_NEAR(num("contentY"), num("originY") + num("contentHeight") + num("bottomMargin") - scroller->height(), 1.0);
    ui.pressKey(Qt::Key_Home);
    ui.settle(200);
    EXPECT_NEAR(num("contentY"), num("originY") - num("topMargin"), 0.5);

    // Tab moves through the controls in reading order: the action bar,
    // then the rows from the top; each shows its focus ring and is
    // scrolled into view.
    QList<QQuickItem *> visited;
    QQuickItem *firstBox = nullptr;
    ASSERT_TRUE(ui.waitFor([&] { return (firstBox = ui.find("row_" + ingredientRows(ui).first())) != nullptr; }));
    // The tip came with the focus on its first control, the back button.
    ASSERT_NE(ui.window()->activeFocusItem(), nullptr);
    EXPECT_EQ(ui.window()->activeFocusItem()->objectName(), "iconZurueck");
    double lastY = -1e9;
    bool inRows = false, orderKept = true;
    for (int i = 0; i < 40 && !visited.contains(firstBox); ++i) {
        ui.pressKey(Qt::Key_Tab);
        QQuickItem *focus = ui.window()->activeFocusItem();
        ASSERT_NE(focus, nullptr);
        visited.append(focus);
        const QPointF scene = focus->mapToScene(QPointF(0, 0));
        if (focus->objectName().startsWith("row_") || focus->objectName().startsWith("label_")) {
            EXPECT_GE(scene.y(), 0);
            EXPECT_LE(scene.y() + focus->height(), ui.window()->height()) << "scrolled into view";
            if (inRows)
                orderKept = orderKept && focus->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF()).y() >= lastY;
            inRows = true;
            lastY = focus->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        }
        bool ring = false;
        for (QQuickItem *c : focus->childItems())
            ring = ring || (c->inherits("QQuickRectangle") && c->isVisible() && c->z() >= 100);
        EXPECT_TRUE(ring) << "focus ring on " << describe(focus).toStdString();
    }
    ASSERT_TRUE(visited.contains(firstBox)) << "the ingredient is reached by Tab";
    EXPECT_TRUE(orderKept);
    EXPECT_TRUE(visited.first()->objectName().startsWith("icon")) << "then the action bar";

    // Space ticks it, Enter unticks it.
    auto *renderer = firstBox->property("renderer").value<QObject *>();
    EXPECT_FALSE(renderer->property("checked").toBool());
    ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(renderer->property("checked").toBool());
    ui.pressKey(Qt::Key_Return);
    EXPECT_FALSE(renderer->property("checked").toBool());

    // Shift+Tab goes back, to the control before.
    const QQuickItem *before = visited.size() >= 2 ? visited[visited.size() - 2] : nullptr;
    ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ui.window()->activeFocusItem(), before);

    // The back button by keyboard: back to the list, where a typed letter
    // starts the search and Ctrl+F takes the search field.
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
    ui.settle(100);
    // The focused row went with the tip: the keys still reach the window.
    ui.pressKey(Qt::Key_E, Qt::ShiftModifier, "E");
    QQuickItem *search = ui.find("suchText");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hasActiveFocus());
    ui.typeText(search, "ssig");
    EXPECT_EQ(search->property("text").toString(), "Essig");
    ui.pressKey(Qt::Key_Tab);  // away from the search field
    ASSERT_FALSE(search->hasActiveFocus());
    ui.pressKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasActiveFocus());
}

TEST(WindowSize, TabBarStaysAtTheBottomAndRowsFitTheWidth)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_TRUE(openTip(ui));
    ui.settle(200);
    QQuickItem *tabBar = ui.window()->findChild<QQuickItem *>("tabBar");
    ASSERT_NE(tabBar, nullptr);
    const double lu = 440.0 / 320;
    const QSize sizes[] = {{1080, 1920}, {1080, 900}, {600, 1400}, {2400, 1200}, {1080, 1920}};
    for (const QSize size : sizes) {
        ui.window()->resize(size);
        ui.settle(250);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        ASSERT_EQ(ui.window()->size(), size) << at;
        // The tab bar is at the bottom edge, whole, across the whole width.
        const QRectF bar(tabBar->mapToScene(QPointF(0, 0)), tabBar->size());
        EXPECT_TRUE(tabBar->isVisible()) << at;
        EXPECT_NEAR(bar.bottom(), size.height(), 1.0) << at;
        EXPECT_NEAR(bar.width(), size.width(), 1.0) << at;
        EXPECT_GT(bar.height(), 90 * lu) << at;
        // Every row, its checkbox and its text end inside the window and
        // inside the sheet, which keeps its reading width: every strip of
        // it that is built, one under the other.
        const skins::SheetGeometry g = skins::contentSheet(size.width() / lu, false);
        QList<QQuickItem *> strips;
        allItems(ui.currentScreen(), [](QQuickItem *it) { return it->objectName() == "sheetStrip"; }, strips);
        ASSERT_FALSE(strips.isEmpty()) << at;
        const QRectF sheetRect(strips.first()->mapToScene(QPointF(0, 0)), strips.first()->size());
        EXPECT_NEAR(sheetRect.width(), g.width * lu, 1.0) << at;
        EXPECT_GE(sheetRect.left(), 0) << at;
        EXPECT_LE(sheetRect.right(), size.width()) << at;
        for (QQuickItem *strip : strips) {
            const QRectF r(strip->mapToScene(QPointF(0, 0)), strip->size());
            EXPECT_NEAR(r.left(), sheetRect.left(), 0.5) << at;
            EXPECT_NEAR(r.width(), sheetRect.width(), 0.5) << at;
        }
        for (const QString &z : ingredientRows(ui)) {
            ASSERT_TRUE(ui.bringRowIntoView(z)) << at << " " << z.toStdString();
            for (const QString &name : {"row_" + z, "checkbox_" + z, "label_" + z}) {
                QQuickItem *item = ui.find(name);
                ASSERT_NE(item, nullptr) << name.toStdString();
                const double right = item->mapToScene(QPointF(item->width(), 0)).x();
                EXPECT_LE(right, sheetRect.right() + 0.5) << at << " " << name.toStdString();
            }
        }
    }
}

TEST(LargeTextAndDark, EveryStyleClassGrowsWithoutClippingAndTheDarkPaletteIsUsed)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.restartWithLook({true, 2.0});
    EXPECT_DOUBLE_EQ(ui.app().style("Inhalt_Label_Text", "fontSize").toDouble(), 70);
    ASSERT_TRUE(openTip(ui));
    ui.settle(300);
    EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Dark));

    // No text is cut: every visible text fits its box (or elides on
    // purpose, as titles and tab labels may), and nothing runs off the
    // window's right edge.
    std::function<void(QQuickItem *)> check = [&](QQuickItem *item) {
        if (!item->isVisible() || item->width() <= 0)
            return;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
            const bool elided = item->property("truncated").toBool() && item->property("elide").toInt() != 0;
            if (!elided && item->property("fontSizeMode").toInt() == 0)
                EXPECT_LE(item->property("contentHeight").toDouble(), item->height() + 2) << describe(item).toStdString();
            if (item->property("wrapMode").toInt() != 0)
                EXPECT_LE(item->property("contentWidth").toDouble(), item->width() + 1) << describe(item).toStdString();
            const double right = item->mapToScene(QPointF(std::min(item->width(), item->property("contentWidth").toDouble()), 0)).x();
            EXPECT_LE(right, ui.window()->width() + 1) << describe(item).toStdString();
        }
        for (QQuickItem *c : item->childItems())
            check(c);
    };
    // Every row of the tip and of the imprint, with its buttons, is
    // checked as the list scrolls past it.
    throughTheList(ui, [&] { check(ui.window()->contentItem()); });
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", "Impressum"}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(waitForEntry(ui, "Impressum"));
    ui.settle(100);
    bool button = false;
    throughTheList(ui, [&] {
        check(ui.window()->contentItem());
        button = button || ui.find("button_100") != nullptr;
    });
    EXPECT_TRUE(button);
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 2; }));
    ui.pressKey(Qt::Key_Escape);  // back to the list of all tips, with its search field
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("suchText") != nullptr; }));
    ui.settle(100);
    check(ui.window()->contentItem());
    ASSERT_TRUE(openTip(ui));
    ui.settle(200);
    // Inputs grow with their text: a line of it fits the input's box.
    scrollToEnd(ui);
    ui.settle(300);
    QList<QQuickItem *> editors;
    allItems(ui.currentScreen(), [](QQuickItem *it) { return it->objectName().startsWith("input_"); }, editors);
    ASSERT_FALSE(editors.isEmpty());
    for (QQuickItem *editor : editors) {
        const QQuickItem *box = editor;
        while (box && !box->inherits("QQuickFlickable"))
            box = box->parentItem();
        ASSERT_NE(box, nullptr);
        const double line = QFontMetricsF(editor->property("font").value<QFont>()).height();
        EXPECT_GE(box->height() + 1, line + editor->property("topPadding").toDouble()) << describe(editor).toStdString();
    }
}

namespace {
// Text drawn on the window, and the fill it is drawn on: the nearest
// opaque rectangle behind it, up the item tree.
void expectReadableText(UiHarness &ui, skins::Scheme scheme, const char *where)
{
    const QColor window = ui.window()->color();
    const QSet<QString> given = {"#ffab00", "#00b050", "#ec0000", "#0678e4", "#f44e1b"};
    std::function<void(QQuickItem *)> walkItems = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() < 0.99)
            return;
        // Adverts are the network's own artwork.
        if (item->objectName() == "advertBanner" || item->objectName() == "advertInterstitial")
            return;
        if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()) {
            const QColor fg = item->property("color").value<QColor>();
            QColor bg = window;
            for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
                const QColor fill = p->inherits("QQuickRectangle") ? p->property("color").value<QColor>() : QColor();
                if (fill.isValid() && fill.alpha() == 255 && p->opacity() > 0.99) {
                    bg = fill;
                    break;
                }
            }
            // The catalogue's own colour codes keep their values on the
            // light sheet.
            const bool exempt = scheme == skins::Scheme::Light && given.contains(fg.name());
            if (!exempt && fg.alpha() == 255)
                EXPECT_GE(skins::contrastRatio(fg, bg), skins::kTextContrast)
                    << where << ": " << fg.name().toStdString() << " on " << bg.name().toStdString() << " – "
                    << item->property("text").toString().left(40).toStdString() << " – " << describe(item).toStdString();
        }
        for (QQuickItem *c : item->childItems())
            walkItems(c);
    };
    walkItems(ui.window()->contentItem());
}
}  // namespace

TEST(Contrast, EveryTextOnTheRealWindowReadsInBothPalettes)
{
    for (const bool dark : {false, true}) {
        UiHarness ui;
        ui.acceptNoticeUpFront();
        ui.restartWithLook({dark, std::nullopt});
        const skins::Scheme scheme = dark ? skins::Scheme::Dark : skins::Scheme::Light;
        const std::string look = dark ? "dark " : "light ";
        for (int tab : {0, 2, 3, 5}) {
            ui.selectTab(tab);
            ASSERT_TRUE(ui.waitFor([&] { return ui.currentScreen() != nullptr; }));
            ui.settle(150);
            expectReadableText(ui, scheme, (look + "tab " + std::to_string(tab + 1)).c_str());
        }
        for (const char *entry : {"Abfluss ohne Chemie frei bekommen", "Impressum", "Disclaimer"}) {
            ui.selectTab(2);
            ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", entry}, {"ZurueckButton", "x"}});
            ASSERT_TRUE(waitForEntry(ui, entry));
            QQuickItem *scroller = ui.find("scroller");
            for (int i = 0; i < 10 && scroller; ++i) {
                scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
                ui.settle(40);
            }
            expectReadableText(ui, scheme, (look + entry).c_str());
            ui.app().tab(2)->popToFirstScreen();
            ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
        }
    }
}


TEST(LargeTextAndDark, TheWindowFollowsTheSystemPaletteUnlessDarkIsForced)
{
    const QPalette before = QGuiApplication::palette();
    QPalette darkSystem = before, lightSystem = before;
    darkSystem.setColor(QPalette::Window, QColor("#202124"));
    lightSystem.setColor(QPalette::Window, QColor("#f0f0f0"));
    QGuiApplication::setPalette(lightSystem);
    {
        UiHarness ui;
        ui.acceptNoticeUpFront();
        EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Light));
        QGuiApplication::setPalette(darkSystem);
        ui.settle(50);
        EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Dark)) << "follows while running";
        QGuiApplication::setPalette(lightSystem);
        ui.settle(50);
        EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Light));

        ui.restartWithLook({true, std::nullopt});  // --dark
        EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Dark));
        QGuiApplication::setPalette(lightSystem);
        ui.settle(50);
        EXPECT_EQ(ui.window()->color(), skins::colour("background", skins::Scheme::Dark)) << "the option wins";
    }
    QGuiApplication::setPalette(before);
}
