#pragma once
// The UI binding fixture for the controls: a script function `frames(n)` that steps the engine n
// frames of 0.02 s (so a case can change something, let the controls run and read the result), and
// callback records whose runs are counted, published as script globals.

#include <map>
#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Player.h"
#include "ui/toolkit/events/EventDelegate.h"

namespace BindingTest {

class ControlBindingFixture : public UIBindingFixture {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        LuaDLL::lua_pushcclosure(
            L,
            [](lua_State* state) -> int {
                const int32_t n = LuaDLL::lua_tointeger(state, 1);
                for (int32_t i = 0; i < n; ++i) VornicEngine::Player::Instance().Step(0.02f);
                return 0;
            },
            0);
        LuaDLL::lua_setglobal(L, "frames");
    }
    void TearDown() override {
        delegates.clear();
        UIBindingFixture::TearDown();
    }

    // A callback record published as `name`; each run counts in runs[name] and, when `script` is
    // set, runs that script line (which may read the control's `current`).
    EventDelegate* Delegate(const std::string& name, const std::string& script = std::string()) {
        auto ed = MakeRef<EventDelegate>(EventDelegate::Callback([this, name, script] {
            ++runs[name];
            if (!script.empty()) Run(script);
        }));
        delegates[name] = ed;
        SetGlobal(name.c_str(), ed.Get());
        return ed.Get();
    }

    std::map<std::string, int> runs;
    std::map<std::string, Ref<EventDelegate>> delegates;
};

}  // namespace BindingTest
