/*
 * Runs the tooltip as a target and a follower: SetText and Hide only set mTarget and the data for
 * the next showing, while Update eases mCurrent toward it and derives alpha, position and scale
 * from that one value. SetText leaves the resting place in mPos and the size in mSize, which
 * Update reads for its slide. Widgets are collected once in Start, so ones added later do not
 * fade.
 */
#include "ui/toolkit/controls/UITooltip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(UITooltip);

using VornicEngine::IsAlive;
using VornicEngine::Vector3;

void UITooltip::Hide() {
    // Only the target changes here; Update then carries out the fade.
    if (mInstance == nullptr) return;
    mInstance->mTooltip = Ref<VornicEngine::GameObject>();
    mInstance->mTarget = 0.0f;
}

void UITooltip::Start() {
    for (UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) mWidgets.get().emplace_back(w);
    mPos = transform()->localPosition();
    if (!IsAlive(uiCamera)) uiCamera = Ref<VornicEngine::Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    SetAlpha(0.0f);
}

void UITooltip::Update() {
    // When the input camera reports a different object, the text belongs to the old one and fades
    // out. Text shown while no object is reported stays, as null matches null.
    if (mTooltip.get().Get() != UICamera::tooltipObject()) {
        mTooltip = Ref<VornicEngine::GameObject>();
        mTarget = 0.0f;
    }
    if (mCurrent == mTarget) return;
    const float f = std::clamp(RealTime::deltaTime() * appearSpeed, 0.0f, 1.0f);
    // With appearSpeed 10 and a 0.016 s frame, f is 0.16, so 16% of the remaining distance is
    // covered. A NaN passes through the clamp and is taken as a full step.
    mCurrent += (mTarget - mCurrent) * (std::isnan(f) ? 1.0f : f);
    // Easing closes only part of the gap each frame; the snap makes the values equal so that the
    // early return above takes over.
    if (std::fabs(mCurrent - mTarget) < 0.001f) mCurrent = mTarget;
    SetAlpha(mCurrent * mCurrent);
    if (scalingTransitions) {
        const Vector3 offset(mSize.x * 0.25f, -mSize.y * 0.25f, 0.0f);
        // The slide starts a quarter of the size to the left and above: for 200 by 40, from is
        // mPos plus (-50, 10). Scale meanwhile shrinks from 1.5 to 1.
        const Vector3 from = mPos - offset;
        transform()->SetlocalPosition(from + (mPos - from) * mCurrent);
        const float s = 1.5f - 0.5f * mCurrent;
        transform()->SetlocalScale({s, s, s});
    }
}

void UITooltip::SetAlpha(float val) {
    for (const Ref<UIWidget>& w : mWidgets.get()) {
        if (IsAlive(w)) w->Setalpha(val);
    }
}

void UITooltip::SetText(const std::string& tooltipText) {
    if (!IsAlive(text) || tooltipText.empty()) {
        mTooltip = Ref<VornicEngine::GameObject>();
        mTarget = 0.0f;
        return;
    }
    mTarget = 1.0f;
    mTooltip = Ref<VornicEngine::GameObject>(UICamera::tooltipObject());
    text->Settext(tooltipText);
    const VornicEngine::Vector2 pointer = UICamera::lastEventPosition();
    mPos = {pointer.x, pointer.y, 0.0f};
    const Vector3 offset = text->transform()->localPosition();
    const Vector3 scale = text->transform()->localScale();
    const VornicEngine::Vector2 printed = text->printedSize();
    mSize = {printed.x * scale.x, printed.y * scale.y, 0.0f};
    if (IsAlive(background)) {
        const VornicEngine::Vector4 border = background->border();
        // The label's inset beyond the border is counted on both sides: printed 100, side borders
        // 10 and offset 14 give 100 + 20 + 8 = 128.
        mSize.x += border.x + border.z + (offset.x - border.x) * 2.0f;
        mSize.y += border.y + border.w + (-offset.y - border.y) * 2.0f;
        background->SetDimensions(static_cast<int32_t>(std::nearbyint(mSize.x)),
                                  static_cast<int32_t>(std::nearbyint(mSize.y)));
    }
    const float sw = static_cast<float>(VornicEngine::Screen::width());
    const float sh = static_cast<float>(VornicEngine::Screen::height());
    if (IsAlive(uiCamera) && sw > 0.0f && sh > 0.0f) {
        mPos.x = std::clamp(mPos.x / sw, 0.0f, 1.0f);
        mPos.y = std::clamp(mPos.y / sh, 0.0f, 1.0f);
        const VornicEngine::Transform* parent = transform()->parent();
        const float parentScale = parent != nullptr ? parent->lossyScale().y : 1.0f;
        const float activeSize = parentScale != 0.0f ? uiCamera->orthographicSize() / parentScale : 0.0f;
        // Screen pixels per local unit. At height 720 and activeSize 360 it is 1, so a 320-wide
        // tooltip on a 1280 screen keeps x at or below 0.75.
        const float ratio = activeSize != 0.0f ? (sh * 0.5f) / activeSize : 0.0f;
        mPos.x = std::min(mPos.x, 1.0f - ratio * mSize.x / sw);
        mPos.y = std::max(mPos.y, ratio * mSize.y / sh);
        transform()->Setposition(uiCamera->ViewportToWorldPoint(mPos));
        // Read back in local space so that rounding lands on whole local units.
        mPos = transform()->localPosition();
        mPos.x = std::nearbyint(mPos.x);
        mPos.y = std::nearbyint(mPos.y);
    } else {
        if (mPos.x + mSize.x > sw) mPos.x = sw - mSize.x;
        if (mPos.y - mSize.y < 0.0f) mPos.y = mSize.y;
        // Without a camera, pixels are shifted to put the origin at the screen's centre.
        mPos.x -= sw * 0.5f;
        mPos.y -= sh * 0.5f;
    }
    transform()->SetlocalPosition(mPos);
    VornicEngine::GameObject* anchors = IsAlive(tooltipRoot) ? tooltipRoot.Get() : text->gameObject();
    anchors->BroadcastMessage("UpdateAnchors", nullptr, VornicEngine::SendMessageOptions::DontRequireReceiver);
}
