// The background decoder of the content rows' pictures: a picture prepared
// before its row asks for it (at its width or not) arrives at the asked
// width, premultiplied, and is not kept after it was taken; nothing is kept
// without bound.

#include "Content/MetadatenHandler.h"
#include "views/Pictures.h"

#include <QImageReader>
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
