// Child process for the durability test: writes with setAndSave, reports,
// and waits to be killed.
#include "Content/KeyValueStore.h"

#include <QVariantList>
#include <QVariantMap>
#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    auto *store = new blinkwerk::KeyValueStore(QString::fromLocal8Bit(argv[1]));
    store->setAndSave(QStringLiteral("liste"),
                      QVariantList{QVariantMap{{"Zeile", "010"}}, QVariantMap{{"Zeile", "020"}}});
    store->setAndSave(QStringLiteral("notiz"), QStringLiteral("Über Nacht einwirken lassen"));
    store->set(QStringLiteral("nurGesetzt"), true);
    std::printf("saved\n");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
