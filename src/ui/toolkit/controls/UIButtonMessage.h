#pragma once
// UIButtonMessage: sends the message `functionName` to `target` (its own object by default), and
// to every object below it with `includeChildren`, when the event chosen by `trigger` arrives; with
// the input camera's global hook installed each receiver is also reported to it. Only handlers
// registered under that name answer: nothing else is callable by name.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIButtonMessage : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIButtonMessage, VornicEngine::MonoBehaviour, "UIButtonMessage")
    COMPONENT_COPY(UIButtonMessage)
public:
    enum class Trigger : int32_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5
    };

    UIButtonMessage();

    Ref<VornicEngine::GameObject> target;
    // The message sent; none or empty sends nothing. Only handlers registered under it answer.
    std::optional<std::string> functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();

protected:
    void Start() override { mStarted = true; }
    void OnEnable() override;

private:
    void Send();

    VornicEngine::NotCopied<bool> mStarted = false;
};
