#pragma once
// Where the bridge writes its log lines: the engine log (VornicEngine::Debug), unless a sink is
// installed (tests capture the lines that way). The log-level rule of script print and warn sits
// above the bridge, so the start-up installs it (the WriteLogLevel setting); until then every level
// passes.

#include <cstdint>
#include <functional>
#include <string>

namespace LuaInterface {

// The engine log's kinds, with their fixed codes (those of VornicEngine::LogType).
enum class LuaLogKind : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class LuaLog {
public:
    using Sink = std::function<void(LuaLogKind kind, const std::string& text)>;
    using LevelRule = std::function<bool(LuaLogKind kind)>;

    static void Write(LuaLogKind kind, const std::string& text);
    static void Error(const std::string& text) { Write(LuaLogKind::Error, text); }
    static void Warning(const std::string& text) { Write(LuaLogKind::Warning, text); }
    static void Info(const std::string& text) { Write(LuaLogKind::Log, text); }

    // True when the configured log level lets messages of `kind` through (script print and warn).
    static bool IsIncluded(LuaLogKind kind);

    // Replaces the sink / the level rule; an empty function restores the default. Returns the previous one.
    static Sink SetSink(Sink sink);
    static LevelRule SetLevelRule(LevelRule rule);
};

}  // namespace LuaInterface
