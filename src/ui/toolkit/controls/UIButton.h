#pragma once
// UIButton: a tinted button with state sprites and a click callback list. It can be touched while
// the component is enabled and its collider is on; `isEnabled` switches the collider and tints every
// button on the object. The input system delivers "OnClick" by name; the click list's entries are
// the toolkit's callback records. Main thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NotCopied.h"
#include "ui/toolkit/controls/UIButtonColor.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "engine/render/Sprite.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UISprite.h"

class UIButton : public UIButtonColor {
    SYSTEM_TYPE(UIButton, UIButtonColor, "UIButton")
    COMPONENT_COPY(UIButton)
public:
    using Callback = std::function<void()>;

    UIButton();
    ~UIButton() override;

    // The button whose click list is running, else null.
    static inline UIButton* current = nullptr;

    bool dragHighlight = false;
    // Sprite names by state; a button made at run time has none (no name is not the empty name).
    std::optional<std::string> hoverSprite;
    std::optional<std::string> pressedSprite;
    std::optional<std::string> disabledSprite;
    // Images for a plain-sprite target; the hover image falls back to the normal one.
    Ref<VornicEngine::Sprite> hoverSprite2D;
    Ref<VornicEngine::Sprite> pressedSprite2D;
    Ref<VornicEngine::Sprite> disabledSprite2D;
    bool pixelSnap = false;
    // Run on click. Handlers serve the original: a copy starts without them.
    EventDelegate::ListMember onClick;

    bool isEnabled() const override;
    void SetisEnabled(bool value) override;
    // The normal state's sprite name: the target sprite's at first, none without an atlas sprite.
    const std::optional<std::string>& normalSprite();
    void SetnormalSprite(const std::optional<std::string>& value);
    VornicEngine::Sprite* normalSprite2D();
    void SetnormalSprite2D(VornicEngine::Sprite* value);
    bool donotSetSprite() const { return mDonotSetSprite; }
    void SetdonotSetSprite(bool value) { mDonotSetSprite = value; }
    void SetState(State state, bool instant) override;
    // Runs the click list unless another button's list is running or the button cannot be touched.
    void OnClick();

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override {
        UIButtonColor::RemapReferences(map);
        EventDelegate::Remap(&onClick.get(), map);
    }
    void OnInit() override;
    void OnDragOver() override;
    void OnDragOut() override;

private:
    void SetSprite(const std::optional<std::string>& name);
    void SetSprite(VornicEngine::Sprite* image);

    // The sprites of the tween target, held weakly: either may be destroyed before the button.
    VornicEngine::NotCopied<VornicEngine::WeakObject<UISprite>> mSprite;
    VornicEngine::NotCopied<VornicEngine::WeakObject<UI2DSprite>> mSprite2D;
    std::optional<std::string> mNormalSprite;
    Ref<VornicEngine::Sprite> mNormalSprite2D;
    bool mDonotSetSprite = false;
};
