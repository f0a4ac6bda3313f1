#pragma once
// What a screen may do with the stack of its tab. The shell's TabStack
// implements it; tests use a recording fake.

#include "Content/Record.h"

namespace blinkwerk {

enum class ScreenKind { Content, GroupList };

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual void pushScreen(ScreenKind kind, const Record &navigationRecord) = 0;
    virtual void popScreen() = 0;
    virtual void popToFirstScreen() = 0;
};

}  // namespace blinkwerk
