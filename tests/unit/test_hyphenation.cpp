// German hyphenation for display: the points libhyphen finds with the
// system's patterns, and the soft hyphens put only into words too wide for
// their line (at the compound's joint where the pieces fit).

#include "skins/Hyphenation.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <hyphen.h>
#include <memory>

using namespace blinkwerk::skins;

namespace {

const QChar kShy = QChar::SoftHyphen;

class HyphenationTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[20] = "hyphenation_test";
    char *argv[1] = {name};
    std::unique_ptr<QGuiApplication> app{QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv)};
    Hyphenator &de = Hyphenator::german();
    QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(40);
        return f;
    }();
    qreal advance(const QString &s) const { return QFontMetricsF(font).horizontalAdvance(s); }

    void SetUp() override { ASSERT_TRUE(de.available()) << "hyph_de_DE.dic (Debian: hyphen-de) is needed"; }
};

QList<int> afters(const QList<Hyphenator::Point> &points)
{
    QList<int> out;
    for (const auto &p : points)
        out << p.after;
    return out;
}

}  // namespace

TEST_F(HyphenationTest, GermanWordsGetTheirPointsAndCompoundsTheirJoint)
{
    const struct {
        const char *word;
        QList<int> points;
        int strong;  // a point ranked highest, or 0
    } cases[] = {
        {"Kaffeemaschine", {3, 6, 8, 12}, 6},
        {"Waschmaschine", {5, 7, 11}, 5},
        {"Fußböden", {3, 5}, 0},
        {"Übersicht", {4}, 0},
        {"Vorwort", {3}, 0},
        {"Einkaufsliste", {3, 8, 11}, 0},
        {"Ofen", {}, 0},    // no piece of one letter („O-fen“)
        {"Bad", {}, 0},
    };
    for (const auto &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        const QList<Hyphenator::Point> points = de.points(word);
        EXPECT_EQ(afters(points), c.points) << c.word;
        if (c.strong)
            EXPECT_TRUE(points.contains(Hyphenator::Point{c.strong, true})) << c.word;
    }
    EXPECT_EQ(de.hyphenateAll(QStringLiteral("Die Kaffeemaschine.")),
              QString::fromUtf16(u"Die Kaf\u00ADfee\u00ADma\u00ADschi\u00ADne."));
}

TEST_F(HyphenationTest, OnlyWordsTooWideForTheLineGetSoftHyphens)
{
    const QString title = QStringLiteral("Kaffeemaschine entkalken");
    // Wide enough for every word: the very same text.
    EXPECT_EQ(de.fit(title, font, advance(title)), title);
    EXPECT_EQ(de.fit(title, font, advance(QStringLiteral("Kaffeemaschine")) * 1.05), title);

    // Too narrow for the compound, wide enough for its parts: one soft
    // hyphen at the joint, nothing in the word that fits.
    const qreal joint = std::max(advance(QStringLiteral("Kaffee-")), advance(QStringLiteral("maschine"))) * 1.05;
    EXPECT_EQ(de.fit(title, font, joint), QString::fromUtf16(u"Kaffee\u00ADmaschine entkalken"));

    // Too narrow for „maschine“ as well: every point (and „entkalken“,
    // now too wide as well, gets its own).
    EXPECT_EQ(de.fit(title, font, advance(QStringLiteral("Kaffee-")) * 1.02),
              QString::fromUtf16(u"Kaf\u00ADfee\u00ADma\u00ADschi\u00ADne ent\u00ADkal\u00ADken"));

    // Punctuation stays with its word, words without points stay whole, and
    // what is shown can be turned back into the text.
    const QString soGehts = QString::fromUtf16(u"So geht’s: Backofenreinigung!");
    const QString shown = de.fit(soGehts, font, advance(QStringLiteral("Backofen-")) * 1.05);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf16(u"So geht’s: Back"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(kShy));
    EXPECT_TRUE(shown.endsWith(u"gung!"));
    EXPECT_EQ(withoutSoftHyphens(shown), soGehts);
}

TEST_F(HyphenationTest, TheDictionaryIsFoundAtRunTimeAndWithoutOneTextsStayWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(de.file(), dir.filePath("hyph_de_DE.dic")));
    qputenv("BLINKWERK_HYPHEN_DIR", dir.path().toUtf8());
    EXPECT_EQ(Hyphenator::findGermanDictionary(), dir.filePath("hyph_de_DE.dic"));
    qunsetenv("BLINKWERK_HYPHEN_DIR");
    EXPECT_FALSE(Hyphenator::findGermanDictionary().isEmpty()) << "the system's patterns";

    const Hyphenator none(dir.filePath("missing.dic"));
    EXPECT_FALSE(none.available());
    EXPECT_TRUE(none.points(QStringLiteral("Kaffeemaschine")).isEmpty());
    EXPECT_EQ(none.fit(QStringLiteral("Kaffeemaschine"), font, 10), QStringLiteral("Kaffeemaschine"));
}

// The points come from a dictionary of the patterns that occur in the word;
// they are the ones libhyphen finds with the whole file.
TEST_F(HyphenationTest, PointsAreTheOnesOfTheWholePatternFile)
{
    HyphenDict *whole = hnj_hyphen_load(QFile::encodeName(de.file()).constData());
    ASSERT_NE(whole, nullptr);
    const char *words[] = {"Kaffeemaschine", "Backofenreinigung", "Geschirrspülmaschine", "Fensterrahmen",
                           "Abflussgeruch", "Zitronensäure", "Kalkablagerungen", "Übersicht", "Einkaufsliste",
                           "Schimmelflecken", "Mikrowelle", "Duschkabine", "Natron", "Waschbecken",
                           "Edelstahlspüle", "Fettfilter", "Dunstabzugshaube", "Teppichboden", "Vorwort"};
    for (const char *w : words) {
        const QString word = QString::fromUtf8(w);
        const QByteArray latin1 = word.toLower().toLatin1();
        QByteArray hyphens(latin1.size() + 5, '\0');
        char **rep = nullptr;
        int *pos = nullptr;
        int *cut = nullptr;
        ASSERT_EQ(hnj_hyphen_hyphenate2(whole, latin1.constData(), int(latin1.size()), hyphens.data(), nullptr, &rep,
                                        &pos, &cut), 0);
        QList<Hyphenator::Point> expected;
        for (int i = 0; i < latin1.size(); ++i)
            if ((hyphens.at(i) & 1) && i + 1 >= 2 && latin1.size() - (i + 1) >= 2)
                expected.append({i + 1, hyphens.at(i) >= '3'});
        EXPECT_EQ(de.points(word), expected) << w;
    }
    hnj_hyphen_free(whole);
}
