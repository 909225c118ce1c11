/*
 * Tints a list of objects by colour tweens as hover and press messages arrive, and returns them to
 * a default colour read once from the component's own object. Messages may come before Start, so
 * the handlers and the colour accessors go through Init, whose body runs once. The handlers then
 * pass the chosen colour to TintAll, which prunes the target list and starts the tweens.
 */
#include "ui/toolkit/controls/UIButtonColorExt.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/tweens/TweenColor.h"
#include "ui/toolkit/widgets/UIWidget.h"

SYSTEM_TYPE_CREATABLE(UIButtonColorExt);

using VornicEngine::Color;
using VornicEngine::IsAlive;

UIButtonColorExt::UIButtonColorExt() {
    RegisterMessage<&UIButtonColorExt::OnPress>("OnPress");
    RegisterMessage<&UIButtonColorExt::OnHover>("OnHover");
}

void UIButtonColorExt::Init() {
    if (mStarted.get()) return;
    mStarted = true;
    if (tweenTargets.empty()) tweenTargets.push_back(Ref<VornicEngine::GameObject>(gameObject()));
    // The first source found wins: a widget hides a renderer, and a renderer without a material
    // falls through to the light.
    if (auto* w = GetComponent<UIWidget>()) {
        mColor = w->color();
    } else if (auto* r = GetComponent<VornicEngine::Renderer>(); r != nullptr && r->material() != nullptr) {
        mColor = r->material()->GetColor("_Color");
    } else if (auto* light = GetComponent<VornicEngine::Light>()) {
        mColor = light->color();
    } else {
        VornicEngine::Debug::LogWarning(FeskTools::GetHierarchy(gameObject()) +
                                        " has nothing for UIButtonColor to color");
        Setenabled(false);
        return;
    }
    EnableStep();
}

void UIButtonColorExt::Start() { Init(); }

Color UIButtonColorExt::defaultColor() {
    Init();
    return mColor;
}

void UIButtonColorExt::SetdefaultColor(const Color& value) {
    // Init runs first, or a later first use would overwrite the value with the colour read from
    // the object. Nothing is re-tinted here.
    Init();
    mColor = value;
}

void UIButtonColorExt::OnEnable() { EnableStep(); }

void UIButtonColorExt::EnableStep() {
    if (mStarted.get() && mHighlighted.get()) OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonColorExt::TintAll(const Color& color) {
    std::erase_if(tweenTargets, [](const Ref<VornicEngine::GameObject>& go) { return !IsAlive(go); });
    // A copy: a tween's start may run code that edits the list.
    for (const Ref<VornicEngine::GameObject>& go : std::vector(tweenTargets)) {
        // Tested again, since an earlier tween's start may have destroyed this target after the
        // pruning above.
        if (IsAlive(go)) TweenColor::Begin(go.Get(), duration, color);
    }
}

void UIButtonColorExt::OnPress(bool isPressed) {
    if (!enabled()) return;
    Init();
    // Init disables the component when it finds no colour source, so the state is tested again.
    if (!enabled()) return;
    TintAll(isPressed ? pressed : (UICamera::IsHighlighted(gameObject()) ? hover : mColor));
}

void UIButtonColorExt::OnHover(bool isOver) {
    if (!enabled()) return;
    Init();
    if (!enabled()) return;
    TintAll(isOver ? hover : mColor);
    mHighlighted = isOver;
}

void UIButtonColorExt::OnDisable() {
    if (!mStarted.get()) return;
    std::erase_if(tweenTargets, [](const Ref<VornicEngine::GameObject>& go) { return !IsAlive(go); });
    for (const Ref<VornicEngine::GameObject>& go : tweenTargets) {
        if (auto* tc = go->GetComponent<TweenColor>()) {
            // The default colour is written before the tween stops, so a half-run fade does not
            // stay; targets without a TweenColor are left alone.
            tc->Setvalue(mColor);
            tc->Setenabled(false);
        }
    }
}
