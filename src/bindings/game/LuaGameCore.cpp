/*
 * Keeps one process-wide pointer to the installed game core and hands it out as a reference,
 * throwing while that pointer is null.
 */
#include "bindings/game/LuaGameCore.h"

#include <atomic>

#include "system/Exception.h"

namespace LuaGenerated {
namespace {
std::atomic<LuaGameCore*> s_core{nullptr};
}  // namespace

void LuaGameCore::Install(LuaGameCore* core) { s_core.store(core); }

LuaGameCore& LuaGameCore::Current() {
    LuaGameCore* core = s_core.load();
    if (core == nullptr) throw System::InvalidOperationException("the game core is not installed");
    return *core;
}

}  // namespace LuaGenerated
