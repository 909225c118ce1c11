#include "bridge/LuaLog.h"

#include <cstdio>
#include <utility>

namespace LuaInterface {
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
    static constexpr const char* kNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    const auto code = static_cast<int32_t>(kind);
    std::fprintf(stderr, "[%s] %s\n", code >= 0 && code < 5 ? kNames[code] : "?", text.c_str());
}

bool LuaLog::IsIncluded(LuaLogKind kind) {
    const LevelRule& rule = CurrentRule();
    return !rule || rule(kind);
}

LuaLog::Sink LuaLog::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

LuaLog::LevelRule LuaLog::SetLevelRule(LevelRule rule) { return std::exchange(CurrentRule(), std::move(rule)); }

}  // namespace LuaInterface
