#pragma once
// The edition of this build ("AD", "FULL" or "LITE"). Defined by exactly one
// small object file linked into each executable, so one build has one value.
namespace blinkwerk {
extern const char kAppVersion[];
}
