#pragma once
// ECMonoEventBehavor: relays the trigger contacts of its object's trigger volume to a script
// callback: (the other collider as its script object, 1 on enter / 0 on exit), through the VM
// bridge's protected call. Without a callback or a VM nothing is called. The callback is released
// when a new one is set and when the component is destroyed.

#include <cstdint>
#include <string>

#include "bridge/LuaRegistryRef.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class ECMonoEventBehavor : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECMonoEventBehavor, VornicEngine::MonoBehaviour, "ECMonoEventBehavor")
    COMPONENT_COPY(ECMonoEventBehavor)
public:
    ECMonoEventBehavor();

    void SetCallBack(Ref<LuaInterface::LuaRegistryRef> cbref);
    // `mt` names the contact for readers of the code; it is not passed on.
    void CallLuaFunc(System::Object* obj, int32_t state, const std::string& mt);

    void OnTriggerEnter(System::Object* other) { CallLuaFunc(other, 1, "OnTriggerEnter"); }
    void OnTriggerExit(System::Object* other) { CallLuaFunc(other, 0, "OnTriggerExit"); }

protected:
    void OnDestroy() override;

private:
    void ReleaseCallback();
    // A copy relays its own object's contacts and has no callback until one is set.
    VornicEngine::NotCopied<Ref<LuaInterface::LuaRegistryRef>> m_cbref;
};
