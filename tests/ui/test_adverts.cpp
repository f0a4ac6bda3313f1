// Adverts and skins on the real window: the banner pushes the app down by
// exactly its own height, the interstitial covers everything until it is
// closed, and the skinned controls draw. With BLINKWERK_UI_SHOTS set to a
// folder, the tests also leave pictures there (ads-*.png, skins-*.png).

#include "UiHarness.h"
#include "Content/ToolKit.h"

#include <QDir>
#include <cmath>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const char *deviceName(const Screen &s) { return s.pixels.width() == 1080 ? "phone" : "tablet"; }

void keepPicture(UiHarness &ui, const QString &name)
{
    const QString dir = qEnvironmentVariable("BLINKWERK_UI_SHOTS");
    if (dir.isEmpty())
        return;
    ui.settle(100);
    EXPECT_TRUE(ui.grab(QDir(dir).filePath(name))) << name.toStdString();
}

QQuickItem *item(UiHarness &ui, const char *name)
{
    return ui.window()->findChild<QQuickItem *>(QLatin1String(name));
}

// An advert picture that is not on screen holds no image at all; one that
// is shows its picture decoded at the size it is drawn, not at the
// artwork's own 1080 x 540.
void expectNoPicture(QQuickItem *picture)
{
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->property("source").toUrl().isEmpty());
    EXPECT_EQ(picture->property("status").toInt(), 0) << "Image.Null: nothing loaded";
}
void expectPictureAtDrawnSize(UiHarness &ui, QQuickItem *picture)
{
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return picture->property("status").toInt() == 1; })) << "Image.Ready";
    EXPECT_LE(picture->implicitWidth(), std::ceil(picture->width()));
    EXPECT_LE(picture->implicitHeight(), std::ceil(picture->height()));
    EXPECT_GE(picture->implicitWidth(), std::floor(picture->width()) - 1) << "and not smaller either";
}

class AdvertsUi : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        ui = std::make_unique<UiHarness>(GetParam());
        ui->acceptNoticeUpFront();
        start = ui->fakes().clock.now;
    }
    void runTo(qint64 ms)
    {
        ui->fakes().timers.advanceTo(start + ms);
        ui->settle(60);
    }
    std::unique_ptr<UiHarness> ui;
    qint64 start = 0;
};

}  // namespace

TEST_P(AdvertsUi, BannerArrivesAtTheTopMarginAndTheAppMovesBelowIt)
{
    QQuickItem *banner = item(*ui, "advertBanner");
    QQuickItem *frame = item(*ui, "appFrame");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(frame, nullptr);
    const double H = GetParam().pixels.height();
    EXPECT_FALSE(banner->isVisible()) << "not before the network delivers";
    EXPECT_NEAR(frame->y(), 0.02 * H, 1.0);
    QQuickItem *picture = item(*ui, "advertBannerPicture");
    expectNoPicture(picture);
    expectNoPicture(item(*ui, "advertInterstitialPicture"));

    runTo(DesktopAdSdk::kBannerDelayMs);
    ASSERT_TRUE(banner->isVisible());
    expectPictureAtDrawnSize(*ui, picture);
    EXPECT_NEAR(banner->y(), 0.02 * H, 1.0);
    EXPECT_GT(banner->height(), 0.05 * H);
    EXPECT_NEAR(frame->y(), banner->y() + banner->height(), 1.0) << "the app begins right below the banner";
    EXPECT_NEAR(frame->y() + frame->height(), H, 1.0) << "and still ends at the bottom of the window";
    keepPicture(*ui, QStringLiteral("ads-banner-%1.png").arg(deviceName(GetParam())));

    // The list of all tips, with its no-ads button, below the banner.
    ui->selectTab(2);
    ASSERT_NE(ui->find("B_NoAds"), nullptr);
    keepPicture(*ui, QStringLiteral("ads-list-%1.png").arg(deviceName(GetParam())));

    ui->tap(banner);
    ASSERT_EQ(ui->fakes().urls.opened.size(), 1);
    const QString app = banner->property("ad").toMap().value("appId").toString();
    EXPECT_EQ(ui->fakes().urls.opened.first(),
              ToolKit::gibAppURL(app, platform::device().manufacturer()).value("appURL").toString());
}

TEST_P(AdvertsUi, InterstitialCoversTheWindowUntilItIsClosed)
{
    QQuickItem *sheet = item(*ui, "advertInterstitial");
    ASSERT_NE(sheet, nullptr);
    runTo(59'000);
    EXPECT_FALSE(sheet->isVisible());
    QQuickItem *picture = item(*ui, "advertInterstitialPicture");
    expectNoPicture(picture);
    runTo(60'000);
    ASSERT_TRUE(sheet->isVisible());
    expectPictureAtDrawnSize(*ui, picture);
    EXPECT_EQ(sheet->width(), ui->window()->width());
    EXPECT_EQ(sheet->height(), ui->window()->height());
    QQuickItem *label = sheet->findChild<QQuickItem *>(QStringLiteral("advertLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible()) << "marked as an advert";
    keepPicture(*ui, QStringLiteral("ads-interstitial-%1.png").arg(deviceName(GetParam())));

    // A tap where the tab bar lies reaches nothing under the advert.
    const int tabBefore = ui->app().currentTab();
    ui->selectTab(4);
    EXPECT_EQ(ui->app().currentTab(), tabBefore);
    EXPECT_TRUE(sheet->isVisible());

    ASSERT_TRUE(ui->tap("advertClose"));
    EXPECT_FALSE(sheet->isVisible());
    expectNoPicture(picture);
    ui->selectTab(4);
    EXPECT_EQ(ui->app().currentTab(), 4) << "the app takes taps again";

    // The next one comes 120 s after the close.
    const qint64 closedAt = ui->fakes().clock.now - start;
    runTo(closedAt + 119'000);
    EXPECT_FALSE(sheet->isVisible());
    runTo(closedAt + 120'000);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_P(AdvertsUi, SkinnedControlsDraw)
{
    QQmlEngine *engine = qmlEngine(ui->window());
    ASSERT_NE(engine, nullptr);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Blinkwerk/SkinGallery.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    auto *gallery = qobject_cast<QQuickItem *>(object.get());
    gallery->setParentItem(ui->window()->contentItem());
    gallery->setZ(100);
    gallery->setSize(ui->window()->size());
    ui->settle(100);

    // The action bars have the skin's height for the device class.
    const double lu = GetParam().dpi / 320.0;
    const double expected = (GetParam().pixels.width() == 1080 ? 86 : 129) * lu;
    const QList<QQuickItem *> titles = gallery->findChildren<QQuickItem *>(QStringLiteral("actionBarTitle"));
    ASSERT_EQ(titles.size(), 4);
    for (QQuickItem *title : titles)
        EXPECT_NEAR(title->parentItem()->height(), expected, 1.0);
    keepPicture(*ui, QStringLiteral("skins-%1.png").arg(deviceName(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Devices, AdvertsUi, ::testing::Values(Screen::phone(), Screen::tablet()),
                         [](const auto &info) { return info.param.pixels.width() == 1080 ? "Phone" : "Tablet"; });
