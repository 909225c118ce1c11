#pragma once
// Where the bridge writes its log lines: the engine log (VornicEngine::Debug), unless a sink is
// installed (tests capture the lines that way). The log-level rule of script print and warn sits
// above the bridge, so the start-up installs it (the WriteLogLevel setting); until then every level
// passes.

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>

namespace LuaInterface {

// The engine log's kinds, with their fixed codes (those of VornicEngine::LogType).
enum class LuaLogKind : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class LuaLog {
public:
    using Sink = std::function<void(LuaLogKind kind, const std::string& text)>;
    using LevelRule = std::function<bool(LuaLogKind kind)>;

    // Writing never throws std::bad_alloc: when memory runs out, the out-of-memory text, made before it
    // is needed, is written in the line's place and the result is false.
    static bool Write(LuaLogKind kind, const std::string& text);
    static bool Error(const std::string& text) { return Write(LuaLogKind::Error, text); }
    static bool Warning(const std::string& text) { return Write(LuaLogKind::Warning, text); }
    static bool Info(const std::string& text) { return Write(LuaLogKind::Log, text); }
    // Writes the text `build()` makes; when making it runs out of memory, the out-of-memory text (false).
    template <typename Build>
    static bool WriteBuilt(LuaLogKind kind, Build&& build) {
        try {
            return Write(kind, std::forward<Build>(build)());
        } catch (const std::bad_alloc&) {
            WriteOutOfMemory();
            return false;
        }
    }
    static void WriteOutOfMemory() noexcept;

    // True when the configured log level lets messages of `kind` through (script print and warn).
    static bool IsIncluded(LuaLogKind kind);

    // Replaces the sink / the level rule; an empty function restores the default. Returns the previous one.
    static Sink SetSink(Sink sink);
    static LevelRule SetLevelRule(LevelRule rule);
};

}  // namespace LuaInterface
