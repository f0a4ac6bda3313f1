// The navigation rules of a tab's stack, without a window: what its view
// builds when it attaches, which pushes reach the view and in what batches,
// what a pop takes away.

#include "Content/ToolKit.h"
#include "support/Fakes.h"
#include "views/TabStack.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

Record content(const char *viewID) { return Record{{"ViewID", viewID}}; }

QStringList ids(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries)
        out << e.toMap().value("record").toMap().value("ViewID").toString();
    return out;
}

// What the stack asks of its view, in order.
struct ViewLog {
    QList<QStringList> pushes;  // one list per batch
    QList<int> pops;
    int popsToFirst = 0;
    explicit ViewLog(TabStack &stack)
    {
        QObject::connect(&stack, &TabStack::pushRequested, [this](const QVariantList &batch) { pushes << ids(batch); });
        QObject::connect(&stack, &TabStack::popRequested, [this](int count) { pops << count; });
        QObject::connect(&stack, &TabStack::popToFirstRequested, [this] { ++popsToFirst; });
    }
};

// Lets the queued requests arrive, as the event loop would.
void turn() { QCoreApplication::sendPostedEvents(); }

class TabStackTest : public ::testing::Test {
protected:
    // An event loop for the queued requests, for this test only.
    int argc = 1;
    char name[16] = "tab_stack_test";
    char *argv[1] = {name};
    std::unique_ptr<QCoreApplication> app{QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv)};
    TempStore store;
    TabStack stack{3, {ScreenKind::Content, content("Merkliste")}, &*store};
    ViewLog view{stack};
};

}  // namespace

TEST_F(TabStackTest, RestoredStackOfThreeIsHandedOverWhenTheViewAttaches)
{
    ASSERT_TRUE(stack.restore(QVariantList{
        QVariantMap{{"kind", "content"}, {"record", content("Merkliste")}},
        QVariantMap{{"kind", "content"}, {"record", content("Impressum")}},
        QVariantMap{{"kind", "content"}, {"record", content("Bildverzeichnis")}},
    }));
    turn();
    EXPECT_TRUE(view.pushes.isEmpty()) << "nothing is pushed before the view exists";
    EXPECT_EQ(ids(stack.attach()), (QStringList{"Merkliste", "Impressum", "Bildverzeichnis"}));
    turn();
    EXPECT_TRUE(view.pushes.isEmpty()) << "the view builds what attach() gave it, once";
    EXPECT_FALSE(stack.restore(QVariantList{QVariantMap{{"kind", "popup"}}})) << "unusable saved state";
    EXPECT_EQ(stack.depth(), 3);
}

TEST_F(TabStackTest, PushBeforeTheViewExistsIsBuiltOnceWithTheRest)
{
    stack.pushScreen(ScreenKind::Content, content("Eingebrannte Pfanne retten"));
    turn();
    EXPECT_TRUE(view.pushes.isEmpty());
    EXPECT_EQ(ids(stack.attach()), (QStringList{"Merkliste", "Eingebrannte Pfanne retten"}));
    turn();
    EXPECT_TRUE(view.pushes.isEmpty()) << "not drawn a second time";

    // Pushes made while a screen is created reach the view as one batch.
    stack.pushScreen(ScreenKind::Content, content("Disclaimer"));
    stack.pushScreen(ScreenKind::Content, content("BewertungsView"));
    EXPECT_TRUE(view.pushes.isEmpty()) << "queued: a screen may push while it is being created";
    turn();
    EXPECT_EQ(view.pushes, (QList<QStringList>{{"Disclaimer", "BewertungsView"}}));
    EXPECT_EQ(stack.depth(), 4);
}

TEST_F(TabStackTest, PopToFirstLeavesTheFirstScreenAndDropsPushesNotYetShown)
{
    stack.attach();
    stack.pushScreen(ScreenKind::Content, content("Impressum"));
    stack.pushScreen(ScreenKind::GroupList, Record{{"ViewGruppeID", "Kueche"}});
    turn();
    stack.pushScreen(ScreenKind::Content, content("Bildverzeichnis"));
    stack.popToFirstScreen();
    turn();
    EXPECT_EQ(stack.depth(), 1);
    EXPECT_EQ(ids(stack.entries()), QStringList{"Merkliste"});
    EXPECT_EQ(view.pushes.size(), 1) << "the push that was not handed over yet is dropped";
    EXPECT_EQ(view.popsToFirst, 1);
    stack.popToFirstScreen();
    stack.popScreen();
    turn();
    EXPECT_EQ(view.popsToFirst, 1) << "nothing to pop below the first screen";
    EXPECT_TRUE(view.pops.isEmpty());
}

TEST_F(TabStackTest, AnAcceptedNoticeNeverComesBack)
{
    stack.attach();
    // A screen pushes the notice and the rating screen; the rating screen
    // pushes a notice over itself.
    for (const char *id : {"Disclaimer", "BewertungsView", "Disclaimer"})
        stack.pushScreen(ScreenKind::Content, content(id));
    turn();
    ToolKit::speicherText("startNummer", "1", *store);  // the top notice is accepted
    stack.popScreen();
    turn();
    EXPECT_EQ(ids(stack.entries()), (QStringList{"Merkliste", "Disclaimer", "BewertungsView"}));
    stack.popScreen();  // leaving the rating screen
    turn();
    EXPECT_EQ(ids(stack.entries()), QStringList{"Merkliste"}) << "the accepted notice goes with it";
    EXPECT_EQ(view.pops, (QList<int>{1, 2}));
}

TEST_F(TabStackTest, ANoticeNotYetAcceptedStaysUnderThePoppedScreen)
{
    stack.attach();
    stack.pushScreen(ScreenKind::Content, content("Disclaimer"));
    stack.pushScreen(ScreenKind::Content, content("BewertungsView"));
    turn();
    stack.popScreen();
    turn();
    EXPECT_EQ(ids(stack.entries()), (QStringList{"Merkliste", "Disclaimer"}));
    EXPECT_EQ(view.pops, QList<int>{1});
}

TEST_F(TabStackTest, PopOfAPushNotYetHandedOverTakesItBack)
{
    stack.attach();
    stack.pushScreen(ScreenKind::Content, content("Impressum"));
    stack.popScreen();
    turn();
    EXPECT_EQ(stack.depth(), 1);
    EXPECT_TRUE(view.pushes.isEmpty());
    EXPECT_TRUE(view.pops.isEmpty()) << "the view never saw it";
}
