#pragma once
// AnimEvent: relays the animation events "Event_Common" (a text parameter) and "Event_Common_Int"
// (an integer parameter) to the function of that name in a script message table, called with the
// script instance and the parameter. A missing function is ignored; without a VM or either table
// reference nothing happens. Both references are released when new ones are set and when the
// component is destroyed; a copy has none.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class AnimEvent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimEvent, VornicEngine::MonoBehaviour, "AnimEvent")
    COMPONENT_COPY(AnimEvent)
public:
    AnimEvent();

    void SetMsgTable(int32_t msgTableRef, int32_t instanceRef);
    void Event_Common(const std::string& eventParam) { CallLua("Event_Common", eventParam); }
    void Event_Common_Int(int32_t eventParam) { CallLua("Event_Common_Int", eventParam); }
    // A text crosses as a string, a number as an integer.
    void CallLua(const std::string& luafunc, const std::variant<std::string, int32_t>& param);

    VornicEngine::NotCopied<int32_t> m_luaTableRef{-2};
    VornicEngine::NotCopied<int32_t> m_luaInstanceRef{-2};

protected:
    void OnDestroy() override;

private:
    // The engine's animation events (VornicEngine::AnimationEvent arguments).
    void OnEventCommon(System::Object* event);
    void OnEventCommonInt(System::Object* event);
};
