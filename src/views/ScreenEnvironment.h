#pragma once
// The one store of the app, as every screen and row renderer reaches it.
// main() installs the app's store; tests install their own.

#include "Content/KeyValueStore.h"

namespace blinkwerk::screens {

KeyValueStore &store();
void setStore(KeyValueStore *store);

// Installs a store for the lifetime of the object (tests).
class ScopedStore {
public:
    explicit ScopedStore(KeyValueStore &s) : m_previous(current()) { setStore(&s); }
    ~ScopedStore() { setStore(m_previous); }

private:
    static KeyValueStore *current();
    KeyValueStore *m_previous;
};

}  // namespace blinkwerk::screens
