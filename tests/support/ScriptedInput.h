#pragma once
// The scripted-input driver of the UI event tests: a scenario is a list of frames, each with the
// touches, mouse moves and buttons, keys and axis values injected before it; the driver steps the
// engine one frame per entry (a fixed delta each) and records every event that the input camera's
// notification delivers as "frame event target [argument]" (frames count from 1). An event test is
// then a table of such scenarios with their expected logs.
//
//     Script s;
//     s.Touch(0, TouchPhase::Began, {100, 100}).Next();
//     s.Touch(0, TouchPhase::Ended, {100, 100}).Next();
//     EXPECT_EQ(RunScript(s), (Log{"1 OnPress button true", "2 OnPress button false", "2 OnClick button"}));
//
// The log is fed by UICamera's global hook, so a scenario sees exactly what the scripts would see;
// a test that installs its own hook chains onto `chained`.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MessageArgument.h"
#include "engine/core/Player.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/input/UICamera.h"

namespace ScriptedInput {

using Log = std::vector<std::string>;

// One frame's input, applied at the start of that frame.
struct Frame {
    struct TouchStep {
        int32_t finger;
        VornicEngine::TouchPhase phase;
        VornicEngine::Vector2 position;
        int32_t tapCount;
    };
    std::vector<TouchStep> touches;
    std::vector<VornicEngine::Vector2> mouseMoves;
    std::vector<std::pair<int32_t, bool>> mouseButtons;
    std::vector<std::pair<VornicEngine::KeyCode, bool>> keys;
    std::vector<std::pair<std::string, float>> axes;
    // Typed text (UTF-8) and a new input-method composition, when set.
    std::string typed;
    std::optional<std::string> composition;
    // Something to run before the frame is stepped (a setting changed between frames).
    std::function<void()> before;
    float delta = 0.02f;
    // Made by Idle: kept even when it holds nothing.
    bool idle = false;
};

// A scenario under construction: calls add to the frame being written; Next starts the next one.
class Script {
public:
    Script() : m_frames(1) {}

    Script& Touch(int32_t finger, VornicEngine::TouchPhase phase, VornicEngine::Vector2 pos, int32_t taps = 1) {
        Last().touches.push_back({finger, phase, pos, taps});
        return *this;
    }
    Script& MouseMove(VornicEngine::Vector2 pos) {
        Last().mouseMoves.push_back(pos);
        return *this;
    }
    Script& Mouse(int32_t button, bool down) {
        Last().mouseButtons.emplace_back(button, down);
        return *this;
    }
    Script& Key(VornicEngine::KeyCode key, bool down) {
        Last().keys.emplace_back(key, down);
        return *this;
    }
    Script& Axis(std::string name, float value) {
        Last().axes.emplace_back(std::move(name), value);
        return *this;
    }
    // Text typed in the frame being written (Input::InjectInputString).
    Script& Type(std::string utf8) {
        Last().typed += utf8;
        return *this;
    }
    // The input method's composition from the frame being written on (Input::InjectCompositionString).
    Script& Compose(std::string utf8) {
        Last().composition = std::move(utf8);
        return *this;
    }
    Script& Before(std::function<void()> run) {
        Last().before = std::move(run);
        return *this;
    }
    // The frame being written comes `seconds` after the previous one (the frame's delta time).
    Script& Lasting(float seconds) {
        Last().delta = seconds;
        return *this;
    }
    Script& Next() {
        m_frames.emplace_back();
        return *this;
    }
    // `count` empty frames, `delta` seconds apart, after the one being written.
    Script& Idle(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) {
            Next();
            Last().delta = delta;
            Last().idle = true;
        }
        return *this;
    }

    // The frames, without a trailing frame that a last Next left empty.
    std::vector<Frame> frames() const {
        std::vector<Frame> out = m_frames;
        const Frame& last = out.back();
        if (out.size() > 1 && !last.idle && last.touches.empty() && last.mouseMoves.empty() &&
            last.mouseButtons.empty() && last.keys.empty() && last.axes.empty() && last.typed.empty() &&
            !last.composition && !last.before) {
            out.pop_back();
        }
        return out;
    }

private:
    Frame& Last() { return m_frames.back(); }
    std::vector<Frame> m_frames;
};

// Records the delivered events while it lives (and calls `chained` after each).
class EventLog {
public:
    EventLog() {
        UICamera::onNotifyHandler = [this](VornicEngine::GameObject* go, const std::string& name, System::Object* obj,
                                           System::Object* param) {
            std::string line = std::to_string(frame) + " " + name + " " + (go != nullptr ? go->name() : "none");
            const std::string arg = VornicEngine::DescribeMessageArgument(obj);
            if (!arg.empty()) line += " " + arg;
            lines.push_back(line);
            if (chained) chained(go, name, obj, param);
        };
    }
    ~EventLog() { UICamera::onNotifyHandler = nullptr; }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Only the lines whose event is one of `events`.
    Log Only(const std::vector<std::string>& events) const {
        Log out;
        for (const auto& line : lines) {
            for (const auto& e : events) {
                if (line.find(" " + e + " ") != std::string::npos) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    int32_t frame = 0;
    Log lines;
    UICamera::NotifyHandler chained;
};

// Injects and steps each frame of the script; `afterFrame` runs after each step (with its number).
inline void Play(const Script& script, EventLog& log, const std::function<void(int32_t)>& afterFrame = {}) {
    using VornicEngine::Input;
    for (const Frame& f : script.frames()) {
        ++log.frame;
        if (f.before) f.before();
        for (const auto& t : f.touches) Input::InjectTouch(t.finger, t.phase, t.position, t.tapCount);
        for (const auto& m : f.mouseMoves) Input::InjectMousePosition({m.x, m.y, 0.0f});
        for (const auto& [button, down] : f.mouseButtons) Input::InjectMouseButton(button, down);
        for (const auto& [key, down] : f.keys) Input::InjectKey(key, down);
        for (const auto& [axis, value] : f.axes) Input::InjectAxis(axis, value);
        if (!f.typed.empty()) Input::InjectInputString(f.typed);
        if (f.composition) Input::InjectCompositionString(*f.composition);
        VornicEngine::Player::Instance().Step(f.delta);
        if (afterFrame) afterFrame(log.frame);
    }
}

// Plays the script and returns the events it delivered.
inline Log RunScript(const Script& script) {
    EventLog log;
    Play(script, log);
    return log.lines;
}

}  // namespace ScriptedInput
