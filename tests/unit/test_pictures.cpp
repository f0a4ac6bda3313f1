// The background decoder of the content rows' pictures: a picture prepared
// before its row asks for it (at its width or not) arrives at the asked
// width, premultiplied, and is not kept after it was taken; nothing is kept
// without bound.

#include "Content/MetadatenHandler.h"
#include "views/Pictures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace blinkwerk;

namespace {

QSize naturalSize(const QString &url) { return QImageReader(url.mid(3)).size(); }

}  // namespace

TEST(Pictures, PreparedOrNotTheRowGetsThePictureAtItsWidth)
{
    const QString url = MetadatenHandler::bildURL(QStringLiteral("Vorwort"));
    const QSize natural = naturalSize(url);
    ASSERT_TRUE(natural.isValid());
    const int width = natural.width() - 77;  // narrower than the file, as on a phone
    const int height = qRound(double(natural.height()) * width / natural.width());

    PictureDecoder prepared;
    prepared.prepare(url);
    prepared.prepare(url);  // once is enough
    EXPECT_EQ(prepared.kept(), 1);
    const QImage early = prepared.take(url, QSize(width, 0));
    EXPECT_EQ(prepared.kept(), 0) << "a taken picture is not kept";

    PictureDecoder cold;
    const QImage late = cold.take(url, QSize(width, 0));

    ASSERT_FALSE(early.isNull());
    EXPECT_EQ(early.size(), QSize(width, height));
    EXPECT_EQ(early.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(early, late) << "the early decode draws the same picture";

    // Prepared at the width it will be drawn (scaled in the background too):
    // the same picture at that width; asked for at another width, that one.
    PictureDecoder atWidth;
    atWidth.prepare(url, QSize(width, 0));
    EXPECT_EQ(atWidth.take(url, QSize(width, 0)), late);
    atWidth.prepare(url, QSize(width, 0));
    EXPECT_EQ(atWidth.take(url, QSize(width - 100, 0)), cold.take(url, QSize(width - 100, 0)));
    EXPECT_EQ(atWidth.kept(), 0);

    // Wider than the file (a tablet) and the file's own size.
    EXPECT_EQ(cold.take(url, QSize(natural.width() + 100, 0)).width(), natural.width() + 100);
    EXPECT_EQ(cold.take(url, QSize()).size(), natural);
    EXPECT_EQ(cold.take(url, QSize(0, natural.height() / 2)).size(), natural / 2);
}

// The pictures ship as palette PNGs (decoded in a fraction of the time);
// the decoder's own palette lookup draws exactly what Qt's conversion does.
TEST(Pictures, PalettePicturesDecodeAsQtWouldDrawThem)
{
    const QString url = MetadatenHandler::bildURL(QStringLiteral("Pfanne"));
    QImageReader reader(url.mid(3));
    const QImage indexed = reader.read();
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8) << "the build reduces pictures to a palette";
    PictureDecoder decoder;
    const QImage drawn = decoder.take(url, QSize());
    EXPECT_EQ(drawn.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Whether prepared before the row knows its width or at it, the file is
// read once and the picture made at the drawn width, never at the file's
// full size first.
TEST(Pictures, APictureIsDecodedOnceAtItsDrawnSize)
{
    const QString url = MetadatenHandler::bildURL(QStringLiteral("Vorwort"));
    const QSize natural = naturalSize(url);
    ASSERT_TRUE(natural.isValid());
    const QSize drawn(natural.width() * 9 / 10, 0);
    for (const QSize prepared : {QSize(), drawn}) {
        PictureDecoder decoder;
        decoder.prepare(url, prepared);
        const QImage image = decoder.take(url, drawn);
        EXPECT_EQ(decoder.reads(), 1) << "prepared at " << prepared.width();
        EXPECT_EQ(image.width(), drawn.width());
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

// Made smaller, a picture shows what Qt's smooth scale shows, within a few
// levels, with premultiplied colours that stay valid at transparent edges:
// a palette picture with transparency and a true-colour one, at ratios
// just under 1 (a phone), about 1/2 and far down (a thumbnail).
TEST(Pictures, APictureMadeSmallerLooksAsQtsSmoothScale)
{
    QImage colours(211, 97, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba((x * 7) & 255, (y * 13) & 255, (x * y) & 255,
                                         x < 40 ? 0 : (x < 80 ? 128 : 255)));
    const QImage truecolour = colours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage palette = colours.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    ASSERT_EQ(palette.format(), QImage::Format_Indexed8);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *name;
        const QImage &source;
    } const sources[] = {{"palette", palette}, {"truecolour", truecolour}};
    for (const Case &c : sources) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".png"));
        ASSERT_TRUE(c.source.save(path));
        const QImage full = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        PictureDecoder decoder;
        for (const QSize size : {QSize(190, 0), QSize(105, 0), QSize(0, 40), QSize(23, 9)}) {
            const QImage mine = decoder.take(path, size);
            const QImage qts = full.scaled(mine.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            ASSERT_FALSE(mine.isNull());
            ASSERT_EQ(mine.format(), QImage::Format_ARGB32_Premultiplied);
            int worst = 0;
            for (int y = 0; y < mine.height(); ++y)
                for (int x = 0; x < mine.width(); ++x) {
                    const QRgb a = mine.pixel(x, y), b = qts.pixel(x, y);
                    ASSERT_LE(qRed(a), qAlpha(a));
                    ASSERT_LE(qGreen(a), qAlpha(a));
                    ASSERT_LE(qBlue(a), qAlpha(a));
                    worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                      std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            // The pattern changes fast from pixel to pixel, where two
            // filters differ most; a shifted picture would differ by far more.
            EXPECT_LE(worst, 3) << c.name << " at " << mine.width() << "x" << mine.height();
        }
    }
}

TEST(Pictures, AtMostTwoUntakenPicturesAreKeptAndNoneIsLost)
{
    const QString a = MetadatenHandler::bildURL(QStringLiteral("Vorwort"));
    const QString b = MetadatenHandler::bildURL(QStringLiteral("Pfanne"));
    const QString c = MetadatenHandler::bildURL(QStringLiteral("Besen"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty());
    PictureDecoder decoder;
    decoder.prepare(a);
    decoder.prepare(b);
    decoder.prepare(c);
    EXPECT_EQ(decoder.kept(), PictureDecoder::kMaxKept);
    // The dropped one is decoded when asked for, the kept ones are served.
    for (const QString &url : {a, b, c})
        EXPECT_EQ(decoder.take(url, QSize(300, 0)).width(), 300) << url.toStdString();
    EXPECT_EQ(decoder.kept(), 0);
}

TEST(Pictures, NoPictureAndTheProviderUrl)
{
    PictureDecoder decoder;
    decoder.prepare(QStringLiteral("qrc:/pictures/GibtEsNicht.png"));
    EXPECT_TRUE(decoder.take(QStringLiteral("qrc:/pictures/GibtEsNicht.png"), QSize(100, 0)).isNull());
    EXPECT_TRUE(decoder.take(QStringLiteral(":/pictures/AuchNicht.png"), QSize()).isNull());

    EXPECT_EQ(PictureDecoder::providerUrl(QStringLiteral("qrc:/pictures/Pfanne.png")),
              QStringLiteral("image://bild/pictures/Pfanne.png"));
    EXPECT_EQ(PictureDecoder::providerUrl(QStringLiteral(":/pictures/Pfanne.png")),
              QStringLiteral("image://bild/pictures/Pfanne.png"));
    EXPECT_EQ(PictureDecoder::providerUrl(QString()), QString());
}
