#pragma once
// Shared by the rich-text tests: a logger that keeps every message, and the engine's settings put
// back to their defaults around each test.

#include <string>
#include <vector>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtLogger.h"

namespace RichTextTests {

class KeptLog final : public Kestrane::HtLogger {
public:
    struct Line {
        Kestrane::HtLogLevel level;
        std::string message;
    };
    std::vector<Line> lines;
    void Log(Kestrane::HtLogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }
    bool Has(Kestrane::HtLogLevel level, const std::string& message) const {
        for (const Line& l : lines) {
            if (l.level == level && l.message == message) return true;
        }
        return false;
    }
};

// Installs a KeptLog and restores the engine's defaults afterwards.
struct EngineScope {
    Ref<KeptLog> log = MakeRef<KeptLog>();
    EngineScope() {
        Kestrane::HtEngine::Reset();
        Kestrane::HtEngine::RegisterLogger(log);
    }
    ~EngineScope() { Kestrane::HtEngine::Reset(); }
};

}  // namespace RichTextTests
