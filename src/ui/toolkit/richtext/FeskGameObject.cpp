/*
 * Draws an embedded object as a new scene object stretched over its layout rect, optionally with a
 * named component, a trigger collider and a click message. Without a command the click goes to the
 * root's object; with one it goes to the new object itself. The named component has to be added
 * before the command is looked up, because its handlers are among those searched.
 */
#include "ui/toolkit/richtext/FeskGameObject.h"

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskHtmlComponent.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane::Fesk {

using VornicEngine::GameObject;

namespace {

// True when a component of the object answers `name` by the named-handler registry.
bool HasHandler(const GameObject& go, std::string_view name) {
    for (const Ref<VornicEngine::Component>& c : go.components()) {
        if (c && c->messages().Find(name) != nullptr) return true;
    }
    return false;
}

}  // namespace

void FeskGameObject::Draw(std::u16string_view id, const HtRect& rect, System::Object* userData) {
    auto* root = System::As<VornicEngine::Transform>(userData);
    if (root == nullptr || !VornicEngine::IsAlive(root)) return;
    auto go = MakeRef<GameObject>(System::Text::Utf::ToUtf8(id));
    FeskDevice::Place(*go, *root, static_cast<float>(rect.X + rect.Width / 2),
                      static_cast<float>(-rect.Height / 2 - rect.Y), -1.0f);
    // Replaces the scale of 1 set by Place. The unit collider below is stretched with it, so on a
    // 120 by 40 rect it covers 120 by 40.
    go->transform()->SetlocalScale({static_cast<float>(rect.Width), static_cast<float>(rect.Height), 1.0f});
    if (!_componentname.empty()) FeskDevice::AddNamedComponent(*go, _componentname, _param);
    if (!_hasboxcollider) return;
    auto* box = go->AddComponent<VornicEngine::BoxCollider>();
    box->SetisTrigger(true);
    box->Setcenter({0.0f, 0.0f, -0.25f});
    box->Setsize({1.0f, 1.0f, 1.0f});
    auto* message = go->AddComponent<UIButtonMessage>();
    if (_command.empty()) {
        message->target = Ref<GameObject>(root->gameObject());
        message->functionName = HtEngine::LinkFunctionName;
    } else if (HasHandler(*go, _command)) {
        message->target = go;
        message->functionName = _command;
    } else {
        // Only a handler the object's components registered may be reached by name.
        HtEngine::Log(HtLogLevel::Warning, "html gameobj command is not a registered handler: {0}", _command);
        // Removed at once, so no click message without a target stays on the object. The collider
        // and the named component remain.
        VornicEngine::Object::DestroyImmediate(message);
    }
}

}  // namespace Kestrane::Fesk
