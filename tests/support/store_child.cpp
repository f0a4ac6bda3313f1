// Child process for the store tests.
//   store_child PATH        writes with setAndSave, reports "saved" and
//                           waits to be killed (durability).
//   store_child PATH race   opens the store as a second start would: prints
//                           "other" and ends when another process holds it,
//                           else saves its pid, prints "owner" and waits.
#include "Content/KeyValueStore.h"

#include <QCoreApplication>
#include <QVariantList>
#include <QVariantMap>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "race") == 0) {
        blinkwerk::KeyValueStore::Options options;
        options.waitMs = 300;
        auto *store = new blinkwerk::KeyValueStore(path, options);
        if (store->otherProcessOwnsStore()) {
            std::printf("other\n");
            return 0;
        }
        const bool saved = store->setAndSave(QStringLiteral("owner"), QString::number(QCoreApplication::applicationPid()));
        std::printf(saved ? "owner\n" : "failed %s\n", qPrintable(store->failure()));
        std::fflush(stdout);
    } else {
        auto *store = new blinkwerk::KeyValueStore(path);
        store->setAndSave(QStringLiteral("liste"),
                          QVariantList{QVariantMap{{"Zeile", "010"}}, QVariantMap{{"Zeile", "020"}}});
        store->setAndSave(QStringLiteral("notiz"), QStringLiteral("Über Nacht einwirken lassen"));
        store->set(QStringLiteral("nurGesetzt"), true);
        std::printf("saved\n");
        std::fflush(stdout);
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
