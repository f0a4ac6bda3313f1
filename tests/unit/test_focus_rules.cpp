// Where the keyboard focus goes when its item goes, and what Up/Down do on
// a list: the decisions of FocusGuide, without a window.

#include "views/FocusGuide.h"

#include <gtest/gtest.h>

using namespace blinkwerk;

TEST(FocusRules, AGoneItemPassesTheFocusToTheNextOneAtOrBelowItsPlaceElseTheOneBefore)
{
    // Three items one under the other, 100 high, in Tab order.
    const QList<QRectF> items = {{0, 0, 50, 100}, {0, 100, 50, 100}, {0, 200, 50, 100}};
    struct Case {
        QRectF lost;
        int expected;
        const char *what;
    };
    const Case cases[] = {
        {{0, 100, 50, 100}, 1, "the row that moved up into its place"},
        {{0, 50, 50, 100}, 1, "the next one below"},
        {{0, 0, 50, 100}, 0, "the first"},
        {{0, 300, 50, 100}, 2, "after the last: the one before"},
        {{0, 99.8, 50, 100}, 1, "a fraction above still counts as its place"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(focus::nearest(items, c.lost), c.expected) << c.what;
    EXPECT_EQ(focus::nearest({}, {0, 0, 1, 1}), -1) << "nothing to go to";
}

TEST(FocusRules, UpAndDownMoveToANearItemAndScrollPastAFarOne)
{
    const QRectF view(0, 100, 400, 600);  // the list's visible part
    const double step = 70;
    struct Case {
        std::optional<QRectF> next;
        bool down;
        focus::Arrow expected;
        const char *what;
    };
    const Case cases[] = {
        {QRectF(0, 400, 400, 50), true, focus::Arrow::MoveFocus, "in view"},
        {QRectF(0, 750, 400, 50), true, focus::Arrow::MoveFocus, "within a step below"},
        {QRectF(0, 900, 400, 50), true, focus::Arrow::Scroll, "further: the text between is read first"},
        {QRectF(0, 20, 400, 50), false, focus::Arrow::MoveFocus, "within a step above"},
        {QRectF(0, -200, 400, 50), false, focus::Arrow::Scroll, "far above"},
        {std::nullopt, true, focus::Arrow::Scroll, "no further item"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(focus::arrow(view, c.next ? &*c.next : nullptr, step, c.down), c.expected) << c.what;
}
