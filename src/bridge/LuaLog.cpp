/*
 * Routes each line to the installed sink or else to the engine log, with a prebuilt text as the
 * fallback when memory runs out. The sink and the rule live in function-local statics, so they are
 * constructed on first use, even during another file's static initialisation.
 */
#include "bridge/LuaLog.h"

#include <utility>

#include "engine/core/Debug.h"

namespace LuaInterface {

// Write casts the kind straight to the engine's LogType, so the build stops if these codes drift
// apart.
static_assert(static_cast<int32_t>(LuaLogKind::Exception) == static_cast<int32_t>(VornicEngine::LogType::Exception) &&
              static_cast<int32_t>(LuaLogKind::Warning) == static_cast<int32_t>(VornicEngine::LogType::Warning));

namespace {

LuaLog::Sink& CurrentSink() {
    static LuaLog::Sink sink;
    return sink;
}

// Made at load time, so the out-of-memory line needs no memory when it is written.
const std::string& OutOfMemoryText() {
    static const std::string text(VornicEngine::Debug::kOutOfMemoryText);
    return text;
}
// This initialiser makes the early call; without it the text would be built only at first use.
[[maybe_unused]] const bool s_outOfMemoryTextMade = (OutOfMemoryText(), true);

LuaLog::LevelRule& CurrentRule() {
    static LuaLog::LevelRule rule;
    return rule;
}

}  // namespace

bool LuaLog::Write(LuaLogKind kind, const std::string& text) {
    try {
        if (const Sink& sink = CurrentSink()) {
            sink(kind, text);
            return true;
        }
        VornicEngine::Debug::LogMessage(static_cast<VornicEngine::LogType>(kind), text);
        return true;
    } catch (const std::bad_alloc&) {
        WriteOutOfMemory();
        return false;
    }
}

void LuaLog::WriteOutOfMemory() noexcept {
    try {
        if (const Sink& sink = CurrentSink()) {
            sink(LuaLogKind::Error, OutOfMemoryText());
            return;
        }
    } catch (const std::bad_alloc&) {}
    // Reached when no sink is installed or when the sink itself ran out of memory.
    VornicEngine::Debug::LogOutOfMemory();
}

bool LuaLog::IsIncluded(LuaLogKind kind) {
    const LevelRule& rule = CurrentRule();
    // The empty rule is tested first because calling an empty std::function throws.
    return !rule || rule(kind);
}

LuaLog::Sink LuaLog::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

LuaLog::LevelRule LuaLog::SetLevelRule(LevelRule rule) { return std::exchange(CurrentRule(), std::move(rule)); }

}  // namespace LuaInterface
