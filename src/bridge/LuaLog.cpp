#include "bridge/LuaLog.h"

#include <utility>

#include "engine/Debug.h"

namespace LuaInterface {

static_assert(static_cast<int32_t>(LuaLogKind::Exception) == static_cast<int32_t>(VornicEngine::LogType::Exception) &&
              static_cast<int32_t>(LuaLogKind::Warning) == static_cast<int32_t>(VornicEngine::LogType::Warning));

namespace {

LuaLog::Sink& CurrentSink() {
    static LuaLog::Sink sink;
    return sink;
}

LuaLog::LevelRule& CurrentRule() {
    static LuaLog::LevelRule rule;
    return rule;
}

}  // namespace

void LuaLog::Write(LuaLogKind kind, const std::string& text) {
    if (const Sink& sink = CurrentSink()) {
        sink(kind, text);
        return;
    }
    VornicEngine::Debug::LogMessage(static_cast<VornicEngine::LogType>(kind), text);
}

bool LuaLog::IsIncluded(LuaLogKind kind) {
    const LevelRule& rule = CurrentRule();
    return !rule || rule(kind);
}

LuaLog::Sink LuaLog::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

LuaLog::LevelRule LuaLog::SetLevelRule(LevelRule rule) { return std::exchange(CurrentRule(), std::move(rule)); }

}  // namespace LuaInterface
