// Device class and design records, the language in force, store links and
// the rating rules.

#include "Content/BewertungsHandler.h"
#include "Content/DesignHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

// ---- device class and design records ------------------------------------

TEST(Design, ClassifiesByTheScreenDiagonalAlone)
{
    // Diagonal in pixels over dpi decides, and nine inches itself still counts as a phone: 540x720
    // has a diagonal of 900 pixels, which at 100 dpi is exactly 9.0 and gives "telefon", while
    // 541x720 comes to about 9.006 and gives "tablet". Width and height may come in either order,
    // as the 2732x2048 row shows.
    struct Case {
        QSize pixels;
        double dpi;
        const char *expected;
    } cases[] = {
        {{540, 720}, 100, "telefon"},    // exactly 9 inches
        {{1536, 2048}, 264, "tablet"},  // 9.7-inch tablet
        {{1080, 1920}, 440, "telefon"},  // 5-inch phone
        {{720, 1280}, 320, "telefon"},
        {{2732, 2048}, 264, "tablet"},
        {{541, 720}, 100, "tablet"},     // just above 9 inches
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesignHandler::klassifiziere(c.pixels, c.dpi), QLatin1String(c.expected))
            << c.pixels.width() << "x" << c.pixels.height() << "@" << c.dpi;
}

TEST(Design, RecordFollowsTheStoredClass)
{
    TempStore s;
    DesignHandler fresh;
    EXPECT_TRUE(fresh.gibDesign(*s).isEmpty()) << "nothing stored yet: the empty record";

    DesignHandler::speicherGeraeteklasse(*s, "tablet");
    DesignHandler h;
    const Record &tablet = h.gibDesign(*s);
    EXPECT_EQ(tablet.value("geraeteKlasse").toString(), "tablet");
    EXPECT_EQ(tablet.value("ZeilenHoehe").toDouble(), 50);
    EXPECT_EQ(tablet.value("checkboxScale").toDouble(), 1.5);
    EXPECT_EQ(tablet.value("checkboxPaddingLeftTwo").toDouble(), 195);
    EXPECT_TRUE(tablet.contains("List_Subtitel_Zeilenhoehe"));
    // gibDesign also leaves the record it returns in this public member, so code holding the
    // handler can read it without another call.
    EXPECT_EQ(h.ausgabeDesing, tablet);

    // Written straight into the store because speicherGeraeteklasse would already have turned a
    // wrongly cased value into "telefon"; here the reading side has to cope with it.
    s->set("geraeteKlasse", QStringLiteral("Tablet"));  // case differs: phone
    const Record &phone = h.gibDesign(*s);
    EXPECT_EQ(phone.value("geraeteKlasse").toString(), "telefon");
    EXPECT_EQ(phone.value("ZeilenHoehe").toDouble(), 35);
    EXPECT_EQ(phone.value("Liste_Titel_fontSize").toDouble(), 40);
    EXPECT_EQ(phone.size(), tablet.size());
}

TEST(Design, HandlerKeepsItsLastRecordWhenTheKeyIsGone)
{
    TempStore s;
    DesignHandler::speicherGeraeteklasse(*s, "tablet");
    DesignHandler h;
    // Taken by value: the comparison below needs a snapshot that a second gibDesign call on the
    // same handler cannot change.
    const Record first = h.gibDesign(*s);
    TempStore empty;
    // The second store has no "geraeteKlasse", so the handler falls back on what it returned
    // before. A new handler would give the empty record here, as the test above shows, so the
    // result depends on the handler's history as well as on the store.
    EXPECT_EQ(h.gibDesign(*empty), first);
}

TEST(Design, AnythingButTabletIsStoredAsTelefonAndSaved)
{
    for (const char *input : {"", "telefon", "TABLET", "phablet"}) {
        // A new store for each input keeps an earlier "telefon" from satisfying a later check.
        // Reading through diskView shows that speicherGeraeteklasse saves by itself; the test
        // makes no save call.
        TempStore s;
        DesignHandler::speicherGeraeteklasse(*s, QString::fromLatin1(input));
        EXPECT_EQ(s.diskView()->read("geraeteKlasse").toString(), "telefon") << input;
    }
}

// ---- language in force --------------------------------------------------

TEST(Language, ManualChoiceWinsElseOfferedDeviceLanguageElseGerman)
{
    struct Case {
        const char *system;  // nullptr: nothing recorded
        const char *manual;  // nullptr: no manual choice
        const char *expected;
    } cases[] = {
        {"de", nullptr, "de"},
        {"en", nullptr, "de"},     // not offered
        {"de-AT", nullptr, "de"},  // region part matches nothing
        {nullptr, nullptr, "de"},
        {"de", "en", "en"},        // a manual language the app has texts for
        // A manual choice the app cannot show would blank every screen: it
        // reads as absent.
        {"fr", "xx", "de"},
        {"de", "", "de"},
    };
    for (const Case &c : cases) {
        TempStore s;
        // The setters are skipped for nullptr, which keeps "never recorded" apart from an empty
        // string that was recorded. The row with manual "" does store a choice, and that choice
        // must still lose to the device language.
        if (c.system)
            MetadatenHandler::setzeSystemSprache(*s, c.system);
        if (c.manual)
            MetadatenHandler::setzeManuelleSprache(*s, c.manual);
        EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(*s), QLatin1String(c.expected))
            << (c.system ? c.system : "-") << "/" << (c.manual ? c.manual : "-");
    }
}

TEST(Language, AStoredManualLanguageThatIsNoLanguageRecordReadsAsAbsent)
{
    // Five shapes the key could hold without being a language record: a bare string, a record
    // whose SprachID is a number, an empty record, a list wrapped around a good record, and a
    // bool. Each must fall through to the system language and not stop the lookup.
    const QVariant stored[] = {QStringLiteral("en"), QVariantMap{{"SprachID", 7}}, QVariantMap{},
                               QVariantList{QVariantMap{{"SprachID", "en"}}}, true};
    for (const QVariant &value : stored) {
        TempStore s;
        MetadatenHandler::setzeSystemSprache(*s, "de");
        s->set("manuelleSprache", value);
        EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(*s), "de") << value.typeName();
    }
}

TEST(Language, LanguageRecordsAreNotSavedByThemselves)
{
    TempStore s;
    MetadatenHandler::setzeSystemSprache(*s, "de");
    // setzeSystemSprache changes the store in memory only. The save inside speicherGeraeteklasse
    // then writes the whole store, so the language reaches the disk along with the device class.
    EXPECT_FALSE(s.diskView()->contains("systemSprache"));
    DesignHandler::speicherGeraeteklasse(*s, "telefon");
    EXPECT_EQ(s.diskView()->read("systemSprache").toMap().value("SprachID").toString(), "de");
}

TEST(Texts, NotesTextAndListsOfTheLanguageInForce)
{
    TempStore s;
    // No language is recorded in this new store, so these are the German texts given by default.
    Record de = MetadatenHandler::gibTextObjekt("notizenText", *s);
    EXPECT_EQ(de.value("Ueberschrift").toString(), "Notizen");
    EXPECT_EQ(de.value("PromptText").toString(), "Notizen werden automatisch gespeichert.");
    MetadatenHandler::setzeManuelleSprache(*s, "en");
    EXPECT_EQ(MetadatenHandler::gibTextObjekt("notizenText", *s).value("Ueberschrift").toString(), "Notes");
    MetadatenHandler::setzeManuelleSprache(*s, "fr");  // not a language of the app: German
    EXPECT_EQ(MetadatenHandler::gibTextObjekt("notizenText", *s).value("Ueberschrift").toString(), "Notizen");
    EXPECT_TRUE(MetadatenHandler::gibTextObjekt("unbekannt", *s).isEmpty());

    // The unusable choice "fr" is still stored, so this is the German list. It offers German
    // alone, although "en" was accepted above as a manual choice: having texts for a language and
    // listing it are separate matters.
    const RecordList langs = MetadatenHandler::gibListe("AppSprachen", *s);
    ASSERT_EQ(langs.size(), 1);
    EXPECT_EQ(langs[0].value("ID").toString(), "de");
    EXPECT_EQ(langs[0].value("Titel").toString(), "Deutsch");
    EXPECT_TRUE(MetadatenHandler::gibListe("Farben", *s).isEmpty());
}

TEST(Pictures, LookupIsByExactName)
{
    // The match is case-sensitive. A name without a picture is no error: it yields an empty
    // address and an invalid size, which callers can test for.
    EXPECT_FALSE(MetadatenHandler::bildURL("Vorwort").isEmpty());
    EXPECT_TRUE(MetadatenHandler::bildURL("vorwort").isEmpty());
    EXPECT_TRUE(MetadatenHandler::bildURL("GibtEsNicht").isEmpty());
    EXPECT_FALSE(MetadatenHandler::bildGroesse("GibtEsNicht").isValid());
}

// ---- store links (edition AD) -------------------------------------------

namespace {
// A missing "appURL" field and an empty one both come out as "" here, so a check that an address
// is absent has to go through hasUrl.
QString url(const char *kind, const char *manufacturer)
{
    return ToolKit::gibAppURL(QLatin1String(kind), QLatin1String(manufacturer)).value("appURL").toString();
}
bool hasUrl(const char *kind, const char *manufacturer)
{
    return ToolKit::gibAppURL(QLatin1String(kind), QLatin1String(manufacturer)).contains("appURL");
}
// Scans the app table for the first row with this AppID. An unknown code gives an empty record, so
// callers assert on the fields they need before building an expected address from them.
Record appRow(const char *code)
{
    for (const Record &r : ToolKit::appLinkID())
        if (r.value("AppID").toString() == QLatin1String(code))
            return r;
    return {};
}
}  // namespace

TEST(StoreLinks, OsAndStoreCodes)
{
    // The search for "Android" is case-sensitive, and whatever lacks it counts as iOS, the empty
    // string included. gibOS and gibAppStore use different codes for the same Android device,
    // "And" and "Goo", so their results are not interchangeable.
    EXPECT_EQ(ToolKit::gibOS("Samsung Android 14"), "And");
    EXPECT_EQ(ToolKit::gibOS("samsung android"), "iOS");
    EXPECT_EQ(ToolKit::gibOS(""), "iOS");
    EXPECT_EQ(ToolKit::gibAppStore("Android"), "Goo");
    EXPECT_EQ(ToolKit::gibAppStore("Apple iOS"), "iOS");
}

TEST(StoreLinks, AppTableHasFifteenRowsEndingEmpty)
{
    const RecordList &rows = ToolKit::appLinkID();
    // Fatal on a mismatch, since the loop below indexes rows 0 to 13 directly and treats the last
    // row as the empty one.
    ASSERT_EQ(rows.size(), 15);
    for (const QVariant &v : rows.last())
        EXPECT_TRUE(v.toString().isEmpty());
    // The Amazon search for all the maker's apps is the prefix their packages share.
    const QString prefix = ToolKit::alleFendramiAppsAmazon.mid(ToolKit::AmazonBasisURL.size()) + QLatin1Char('.');
    for (int i = 0; i < 14; ++i) {
        const QString code = rows[i].value("AppID").toString();
        const bool lite = !rows[i].value("SkuLite").toString().isEmpty();
        const bool ad = !rows[i].value("SkuAD").toString().isEmpty();
        // This app ships all three editions; every sibling has a lite or an ad edition.
        if (code == "TAVO")
            EXPECT_TRUE(lite && ad);
        else
            EXPECT_NE(lite, ad) << "exactly one of lite or ad edition: " << code.toStdString();
        // The prefix ends in a dot, so a package that merely begins with the same letters does not
        // pass.
        EXPECT_TRUE(rows[i].value("SkuFull").toString().startsWith(prefix)) << code.toStdString();
    }
    // Without this check a table that had lost its TAVO row would pass, because the special branch
    // in the loop would simply not be reached.
    EXPECT_FALSE(appRow("TAVO").isEmpty());
}

TEST(StoreLinks, AddressesFromTheAdEdition)
{
    // The expected addresses hold for this edition alone, so another one stops the test here
    // instead of failing line by line.
    ASSERT_EQ(MetadatenHandler::appVersion(), "AD");
    const Record lite = appRow("FLFU");  // has a lite edition
    const Record ad = appRow("WAWI");    // has an ad edition
    // An empty package id would shrink the expected address to the bare store base, which Android
    // also returns for unknown kinds; the comparisons below would then prove nothing.
    ASSERT_FALSE(lite.value("SkuLite").toString().isEmpty());
    ASSERT_FALSE(ad.value("SkuAD").toString().isEmpty());

    EXPECT_EQ(url("ZFM", "Android"), ToolKit::alleFendramiAppsGoogle);
    EXPECT_EQ(url("ZFM", "iPhone"), ToolKit::alleFendramiAppsApple);
    // "DieseApp" leads to the edition that is running, here the ad edition's ids, while
    // "DieseApp_FULL" leads to the ids without the AD part whichever edition asks.
    EXPECT_EQ(url("DieseApp", "Android"), ToolKit::GooglePlayBasisURL + MetadatenHandler::dieseAppADID());
    EXPECT_EQ(url("DieseApp", "iPhone"), ToolKit::AppleBasisURL + MetadatenHandler::dieseAppADAppleID());
    EXPECT_EQ(url("DieseApp_FULL", "Android"), ToolKit::GooglePlayBasisURL + MetadatenHandler::dieseAppID());
    EXPECT_EQ(url("DieseApp_FULL", "iPad"), ToolKit::AppleBasisURL + MetadatenHandler::dieseAppAppleID());
    EXPECT_EQ(url("FLFU", "Android"), ToolKit::GooglePlayBasisURL + lite.value("SkuLite").toString());
    EXPECT_EQ(url("FLFU", "iPhone"), ToolKit::AppleBasisURL + lite.value("AppleIDLite").toString());
    EXPECT_EQ(url("WAWI", "Android"), ToolKit::GooglePlayBasisURL + ad.value("SkuAD").toString());
    EXPECT_EQ(url("WAWI", "iPhone"), ToolKit::AppleBasisURL + ad.value("AppleIDAD").toString());
    EXPECT_TRUE(url("DieseApp", "Android").startsWith("https://play.google.com/store/apps/details?id=air.example.fendrami."));
    // The empty kind matches the empty last row.
    EXPECT_EQ(url("", "Android"), ToolKit::GooglePlayBasisURL);
    // The empty last row is found and its empty id appended, so even an iPhone gets an address. An
    // unknown kind finds no row, and on an iPhone the field is then missing altogether.
    EXPECT_EQ(url("", "iPhone"), ToolKit::AppleBasisURL);
    // Unknown kinds: the bare store base on Android, no address elsewhere.
    EXPECT_EQ(url("NOPE", "Android"), ToolKit::GooglePlayBasisURL);
    EXPECT_FALSE(hasUrl("NOPE", "iPhone"));
}

TEST(StoreLinks, MoreAppsPageCarriesCampaignParameters)
{
    EXPECT_EQ(MetadatenHandler::gibUrlFendramiApps("Android"),
              MetadatenHandler::urlFendramiAppsAD + "?utm_source=APP&utm_medium=TAVO&utm_content=TAVO_AD_Goo");
    EXPECT_TRUE(MetadatenHandler::gibUrlFendramiApps("iPhone").endsWith("TAVO_AD_iOS"));
}

TEST(StoredText, RoundTripsAndSurvivesARestart)
{
    TempStore s;
    // A key that was never written reads as empty text. speicherText saves at once, which is why
    // the value is on disk before reopen.
    EXPECT_EQ(ToolKit::gibGespeichertenText("startNummer", *s), "");
    ToolKit::speicherText("startNummer", "1", *s);
    EXPECT_EQ(s.diskView()->read("startNummer").toString(), "1");
    s.reopen();
    EXPECT_EQ(ToolKit::gibGespeichertenText("startNummer", *s), "1");
}

// ---- rating -------------------------------------------------------------

class Rating : public ::testing::Test {
protected:
    // Its clock.now is the time the rating rules see; it moves when a test changes it, so day
    // boundaries can be hit to the millisecond.
    FakePlatform fake;
    TempStore s;
    void count(int n)
    {
        for (int i = 0; i < n; ++i)
            BewertungsHandler::zaehleBewertungsrelevantesEreignis(*s);
    }
};

TEST_F(Rating, PromptIsDueWithTheFifteenthEvent)
{
    // Nobody has chosen "later" in this store, so no waiting time applies and the event count
    // alone decides: 14 is too few, 15 is enough. The count is kept as text and saved as it grows.
    count(14);
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(*s));
    count(1);
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(*s));
    EXPECT_EQ(s.diskView()->read("anzahlBewertungsEreignisse").toString(), "15");
    BewertungsHandler::zaehleBewertungAnfrage(*s);
    EXPECT_EQ(ToolKit::gibGespeichertenText("anzahlBewertungsanfragen", *s), "1");
}

TEST_F(Rating, CoolDownOfTwoWholeDaysAtItsExactBoundary)
{
    // Choosing "later" does two things: it sets the event count back to "0" and records the
    // current time. Both conditions must then be met again, 15 events and two whole days.
    BewertungsHandler::merkeSpaeterBewerten(*s);
    EXPECT_EQ(ToolKit::gibGespeichertenText("anzahlBewertungsEreignisse", *s), "0");
    const qint64 left = fake.clock.now;
    // Far more than 15 events, so that time is the only thing left to decide. One millisecond
    // short of two days still counts as one whole day, and the next millisecond makes it two.
    count(100);
    fake.clock.now = left + 2 * BewertungsHandler::kTagMs - 1;  // 1 day 23:59:59.999
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(*s));
    fake.clock.now = left + 2 * BewertungsHandler::kTagMs;
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(*s));

    BewertungsHandler::merkeSpaeterBewerten(*s);
    fake.clock.now += 5 * BewertungsHandler::kTagMs;
    count(14);
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(*s)) << "15 new events are needed as well";
    count(1);
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(*s));
}

TEST_F(Rating, OddStoredValues)
{
    // Text that is no number counts as zero, so the next event stores "1" and counting recovers by
    // itself.
    s->set("anzahlBewertungsEreignisse", QStringLiteral("viele"));
    count(1);
    EXPECT_EQ(ToolKit::gibGespeichertenText("anzahlBewertungsEreignisse", *s), "1");

    count(20);
    s->set("zeitpunktSpaeterBewertenMSC", QStringLiteral("gestern"));  // no number: 0 days
    fake.clock.now += 30 * BewertungsHandler::kTagMs;
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(*s));

    // A time in the future: no prompt until the clock has passed it by 2 days.
    s->set("zeitpunktSpaeterBewertenMSC", QString::number(fake.clock.now + BewertungsHandler::kTagMs));
    // The stored time lay one day ahead. Two days on, one day has passed since it, which is too
    // short; the further day below makes it two, and the prompt is due.
    fake.clock.now += 2 * BewertungsHandler::kTagMs;
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(*s));
    fake.clock.now += BewertungsHandler::kTagMs;
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(*s));
}

TEST_F(Rating, RatedIsFinalWhateverIsStored)
{
    EXPECT_FALSE(BewertungsHandler::istAppBewertet(*s));
    BewertungsHandler::merkeAlsBewertet(*s);
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*s));
    BewertungsHandler::merkeSpaeterBewerten(*s);
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*s));
    s->set("bewertungsStatus", false);
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*s)) << "any stored value means rated";
    // Reopening reads the state back from disk, and the test never calls save, so the mark must
    // have been saved by the rating calls themselves.
    s.reopen();
    EXPECT_TRUE(BewertungsHandler::istAppBewertet(*s));
}
