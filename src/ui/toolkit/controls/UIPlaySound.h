#pragma once
// UIPlaySound: plays a sound clip through the toolkit's interface sound when its event arrives:
// once per hover-in or press (a repeated report of the same state plays nothing), on click, on
// release, when enabled or disabled, or when called. A clip still loading, a disabled button on the
// object or a disabled component plays nothing (the enable and disable triggers excepted).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIPlaySound : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPlaySound, VornicEngine::MonoBehaviour, "UIPlaySound")
    COMPONENT_COPY(UIPlaySound)
public:
    enum class Trigger : int32_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        Custom = 5,
        OnDisable = 6,
        OnEnable = 7,
    };

    UIPlaySound();

    Ref<VornicEngine::AudioClip> audioClip;
    Ref<VornicEngine::AudioMixerGroup> audioMixerGroup;
    Trigger trigger = Trigger::OnClick;
    float volume = 1.0f;
    float pitch = 1.0f;

    bool canPlay() const;
    void Play();

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnSelect(bool isSelected);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VornicEngine::NotCopied<bool> mIsOver = false;
};
