// The key-value store: value types, pending vs saved, keys as data, damaged
// files and the separate place of the navigation state.

#include "support/Fakes.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace blinkwerk;
using blinkwerk::testing::TempStore;
using blinkwerk::testing::fileBytes;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(Store, ValuesOfEveryKindComeBackWithFieldsAndTypesAfterRestart)
{
    TempStore s;
    const QDateTime when(QDate(2026, 12, 23), QTime(14, 30, 5), Qt::UTC);
    const QVariantMap position{{"verticalScrollPosition", 1234.5}};
    const QVariantMap status{{"topItemIndex", 7}, {"indexOffset", 12.25}, {"suchText", "essig"}, {"listenLaenge", 42}};
    const QVariantList rows{
        QVariantMap{{"ViewID", "Merkliste_Kalk entfernen"}, {"Zeile", "050"}, {"Inhalt", "1 Zitrone"},
                    {"cbStatus", true}, {"Typ_Funktion", ""}},
        QVariantMap{{"ViewID", "X"}, {"Zeile", "060"}, {"LoeschIconStatus", false}},
    };
    s->set("text", QStringLiteral("Grüße, „Küche“ – 100 %"));
    s->set("bool", true);
    s->set("date", when);
    s->set("record", position);
    s->set("status", status);
    s->set("list", rows);
    s->set("emptyList", QVariantList{});
    s->set("emptyText", QString());
    s.reopen();

    EXPECT_EQ(s->read("text").typeId(), QMetaType::QString);
    EXPECT_EQ(s->read("text").toString(), QStringLiteral("Grüße, „Küche“ – 100 %"));
    EXPECT_EQ(s->read("bool").typeId(), QMetaType::Bool);
    EXPECT_TRUE(s->read("bool").toBool());
    EXPECT_EQ(s->read("date").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(s->read("date").toDateTime(), when);
    EXPECT_EQ(s->read("record").toMap(), position);
    EXPECT_EQ(s->read("status").toMap().value("topItemIndex").typeId(), QMetaType::Int);
    EXPECT_EQ(s->read("status").toMap(), status);
    EXPECT_EQ(s->read("list").toList(), rows);
    EXPECT_EQ(s->read("list").toList().at(0).toMap().value("cbStatus").typeId(), QMetaType::Bool);
    // An empty list and an empty text are values, not absence.
    ASSERT_TRUE(s->contains("emptyList"));
    EXPECT_EQ(s->read("emptyList").typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(s->read("emptyList").toList().isEmpty());
    EXPECT_TRUE(s->contains("emptyText"));
    EXPECT_FALSE(s->read("absent").isValid());
    EXPECT_FALSE(s->contains("absent"));
}

TEST(Store, SetIsVisibleAtOnceButReachesDiskOnlyWithTheNextSave)
{
    TempStore s;
    s->set("a", QStringLiteral("1"));
    EXPECT_EQ(s->read("a").toString(), "1");
    EXPECT_FALSE(s.diskView()->contains("a"));

    s->setAndSave("b", QStringLiteral("2"));  // saves every pending value
    auto disk = s.diskView();
    EXPECT_EQ(disk->read("a").toString(), "1");
    EXPECT_EQ(disk->read("b").toString(), "2");

    s->set("a", QStringLiteral("3"));
    EXPECT_EQ(s.diskView()->read("a").toString(), "1");
    ASSERT_TRUE(s->save());
    EXPECT_EQ(s.diskView()->read("a").toString(), "3");
    EXPECT_FALSE(s->hasPending());
}

TEST(Store, KeysAreDataNeverSql)
{
    TempStore s;
    const QStringList keys{
        QStringLiteral("Kalk entfernen, aber richtig050"),
        QStringLiteral("Fußböden: „Öl“ & Wachs_Position"),
        QStringLiteral("x'); DROP TABLE kv; --"),
        QStringLiteral("\"quoted\" ?1 %_ \\"),
        QString(),
    };
    for (int i = 0; i < keys.size(); ++i)
        s->setAndSave(keys[i], QString::number(i));
    s.reopen();
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(s->read(keys[i]).toString(), QString::number(i)) << keys[i].toStdString();
}

TEST(Store, NavigationStateCannotCollideWithAppKeys)
{
    TempStore s;
    s->set("tabs", QStringLiteral("app value"));
    s->setNavigation("tabs", QVariantList{QVariantMap{{"ViewID", "Startseite"}}});
    s->save();
    s.reopen();
    EXPECT_EQ(s->read("tabs").toString(), "app value");
    EXPECT_EQ(s->readNavigation("tabs").toList().at(0).toMap().value("ViewID").toString(), "Startseite");
    EXPECT_FALSE(s->readNavigation("other").isValid());
}

class DamagedStoreFile : public ::testing::TestWithParam<const char *> {};

TEST_P(DamagedStoreFile, StartsFreshAndKeepsTheDamagedFileBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        KeyValueStore good(path);
        for (int i = 0; i < 300; ++i)
            good.set(QStringLiteral("key%1").arg(i), QString(200, QChar('a' + i % 26)));
        good.save();
    }
    // Fold the WAL into the main file so the damage hits real data.
    {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QByteArray bytes = fileBytes(path);
    ASSERT_GT(bytes.size(), 8192);
    const std::string kind = GetParam();
    if (kind == "truncated")
        bytes.truncate(bytes.size() / 2 + 100);
    else
        bytes = QByteArray("this is not a database, just some text\n").repeated(300);
    writeBytes(path, bytes);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");

    {
        KeyValueStore store(path);
        ASSERT_FALSE(store.recoveredFrom().isEmpty());
        EXPECT_EQ(fileBytes(store.recoveredFrom()), bytes) << "the damaged file must be kept unchanged";
        EXPECT_FALSE(store.contains("key1"));
        EXPECT_TRUE(store.setAndSave("fresh", QStringLiteral("works")));
        EXPECT_TRUE(store.savesToFile());
    }
    KeyValueStore again(path);
    EXPECT_TRUE(again.recoveredFrom().isEmpty());
    EXPECT_EQ(again.read("fresh").toString(), "works");
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedStoreFile, ::testing::Values("truncated", "garbage"));

TEST(Store, AValueThatDoesNotDecodeReadsAsAbsentAndTheRestStaysReadable)
{
    TempStore s;
    s->setAndSave("good", QStringLiteral("ok"));
    s->setAndSave("bad", QStringLiteral("will be damaged"));
    s.store.reset();
    sqlite3 *db = nullptr;
    sqlite3_open(s.path.toUtf8().constData(), &db);
    sqlite3_exec(db, "UPDATE kv SET value = x'01ffff00' WHERE key = 'bad'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO kv(key, value) VALUES('other', x'')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    s.store = std::make_unique<KeyValueStore>(s.path);
    EXPECT_TRUE(s->recoveredFrom().isEmpty());
    EXPECT_FALSE(s->contains("bad"));
    EXPECT_FALSE(s->contains("other"));
    EXPECT_EQ(s->read("good").toString(), "ok");
}

// Texts take a shorter way to their bytes; the bytes are exactly what the
// general stream writes, so files written before read as they did.
TEST(Store, TextsEncodeToTheSameBytesAsTheGeneralStream)
{
    for (const QString &text : {QString(), QStringLiteral(""), QStringLiteral("1"),
                                QStringLiteral("Grüße, „Küche“ – 100 % 🧽"), QString(3000, QChar(u'ß'))}) {
        QByteArray general(1, '\x01');
        QDataStream out(&general, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_4);
        out << QVariant(text);
        EXPECT_EQ(KeyValueStore::encode(text), general) << text.left(20).toStdString();
        EXPECT_EQ(KeyValueStore::decode(KeyValueStore::encode(text)).toString(), text);
        EXPECT_EQ(KeyValueStore::decode(KeyValueStore::encode(text)).toString().isNull(), text.isNull());
    }
}

TEST(Store, EncodingRejectsTruncatedBytes)
{
    const QByteArray full = KeyValueStore::encode(QVariantMap{{"a", "b"}, {"c", true}});
    EXPECT_EQ(KeyValueStore::decode(full).toMap().value("c").toBool(), true);
    EXPECT_FALSE(KeyValueStore::decode(full.left(full.size() - 2)).isValid());
    EXPECT_FALSE(KeyValueStore::decode(QByteArray()).isValid());
}

// A value written with setAndSave survives the process being killed right
// after the call returns; a value only set does not reach the disk.
TEST(Store, SetAndSaveSurvivesSigkill)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    QProcess child;
    child.start(QStringLiteral(BLINKWERK_STORE_CHILD), {path});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(20000));
    EXPECT_EQ(child.readLine().trimmed(), "saved");
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    KeyValueStore store(path);
    EXPECT_EQ(store.read("notiz").toString(), QStringLiteral("Über Nacht einwirken lassen"));
    EXPECT_EQ(store.read("liste").toList().size(), 2);
    EXPECT_FALSE(store.contains("nurGesetzt"));
}

// Saves inside a batch are one transaction at its end; nested batches end
// with the outermost; what was set is on disk after it and not before.
TEST(Store, SavesInABatchAreOneTransactionAtItsEnd)
{
    TempStore s;
    const int before = s->commits();
    {
        KeyValueStore::Batch outer(*s);
        s->setAndSave("a", QStringLiteral("1"));
        {
            KeyValueStore::Batch inner(*s);
            s->setAndSave("b", QStringLiteral("2"));
        }
        s->set("c", QStringLiteral("3"));
        EXPECT_TRUE(s->save());
        EXPECT_EQ(s->commits(), before) << "nothing committed inside the batch";
        EXPECT_FALSE(s.diskView()->contains("a"));
    }
    EXPECT_EQ(s->commits(), before + 1);
    const auto disk = s.diskView();
    EXPECT_EQ(disk->read("a").toString(), "1");
    EXPECT_EQ(disk->read("b").toString(), "2");
    EXPECT_EQ(disk->read("c").toString(), "3");
}

// The write-ahead log is copied into the database by the store's own
// checkpoint thread once it is long, not by a commit and not left to grow:
// after enough saves the checkpoint thread has run and the database file
// has grown while the store stays open, and everything reads back.
TEST(Store, LongLogIsCheckpointedInTheBackground)
{
    TempStore s;
    const qint64 emptySize = QFileInfo(s.path).size();
    const QString big(2000, QLatin1Char('x'));  // a few pages per save
    for (int i = 0; i < 600; ++i)
        s->setAndSave(QStringLiteral("k%1").arg(i), big + QString::number(i));
    qint64 size = 0;
    for (int wait = 0; wait < 1000 && (size = QFileInfo(s.path).size()) <= emptySize + 1'000'000; ++wait)
        QThread::msleep(10);
    EXPECT_GT(size, emptySize + 1'000'000) << "the log reached the database file";
    EXPECT_GE(s->backgroundCheckpoints(), 1);
    s.reopen();
    EXPECT_EQ(s->read("k599").toString(), big + "599");
    EXPECT_EQ(s->read("k0").toString(), big + "0");
}

// Every listener hears of a value that changed, once, after the store holds
// it; setting the value a key already holds is no change. A key is new, a
// text changes, a text is set again, the same record again, a text becomes
// a number and that number the text of its digits (a change of type, which
// the store then holds as it was set).
TEST(Store, ListenersHearEveryChangeAndNoSameValue)
{
    TempStore s;
    QStringList heardA, heardB;
    QVariant seenInSlot;
    QObject::connect(&s->notifier(), &StoreNotifier::valueChanged, [&](const QString &key) {
        heardA << key;
        seenInSlot = s->read(key);
    });
    QObject::connect(&s->notifier(), &StoreNotifier::valueChanged, [&](const QString &key) { heardB << key; });
    const QVariantMap record{{"Zeile", "050"}, {"cbStatus", true}};
    struct Step {
        QVariant value;
        bool heard;
    };
    const Step steps[] = {
        {QStringLiteral("1"), true},  {QStringLiteral("2"), true}, {QStringLiteral("2"), false},
        {record, true},               {record, false},             {1, true},
        {QStringLiteral("1"), true},
    };
    for (bool withSave : {false, true}) {
        const QString key = withSave ? QStringLiteral("gespeichert") : QStringLiteral("gesetzt");
        for (const Step &step : steps) {
            heardA.clear();
            heardB.clear();
            if (withSave)
                EXPECT_TRUE(s->setAndSave(key, step.value));
            else
                s->set(key, step.value);
            const QStringList expected = step.heard ? QStringList{key} : QStringList{};
            EXPECT_EQ(heardA, expected) << step.value.typeName() << " " << step.value.toString().toStdString();
            EXPECT_EQ(heardB, expected) << step.value.toString().toStdString();
            if (step.heard) {
                EXPECT_EQ(seenInSlot, step.value) << "the listener reads the new value";
                EXPECT_EQ(seenInSlot.typeId(), step.value.typeId());
            }
        }
    }
    EXPECT_EQ(s.diskView()->read("gespeichert").typeId(), QMetaType::QString);
    EXPECT_EQ(s->read("gesetzt").typeId(), QMetaType::QString);
}

// A save reuses its buffers for the key and the value: a long value or key
// followed by shorter ones, a text followed by other types, each reaches the
// file in exactly its own bytes.
TEST(Store, SavesOfLongThenShortValuesKeepEachValueExact)
{
    TempStore s;
    const QString huge(100'000, QChar(u'ä'));  // larger than the buffer kept between saves
    const QString longKey = QStringLiteral("Schlüssel ") + QString(300, QChar(u'€'));
    const QVariantList rows{QVariantMap{{"ViewID", "Kalk"}, {"Zeile", "050"}}};
    ASSERT_TRUE(s->setAndSave("note", huge));
    ASSERT_TRUE(s->setAndSave(longKey, QStringLiteral("lang")));
    ASSERT_TRUE(s->setAndSave("k", QStringLiteral("kurz")));
    ASSERT_TRUE(s->setAndSave("rows", rows));
    ASSERT_TRUE(s->setAndSave("empty", QString()));
    s->set("a", QString(5000, QChar(u'x')));
    s->set("b", true);
    ASSERT_TRUE(s->save());
    s.reopen();
    EXPECT_EQ(s->read("note").toString(), huge);
    EXPECT_EQ(s->read(longKey).toString(), "lang");
    EXPECT_EQ(s->read("k").toString(), "kurz");
    EXPECT_EQ(s->read("rows").toList(), rows);
    EXPECT_TRUE(s->read("empty").toString().isNull());
    EXPECT_EQ(s->read("a").toString(), QString(5000, QChar(u'x')));
    EXPECT_EQ(s->read("b").typeId(), QMetaType::Bool);
    EXPECT_EQ(s->keys().size(), 7);
}

// Saves one after the other, faster than a checkpoint takes: the log cannot
// start again from its beginning meanwhile, and the store asks for a
// checkpoint once per 1000 pages the log grows, not at every commit.
TEST(Store, SavesInQuickSuccessionAskForACheckpointPerThousandPages)
{
    TempStore s;
    QString note;
    for (int i = 0; i < 3500; ++i) {  // one page per save: 3.5 times the length
        note += QChar(u'a' + i % 26);
        if (note.size() > 400)
            note.clear();
        ASSERT_TRUE(s->setAndSave(QStringLiteral("Notiz%1").arg(i % 50), note));
    }
    // Let the checkpoint thread finish what was asked for.
    int done = -1;
    for (int wait = 0; wait < 200 && done != s->backgroundCheckpoints(); ++wait) {
        done = s->backgroundCheckpoints();
        QThread::msleep(20);
    }
    EXPECT_GE(done, 1);
    EXPECT_LE(done, 3) << "at most one checkpoint per 1000 pages of log";
}
