#pragma once
// Builds a screen the way its tab does, on a context of the test's own:
// context, stack and navigation record first, then creation.

#include "Content/Record.h"
#include "views/Screen.h"

#include <memory>

namespace blinkwerk::testing {

template <typename S>
std::unique_ptr<S> buildScreen(ScreenContext &context, const Record &navigation, ScreenHost *stack = nullptr)
{
    auto screen = std::make_unique<S>();
    screen->setContext(&context);
    screen->setScreenHost(stack);
    screen->setNavigationRecord(navigation);
    screen->erstelle();
    return screen;
}

}  // namespace blinkwerk::testing
