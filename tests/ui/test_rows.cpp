// Content rows on the real QML: an ingredient ticked in a tip lands on the
// shopping list, is ticked and deleted there and shows unticked again in the
// tip; and one row of each kind, drawn as the renderer describes it.
//
// With BLINKWERK_SHOT_DIR set, the tests leave their screenshots there
// (rows-*.png); otherwise in a temporary folder.

#include "Content/BewertungsHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "UiHarness.h"

#include "skins/Palette.h"
#include "unit/RowFixtures.h"
#include "views/StandardViewInnerClass0.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

// Drives content rows through the real QML and checks three things together: what is drawn, what
// the store holds, and which addresses were opened. The first tests run in the whole app. They
// push an entry, find a row by entry and row number, tap it, then compare the item with the stored
// values. The last two use Gallery, which draws one row of each kind in a separate window on the
// same store, so taps and typing there can be read back through the harness. Items can be made
// anew while scrolling, so the helpers look them up by object name instead of keeping them.
const QString kTip = QStringLiteral("Eingebrannte Pfanne retten");

QString shotDir()
{
    // Static, so every test in the run shares one folder, which stays until the process ends. A
    // plain local would delete the folder before the caller could save into it.
    static QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("BLINKWERK_SHOT_DIR");
    const QString out = dir.isEmpty() ? fallback.path() : dir;
    QDir().mkpath(out);
    return out;
}

// The row item drawn for row `zeile` of entry `viewID` on the current
// screen. Rows below the first view are built just after the first frame,
// so it waits for them a little.
QQuickItem *rowItem(UiHarness &ui, const QString &viewID, const QString &zeile)
{
    // Stays null when the row is not ready within the 3000 ms below, so callers can read null as
    // "not on the screen". An absent row costs the whole wait.
    QQuickItem *found = nullptr;
    ui.waitFor([&] {
        // Scrolls only while no item of that name exists, because a row far down may not have been
        // built yet.
        if (ui.findAll(QStringLiteral("row_") + zeile).isEmpty())
            ui.bringRowIntoView(zeile);
        // Several entries can hold a row with the same number: the tip and its shopping list copy
        // do. So all matches are walked and the entry is compared too.
        for (QQuickItem *item : ui.findAll(QStringLiteral("row_") + zeile)) {
            // A row built after the first frame is usable once its loader is
            // ready (while it is being made, its elements may be missing).
            QQuickItem *slot = item->parentItem();
            // Status 1 is Loader.Ready in QML. A row whose parent is missing or has no status
            // property was not made by a loader and counts as ready.
            const bool ready = !slot || !slot->property("status").isValid() || slot->property("status").toInt() == 1;
            if (StandardViewInnerClass0 *r = rendererOf(item); ready && r && rec::text(r->row(), "ViewID") == viewID)
                return (found = item) != nullptr;
        }
        return false;
    }, 3000);
    return found;
}

// Scrolls the target into view and taps the item that scrolling hands back, not the one passed in,
// which may have been replaced meanwhile. The name is read first so that a failure can still say
// which element was meant. The function returns void because the fatal ASSERT macros require it.
void tapInView(UiHarness &ui, QQuickItem *target)
{
    const QString name = target ? target->objectName() : QString();
    QQuickItem *item = ui.scrollIntoView(target);
    ASSERT_NE(item, nullptr) << name.toStdString();
    ui.tap(item);
}

// The first ingredient row of the tip in the catalogue (box and function).
Record firstIngredient(KeyValueStore &store)
{
    // Both fields have to match, as a row can have a box without putting anything on the list.
    // With no match the result is an empty record, which the caller has to check before it takes a
    // row number from it.
    for (const Record &r : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, store), "Zeile", store))
        if (rec::text(r, "Typ_CB") == "x" && rec::text(r, "Typ_Funktion") == "aufMerkliste")
            return r;
    return {};
}

// True when the topmost screen of the tab was opened for this entry. No top screen gives false
// rather than a failure, so it can be polled while screens come and go.
bool showsEntry(UiHarness &ui, int tab, const QString &viewID)
{
    QQuickItem *top = ui.topScreen(tab);
    return top && top->property("navigationRecord").toMap().value("ViewID").toString() == viewID;
}

// Pushes the tip straight onto the third tab (index 2) instead of going through its list. The wait
// is satisfied by any tip screen already on top, so a test that wants a fresh one has to pop the
// old one first.
void openTip(UiHarness &ui)
{
    ui.selectTab(2);
    ui.app().tab(2)->pushScreen(ScreenKind::Content, Record{{"ViewID", kTip}, {"ZurueckButton", "x"}});
    ASSERT_TRUE(ui.waitFor([&] { return showsEntry(ui, 2, kTip); }));
    ui.settle(100);
}

TEST(Rows, IngredientTravelsToTheShoppingListAndBack)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const Record zutat = firstIngredient(ui.store());
    ASSERT_FALSE(zutat.isEmpty()) << "the tip lists ingredients";
    const QString zeile = rec::text(zutat, "Zeile");
    // Ticks are stored under entry ID plus row number, so the tip and its copy on the list have
    // separate keys. For a row numbered 070 these would be "Eingebrannte Pfanne retten070" and
    // "Merkliste_Eingebrannte Pfanne retten070".
    const QString tipKey = kTip + zeile;
    const QString copyID = QStringLiteral("Merkliste_") + kTip;
    const QString copyKey = copyID + zeile;

    // Tick it in the tip: a tap on its text toggles the whole row.
    openTip(ui);
    QQuickItem *row = rowItem(ui, kTip, zeile);
    ASSERT_NE(row, nullptr);
    QQuickItem *box = child(row, "checkbox_" + zeile);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->property("checked").toBool());
    ui.grab(shotDir() + "/rows-tip-phone.png");
    tapInView(ui, child(row, "label_" + zeile));
    box = child(rowItem(ui, kTip, zeile), "checkbox_" + zeile);  // the row may be made anew while scrolling
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("checked").toBool());
    EXPECT_EQ(ToolKit::gibGespeichertenText(tipKey, ui.store()), "1");
    ui.grab(shotDir() + "/rows-tip-ticked-phone.png");

    // On the shopping list: only the box toggles, and only its own key.
    ui.selectTab(3);
    // The list is filled from what the tick in the tip stored, so the copy is looked up under its
    // own entry ID, with the row number unchanged.
    ASSERT_TRUE(ui.waitFor([&] { return rowItem(ui, copyID, zeile) != nullptr; }));
    QQuickItem *listRow = rowItem(ui, copyID, zeile);
    QQuickItem *listBox = child(listRow, "checkbox_" + zeile);
    ASSERT_NE(listBox, nullptr);
    EXPECT_FALSE(listBox->property("checked").toBool()) << "new on the list: not ticked";
    ui.grab(shotDir() + "/rows-shopping-list-phone.png");
    // Kept for comparison after the taps below: ticking on the list may change the tick's own key,
    // but not the stored list records.
    const RecordList before = ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store());
    ASSERT_EQ(before.size(), 1);

    // The opposite of the tip, where the same tap on the text toggled the box.
    ui.tap(child(listRow, "label_" + zeile));
    EXPECT_FALSE(listBox->property("checked").toBool()) << "the text does nothing here";
    ui.tap(listBox);
    EXPECT_TRUE(listBox->property("checked").toBool());
    EXPECT_EQ(ToolKit::gibGespeichertenText(copyKey, ui.store()), "1");
    // The tip's key was already 1 and has to stay so. Only deleting the row resets it, as checked
    // further down.
    EXPECT_EQ(ToolKit::gibGespeichertenText(tipKey, ui.store()), "1");
    EXPECT_EQ(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()), before);

    // The delete icon works only in edit mode.
    QQuickItem *minus = child(listRow, "delete_" + zeile);
    ASSERT_NE(minus, nullptr);
    EXPECT_FALSE(minus->property("active").toBool());
    // Tapped on purpose while inactive: the record has to survive, so the size is still 1.
    ui.tap(minus);
    EXPECT_EQ(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()).size(), 1);

    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    // Polls the same item found before the switch, so this also relies on edit mode changing the
    // row in place rather than building a new one.
    ASSERT_TRUE(ui.waitFor([&] { return minus->property("active").toBool(); }));
    ui.grab(shotDir() + "/rows-shopping-list-edit-phone.png");
    ui.tap(minus);
    // rowItem returns null only after its own wait has run out, so one pass here already means
    // that the row stayed away for that time.
    ASSERT_TRUE(ui.waitFor([&] { return rowItem(ui, copyID, zeile) == nullptr; })) << "the row leaves the screen";
    EXPECT_TRUE(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()).isEmpty());
    // Deleting from the list reaches back to the tip: its key goes from 1 to 0, which is what the
    // reopened tip has to show.
    EXPECT_EQ(ToolKit::gibGespeichertenText(tipKey, ui.store()), "0");

    // Reopened, the tip shows the ingredient unticked.
    ui.selectTab(2);
    // The first tip screen is still on this tab's stack. Without popping it and waiting, openTip
    // could be satisfied by the old screen, and the test would not show that a new one reads the
    // store.
    ui.app().tab(2)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return !showsEntry(ui, 2, kTip); }));
    openTip(ui);
    QQuickItem *again = child(rowItem(ui, kTip, zeile), "checkbox_" + zeile);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->property("checked").toBool());
    EXPECT_EQ(again->property("icon").toString(), "Icon_CB_0");
}

// The same journey with every ingredient of the tip instead of one, on the larger screen. It ends
// in edit mode and deletes nothing.
TEST(Rows, TipAndShoppingListOnATablet)
{
    UiHarness ui(Screen::tablet());
    ui.acceptNoticeUpFront();
    QStringList zeilen;
    for (const Record &r : ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(kTip, ui.store()), "Zeile", ui.store()))
        if (rec::text(r, "Typ_Funktion") == "aufMerkliste")
            zeilen << rec::text(r, "Zeile");
    // With at least two rows, the first and the last used below are different ones.
    ASSERT_GE(zeilen.size(), 2);
    openTip(ui);
    ui.grab(shotDir() + "/rows-tip-tablet.png");
    for (const QString &zeile : zeilen) {
        QQuickItem *row = rowItem(ui, kTip, zeile);
        ASSERT_NE(row, nullptr) << zeile.toStdString();
        // The tap goes to the middle of the row, not to its label or box, so the whole row has to
        // react.
        tapInView(ui, row);
        QQuickItem *box = child(rowItem(ui, kTip, zeile), "checkbox_" + zeile);  // the row may be made anew
        ASSERT_NE(box, nullptr) << zeile.toStdString();
        EXPECT_TRUE(box->property("checked").toBool()) << zeile.toStdString();
    }

    ui.selectTab(3);
    // The last ingredient's copy is awaited because the rows may be built one after another. The
    // next line then expects one stored record for each ingredient ticked.
    ASSERT_TRUE(ui.waitFor([&] { return rowItem(ui, "Merkliste_" + kTip, zeilen.last()) != nullptr; }));
    EXPECT_EQ(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", ui.store()).size(), zeilen.size());
    ui.grab(shotDir() + "/rows-shopping-list-tablet.png");
    ASSERT_TRUE(ui.tap("iconBearbeiten"));
    QQuickItem *minus = child(rowItem(ui, "Merkliste_" + kTip, zeilen.first()), "delete_" + zeilen.first());
    ASSERT_NE(minus, nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return minus->property("active").toBool(); }));
    ui.grab(shotDir() + "/rows-shopping-list-edit-tablet.png");
}

TEST(Rows, ImprintAndStartPageLinks)
{
    UiHarness ui;
    ui.acceptNoticeUpFront();
    const QString manufacturer = platform::device().manufacturer();
    // Builds the expected address with the app's own lookup for the current manufacturer, so the
    // test holds no store address of its own and checks which kind of link each row asks for.
    const auto storeUrl = [&](const char *kind) { return rec::text(ToolKit::gibAppURL(kind, manufacturer), "appURL"); };
    // A reference to the harness's record of opened addresses, in the order they were opened. It
    // is emptied first so that the positions checked below count from this test's first tap: 0
    // store link, 1 mail, 2 the maker's apps, 3 rating.
    QStringList &opened = ui.fakes().urls.opened;
    opened.clear();

    // Start page: the store links are text links, tapped anywhere on the row.
    ASSERT_TRUE(ui.waitFor([&] { return rowItem(ui, "Startseite", "130") != nullptr; }));
    QQuickItem *link = rowItem(ui, "Startseite", "130");
    EXPECT_TRUE(child(link, "linkIcon_130") != nullptr);
    link = ui.scrollIntoView(link);
    ui.grab(shotDir() + "/rows-start-links-phone.png");
    tapInView(ui, link);
    // Compares the whole list, so a second address opened by the same tap would fail too.
    EXPECT_EQ(opened, QStringList{storeUrl("FLFU")});

    // Imprint: mail, the maker's apps, an entry, and the rate button.
    ASSERT_TRUE(ui.tap("iconImpressum"));
    ASSERT_TRUE(ui.waitFor([&] { return showsEntry(ui, 0, "Impressum"); }));
    ui.settle(100);
    // Looks the button up again on every call, since screens are pushed and popped in between and
    // an earlier pointer might be out of date.
    const auto button = [&](const char *zeile) { return child(rowItem(ui, "Impressum", zeile), QStringLiteral("button_") + zeile); };
    ASSERT_NE(button("130"), nullptr);
    tapInView(ui, button("130"));
    // value() gives an empty string past the end, so an address that was never opened shows up as
    // a failed expectation instead of an index out of range.
    EXPECT_TRUE(opened.value(1).startsWith("mailto:feedback@"));
    tapInView(ui, button("100"));
    EXPECT_EQ(opened.value(2), storeUrl("ZFM"));
    ui.grab(shotDir() + "/rows-imprint-phone.png");

    tapInView(ui, button("170"));
    // This button leads to another entry and not to an address, so nothing is added to the opened
    // list and the rate button's address is still number 3.
    ASSERT_TRUE(ui.waitFor([&] { return showsEntry(ui, 0, "Bildverzeichnis"); }));
    EXPECT_NE(ui.find("iconZurueck"), nullptr) << "an entry opened from a row has a back button";
    ui.app().tab(0)->popScreen();
    ASSERT_TRUE(ui.waitFor([&] { return showsEntry(ui, 0, "Impressum"); }));

    tapInView(ui, button("070"));
    EXPECT_EQ(opened.value(3), storeUrl("DieseApp"));
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(ui.store()));
    ASSERT_TRUE(ui.waitFor([&] { return showsEntry(ui, 0, "Startseite"); })) << "the rate button closes the screen";
}

// ---- one row of each kind ------------------------------------------------------------

// Draws rows with ContentRow on a sheet in a window of its own, beside the
// harness's app, which provides App, Display, Theme and the store.
class Gallery {
public:
    // Builds renderers first, then the QML, then fits the window to the result. The host shares
    // the harness's store, so values entered here are visible through ui.store().
    Gallery(UiHarness &ui, Screen screen, const RecordList &rows) : host(ui.store())
    {
        // Pixels per layout unit, with 320 dpi as 1. A 440 dpi screen gives 1.375.
        const double lu = screen.dpi / 320.0;
        const int widthPx = screen.pixels.width();
        host.kopf = Record{{"ViewID", "Galerie"}};
        // The row width in layout units, less the 20 units the sheet leaves on either side. At
        // 1080 pixels and 440 dpi this is (1080 - 55) / 1.375, about 745. It has to agree with the
        // sheet's width in the QML below, or the renderers would reckon with another width than
        // the one drawn.
        host.width = (widthPx - 2 * 20 * lu) / lu;
        // Renderers keep the order of the rows, so renderers[5] belongs to row 060 and
        // renderers[11] to row 120. The checks rely on this.
        for (const Record &r : rows)
            renderers.append(new StandardViewInnerClass0(r, host, &owner));

        ui.setupEngine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Blinkwerk
            Rectangle {
                id: root
                property var renderers: []
                color: Theme.background
                height: sheet.height + 2 * Theme.u(20)
                Rectangle {
                    id: sheet
                    x: Theme.u(20); y: Theme.u(20)
                    width: root.width - 2 * Theme.u(20)
                    height: column.height + Theme.u(40)
                    radius: Theme.u(18)
                    color: Theme.surface
                    border.color: Theme.divider
                    Column {
                        id: column
                        y: Theme.u(20)
                        width: parent.width
                        Repeater {
                            model: root.renderers
                            ContentRow {
                                required property var modelData
                                renderer: modelData
                                width: column.width
                            }
                        }
                    }
                }
            }
        )", QUrl(QStringLiteral("qrc:/RowGallery.qml")));
        // Creation is split in two so that the width can be set before completion. The bindings of
        // the sheet then start from the real width and not from 0.
        QObject *object = component.beginCreate(engine.rootContext());
        root.reset(qobject_cast<QQuickItem *>(object));
        if (!root) {
            // A constructor cannot use the fatal ASSERT macros, so the failure is recorded and
            // construction stops. root stays null, and find() then returns null for every name.
            ADD_FAILURE() << component.errorString().toStdString();
            delete object;
            return;
        }
        root->setWidth(widthPx);
        component.completeCreate();
        // Only now does the Repeater get its model, so the rows are created with the final width
        // already in place.
        root->setProperty("renderers", QVariant::fromValue(QList<QObject *>(renderers.begin(), renderers.end())));
        // Sets the visual parent only. The item still belongs to root.
        root->setParentItem(window.contentItem());
        window.resize(widthPx, 600);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QTest::qWait(50);
        // The height is known only once the rows have been laid out in the provisional 600 pixels.
        // The window then takes it over, so that a grab shows every row and taps on the lower ones
        // land inside the window.
        window.resize(widthPx, int(root->height()));
        QTest::qWait(100);
    }
    // Deletes the items before the window, the engine and the renderers they are bound to,
    // whatever the order of the members.
    ~Gallery() { root.reset(); }

    QQuickItem *find(const QString &name) const { return root ? findIn(root.get(), name) : nullptr; }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        // The scene starts at the window's top left corner, so scene coordinates serve directly as
        // the click position.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(30);
    }
    void type(QQuickItem *input, const QString &text)
    {
        input->forceActiveFocus();
        for (const QChar c : text) {
            // Sends the character as the event's text with key code 0, so typing does not depend
            // on a keyboard layout. The input needs the focus first, because the events go to the
            // window.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&window, &press);
            QGuiApplication::sendEvent(&window, &release);
        }
        QTest::qWait(30);
    }
    // Drags the item's centre vertically by `dy` pixels, as a finger would.
    void drag(QQuickItem *item, double dy)
    {
        ASSERT_NE(item, nullptr);
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
        const int steps = 12;
        // Moves in twelve even steps so the wheel sees a drag and not a jump. With dy = -120 the
        // offsets are -10, -20 and so on to -120.
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(&window, from + QPoint(0, int(dy * i / steps)), 16);
        }
        QTest::mouseMove(&window, from + QPoint(0, int(dy)), 250);  // held still: no fling
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, int(dy)), 16);
        // The wheel settles.
        (void)QTest::qWaitFor([item] { return !item->property("moving").toBool(); }, 5000);
        QTest::qWait(30);
    }
    bool grab(const QString &file)
    {
        const QImage image = window.grabWindow();
        // False both when nothing could be grabbed and when the file could not be written.
        return !image.isNull() && image.save(file);
    }

    // Passed to every renderer on construction, so it is declared ahead of them and outlives the
    // items that use them.
    FakeRowHost host;
    QObject owner;
    QList<StandardViewInnerClass0 *> renderers;
    QQuickWindow window;

private:
    // Searches depth first through the visual children, starting with the item itself, and returns
    // the first match. Rows made by the Repeater are visual children of the column.
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *c : item->childItems())
            if (QQuickItem *f = findIn(c, name))
                return f;
        return nullptr;
    }
    // Declared before root and therefore destroyed after it, since items must not outlive their
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
};

// The whole check for one device: first looks and sizes, then what a screen reader gets, then
// taps, typing and the date wheels. The order matters, as the later parts change ticks, stored
// values and the list of opened addresses.
void checkEachKind(Screen screen, const char *name)
{
    UiHarness ui(screen);
    const double lu = screen.dpi / 320.0;
    // Boxes are half as large again on a tablet, on top of the dpi factor lu.
    const double scale = ui.app().geraeteKlasse() == "tablet" ? 1.5 : 1;
    Gallery g(ui, screen, rowOfEachKind());
    ASSERT_TRUE(g.grab(shotDir() + "/rows-kinds-" + name + ".png"));

    // Drawn as described: sizes in layout units, the look of each kind.
    QQuickItem *picture = g.find("picture_010");
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->height(), picture->width() * g.renderers[0]->pictureAspect(), 1.0);
    EXPECT_EQ(g.find("heading_030")->property("color").value<QColor>(), QColor("#ec0000"));
    EXPECT_TRUE(g.find("heading_020")->property("font").value<QFont>().bold());
    EXPECT_TRUE(g.find("bullet_050")->isVisible());
    EXPECT_NEAR(g.find("checkbox_070")->width(), StandardViewInnerClass0::kCheckboxSize * scale * lu, 0.5);
    EXPECT_TRUE(g.find("linkIcon_100")->isVisible());
    // Links and buttons in the palette's colours that keep text contrast.
    EXPECT_EQ(g.find("label_100")->property("color").value<QColor>(), skins::colour("link", skins::Scheme::Light));
    EXPECT_TRUE(g.find("label_090")->property("font").value<QFont>().underline());
    // The icon may be missing altogether or exist but be hidden. Both count as not shown.
    const QQuickItem *noIcon = g.find("linkIcon_090");
    EXPECT_TRUE(!noIcon || !noIcon->isVisible()) << "a ticked link shows no link icon";
    EXPECT_EQ(g.find("button_140")->property("color").value<QColor>(), skins::colour("buttonFill", skins::Scheme::Light));
    // 6 * 35 = 210 units on a phone and 6 * 50 = 300 on a tablet. The tablet height is thus not
    // the phone's times 1.5, which would be 315.
    EXPECT_NEAR(g.find("inputFrame_160")->height(), 6 * (scale == 1 ? 35 : 50) * lu, 0.5);
    EXPECT_NE(g.find("date_120"), nullptr);
    EXPECT_TRUE(g.find("choice_130")->isVisible());
    // Both positions are taken in the scene and subtracted, so the sheet's own offset drops out
    // and only the row's indentation is left.
    const double rowLeft = g.find("row_060")->mapToScene(QPointF(0, 0)).x();
    const double bulletLeft = g.find("bullet_060")->mapToScene(QPointF(0, 0)).x();
    EXPECT_NEAR(bulletLeft - rowLeft, g.renderers[5]->paddingLeft() * lu, 0.5) << "indentation";
    EXPECT_TRUE(g.find("checkbox_080")->property("checked").toBool()) << "default 1";

    // Each kind as a screen reader has it: role, name and what it leads to.
    QAccessible::setActive(true);
    struct Spoken {
        const char *item;
        QAccessible::Role role;
        QString name, description;
    };
    StandardViewInnerClass0 *choiceRow = g.renderers[12];
    // A row with one action is spoken as a whole, as row_070 is. Row 090 has two, so its box and
    // its link text are listed separately. Day and choice are taken from the renderers because
    // their values depend on the current state.
    const Spoken spoken[] = {
        {"heading_020", QAccessible::Heading, "Alle Zeilenarten", "Ebene 1"},
        {"heading_030", QAccessible::Heading, "Vorsicht:", "Ebene 2"},
        {"label_040", QAccessible::StaticText, g.renderers[3]->labelText(), ""},
        {"row_070", QAccessible::CheckBox, "3 EL Natron", ""},
        {"checkbox_090", QAccessible::CheckBox, "Abhaken oder den unterstrichenen Text antippen", ""},
        {"label_090", QAccessible::Link, "Abhaken oder den unterstrichenen Text antippen", "Webseite fendrami.example"},
        {"row_100", QAccessible::Link, g.renderers[9]->labelText(), "öffnet den Store"},
        {"button_140", QAccessible::Button, "Feedback senden", "E-Mail an feedback@fendrami.example"},
        {"input_110", QAccessible::EditableText, "Dein Name", "Dein Name"},  // the prompt, also as Qt's description
        {"dateDay_vorlesen", QAccessible::SpinBox, QStringLiteral("Tag: %1.").arg(g.renderers[11]->dateDay()), ""},
        {"choiceSpinner_vorlesen", QAccessible::SpinBox, "Auswahl: " + choiceRow->choiceTitles().value(choiceRow->choiceIndex()), ""},
    };
    for (const Spoken &sp : spoken) {
        QQuickItem *item = g.find(QLatin1String(sp.item));
        ASSERT_NE(item, nullptr) << sp.item;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(iface, nullptr) << sp.item;
        EXPECT_EQ(iface->role(), sp.role) << sp.item;
        EXPECT_EQ(iface->text(QAccessible::Name), sp.name) << sp.item;
        EXPECT_EQ(iface->text(QAccessible::Description), sp.description) << sp.item;
    }
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(g.find("row_080"))->state().checked) << "default 1";
    // Either way of keeping the picture from being announced as a graphic is accepted: invisible
    // to the reader, or another role.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(g.find("picture_010"))->state().invisible
                || QAccessible::queryAccessibleInterface(g.find("picture_010"))->role() != QAccessible::Graphic)
        << "the picture stays out of the way";

    // Taps reach the right handler.
    g.tap(g.find("label_070"));
    EXPECT_TRUE(g.find("checkbox_070")->property("checked").toBool()) << "a tap on the text ticks the box";
    // In this row the box and the text do different things. The empty list of addresses afterwards
    // shows that ticking did not also open the link, which only the tap on the text does.
    g.tap(g.find("checkbox_090"));
    EXPECT_TRUE(g.find("checkbox_090")->property("checked").toBool());
    EXPECT_TRUE(ui.fakes().urls.opened.isEmpty());
    g.tap(g.find("label_090"));
    EXPECT_EQ(ui.fakes().urls.opened, QStringList{"https://www.fendrami.example"});
    g.tap(g.find("row_100"));
    ASSERT_EQ(ui.fakes().urls.opened.size(), 2);
    EXPECT_EQ(ui.fakes().urls.opened.at(1),
              rec::text(ToolKit::gibAppURL("FLFU", platform::device().manufacturer()), "appURL"));
    g.tap(g.find("button_140"));
    EXPECT_EQ(ui.fakes().urls.opened.value(2), "mailto:feedback@fendrami.example");
    g.type(g.find("input_110"), "Ida");
    // The key is the ViewID of the host's kopf, "Galerie", plus the row number, as with the ticks
    // in the tip.
    EXPECT_EQ(ToolKit::gibGespeichertenText("Galerie110", ui.store()), "Ida");
    g.type(g.find("input_160"), "Gut");
    EXPECT_EQ(ToolKit::gibGespeichertenText("Galerie160", ui.store()), "Gut");

    // Turning the day wheel one line up chooses the next day; it is kept
    // without a save of its own.
    StandardViewInnerClass0 *dateRow = g.renderers[11];
    const int day = dateRow->dateDay();
    QQuickItem *dayWheel = child(g.find("date_120"), "dateDay");
    ASSERT_NE(dayWheel, nullptr);
    // A third of the height is one line, so this drags 1.4 lines upwards, for example 140 pixels
    // on a wheel 300 high. It is expected to settle exactly one line on.
    g.drag(dayWheel, -dayWheel->height() / 3 * 1.4);
    EXPECT_EQ(dateRow->dateDay(), day + 1);
    EXPECT_EQ(ui.store().read("GalerieDatum").toDateTime().date().day(), day + 1);
    // The keyboard turns it back.
    dayWheel->forceActiveFocus();
    QTest::keyClick(&g.window, Qt::Key_Up);
    EXPECT_EQ(dateRow->dateDay(), day);

    // Turning the month wheel keeps the day: 14 November becomes 14 December,
    // not the 1st. The date comes from the store while the row is shown.
    const QTime time = ui.store().read("GalerieDatum").toDateTime().time();
    // Reuses the stored time of day, so only the date differs. The row is not told directly: it
    // has to notice the change in the store, for which the short wait gives it time.
    ui.store().setAndSave("GalerieDatum", QDateTime(QDate(2026, 11, 14), time));
    QTest::qWait(50);
    ASSERT_EQ(dateRow->dateMonth(), 11);
    ASSERT_EQ(dateRow->dateDay(), 14);
    QQuickItem *monthWheel = child(g.find("date_120"), "dateMonth");
    ASSERT_NE(monthWheel, nullptr);
    g.drag(monthWheel, -monthWheel->height() / 3 * 1.4);
    EXPECT_EQ(dateRow->dateMonth(), 12);
    // November has 30 days and December 31, so the 14th exists in both and there is no reason for
    // the day to move.
    EXPECT_EQ(dateRow->dateDay(), 14);
    EXPECT_EQ(ui.store().read("GalerieDatum").toDateTime().date(), QDate(2026, 12, 14));
    ASSERT_TRUE(g.grab(shotDir() + "/rows-kinds-used-" + name + ".png"));
}

TEST(Rows, EachKindOnAPhone) { checkEachKind(Screen::phone(), "phone"); }
TEST(Rows, EachKindOnATablet) { checkEachKind(Screen::tablet(), "tablet"); }

}  // namespace
