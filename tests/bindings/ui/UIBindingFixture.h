#pragma once
// The binding fixture with a UI scene: a manual clock, the engine reset around each test, a panel
// with a sprite and a texture widget under it, a plain scene object, and script helpers (`err`
// gives a failing call's message, `keys` a table's sorted keys).

#include <string>
#include <vector>

#include "../BindingFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/Shader.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UITexture.h"

namespace BindingTest {

class UIBindingFixture : public BindingFixture {
protected:
    UIBindingFixture() : m_scope(m_clock) {}

    void SetUp() override {
        BindingFixture::SetUp();
        VornicEngine::Player::Instance().Reset();
        VornicEngine::Shader::Add("Unlit/Transparent Colored");
        panel = Node("panel")->AddComponent<UIPanel>();
        sprite = Node("sprite", panel->gameObject())->AddComponent<UISprite>();
        texture = Node("texture", panel->gameObject())->AddComponent<UITexture>();
        plain = Node("plain");
        SetGlobal("panel", panel);
        SetGlobal("s", sprite);
        SetGlobal("tex", texture);
        SetGlobal("go", plain.Get());
        SetGlobal("tr", plain->transform());
        Run("function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or tostring(e) end "
            "function keys(t) local k = {} for i in pairs(t) do k[#k + 1] = tostring(i) end table.sort(k) "
            "return table.concat(k, ',') end");
    }
    void TearDown() override {
        BindingFixture::TearDown();
        keep.clear();
        VornicEngine::Player::Instance().Reset();
        UIDrawCall::ReleaseAll();
    }

    // A new scene object kept for the test, under `parent` or at the root.
    Ref<VornicEngine::GameObject> Node(const std::string& name, VornicEngine::GameObject* parent = nullptr) {
        auto go = MakeRef<VornicEngine::GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        keep.push_back(go);
        return go;
    }

    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(0.02f);
    }

    std::vector<Ref<VornicEngine::GameObject>> keep;
    UIPanel* panel = nullptr;
    UISprite* sprite = nullptr;
    UITexture* texture = nullptr;
    Ref<VornicEngine::GameObject> plain;

private:
    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
};

// One script expression and the text it must give.
struct UICase {
    const char* name;
    const char* expression;
    const char* expected;
};

}  // namespace BindingTest
