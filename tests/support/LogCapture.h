#pragma once
// Keeps the log lines written while it lives, under a lock, since lines may come from any thread.
// `EngineLogCapture` listens to the engine log: by default to every message as it is logged, on any thread;
// with `EngineLogCapture::MainThread` to the messages the main thread delivers at the frame. Other logs
// (the network library's report channel) build their capture on `CapturedLines`.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/LogType.h"

// The lines of one log, with their levels, in the order they came.
template <typename Level>
class CapturedLines {
public:
    struct Line {
        Level level;
        std::string text;
    };

    void Add(Level level, std::string text) {
        std::lock_guard guard(m_lock);
        m_lines.push_back({level, std::move(text)});
    }
    std::vector<Line> Lines() const {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    // Every text, or those of one level.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Line& line : Lines()) out.push_back(line.text);
        return out;
    }
    std::vector<std::string> Texts(Level level) const {
        std::vector<std::string> out;
        for (const Line& line : Lines())
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    // True when a line is exactly `text`.
    bool Has(const std::string& text) const {
        for (const Line& line : Lines())
            if (line.text == text) return true;
        return false;
    }
    // The number of lines that contain `part`, of any level or of one.
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const Line& line : Lines()) n += line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    int CountContaining(Level level, const std::string& part) const {
        int n = 0;
        for (const Line& line : Lines()) n += line.level == level && line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Every text, one per line.
    std::string Joined() const {
        std::string all;
        for (const Line& line : Lines()) all += line.text + "\n";
        return all;
    }
    bool Empty() const { return Lines().empty(); }
    void Clear() {
        std::lock_guard guard(m_lock);
        m_lines.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<Line> m_lines;
};

class EngineLogCapture : public CapturedLines<VornicEngine::LogType> {
public:
    enum Source { AnyThread, MainThread };

    explicit EngineLogCapture(Source source = AnyThread)
        : m_event(source == AnyThread ? VornicEngine::Application::logMessageReceivedThreaded()
                                      : VornicEngine::Application::logMessageReceived()),
          m_id(m_event.Add([this](const std::string& condition, const std::string&, VornicEngine::LogType type) {
              Add(type, condition);
          })) {}
    ~EngineLogCapture() { m_event.Remove(m_id); }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

private:
    VornicEngine::Application::LogCallback& m_event;
    int32_t m_id;
};
