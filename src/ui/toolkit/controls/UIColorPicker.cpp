/*
 * Paints a colour field into a texture and converts between points of that field and colours.
 * Start builds the texture and selects the initial value; after that, pointer events, pans and
 * Select calls update the normalised point mPos, move the marker and then report the new value.
 * One static Sample function both paints the field and reads colours from it, so the picked colour
 * follows the same formula as the picture. Start must have found the texture widget before a
 * pointer can pick.
 */
#include "ui/toolkit/controls/UIColorPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/math/Color32.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"

SYSTEM_TYPE_CREATABLE(UIColorPicker);

using VornicEngine::Color;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// Eight keys evenly spaced over 0..1 with flat tangents.
VornicEngine::AnimationCurve Curve(std::initializer_list<float> values) {
    std::vector<VornicEngine::Keyframe> keys;
    int i = 0;
    // Dividing by 7 puts the eighth key at exactly 1, so a list of another length would not span
    // 0..1.
    for (float v : values) keys.emplace_back(static_cast<float>(i++) / 7.0f, v, 0.0f, 0.0f);
    return VornicEngine::AnimationCurve(std::move(keys));
}

// NaN is tested first because std::clamp would hand it back unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

UIColorPicker::UIColorPicker() {
    RegisterMessage<&UIColorPicker::OnPress>("OnPress");
    RegisterMessage<&UIColorPicker::OnDrag>("OnDrag");
    RegisterMessage<&UIColorPicker::OnPan>("OnPan");
}

Color UIColorPicker::Sample(float x, float y) {
    // The curves are built once, at the first call. Their shared last key of 0.5 makes the right
    // edge fade to grey.
    static const VornicEngine::AnimationCurve red = Curve({1, 1, 0, 0, 0, 1, 1, 0.5f});
    static const VornicEngine::AnimationCurve green = Curve({0, 1, 1, 1, 0, 0, 0, 0.5f});
    static const VornicEngine::AnimationCurve blue = Curve({0, 0, 0, 1, 1, 1, 0, 0.5f});
    Color c(red.Evaluate(x), green.Evaluate(x), blue.Evaluate(x), 1.0f);
    // The middle row has the pure hue. At x = 0, which is red, y = 0.25 gives f = 0.5 and (0.5, 0,
    // 0), while y = 0.75 also gives f = 0.5 but mixes towards white, for (1, 0.5, 0.5).
    if (y < 0.5f) {
        const float f = y * 2.0f;
        c = Color(c.r * f, c.g * f, c.b * f, 1.0f);
    } else {
        const float f = y * 2.0f - 1.0f;
        c = Color(c.r + (1.0f - c.r) * f, c.g + (1.0f - c.g) * f, c.b + (1.0f - c.b) * f, 1.0f);
    }
    return c;
}

void UIColorPicker::Start() {
    mUITex = VornicEngine::WeakObject<UITexture>(GetComponent<UITexture>());
    mCam = VornicEngine::WeakObject<UICamera>(UICamera::FindCameraForLayer(gameObject()->layer()));
    if (UITexture* tex = mUITex.get().Get()) {
        // The clamped size is kept in the members because Select by colour later searches a grid
        // of the same size.
        mWidth = std::clamp(tex->width(), 0, kMaxSide);
        mHeight = std::clamp(tex->height(), 0, kMaxSide);
        if (mWidth > 0 && mHeight > 0) {
            auto texture = MakeRef<VornicEngine::Texture2D>(mWidth, mHeight, VornicEngine::TextureFormat::RGB24, false);
            std::vector<VornicEngine::Color32> pixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight));
            for (int32_t py = 0; py < mHeight; ++py) {
                // Rows are built from the bottom; the texture takes its top row first.
                const size_t row = static_cast<size_t>(mHeight - 1 - py) * static_cast<size_t>(mWidth);
                for (int32_t px = 0; px < mWidth; ++px) {
                    const Color c = Sample(static_cast<float>(px - 1) / static_cast<float>(mWidth),
                                           static_cast<float>(py - 1) / static_cast<float>(mHeight));
                    pixels[row + static_cast<size_t>(px)] = VornicEngine::Color32(c);
                }
            }
            texture->SetPixels32(pixels);
            texture->SetfilterMode(VornicEngine::FilterMode::Trilinear);
            texture->SetwrapMode(VornicEngine::TextureWrapMode::Clamp);
            texture->Apply();
            mTex = texture;
            tex->SetmainTexture(texture.Get());
        }
    }
    // With a texture widget present this also runs onChange, so listeners hear the initial colour
    // at start; without one the value is stored silently.
    Select(value);
}

void UIColorPicker::OnDestroy() {
    // The picker created this texture in Start and owns it, so it goes with the picker; if none
    // was made there is nothing to destroy.
    if (mTex.get()) VornicEngine::Object::Destroy(mTex.get().Get());
    mTex = Ref<VornicEngine::Texture2D>();
}

void UIColorPicker::OnPress(bool pressed) {
    // A controller press has no pointer position to sample; that scheme moves the point by OnPan.
    // Releases are ignored.
    if (enabled() && pressed && UICamera::currentScheme() != UICamera::ControlScheme::Controller) Sample();
}

void UIColorPicker::OnDrag(Vector2 /*delta*/) {
    // The delta is unused because Sample reads the absolute pointer position.
    if (enabled()) Sample();
}

void UIColorPicker::OnPan(Vector2 delta) {
    if (!enabled()) return;
    // The delta is in fractions of the field, not pixels: from x = 0.95 a delta of 0.1 stops at 1.
    mPos = {Clamp01(mPos.x + delta.x), Clamp01(mPos.y + delta.y)};
    Select(mPos);
}

void UIColorPicker::Sample() {
    UITexture* tex = mUITex.get().Get();
    UICamera* cam = mCam.get().Get();
    if (tex == nullptr || cam == nullptr || cam->cachedCamera() == nullptr) return;
    const Vector2 screen = UICamera::lastEventPosition();
    const Vector3 world = cam->cachedCamera()->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    // The texture widget is on this same object, so the point and the widget's corners share one
    // local space.
    const Vector3 p = transform()->InverseTransformPoint(world);
    const UIWidget::Sides& c = tex->localCorners();
    const float w = c[2].x - c[0].x;
    const float h = c[2].y - c[0].y;
    // With corners at x = -100 and 100, a local x of 50 gives 0.75 and one of 150 is held at 1, so
    // a drag beyond the edge sticks to it. A side of zero length gives 0 instead of a division by
    // zero.
    mPos = {w != 0.0f ? Clamp01((p.x - c[0].x) / w) : 0.0f, h != 0.0f ? Clamp01((p.y - c[0].y) / h) : 0.0f};
    PlaceMarker(p.z);
    value = Sample(mPos.x, mPos.y);
    Report();
}

void UIColorPicker::Select(Vector2 point) {
    mPos = {Clamp01(point.x), Clamp01(point.y)};
    PlaceMarker(0.0f);
    value = Sample(mPos.x, mPos.y);
    Report();
}

// Searches the whole grid for the smallest squared RGB distance, ignoring alpha. On a tie the
// first point found stays, as the test is strict. A field of 2048 by 2048 costs over four million
// samples per call, so this is not for use each frame.
void UIColorPicker::Select(const Color& c) {
    if (mUITex.get().Get() == nullptr) {
        value = c;
        return;
    }
    float best = std::numeric_limits<float>::max();
    for (int32_t py = 0; py < mHeight; ++py) {
        const float fy = static_cast<float>(py - 1) / static_cast<float>(mHeight);
        for (int32_t px = 0; px < mWidth; ++px) {
            const float fx = static_cast<float>(px - 1) / static_cast<float>(mWidth);
            const Color s = Sample(fx, fy);
            const float dr = s.r - c.r, dg = s.g - c.g, db = s.b - c.b;
            const float d = dr * dr + dg * dg + db * db;
            if (d < best) {
                best = d;
                mPos = {fx, fy};
            }
        }
    }
    PlaceMarker(0.0f);
    // The exact colour asked for is kept, even when the marker sits on a field colour that merely
    // comes close.
    value = c;
    Report();
}

void UIColorPicker::PlaceMarker(float z) {
    UITexture* tex = mUITex.get().Get();
    UICamera* cam = mCam.get().Get();
    if (!VornicEngine::IsAlive(selectionWidget) || tex == nullptr) return;
    const UIWidget::Sides& c = tex->localCorners();
    // The reverse of the mapping in Sample: with corners at x = -100 and 100, a point at 0.75
    // lands at 50.
    const Vector3 local(c[0].x + (c[2].x - c[0].x) * mPos.x, c[0].y + (c[2].y - c[0].y) * mPos.y, z);
    const Vector3 world = transform()->TransformPoint(local);
    const VornicEngine::Camera* camera = cam != nullptr ? cam->cachedCamera() : nullptr;
    FeskMath::OverlayPosition(selectionWidget->transform(), world, camera);
}

void UIColorPicker::Report() {
    const Ref<UIColorPicker> self(this);  // a callback may destroy the picker
    // The previous picker is put back afterwards, so a callback that makes another picker report
    // still finds its own picker in `current` when that report returns.
    UIColorPicker* const before = current;
    current = this;
    EventDelegate::Execute(&onChange.get());
    current = before;
}
