/*
 * Turns a click on a chat link into a call to the chat scripts, checking first that the object and
 * its link component exist.
 */
#include "ui/chat/ECTextItemComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/chat/ECChatUtility.h"
#include "ui/toolkit/richtext/FeskLinkText.h"

SYSTEM_TYPE_CREATABLE(ECTextItemComponent);

ECTextItemComponent::ECTextItemComponent() { RegisterMessage<&ECTextItemComponent::OnClick>("OnClick"); }

void ECTextItemComponent::OnClick() {
    VornicEngine::GameObject* go = gameObject();
    if (go == nullptr) return;
    if (go->GetComponent<Kestrane::Fesk::FeskLinkText>() == nullptr) {
        VornicEngine::Debug::LogWarning("ECTextItemComponent OnClick: no FeskLinkText");
        return;
    }
    // A copy: the script may destroy this object, and with it this component, while it runs.
    const std::string paramStr = param();
    // An empty parameter is only warned about; the script still gets the click.
    if (paramStr.empty()) VornicEngine::Debug::LogWarning("FeskLink paramStr is empty!");
    // Holds a reference so that the object outlives the script call.
    const Ref<VornicEngine::GameObject> keep(go);
    ECChatUtility::OnClickHTML(go, paramStr);
}
