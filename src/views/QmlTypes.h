#pragma once
namespace blinkwerk {
// Registers the screens' and renderers' C++ types in "Blinkwerk.Native".
void registerScreenTypes();
}
