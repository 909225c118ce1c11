#pragma once
// CoolDownComponet: shows a cool-down or a countdown as a radial fill on the UI sprite of its
// object (a skill button): the sprite becomes a 360-degree filled sprite whose fill follows the
// remaining time, and an optional second sprite is tinted grey while the time runs. Slot mode
// (`isCD`) follows a cool-down slot of the time manager; time-stamp mode follows a server time at
// which a countdown of `TotalTime` seconds ends. A backward component (`IsForward` false) hides
// its object once the time is up. A slot whose full length is 0 or less counts as finished.

#include <cstdint>

#include "content/CoolDownClock.h"
#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/widgets/UISprite.h"

class CoolDownComponet : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(CoolDownComponet, VornicEngine::MonoBehaviour, "CoolDownComponet")
    COMPONENT_COPY(CoolDownComponet)
public:
    static constexpr VornicEngine::Color grayColor{0.43137255f, 0.43137255f, 0.43137255f, 1.0f};
    static constexpr VornicEngine::Color maskColor{1.0f, 1.0f, 1.0f, 1.0f};

    int32_t CDIndex() const { return m_cdIndex; }
    void SetCDIndex(int32_t value) { m_cdIndex = value; }
    int32_t EndTimeStamp() const { return m_endTimeStamp; }
    void SetEndTimeStamp(int32_t value) { m_endTimeStamp = value; }
    int32_t TotalTime() const { return m_totalTime; }
    void SetTotalTime(int32_t value) { m_totalTime = value; }
    UISprite* GraySprite() const { return VornicEngine::IsAlive(m_graySprite) ? m_graySprite.Get() : nullptr; }
    void SetGraySprite(UISprite* value) { m_graySprite = Ref<UISprite>(value); }
    bool IsForward() const { return _isForward; }
    void SetIsForward(bool value) { _isForward = value; }

    // Slot mode when true, time-stamp mode when false.
    bool isCD = false;

    // Brings the fill and the tint up to date with the time.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void TakeTargets();
    // Whether the time runs, and the fill it shows then.
    bool SlotFill(float& fill) const;
    bool StampFill(float& fill) const;

    // The time manager and the sprite are taken again by each copy when it starts.
    VornicEngine::NotCopied<const CoolDownClock*> _TimeMgr = nullptr;
    VornicEngine::NotCopied<Ref<UISprite>> _sprite;
    bool _isForward = true;
    int32_t m_cdIndex = 0;
    int32_t m_endTimeStamp = 0;
    int32_t m_totalTime = 0;
    Ref<UISprite> m_graySprite;
};
