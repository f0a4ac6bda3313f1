// The keyboard and a screen reader on the real window, as a user meets
// them: where the focus goes (it is never lost, never on something hidden),
// what Tab reaches and in which order, and what the accessibility tree
// (Qt's QAccessible interfaces, in the order a reader speaks them) says.

#include "UiHarness.h"

#include "Content/Fields.h"
#include "Content/ShoppingListEdits.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "Content/WaitingTime.h"
#include "views/FocusGuide.h"
#include "views/ViewsInGruppe.h"
#include "views/StandardViewInnerClass0.h"

#include <QAccessible>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kPfanne = QStringLiteral("Eingebrannte Pfanne retten");
const QString kKalk = QStringLiteral("Kalk im Kochtopf entfernen");

struct Spoken {
    QAccessible::Role role;
    QString name;
    QAccessible::State state;
    QObject *object;
};

// Depth first, as a screen reader reads the window; hidden nodes are not
// read.
void read(QAccessibleInterface *iface, QList<Spoken> &out, int depth = 0)
{
    if (!iface || depth > 80)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *c = iface->child(i);
        if (!c || c->state().invisible)
            continue;
        out.append({c->role(), c->text(QAccessible::Name), c->state(), c->object()});
        read(c, out, depth + 1);
    }
}
QList<Spoken> speakingOrder(UiHarness &ui)
{
    QAccessible::setActive(true);
    QList<Spoken> out;
    read(QAccessible::queryAccessibleInterface(ui.window()), out);
    return out;
}
bool within(const QObject *object, const QQuickItem *root)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    return item && root && focus::inside(item, root);
}

QQuickItem *focused(UiHarness &ui) { return ui.window()->activeFocusItem(); }
QString focusName(UiHarness &ui) { return focused(ui) ? focused(ui)->objectName() : QStringLiteral("(none)"); }

// The focus is on a control the user sees: shown, in the window, on the
// current tab's top screen (or outside the tabs: tab bar, advert), with
// its ring drawn where it has one.
void expectFocusShown(UiHarness &ui, const std::string &where, bool ring = false)
{
    QQuickItem *f = focused(ui);
    ASSERT_NE(f, nullptr) << where << ": no focus";
    EXPECT_NE(f, ui.window()->contentItem()) << where;
    EXPECT_NE(f->objectName(), "appFrame") << where << ": the focus went to the window";
    EXPECT_TRUE(focus::usable(f)) << where << ": on a hidden or off-screen item " << f->objectName().toStdString();
    auto *tabs = ui.window()->findChild<QQuickItem *>("appFrame");
    QQuickItem *bar = ui.window()->findChild<QQuickItem *>("tabBar");
    if (tabs && !focus::inside(f, bar))
        EXPECT_TRUE(focus::inside(f, ui.currentScreen()) || !focus::inside(f, tabs))
            << where << ": on a screen that is not shown: " << f->objectName().toStdString();
    for (QQuickItem *c : f->childItems())
        if (ring && c->z() >= 100 && c->inherits("QQuickRectangle"))
            EXPECT_TRUE(c->isVisible()) << where << ": focus ring not drawn on " << f->objectName().toStdString();
}

// Presses Tab (or Shift+Tab) until `is` holds for the focused item; every
// stop on the way must be shown.
bool tabTo(UiHarness &ui, const std::function<bool(QQuickItem *)> &is, bool forward = true, int most = 120)
{
    for (int i = 0; i < most; ++i) {
        if (forward)
            ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
        else
            ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        expectFocusShown(ui, "Tab stop " + std::to_string(i), true);
        if (focused(ui) && is(focused(ui)))
            return true;
    }
    return false;
}
std::function<bool(QQuickItem *)> named(const QString &name)
{
    return [name](QQuickItem *f) { return f->objectName() == name; };
}
std::function<bool(QQuickItem *)> namedFrom(const QString &prefix)
{
    return [prefix](QQuickItem *f) { return f->objectName().startsWith(prefix); };
}

QVariantMap recordOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap() : QVariantMap();
}
bool showsEntry(UiHarness &ui, const QString &viewID)
{
    return ui.waitFor([&] { return recordOf(ui.currentScreen()).value("ViewID").toString() == viewID && ui.find("scroller"); });
}
void withoutInterstitials(UiHarness &ui)
{
    if (ui.app().timerInterestrial) {
        ui.fakes().timers.cancel(*ui.app().timerInterestrial);
        ui.app().timerInterestrial.reset();
    }
}
QStringList storedList(KeyValueStore &store)
{
    QStringList out;
    for (const Record &r : ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", store))
        out.append(rec::text(r, "Inhalt"));
    return out;
}

}  // namespace

// Search, tick two, star, write a note, back, open the list, delete, undo
// with Ctrl+Z and with the bar: all by keyboard, the focus always on
// something shown.
TEST(KeyboardJourney, SearchTickStarNoteListDeleteUndoBackWithoutLosingTheFocus)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.settle(100);
    expectFocusShown(ui, "start page");

    // To the tab bar and along it to „A–Z“ with the arrow keys.
    ASSERT_TRUE(tabTo(ui, namedFrom("tab"), false)) << "Shift+Tab reaches the tab bar";
    for (int i = 0; i < 6 && focusName(ui) != "tab3"; ++i) {
        ui.pressKey(focusName(ui) > "tab3" ? Qt::Key_Left : Qt::Key_Right);
        expectFocusShown(ui, "arrow on the tab bar");
    }
    ASSERT_EQ(focusName(ui), "tab3");
    ASSERT_TRUE(ui.waitFor([&] { return ui.app().currentTab() == 2 && ui.find("suchText"); })) << "the arrows select the tab";

    // Search; Enter goes on to the result.
    ui.pressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(focusName(ui), "suchText");
    ui.typeText(focused(ui), "pfanne");
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    expectFocusShown(ui, "after the search");
    ASSERT_EQ(focusName(ui), "item_" + kPfanne);

    // Open the tip: the focus comes along, to its first control.
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(100);
    expectFocusShown(ui, "tip opened");
    EXPECT_EQ(focusName(ui), "iconZurueck");

    // Tick two ingredients.
    QStringList ticked;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tabTo(ui, [&](QQuickItem *f) {
            return f->property("rowIsCheckbox").toBool() && !ticked.contains(f->objectName());
        })) << "ingredient " << i;
        ticked.append(focusName(ui));
        ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_TRUE(rendererOf(focused(ui))->property("checked").toBool()) << ticked.last().toStdString();
    }
    EXPECT_EQ(storedList(ui.store()).size(), 2);

    // Back up to the star, which is a toggle.
    ASSERT_TRUE(tabTo(ui, named("iconFavoriten"), false));
    ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(Record{{"ViewID", kPfanne}}, "Favoriten", ui.store()));
    expectFocusShown(ui, "after the star");

    // The note: Tab leaves it again, and no tab character is stored.
    ASSERT_TRUE(tabTo(ui, namedFrom("input_")));
    const QString noteKey = kPfanne + focusName(ui).mid(6);
    ui.typeText(focused(ui), "Mit Natron");
    ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_NE(focusName(ui), "input_" + noteKey.mid(kPfanne.size())) << "Tab leaves the note";
    expectFocusShown(ui, "after the note");
    EXPECT_EQ(ToolKit::gibGespeichertenText(noteKey, ui.store()), "Mit Natron");
    ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(ui), "input_" + noteKey.mid(kPfanne.size())) << "and Shift+Tab goes back into it";

    // Back: the focus is on the result that opened the tip.
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 1; }));
    ui.settle(100);
    expectFocusShown(ui, "back on the list");
    EXPECT_EQ(focusName(ui), "item_" + kPfanne);

    // The shopping list, in edit mode.
    ASSERT_TRUE(tabTo(ui, named("tab4")));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(showsEntry(ui, "Merkliste"));
    ui.settle(100);
    expectFocusShown(ui, "shopping list shown");
    ASSERT_TRUE(tabTo(ui, named("iconBearbeiten")));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ui.settle(50);
    expectFocusShown(ui, "edit mode");
    const QStringList before = storedList(ui.store());

    // Delete the first item: the focus goes to the next one's delete icon.
    ASSERT_TRUE(tabTo(ui, namedFrom("delete_")));
    const QString first = focusName(ui);
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(ui.waitFor([&] { return storedList(ui.store()).size() == 1; }));
    ui.settle(50);
    expectFocusShown(ui, "after the delete");
    EXPECT_TRUE(focusName(ui).startsWith("delete_")) << "on " << focusName(ui).toStdString();
    EXPECT_NE(focusName(ui), first);

    // Ctrl+Z takes it back.
    ui.pressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(ui.waitFor([&] { return storedList(ui.store()) == before; })) << "Ctrl+Z";
    ui.settle(50);
    expectFocusShown(ui, "after Ctrl+Z");

    // Delete again and take it back with the bar, first after the action
    // bar in Tab order; it waits while it has the focus.
    ASSERT_TRUE(tabTo(ui, namedFrom("delete_")));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(ui.waitFor([&] { return storedList(ui.store()).size() == 1; }));
    ui.settle(50);
    ASSERT_TRUE(tabTo(ui, named("undoBarAction"), false, 12)) << "„Rückgängig“ is reached before the rows";
    ui.fakes().timers.advanceBy(ShoppingListEdits::kOfferMs * 3);
    ui.settle(50);
    EXPECT_EQ(focusName(ui), "undoBarAction") << "the offer waits while the bar has the focus";
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(ui.waitFor([&] { return storedList(ui.store()) == before; })) << "the bar";
    ui.settle(50);
    expectFocusShown(ui, "after the bar");
}

// After a search only the rows it left are reached and read; the filtered
// rows the list keeps for reuse are hidden.
TEST(KeyboardFocus, TabAndTheReaderMeetOnlyTheRowsASearchLeaves)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.selectTab(2);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("suchText") != nullptr; }));
    ui.settle(100);
    QQuickItem *list = ui.find("angezeigteListe");
    ASSERT_NE(list, nullptr);
    for (const QString &word : {QStringLiteral("pfanne"), QStringLiteral("reinigen"), QStringLiteral("")}) {
        QQuickItem *search = ui.find("suchText");
        search->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), Qt::Key_Backspace);
        ui.typeText(search, word);
        ui.settle(100);
        const int results = list->property("count").toInt();
        ASSERT_GT(results, 0) << word.toStdString();
        // Read: every row the reader is told about is a result (a title
        // match or one of the further matches below them).
        QStringList shown;
        auto *model = qobject_cast<GruppenListe *>(list->property("model").value<QObject *>());
        ASSERT_NE(model, nullptr);
        for (int row = 0; row < model->count(); ++row)
            shown.append(rec::text(model->item(row), blinkwerk::fields::ViewTitel));
        int read = 0;
        for (const Spoken &s : speakingOrder(ui))
            if (within(s.object, list) && s.role == QAccessible::Button) {
                ++read;
                EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(),
                                        [&](const QString &title) { return s.name.startsWith(title); }))
                    << word.toStdString() << ": a row the filter hid is read: " << s.name.toStdString();
            }
        EXPECT_GE(read, std::min(results, 1)) << word.toStdString();
        EXPECT_LE(read, results) << word.toStdString() << ": rows the filter hid are read";
        // Tab from the search field through the rows, each one in view.
        QQuickItem *clear = ui.find("suchTextLoeschen");
        (clear ? clear : search)->forceActiveFocus();
        int stops = 0;
        for (int i = 0; i < 40; ++i) {
            ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
            if (!focus::inside(focused(ui), list))
                break;
            expectFocusShown(ui, word.toStdString() + " row " + std::to_string(i));
            ++stops;
        }
        if (results <= 3)
            EXPECT_EQ(stops, results) << word.toStdString();
        else
            EXPECT_GE(stops, 3) << word.toStdString();
    }
}

// After Home and End a tip reads top-down and Tab reaches the timer, whose
// end is read out.
TEST(ReadingOrder, ATipReadsTopDownAfterEndAndHomeAndTabReachesItsTimerWhoseEndIsSaid)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kKalk}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(showsEntry(ui, kKalk));
    ui.settle(200);
    QQuickItem *list = ui.find("scroller");
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (const int key : {int(Qt::Key_End), int(Qt::Key_Home), int(Qt::Key_End), int(Qt::Key_Home)}) {
        ui.pressKey(key);
        ui.settle(150);
        expectFocusShown(ui, key == Qt::Key_End ? "after End" : "after Home");
        if (focus::inside(focused(ui), list))
            EXPECT_TRUE(focus::usable(focused(ui), focus::sceneArea(list))) << "the focus is in the list's view";
    }
    // In speaking order the rows of the list come top-down.
    double lastY = -1e12;
    int rows = 0;
    for (const Spoken &s : speakingOrder(ui)) {
        if (!within(s.object, content))
            continue;
        const double y = qobject_cast<QQuickItem *>(s.object)->mapToItem(content, QPointF()).y();
        EXPECT_GE(y, lastY - 0.5) << "read bottom-up at " << s.name.toStdString();
        lastY = y;
        ++rows;
    }
    EXPECT_GT(rows, 3);
    // Tab from the top reaches the timer's button, in view.
    ASSERT_TRUE(tabTo(ui, namedFrom("timer_"))) << "Tab reaches the timer";
    EXPECT_TRUE(focus::usable(focused(ui), focus::sceneArea(list)));

    // Its end is said on the screen, as an alert with its text.
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ui.fakes().timers.advanceBy(60LL * 60 * 1000);
    ASSERT_TRUE(ui.waitFor([&] { return focused(ui)->property("text").toString() == "fertig"; }));
    ui.settle(50);
    bool alert = false;
    for (const Spoken &s : speakingOrder(ui))
        alert = alert || (s.role == QAccessible::AlertMessage && s.name == "Fertig: Die Einwirkdauer von 1 Stunde ist um.");
    EXPECT_TRUE(alert);
    expectFocusShown(ui, "after the timer's end");
}

// The notice's „OK!“, an interstitial and the clear question keep the
// focus on something shown; under them nothing else is read.
TEST(KeyboardFocus, NoticeInterstitialAndQuestionHoldTheFocusAndHideWhatIsBehind)
{
    UiHarness ui;  // first start: the notice
    ASSERT_TRUE(showsEntry(ui, "Disclaimer"));
    ui.settle(100);
    expectFocusShown(ui, "notice");
    ASSERT_TRUE(tabTo(ui, [](QQuickItem *f) { return f->property("text").toString() == "OK!"; }));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(showsEntry(ui, "Startseite"));
    ui.settle(100);
    expectFocusShown(ui, "after „OK!“");

    // An interstitial: the focus on its close button, Tab between its two
    // buttons, the dialog holds its texts and buttons, nothing else is read.
    QQuickItem *sheet = ui.window()->findChild<QQuickItem *>("advertInterstitial");
    ASSERT_NE(sheet, nullptr);
    ui.fakes().timers.advanceBy(60'000);
    ui.settle(100);
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(focusName(ui), "advertClose");
    ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(focusName(ui), "advertOpen");
    ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(focusName(ui), "advertClose");
    const QList<Spoken> nodes = speakingOrder(ui);
    ASSERT_FALSE(nodes.isEmpty());
    EXPECT_EQ(nodes.first().role, QAccessible::Dialog);
    int texts = 0;
    for (const Spoken &s : nodes) {
        EXPECT_TRUE(within(s.object, sheet)) << "read under the advert: " << s.name.toStdString();
        texts += (s.role == QAccessible::StaticText || s.role == QAccessible::Heading) && !s.name.isEmpty();
    }
    EXPECT_GE(texts, 3) << "name, slogan, text";
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(ui.waitFor([&] { return !sheet->isVisible(); }));
    ui.settle(50);
    expectFocusShown(ui, "after the advert");
    withoutInterstitials(ui);

    // The clear question starts on „Abbrechen“: a stray Enter keeps the list.
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kPfanne}, {"ZurueckButton", "x"}});
    ui.selectTab(2);
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(100);
    ASSERT_TRUE(tabTo(ui, [](QQuickItem *f) { return f->property("rowIsCheckbox").toBool(); }));
    ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
    ui.selectTab(3);
    ASSERT_TRUE(showsEntry(ui, "Merkliste"));
    ui.settle(100);
    ASSERT_TRUE(tabTo(ui, named("iconBearbeiten")));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(tabTo(ui, named("iconLeeren"), false));
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmBox") != nullptr; }));
    ui.settle(50);
    EXPECT_EQ(focusName(ui), "confirmBoxCancel");
    QQuickItem *question = ui.find("confirmClear");
    QQuickItem *screen = ui.currentScreen();
    for (const Spoken &s : speakingOrder(ui))
        EXPECT_FALSE(within(s.object, screen) && !within(s.object, question))
            << "read behind the question: " << s.name.toStdString();
    ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(focusName(ui), "confirmBoxConfirm");
    ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(focusName(ui), "confirmBoxCancel") << "Tab stays in the question";
    ui.pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
    ui.settle(50);
    EXPECT_EQ(storedList(ui.store()).size(), 1) << "Enter on the first answer keeps the list";
    EXPECT_EQ(focusName(ui), "iconLeeren") << "back where it was";
}

// Empty screens say so; every screen says its name; the banner is read
// first; sizes are the drawn ones; a list item is read once; the star is a
// toggle; the action bar is read and tabbed left to right.
TEST(AccessibilityTree, EmptyScreensTitlesBannerItemsOnceStarAndActionBarOrder)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.fakes().timers.advanceBy(DesktopAdSdk::kBannerDelayMs);
    ui.settle(60);
    const auto has = [&](QAccessible::Role role, const QString &name) {
        for (const Spoken &s : speakingOrder(ui))
            if (s.role == role && s.name == name)
                return true;
        return false;
    };
    ui.selectTab(3);
    ASSERT_TRUE(showsEntry(ui, "Merkliste"));
    ui.settle(100);
    EXPECT_TRUE(has(QAccessible::StaticText, "Einkaufsliste")) << "the title";
    EXPECT_TRUE(has(QAccessible::StaticText, "Deine Einkaufsliste ist noch leer"));
    ui.selectTab(4);
    ASSERT_TRUE(ui.waitFor([&] { return ui.currentScreen() != nullptr; }));
    ui.settle(150);
    EXPECT_TRUE(has(QAccessible::StaticText, "Favoriten"));
    EXPECT_TRUE(has(QAccessible::StaticText, "Noch keine Favoriten"));
    const QList<Spoken> nodes = speakingOrder(ui);
    ASSERT_FALSE(nodes.isEmpty());
    EXPECT_TRUE(nodes.first().name.startsWith("Anzeige: ")) << "the banner, drawn first, is read first";

    // A tip: its action bar left to right for Tab and the reader; the star
    // toggles by its accessible action.
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kPfanne}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(150);
    QQuickItem *bar = ui.find("actionBar");
    ASSERT_NE(bar, nullptr);
    double lastX = -1;
    const Spoken *star = nullptr;
    const QList<Spoken> tip = speakingOrder(ui);
    // Every node reports the size it is drawn at.
    for (const Spoken &s : tip) {
        auto *item = qobject_cast<QQuickItem *>(s.object);
        if (!item)
            continue;
        const QRect r = QAccessible::queryAccessibleInterface(item)->rect();
        EXPECT_NEAR(r.width(), item->width(), 1.0) << s.name.toStdString();
        EXPECT_NEAR(r.height(), item->height(), 1.0) << s.name.toStdString();
    }
    for (const Spoken &s : tip) {
        if (!within(s.object, bar) || (s.role != QAccessible::Button && s.role != QAccessible::CheckBox))
            continue;
        const double x = qobject_cast<QQuickItem *>(s.object)->mapToScene(QPointF()).x();
        EXPECT_GT(x, lastX) << "read right to left at " << s.name.toStdString();
        lastX = x;
        if (s.name == "Favorit")
            star = &s;
    }
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->state.checkable);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(star->object);
    ASSERT_NE(iface->actionInterface(), nullptr);
    EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ui.settle(50);
    EXPECT_TRUE(iface->state().checked);
    lastX = -1;
    ASSERT_EQ(focusName(ui), "iconZurueck");
    while (focus::inside(focused(ui), bar)) {
        const double x = focused(ui)->mapToScene(QPointF()).x();
        EXPECT_GT(x, lastX) << "tabbed right to left at " << focusName(ui).toStdString();
        lastX = x;
        ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    }

    // Tick an ingredient; on the shopping list the item is read once: its
    // checkbox, not its text again.
    ASSERT_TRUE(tabTo(ui, [](QQuickItem *f) { return f->property("rowIsCheckbox").toBool(); }));
    const QString ingredient = rendererOf(focused(ui))->property("labelText").toString();
    ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
    ui.selectTab(3);
    ASSERT_TRUE(showsEntry(ui, "Merkliste"));
    ui.settle(150);
    int times = 0;
    for (const Spoken &s : speakingOrder(ui))
        times += s.name == ingredient;
    EXPECT_EQ(times, 1) << ingredient.toStdString();
}

// Edit mode ends with „Fertig“ as a word; outside it the delete icons are
// neither drawn nor read.
TEST(EditMode, FertigIsAWordAndIdleDeleteIconsAreNeitherDrawnNorRead)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kPfanne}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(100);
    ASSERT_TRUE(tabTo(ui, [](QQuickItem *f) { return f->property("rowIsCheckbox").toBool(); }));
    ui.pressKey(Qt::Key_Space, Qt::NoModifier, " ");
    ui.selectTab(3);
    ASSERT_TRUE(showsEntry(ui, "Merkliste"));
    ui.settle(150);
    const auto drawn = [&](const char *inside, const char *what) {
        QQuickItem *root = ui.find(QLatin1String(inside));
        if (!root)
            return false;
        std::function<bool(QQuickItem *)> any = [&](QQuickItem *it) {
            if (!it->isVisible())
                return false;
            if (it->inherits(what) && it->width() > 0)
                return true;
            for (QQuickItem *c : it->childItems())
                if (any(c))
                    return true;
            return false;
        };
        return any(root);
    };
    QString deleteName;
    std::function<void(QQuickItem *)> look = [&](QQuickItem *it) {
        if (it->objectName().startsWith("delete_") && it->isVisible())
            deleteName = it->objectName();
        for (QQuickItem *c : it->childItems())
            look(c);
    };
    look(ui.currentScreen());
    ASSERT_FALSE(deleteName.isEmpty());
    EXPECT_FALSE(drawn(deleteName.toLatin1(), "QQuickImage")) << "no grey minus outside edit mode";
    for (const Spoken &s : speakingOrder(ui))
        EXPECT_NE(qobject_cast<QQuickItem *>(s.object) ? qobject_cast<QQuickItem *>(s.object)->objectName() : QString(), deleteName)
            << "read outside edit mode";
    EXPECT_TRUE(drawn("iconBearbeiten", "QQuickImage")) << "the pencil";

    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    ui.settle(50);
    QQuickItem *done = ui.find("iconBearbeiten");
    EXPECT_FALSE(drawn("iconBearbeiten", "QQuickImage")) << "no red pencil";
    bool word = false;
    for (QQuickItem *it : done->findChildren<QQuickItem *>())
        word = word || (it->inherits("QQuickText") && it->isVisible() && it->property("text").toString() == "Fertig");
    EXPECT_TRUE(word) << "„Fertig“ as a word";
    EXPECT_TRUE(drawn(deleteName.toLatin1(), "QQuickImage")) << "the red minus in edit mode";
}

// Up and Down go from item to item on a list (and scroll where the next
// one is further away); the focus stays in view.
TEST(KeyboardFocus, UpAndDownGoFromItemToItem)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
    ui.selectTab(2);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("suchText") != nullptr; }));
    ui.settle(100);
    ui.pressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(focusName(ui), "suchText");
    QQuickItem *list = ui.find("angezeigteListe");
    QList<QQuickItem *> rows;
    for (int i = 0; i < 4; ++i) {
        ui.pressKey(Qt::Key_Down);
        expectFocusShown(ui, "Down " + std::to_string(i));
        ASSERT_TRUE(focus::inside(focused(ui), list)) << focusName(ui).toStdString();
        EXPECT_TRUE(focus::usable(focused(ui), focus::sceneArea(list))) << "in the list's view";
        EXPECT_FALSE(rows.contains(focused(ui))) << "a new row each time";
        rows.append(focused(ui));
    }
    ui.pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(ui), rows[2]) << "Up goes back one";

    // On a tip: from the first ingredient to the next one, and through
    // the long method text by scrolling, the focus always in view.
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kPfanne}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(150);
    ASSERT_TRUE(tabTo(ui, [](QQuickItem *f) { return f->property("rowIsCheckbox").toBool(); }));
    QQuickItem *scroller = ui.find("scroller");
    bool moved = false;
    double scrolled = scroller->property("contentY").toDouble();
    for (int i = 0; i < 30; ++i) {
        QQuickItem *before = focused(ui);
        const double y = scroller->property("contentY").toDouble();
        ui.pressKey(Qt::Key_Down);
        expectFocusShown(ui, "Down on the tip " + std::to_string(i));
        moved = moved || (focused(ui) != before && focused(ui)->property("rowIsCheckbox").toBool());
        EXPECT_TRUE(focused(ui) != before || scroller->property("contentY").toDouble() > y) << "Down did nothing";
        scrolled = scroller->property("contentY").toDouble();
        if (focus::inside(focused(ui), scroller))
            EXPECT_TRUE(focus::usable(focused(ui), focus::sceneArea(scroller)))
                << focusName(ui).toStdString() << " at " << focused(ui)->mapToScene(QPointF()).y() << " view "
                << focus::sceneArea(scroller).top() << "-" << focus::sceneArea(scroller).bottom();
        if (scroller->property("atYEnd").toBool())
            break;
    }
    EXPECT_TRUE(moved) << "from one ingredient to the next";
    EXPECT_GT(scrolled, 0);
}

// With large text the first control of a tip lies below the rows the list
// has made: Tab from the action bar still goes down into the list rather
// than on to the tab bar.
TEST(KeyboardFocus, TabFromTheActionBarReachesRowsTheListHasNotMadeYet)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.restartWithLook({false, 2.0});
    withoutInterstitials(ui);
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kPfanne}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(showsEntry(ui, kPfanne));
    ui.settle(150);
    ASSERT_EQ(focusName(ui), "iconZurueck");
    QQuickItem *bar = ui.window()->findChild<QQuickItem *>("tabBar");
    for (int i = 0; i < 10 && !focused(ui)->property("rowIsCheckbox").toBool(); ++i) {
        ui.pressKey(Qt::Key_Tab, Qt::NoModifier, "\t");
        expectFocusShown(ui, "Tab " + std::to_string(i), true);
        ASSERT_FALSE(focus::inside(focused(ui), bar)) << "Tab skipped the tip's rows";
    }
    EXPECT_TRUE(focused(ui)->property("rowIsCheckbox").toBool()) << "the first ingredient";
}
