// The input camera's notification: every UI event leaves through Notify (the named message to the
// object, a copy to the generic handler, then the global hook), and the touch-hit list.

#include <algorithm>

#include "engine/core/RunGuarded.h"
#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::SendMessageOptions;

void UICamera::Notify(GameObject* go, const std::string& funcName, System::Object* obj) {
    if (mNotifying > MaxNotifyDepth) return;

    // With the controller, the events of a popup list's opener go to the open list itself.
    const UIToolkitLinks& links = UIToolkitLinks::Get();
    if (currentScheme() == ControlScheme::Controller && links.PopupIsOpen() && go != nullptr &&
        links.PopupSource() == go) {
        if (GameObject* popup = links.PopupObject()) go = popup;
    }
    if (!IsAlive(go) || !go->activeInHierarchy()) return;

    // The count comes down however the handlers leave: a failing handler or hook never leaves it
    // raised. The message dispatch logs a handler's failure; the hook's is logged here, and the
    // input goes on.
    ++mNotifying;
    struct Leave {
        ~Leave() { --mNotifying; }
    } leave;
    Ref<GameObject> keep(go);
    go->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    if (GameObject* generic = mGenericHandler.Get(); IsAlive(generic) && generic != go) {
        generic->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    }
    if (onNotifyHandler) {
        VornicEngine::RunGuarded([&] { onNotifyHandler(go, funcName, obj, nullptr); });
    }
}

void UICamera::SimulateNotify(GameObject* go, const std::string& funcName, System::Object* obj, System::Object* param) {
    if (onNotifyHandler) onNotifyHandler(go, funcName, obj, param);
}

bool UICamera::isTouchHitUI(int32_t fingerId) {
    if (fingerId == -1) return !mUIHitList.empty();
    return std::find(mUIHitList.begin(), mUIHitList.end(), fingerId) != mUIHitList.end();
}
