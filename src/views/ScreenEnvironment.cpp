#include "ScreenEnvironment.h"

#include <QtGlobal>

namespace blinkwerk::screens {

namespace {
KeyValueStore *g_store = nullptr;
}

KeyValueStore &store()
{
    Q_ASSERT_X(g_store, "screens::store", "no store installed");
    return *g_store;
}

void setStore(KeyValueStore *s) { g_store = s; }
KeyValueStore *ScopedStore::current() { return g_store; }

}  // namespace blinkwerk::screens
