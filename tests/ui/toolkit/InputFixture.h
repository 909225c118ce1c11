#pragma once
// The input tests' fixture: a 1280 x 720 screen seen by an orthographic UI camera whose world units
// are screen pixels (screen (x, y) is world (x, y, 0)), an input camera on it, and buttons: quad
// widgets in a panel with a flat box collider over their rectangle. The class-wide input state is
// reset around each test, and the clock is moved past the first second so that a first click is
// never within the double-click window of time 0.

#include <string>

#include "ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "support/ScriptedInput.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/events/UIEventTrigger.h"
#include "ui/toolkit/events/UIKeyBinding.h"
#include "ui/toolkit/input/UIKeyNavigation.h"

namespace ToolkitTests {

using ScriptedInput::Log;
using ScriptedInput::Script;
using VornicEngine::TouchPhase;

class InputFixture : public ToolkitFixture {
protected:
    InputFixture() {
        ResetInputState();
        mat = Atlas("ui");
    }
    ~InputFixture() override { ResetInputState(); }

    static void ResetInputState() {
        UICamera::ResetState();
        UIKeyNavigation::list.Clear();
        UIKeyNavigation::mLastFrame = 0;
        UIKeyBinding::mList.clear();
        UIEventTrigger::current = nullptr;
    }

    // The UI camera at depth `depth`, seeing `mask`; frames then run until the panels are built and
    // the real time is past 1 s.
    UICamera* MakeCamera(const std::string& name = "UI Camera", float depth = 0.0f, int32_t mask = -1) {
        auto go = Node(name);
        keep.push_back(go);
        go->transform()->Setposition({640.0f, 360.0f, -100.0f});
        auto* cam = go->AddComponent<VornicEngine::Camera>();
        cam->Setorthographic(true);
        cam->SetorthographicSize(360.0f);
        cam->SetnearClipPlane(0.3f);
        cam->SetfarClipPlane(1000.0f);
        cam->Setdepth(depth);
        cam->SetcullingMask(mask);
        return go->AddComponent<UICamera>();
    }

    // A w x h button centred on screen point (x, y) at widget depth `depth`.
    QuadWidget* Button(UIPanel* panel, const std::string& name, float x, float y, int32_t depth = 0, int32_t w = 100,
                       int32_t h = 100) {
        QuadWidget* q = MakeQuad(panel, name, depth, mat.Get());
        q->transform()->SetlocalPosition({x, y, 0.0f});
        q->SetDimensions(w, h);
        auto* box = q->gameObject()->AddComponent<VornicEngine::BoxCollider>();
        box->Setsize({static_cast<float>(w), static_cast<float>(h), 0.0f});
        return q;
    }

    // Camera, one panel and the buttons "button" at (200, 200), "near" at (310, 200) and "other" at
    // (600, 200), all 100 x 100, settled.
    void StandardScene() {
        camera = MakeCamera();
        panel = MakePanel("panel");
        button = Button(panel, "button", 200.0f, 200.0f);
        other = Button(panel, "other", 600.0f, 200.0f);
        near = Button(panel, "near", 310.0f, 200.0f);
        Settle();
    }

    void Settle() { Frames(1, 1.0f); }

    Ref<Material> mat;
    UICamera* camera = nullptr;
    UIPanel* panel = nullptr;
    QuadWidget* button = nullptr;
    QuadWidget* other = nullptr;
    QuadWidget* near = nullptr;  // just right of button
};

}  // namespace ToolkitTests
