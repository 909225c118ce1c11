/*
 * Walks from the UI root to the image object and its widget at start, each lookup needing the one
 * before, and then hands over the texture.
 */
#include "content/render/RTT.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/widgets/UITexture.h"

using namespace VornicEngine;

void RTT::Start() {
    root = Ref<GameObject>(GameObject::Find("UI Root(2D)"));
    if (!root) {
        Debug::LogError("RTT: the scene has no \"UI Root(2D)\"");
        return;
    }
    Transform* image = root->transform()->Find("Charactor/SubPanel_Char/Img_Char");
    if (image == nullptr) {
        Debug::LogError("RTT: \"UI Root(2D)\" has no \"Charactor/SubPanel_Char/Img_Char\"");
        return;
    }
    // Stored before the widget check, so go stays set even when no UITexture is found.
    go = Ref<GameObject>(image->gameObject());
    auto* widget = go->GetComponent<UITexture>();
    if (widget == nullptr) {
        Debug::LogError("RTT: \"Img_Char\" has no UITexture");
        return;
    }
    widget->SetmainTexture(pic.Get());
}
