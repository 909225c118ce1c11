#pragma once
// The network library's two report channels: short diagnostic lines for the process's standard output
// and the lines that matter to the game, which go to the engine log. The application installs the engine
// log as the sink at start-up; until then (and in tests that install their own) lines go to standard output.

#include <functional>
#include <string>
#include <string_view>

namespace VASK {

class NetLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    // Replaces the engine-log sink; an empty sink restores standard output. Returns the previous one.
    static Sink SetSink(Sink sink);
    // A line for the process's standard output only.
    static void Console(std::string_view line);
};

}  // namespace VASK
