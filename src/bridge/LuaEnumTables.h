#pragma once
// The data of the engine-enum tables: one member array per enumeration, then the list in registration order.

#include "bridge/LuaEnum.h"

namespace LuaInterface {
namespace {

using M = LuaEnum::Member;

constexpr M kLogType[] = {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
constexpr M kTouchPhase[] = {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}};

#define GC_ENUM(name) {#name, k##name, static_cast<int32_t>(sizeof(k##name) / sizeof(k##name[0]))}
constexpr LuaEnum::Enumeration kEnumerations[] = {
    GC_ENUM(LogType),
    GC_ENUM(TouchPhase),
};
#undef GC_ENUM

}  // namespace
}  // namespace LuaInterface
