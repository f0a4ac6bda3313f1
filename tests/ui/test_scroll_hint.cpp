// The lists' scroll hint against the basic style's scroll indicator, which
// the hint replaces: beside
// each other on two lists of the same size, scrolled alike, the hint must
// sit where the indicator sits, its bar where the indicator's bar is, in
// the same colour, shown while the list moves and faded out after.

#include "UiHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

QRectF inScene(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

TEST(ScrollHint, SitsAndShowsLikeQtsScrollIndicator)
{
    UiHarness ui;
    QQmlEngine engine;
    ui.setupEngine(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls.Basic as Basic
        import Blinkwerk
        Item {
            width: 700; height: 600
            property alias qt: qtList
            property alias ours: ourList
            Flickable {
                id: qtList
                width: 300; height: 500; contentHeight: 2000
                Basic.ScrollIndicator.vertical: Basic.ScrollIndicator { objectName: "indicator" }
            }
            Flickable {
                id: ourList
                x: 350
                width: 300; height: 500; contentHeight: 2000
                ScrollHint { objectName: "hint"; flickable: ourList }
            }
        }
    )", QUrl(QStringLiteral("qrc:/ScrollHintSideBySide.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    window.resize(700, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *qtList = root->property("qt").value<QQuickItem *>();
    auto *ourList = root->property("ours").value<QQuickItem *>();
    auto *indicator = root->findChild<QQuickItem *>("indicator");
    auto *hint = root->findChild<QQuickItem *>("hint");
    ASSERT_TRUE(qtList && ourList && indicator && hint);
    auto *qtBar = indicator->property("contentItem").value<QQuickItem *>();
    ASSERT_FALSE(hint->childItems().isEmpty());
    QQuickItem *ourBar = hint->childItems().first();
    EXPECT_EQ(hint->parentItem(), ourList) << "over the list, not in its content";
    EXPECT_EQ(ourBar->property("color"), qtBar->property("color"));

    // Scrolled alike, including past both ends.
    for (const double y : {0.0, 700.0, 1500.0, -200.0, 1800.0}) {
        SCOPED_TRACE(y);
        qtList->setProperty("contentY", y);
        ourList->setProperty("contentY", y);
        EXPECT_EQ(inScene(hint).translated(-350, 0), inScene(indicator));
        EXPECT_EQ(inScene(ourBar).translated(-350, 0), inScene(qtBar));
    }
    qtList->setProperty("contentY", 0);
    ourList->setProperty("contentY", 0);

    // Shown while the list moves, gone again shortly after it stops.
    EXPECT_EQ(ourBar->opacity(), 0);
    QMetaObject::invokeMethod(ourList, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ourList->property("movingVertically").toBool(); }, 2000));
    EXPECT_DOUBLE_EQ(ourBar->opacity(), 0.75);
    QMetaObject::invokeMethod(ourList, "cancelFlick");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ourList->property("movingVertically").toBool(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ourBar->opacity() == 0; }, 2000));

    // A list that fits shows no bar.
    ourList->setProperty("contentHeight", 100);
    EXPECT_FALSE(ourBar->isVisible());
}

}  // namespace
