// The shell: lazily built tabs, the tab stacks across restarts, the frame.

#include "UiHarness.h"

#include "Content/ViewHandler.h"
#include "views/TabStack.h"

#include <QPointer>
#include <QQmlProperty>
#include <functional>
#include <sqlite3.h>
#include <algorithm>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
// Checks how the shell builds, keeps and releases screens, by driving the app object and then
// looking at the QML pages that result. Tabs and stack positions count from 0, so tab 2 is the
// third one and position 0 its first screen. Pushes and pops take effect in the QML with a delay,
// so the tests wait for the stack depth, and with transitions on also for the end of the slide,
// before they look at a page.
QObject *tabPage(UiHarness &ui, int tab) { return ui.tabPage(tab); }
// Asks the tab page's own QML function whether the screen at this stack position exists. Arguments
// and results of QML functions travel as QVariant. If the call gives no answer, the invalid value
// reads as false.
bool isBuilt(UiHarness &ui, int tab, int index)
{
    QVariant built;
    QMetaObject::invokeMethod(tabPage(ui, tab), "isBuilt", Q_RETURN_ARG(QVariant, built), Q_ARG(QVariant, index));
    return built.toBool();
}
}  // namespace

TEST(Shell, TabsAreBuiltWhenFirstShown)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ASSERT_NE(ui.window(), nullptr);
    EXPECT_NE(tabPage(ui, 0), nullptr);
    for (int tab = 1; tab < 6; ++tab)
        EXPECT_EQ(tabPage(ui, tab), nullptr) << "tab " << tab + 1 << " built at launch";
    ui.selectTab(2);
    EXPECT_EQ(ui.app().currentTab(), 2);
    EXPECT_NE(tabPage(ui, 2), nullptr);
    // Selecting one tab must not build the others along with it.
    EXPECT_EQ(tabPage(ui, 5), nullptr);
}

TEST(Shell, DeviceClassIsStoredBeforeTheFirstScreen)
{
    {
        // The inner block ends the tablet's harness before the phone's is created, so the two
        // never exist side by side.
        UiHarness tablet(Screen::tablet());
        EXPECT_EQ(tablet.store().read("geraeteKlasse").toString(), "tablet");
        EXPECT_EQ(tablet.app().style("Inhalt_Label", "fontSize").toDouble(), 110);
    }
    UiHarness phone(Screen::phone());
    EXPECT_EQ(phone.store().read("geraeteKlasse").toString(), "telefon");
    EXPECT_EQ(phone.app().style("Liste_Titel", "fontSize").toDouble(), 45);
}

TEST(Shell, TopMarginOfTwoPercent)
{
    UiHarness ui;
    // 1920 pixels at 440 dpi are 1920 / 1.375, about 1396.4 layout units, so the margin is about
    // 27.9 units. The frame itself is measured in pixels: 38.4, give or take one for rounding.
    const double hostHeight = 1920 / (440.0 / 320);
    EXPECT_NEAR(ui.app().appY(), 0.02 * hostHeight, 1e-6);
    EXPECT_NEAR(ui.app().appHeight(), 0.98 * hostHeight, 1e-6);
    QQuickItem *frame = ui.window()->findChild<QQuickItem *>("appFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->y(), 0.02 * 1920, 1.0);
}

TEST(Shell, StacksAndSelectedTabComeBackWithOnlyTheVisibleScreenBuilt)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", "Impressum"}});
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", "Bildverzeichnis"}, {"ZurueckButton", "x"}});
    // Three screens: the tab's first one and the two pushed here.
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 3; }));

    ui.restart();
    EXPECT_EQ(ui.app().currentTab(), 2);
    ASSERT_EQ(ui.stackDepth(2), 3);
    // Position 2 is the top of the three, the only one in view after the restart.
    EXPECT_TRUE(isBuilt(ui, 2, 2));
    EXPECT_FALSE(isBuilt(ui, 2, 1)) << "covered screens are built when uncovered";
    EXPECT_FALSE(isBuilt(ui, 2, 0));
    QQuickItem *top = ui.topScreen(2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->property("navigationRecord").toMap().value("ViewID").toString(), "Bildverzeichnis");

    ui.app().tab(2)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(2) == 2; }));
    // The pop uncovers position 1, which has to be built now from its saved record.
    EXPECT_TRUE(isBuilt(ui, 2, 1));
    EXPECT_EQ(ui.topScreen(2)->property("navigationRecord").toMap().value("ViewID").toString(), "Impressum");
    EXPECT_EQ(tabPage(ui, 0), nullptr) << "tab 1 was not shown in this run";
}

// With transitions running, a group list that comes back into view shows
// what is stored now (it is kept, not built again).
TEST(Shell, GroupListShowsTheStoreAfterAnAnimatedPop)
{
    UiHarness ui;
    ui.setAnimations(true);
    ui.acceptNoticeUpFront();
    const Record tip = ViewHandler::gibKopf("Kaffeemaschine entkalken", ui.store());
    // Stored before the favourites tab is shown for the first time, so its list starts with one
    // entry.
    ViewHandler::speicherViewZurGruppe(tip, "Favoriten", ui.store());
    ui.selectTab(4);
    QQuickItem *list = nullptr;
    // The list is looked up again on each try, because it does not exist until the tab has been
    // built.
    ASSERT_TRUE(ui.waitFor([&] { return (list = ui.find("angezeigteListe")) && list->property("count").toInt() == 1; }));

    ui.app().tab(4)->pushScreen(ScreenKind::Content, tip);
    // Waits until the slide has ended, so that the removal below happens while the list is fully
    // covered.
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(4) == 2 && !ui.tabPage(4)->property("stackView").value<QObject *>()->property("busy").toBool(); }));
    ViewHandler::loescheViewAusGruppe(tip, "Favoriten", ui.store());
    ui.app().tab(4)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(4) == 1; }));
    EXPECT_TRUE(ui.waitFor([&] { return (list = ui.find("angezeigteListe")) && list->property("count").toInt() == 0; }))
        << "the favourites list shows the removal";
}

// A page the tab takes off is drawn whole until its slide ends, then leaves
// the window at once and is deleted (with its screen's logic) afterwards,
// also when several go in one pop. The page it uncovers is put back at its
// place before the slide starts, so the slide ends where it already is.
TEST(Shell, PagesTakenOffStayWholeDuringTheSlideAndAreDeletedAfterIt)
{
    UiHarness ui;
    ui.setAnimations(true);
    ui.acceptNoticeUpFront();
    ui.selectTab(2);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("angezeigteListe") != nullptr; }));
    QObject *stack = ui.tabPage(2)->property("stackView").value<QObject *>();
    ASSERT_NE(stack, nullptr);
    // Both conditions are needed: the depth can already be the new one while the slide still runs,
    // and the stack is also not busy before a slide has begun.
    const auto settled = [&](int depth) { return ui.stackDepth(2) == depth && !stack->property("busy").toBool(); };

    // A QPointer turns null when its object is deleted, so the test can tell deleted pages from
    // living ones without touching freed memory.
    QPointer<QQuickItem> list = ui.topScreen(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, ViewHandler::gibKopf("Kaffeemaschine entkalken", ui.store()));
    ASSERT_TRUE(ui.waitFor([&] { return settled(2); }));
    QPointer<QQuickItem> tip = ui.topScreen(2);
    QPointer<QObject> tipLogic = tip ? tip->property("view").value<QObject *>() : nullptr;
    ASSERT_TRUE(tip && tipLogic && list);
    EXPECT_FALSE(list->isVisible());

    ui.app().tab(2)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return stack->property("busy").toBool(); }));
    EXPECT_TRUE(tip && tip->isVisible() && tip->window()) << "the leaving page is drawn during its slide";
    EXPECT_TRUE(list->isVisible());
    int moves = 0;
    // Counts from the moment the slide is running. Putting the page back in place has to be over
    // by then, so any change of x from here on would be a visible jump.
    QObject::connect(list, &QQuickItem::xChanged, list, [&] { ++moves; });
    ASSERT_TRUE(ui.waitFor([&] { return settled(1); }));
    // Deletion may follow a little later than removal, so a page that still exists is accepted
    // here as long as it has no window. The wait below then requires it to be gone, along with its
    // logic.
    EXPECT_TRUE(!tip || !tip->window()) << "out of the window once taken off";
    EXPECT_TRUE(list && list->isVisible() && list->x() == 0 && ui.topScreen(2) == list);
    EXPECT_EQ(moves, 0) << "the uncovered page is where the slide ends before it ends";
    EXPECT_TRUE(ui.waitFor([&] { return tip.isNull() && tipLogic.isNull(); })) << "deleted after the slide";

    // Two pages at once.
    ui.app().tab(2)->pushScreen(ScreenKind::Content, ViewHandler::gibKopf("Kaffeemaschine entkalken", ui.store()));
    ASSERT_TRUE(ui.waitFor([&] { return settled(2); }));
    QPointer<QQuickItem> first = ui.topScreen(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", "Impressum"}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(ui.waitFor([&] { return settled(3); }));
    QPointer<QQuickItem> second = ui.topScreen(2);
    ASSERT_TRUE(first && second && first != second);
    // Takes off both upper pages in one pop. The covered one never slides itself, yet it has to be
    // deleted just like the top one.
    ui.app().tab(2)->popToFirstScreen();
    ASSERT_TRUE(ui.waitFor([&] { return settled(1); }));
    EXPECT_TRUE(ui.waitFor([&] { return first.isNull() && second.isNull(); }));
    EXPECT_NE(ui.find("angezeigteListe"), nullptr) << "the list is back in view";
}

// Reduced motion, as the system reports it while the app runs: with it a
// push and a pop are done the moment they are asked for; once the system
// allows motion again, screens slide.
TEST(Shell, ReducedMotionMakesNavigationInstantAndFollowsTheSystem)
{
    UiHarness ui;
    ui.setAnimations(true);
    ui.acceptNoticeUpFront();
    platform::FixedMotionSettings system;
    ui.display().followMotion(system);
    ui.selectTab(2);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("angezeigteListe") != nullptr; }));
    QObject *stack = ui.tabPage(2)->property("stackView").value<QObject *>();
    ASSERT_NE(stack, nullptr);
    QPointer<QQuickItem> list = ui.topScreen(2);
    const Record tip = ViewHandler::gibKopf("Kaffeemaschine entkalken", ui.store());

    system.set(true);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, tip);
    QCoreApplication::processEvents();
    EXPECT_FALSE(stack->property("busy").toBool());
    ASSERT_EQ(ui.stackDepth(2), 2);
    EXPECT_EQ(ui.topScreen(2)->x(), 0);
    EXPECT_FALSE(list->isVisible()) << "the covered list is hidden at once";
    ui.app().tab(2)->popScreen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(stack->property("busy").toBool());
    EXPECT_EQ(ui.topScreen(2), list.data());
    EXPECT_TRUE(list->isVisible());

    system.set(std::nullopt);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, tip);
    EXPECT_TRUE(ui.waitFor([&] { return stack->property("busy").toBool(); })) << "slides once motion is allowed";
    EXPECT_TRUE(ui.waitFor([&] { return !stack->property("busy").toBool(); }));
}

// An emulated screen shrinks to fit the desktop's free area both ways: a
// tablet on a small or portrait monitor is no wider than the monitor.
TEST(Shell, EmulatedScreenFitsTheMonitorBothWays)
{
    const struct {
        QSize screen, monitor;
    } cases[] = {
        {{1536, 2048}, {1920, 1050}},  // tall: the height decides
        {{1536, 2048}, {1024, 2400}},  // a narrow portrait monitor: the width decides
        {{2048, 1536}, {1280, 1000}},  // a landscape tablet on a small monitor
        {{1080, 1920}, {3840, 2160}},  // fits as it is: never enlarged
    };
    for (const auto &c : cases) {
        const double scale = Display::fitScale(c.screen, c.monitor);
        const Display display(c.screen, 264, scale, false);
        SCOPED_TRACE(QStringLiteral("%1x%2 on %3x%4").arg(c.screen.width()).arg(c.screen.height())
                         .arg(c.monitor.width()).arg(c.monitor.height()).toStdString());
        EXPECT_LE(display.windowWidth(), c.monitor.width());
        EXPECT_LE(display.windowHeight(), c.monitor.height());
        EXPECT_LE(scale, 1.0);
        EXPECT_TRUE(display.windowWidth() >= 0.85 * c.monitor.width() || display.windowHeight() >= 0.85 * c.monitor.height() || scale == 1.0)
            << "as large as fits";
    }
}

// Without slides, pushes and pops may follow each other faster than the tab
// lets a left page go (the benchmarks' and screenshots' path, and a user
// without animations): whatever the sequence, at most one left page waits
// at any moment, it is out of the window, and once the tab is left alone
// every left page is deleted. The steps run without a turn of the event
// loop in between (only the tab's queued requests and deferred deletions
// are delivered), so no release timer can fire between them.
TEST(Shell, PoppedPagesAreReleasedWhateverThePaceWithoutSlides)
{
    struct Case {
        const char *name;
        const char *steps;  // p: push a tip, b: pop one, f: pop to the first
    };
    const Case cases[] = {
        {"push and pop in turn", "pbpbpbpbpbpb"},
        {"deep stacks popped to the first", "pppfpppfppf"},
        {"mixed", "ppbpbbppbfpbpppbbb"},
    };
    const QStringList tipTitles = {"Kaffeemaschine entkalken", "Eingebrannte Pfanne retten"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness ui;
        ui.acceptNoticeUpFront();
        ASSERT_TRUE(ui.waitFor([&] { return ui.stackDepth(0) == 1; }));
        TabStack *tab = ui.app().tab(0);
        QObject *stack = ui.tabPage(0)->property("stackView").value<QObject *>();
        ASSERT_NE(stack, nullptr);
        // The pages on the stack as the steps leave it, and every page left.
        QList<QPointer<QQuickItem>> onStack{ui.topScreen(0)}, left;
        int pushes = 0;
        for (const char *step = c.steps; *step; ++step) {
            if (*step == 'p')
                tab->pushScreen(ScreenKind::Content,
                                ViewHandler::gibKopf(tipTitles.at(pushes++ % tipTitles.size()), ui.store()));
            else if (*step == 'b')
                tab->popScreen();
            else
                tab->popToFirstScreen();
            QCoreApplication::sendPostedEvents(tab, QEvent::MetaCall);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (*step == 'p')
                onStack.append(ui.topScreen(0));
            while (onStack.size() > (*step == 'f' ? 1 : tab->depth()))
                left.append(onStack.takeLast());
            ASSERT_EQ(ui.topScreen(0), onStack.last().data());
            int waiting = 0;
            for (const QPointer<QQuickItem> &page : left) {
                if (page.isNull())
                    continue;
                ++waiting;
                EXPECT_EQ(page->window(), nullptr) << "a left page out of the window, after step "
                                                   << step - c.steps + 1;
            }
            EXPECT_LE(waiting, 1) << "left pages waiting after step " << step - c.steps + 1;
        }
        ASSERT_EQ(ui.stackDepth(0), tab->depth());
        EXPECT_TRUE(ui.waitFor([&] {
            return std::all_of(left.cbegin(), left.cend(), [](const QPointer<QQuickItem> &page) { return page.isNull(); });
        })) << "every left page deleted";
    }
}

// The store notice's text exists only while the notice shows; shown, it
// has the notice's words, wraps inside the notice and sizes it, and goes
// again once saving works.
TEST(Shell, TheStoreNoticeShowsItsTextOnlyWhileShown)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    QQuickItem *notice = ui.window()->findChild<QQuickItem *>(QStringLiteral("speicherHinweis"));
    ASSERT_NE(notice, nullptr);
    auto texts = [&] {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->inherits("QQuickText"))
                found.append(item);
            for (QQuickItem *c : item->childItems())
                walk(c);
        };
        walk(notice);
        return found;
    };
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(texts().isEmpty()) << "a hidden notice makes no text";

    int failing = SQLITE_FULL;
    ui.store().setFault([&](KeyValueStore::Step) { return failing; });
    EXPECT_FALSE(ui.store().setAndSave("a", QStringLiteral("1")));
    ASSERT_EQ(ui.app().speicherHinweis(), App_Template::speicherHinweisText);
    ASSERT_TRUE(ui.waitFor([&] { return notice->isVisible(); }));
    ASSERT_TRUE(ui.waitFor([&] { return texts().size() == 1; })) << texts().size();
    QQuickItem *text = texts().first();
    EXPECT_EQ(text->property("text").toString(), App_Template::speicherHinweisText);
    EXPECT_LE(text->width(), notice->width());
    EXPECT_GT(text->height(), 0);
    EXPECT_GT(notice->height(), text->height()) << "the notice holds its text with a margin";

    failing = 0;
    EXPECT_TRUE(ui.store().save());
    EXPECT_TRUE(ui.waitFor([&] { return !notice->isVisible() && texts().isEmpty(); }));
}
