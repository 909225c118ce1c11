#pragma once
// GUIKeyInputDeliver: the value-event relay of one widget object. When it wakes it registers itself
// on the value events of the controls on its own object (input submitted and changed, toggle and
// extended toggle switched, bar moved, popup choice, spring-panel report, tween and play-tween
// finished) and raises its nine relay events with the control that reported. The panel message
// handler subscribes to them when it wires the object and unsubscribes when it unwires it; the
// relay does nothing else. Controls added to the object after it woke are not registered.
//
// The registrations stay for the relay's life; when the relay is destroyed it takes them off the
// controls that still exist, so no control calls a relay that is gone.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIPlayTween.h"
#include "ui/toolkit/tweens/UITweener.h"

// A relay event: subscribers in the order they came, each under the key of its owner; raising
// calls a snapshot, so a subscriber may add or remove subscribers while it runs.
template <typename... Args>
class RelayEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) { m_handlers.emplace_back(owner, std::move(handler)); }
    // Removes the last subscription of that owner; none is no error.
    void Remove(const void* owner) {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (it->first == owner) {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    bool empty() const { return m_handlers.empty(); }
    size_t size() const { return m_handlers.size(); }
    void Raise(Args... args) const {
        if (m_handlers.empty()) return;
        const auto snapshot = m_handlers;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<const void*, Handler>> m_handlers;
};

class GUIKeyInputDeliver : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GUIKeyInputDeliver, VornicEngine::MonoBehaviour, "GUIKeyInputDeliver")
    COMPONENT_COPY(GUIKeyInputDeliver)
public:
    using KeyDeliverHandler = RelayEvent<UIInput*>;
    using ToggleDeliverHandler = RelayEvent<UIToggle*>;
    using ToggleExDeliverHandler = RelayEvent<UIToggleEx*>;
    using ProgressBarDeliverHandler = RelayEvent<UIProgressBar*>;
    using PopupListDeliverHandler = RelayEvent<UIPopupList*>;
    using SpringPanelDeliverHandler = RelayEvent<SpringPanel*, int32_t, const VornicEngine::Vector3&>;
    using TweenerDeliverHandler = RelayEvent<UITweener*>;
    using PlayerTweenDeliverHandler = RelayEvent<UIPlayTween*>;

    // The text input on the same object, found on wake; null without one.
    VornicEngine::NotCopied<Ref<UIInput>> mInput;

    // The relay events; a copy starts without subscribers.
    VornicEngine::NotCopied<KeyDeliverHandler> OnSubmitHandle;
    VornicEngine::NotCopied<KeyDeliverHandler> OnChangeHandle;
    VornicEngine::NotCopied<ToggleDeliverHandler> OnToggleHandle;
    VornicEngine::NotCopied<ToggleExDeliverHandler> OnToggleExHandle;
    VornicEngine::NotCopied<ProgressBarDeliverHandler> OnProgressBarHandle;
    VornicEngine::NotCopied<PopupListDeliverHandler> OnPopupListHandle;
    VornicEngine::NotCopied<SpringPanelDeliverHandler> OnSpringPanelHandle;
    VornicEngine::NotCopied<TweenerDeliverHandler> OnTweenerHandle;
    VornicEngine::NotCopied<PlayerTweenDeliverHandler> OnPlayTweenHandle;

    // The forwarding operations the controls call; each raises its relay event with the control
    // that reported (the input itself, else the control class's `current`).
    void OnSubmit();
    void OnChange();
    void OnToggle();
    void OnToggleEx();
    void OnProgressBar();
    void OnPopupList();
    void OnSpringPanel(int32_t type, const VornicEngine::Vector3& pos);
    void OnTweenerFinish();
    void OnPlayTweenFinish();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // What the relay registered on, so that it can take its registrations off again.
    VornicEngine::NotCopied<Ref<UIToggle>> m_toggle;
    VornicEngine::NotCopied<Ref<UIToggleEx>> m_toggleEx;
    VornicEngine::NotCopied<Ref<UIProgressBar>> m_bar;
    VornicEngine::NotCopied<Ref<UIPopupList>> m_popup;
    VornicEngine::NotCopied<Ref<SpringPanel>> m_spring;
    VornicEngine::NotCopied<std::vector<Ref<UITweener>>> m_tweens;
    VornicEngine::NotCopied<Ref<UIPlayTween>> m_playTween;
};
