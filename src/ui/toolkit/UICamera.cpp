/*
 * Keeps the shared list of enabled input cameras and delivers named UI events. Enabling a camera
 * adds it and sorts the list, so a layer look-up can take the first match as the topmost camera.
 * Notifications are synchronous and share one static nesting counter.
 */
#include "ui/toolkit/UICamera.h"

#include "engine/Debug.h"

using VornicEngine::GameObject;
using VornicEngine::SendMessageOptions;

VornicEngine::Camera* UICamera::cachedCamera() {
    // A destroyed camera fails the test too, so it is looked up again.
    if (!VornicEngine::IsAlive(mCam)) mCam = GetComponent<VornicEngine::Camera>();
    return mCam;
}

UICamera* UICamera::FindCameraForLayer(int32_t layer) {
    // Only the low five bits count: layers 5 and 37 both test bit 32.
    const int32_t bit = 1 << (layer & 31);
    for (int32_t i = 0; i < list.size; ++i) {
        UICamera* cam = list.buffer[static_cast<size_t>(i)];
        VornicEngine::Camera* engineCam = cam->cachedCamera();
        if (engineCam != nullptr && (engineCam->cullingMask() & bit) != 0) return cam;
    }
    return nullptr;
}

void UICamera::OnEnable() {
    list.Add(this);
    list.Sort([](UICamera* const& a, UICamera* const& b) {
        const float da = a->cachedCamera() != nullptr ? a->cachedCamera()->depth() : 0.0f;
        const float db = b->cachedCamera() != nullptr ? b->cachedCamera()->depth() : 0.0f;
        // Returning 1 puts a after b, so depth 5 comes before depth 0; an entry without an engine
        // camera sorts as depth 0.
        return da < db ? 1 : (da > db ? -1 : 0);
    });
}

void UICamera::OnDisable() { list.Remove(this); }

void UICamera::Notify(GameObject* go, const std::string& funcName, System::Object* obj) {
    if (!VornicEngine::IsAlive(go)) return;
    if (mNotifying >= MaxNotifyDepth) {
        VornicEngine::Debug::LogWarning("UICamera.Notify: \"" + funcName + "\" to " + go->name() +
                                        " refused: notifications nested deeper than 10");
        return;
    }
    ++mNotifying;
    // The destructor lowers the counter even when a handler throws; otherwise later notifications
    // would be refused for good.
    struct Leave {
        ~Leave() { --mNotifying; }
    } leave;
    if (go->activeInHierarchy()) go->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    // When the target is itself the generic handler, it must not receive the event twice.
    if (VornicEngine::IsAlive(genericEventHandler) && genericEventHandler != go) {
        genericEventHandler->SendMessage(funcName, obj, SendMessageOptions::DontRequireReceiver);
    }
    if (onNotify) onNotify(go, funcName, obj);
}

UICamera::MouseOrTouch UICamera::controller;
VornicEngine::Event<> UICamera::onScreenResize;
VornicEngine::Event<> UICamera::onSchemeChange;

void UICamera::SetcurrentScheme(ControlScheme value) {
    if (mLastScheme == value) return;
    // Stored before the event is raised, so listeners already read the new scheme.
    mLastScheme = value;
    onSchemeChange.Invoke();
}

int32_t UICamera::CountInputSources() {
    return VornicEngine::IsAlive(controller.pressed) ? 1 : 0;
}
