#pragma once
// UIColorPicker: turns the texture widget on its object into a hue (across) and brightness (up)
// field, fills the widget's texture with it at the first frame, and reports the colour under the
// pointer through `onChange`. Presses (not under the controller scheme) and drags sample the
// pointer; a pan moves the selected point. `Select(colour)` finds the nearest field colour for the
// marker and keeps the given colour as `value`. The field is at most 2048 pixels a side.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UICamera;

class UIColorPicker : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIColorPicker, VornicEngine::MonoBehaviour, "UIColorPicker")
    COMPONENT_COPY(UIColorPicker)
public:
    static constexpr int32_t kMaxSide = 2048;

    UIColorPicker();

    static inline UIColorPicker* current = nullptr;

    VornicEngine::Color value = VornicEngine::Color::white();
    Ref<UIWidget> selectionWidget;
    EventDelegate::ListMember onChange;

    // The field's colour at a normalised point: the hue curves across, towards black below the
    // middle and towards white above it.
    static VornicEngine::Color Sample(float x, float y);
    void Select(const VornicEngine::Color& c);
    void Select(VornicEngine::Vector2 point);

    void OnPress(bool pressed);
    void OnDrag(VornicEngine::Vector2 delta);
    void OnPan(VornicEngine::Vector2 delta);

    VornicEngine::Vector2 selectedPoint() const { return mPos; }
    VornicEngine::Texture2D* texture() const { return mTex.get().Get(); }

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override {
        VornicEngine::MonoBehaviour::RemapReferences(map);
        EventDelegate::Remap(&onChange.get(), map);
    }
    void Start() override;
    void OnDestroy() override;

private:
    void Sample();
    void PlaceMarker(float z);
    void Report();

    // The own texture widget and the event camera, held weakly: either may be destroyed first.
    VornicEngine::NotCopied<VornicEngine::WeakObject<UITexture>> mUITex;
    VornicEngine::NotCopied<Ref<VornicEngine::Texture2D>> mTex;
    VornicEngine::NotCopied<VornicEngine::WeakObject<UICamera>> mCam;
    VornicEngine::Vector2 mPos;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
