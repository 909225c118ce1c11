#include "ui/toolkit/UICamera.h"

#include "engine/Debug.h"

using VornicEngine::GameObject;
using VornicEngine::SendMessageOptions;

void UICamera::Notify(GameObject* go, const std::string& funcName, System::Object* obj) {
    if (!VornicEngine::IsAlive(go)) return;
    if (mNotifying >= MaxNotifyDepth) {
        VornicEngine::Debug::LogWarning("UICamera.Notify: \"" + funcName + "\" to " + go->name() +
                                        " refused: notifications nested deeper than 10");
        return;
    }
    ++mNotifying;
    struct Leave {
        ~Leave() { --mNotifying; }
    } leave;
    if (go->activeInHierarchy()) go->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    if (VornicEngine::IsAlive(genericEventHandler) && genericEventHandler != go) {
        genericEventHandler->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    }
    if (onNotify) onNotify(go, funcName, obj);
}
