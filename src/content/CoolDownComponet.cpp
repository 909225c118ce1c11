/*
 * Turns the time left into a sprite fill on every refresh, taking it from a cool-down slot or from
 * a server time stamp as `isCD` says. Start, OnEnable and Update all end in Refresh; the first two
 * take the clock and the sprite again beforehand, and Refresh changes nothing while either is
 * absent. SlotFill and StampFill write `fill` only when they return true, so the false result
 * alone marks the time as up.
 */
#include "content/CoolDownComponet.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

SYSTEM_TYPE_CREATABLE(CoolDownComponet);

using VornicEngine::Mathf;

void CoolDownComponet::TakeTargets() {
    _TimeMgr = CoolDownClock::Current();
    _sprite = Ref<UISprite>(GetComponent<UISprite>());
}

void CoolDownComponet::Start() {
    TakeTargets();
    Refresh();
}

void CoolDownComponet::OnEnable() {
    TakeTargets();
    Refresh();
}

void CoolDownComponet::Update() { Refresh(); }

bool CoolDownComponet::SlotFill(float& fill) const {
    const Ref<CoolDownItem> item = _TimeMgr.get()->GetCoolDownData(m_cdIndex);
    // A slot without a full length would divide by zero: it counts as finished.
    if (item == nullptr || item->CurTime <= 0.0f || item->MaxTime <= 0.0f) return false;
    // With MaxTime 10 and CurTime 3 the fill is 0.7 forward (it grows) and 0.3 backward (it
    // shrinks).
    const float c = _isForward ? item->CurTime : item->MaxTime - item->CurTime;
    fill = 1.0f - c / item->MaxTime;
    return true;
}

bool CoolDownComponet::StampFill(float& fill) const {
    const int32_t now = _TimeMgr.get()->GetServerGMTTime();
    if (m_totalTime < 1 || m_endTimeStamp <= 0 || now >= m_endTimeStamp) return false;
    // In 64 bits: stamps near the ends of the range must not wrap.
    const int64_t r = _isForward ? static_cast<int64_t>(m_endTimeStamp) - now
                                 : static_cast<int64_t>(now) + m_totalTime - m_endTimeStamp;
    // Total 10, end 100, now 97: r is 3 forward (fill 0.7) and 7 backward (fill 0.3). At now 80,
    // before the countdown's own span, r is 20 or -10, and the clamp holds the fill at 0 or 1.
    fill = Mathf::Clamp01(1.0f - static_cast<float>(r) / static_cast<float>(m_totalTime));
    return true;
}

void CoolDownComponet::Refresh() {
    if (_TimeMgr == nullptr || !VornicEngine::IsAlive(_sprite)) return;
    UISprite* sprite = _sprite.get().Get();
    if (sprite->type() != UIBasicSprite::Type::Filled) sprite->Settype(UIBasicSprite::Type::Filled);
    if (sprite->fillDirection() != UIBasicSprite::FillDirection::Radial360) {
        sprite->SetfillDirection(UIBasicSprite::FillDirection::Radial360);
    }
    float fill = 0.0f;
    const bool running = isCD ? SlotFill(fill) : StampFill(fill);
    UISprite* gray = GraySprite();
    if (running) {
        sprite->SetfillAmount(fill);
        if (gray != nullptr) gray->Setcolor(grayColor);
        return;
    }
    if (gray != nullptr) gray->Setcolor(maskColor);
    // After this the object has to be activated from elsewhere; OnEnable then refreshes at once
    // and hides it again if no time runs.
    if (!_isForward) gameObject()->SetActive(false);
}
