/*
 * Checks how the return component finds the object it clicks and how UICamera passes a
 * notification on. ClickRecorder registers message handlers on a scene object and stores what
 * reaches it, so a test builds a small hierarchy, sends a click or a notification and reads the
 * recorder back. The component's fields are set first, then one frame is run, and only then is its
 * target looked at or clicked. The notify hook and the generic handler are static state of
 * UICamera that outlives a test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "device/ECReturnComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"

using VornicEngine::GameObject;

namespace {

// Records the UI events it receives.
class ClickRecorder : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ClickRecorder, VornicEngine::MonoBehaviour, "ClickRecorder")
    COMPONENT_COPY(ClickRecorder)
public:
    ClickRecorder() {
        RegisterMessage("OnClick", [this] { clicks.push_back(gameObject()->name()); });
        // Notifies its own object again, so the calls nest until Notify stops passing them on. The
        // increment comes after the nested call, so depth counts the handlers that ran to their
        // end.
        RegisterMessage("Again", [this] {
            UICamera::Notify(gameObject(), "Again", nullptr);
            ++depth;
        });
    }
    std::vector<std::string> clicks;
    int depth = 0;
};

class ReturnComponentTest : public EngineFixture {
protected:
    Ref<GameObject> Child(GameObject* parent, const std::string& name) {
        auto go = MakeRef<GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // The click test's hook captures a local vector by reference; left installed, it would write
    // to a dead object in a later test.
    void TearDown() override {
        UICamera::SetgenericEventHandler(nullptr);
        UICamera::onNotifyHandler = nullptr;
    }
};

TEST_F(ReturnComponentTest, FindChildNamesDotDotDotAndDepthFirstSearch) {
    auto root = Child(nullptr, "root");
    auto a = Child(root.Get(), "a");
    auto deep = Child(a.Get(), "target");
    // This one sits nearer to the root than the first target, but "a" and what is under it are
    // searched before it; a breadth-first search would return this one.
    auto b = Child(root.Get(), "target");
    EXPECT_EQ(ECReturnComponent::FindChild(root.Get(), "."), root.Get());
    EXPECT_EQ(ECReturnComponent::FindChild(a.Get(), ".."), root.Get());
    EXPECT_EQ(ECReturnComponent::FindChild(root.Get(), ".."), nullptr) << "null at the top";
    EXPECT_EQ(ECReturnComponent::FindChild(root.Get(), "target"), deep.Get()) << "depth first, in child order";
    EXPECT_EQ(ECReturnComponent::FindChild(root.Get(), "none"), nullptr);
    (void)b;
}

TEST_F(ReturnComponentTest, TargetsSelfOrAnObjectUnderAPanelAndClicksIt) {
    auto uiRoot = Child(nullptr, "UI Root(2D)");
    auto panel = Child(uiRoot.Get(), "Panel");
    auto inner = Child(panel.Get(), "Inner");
    auto button = Child(inner.Get(), "CloseButton");
    auto* recorder = button->AddComponent<ClickRecorder>();

    auto other = Child(nullptr, "holder");
    auto* byName = other->AddComponent<ECReturnComponent>();
    byName->nType = ECReturnComponent::TargetType::Other;
    byName->TargetPanelName = "Panel";
    byName->TargetObjName = "CloseButton";

    auto self = Child(nullptr, "self");
    auto* selfRecorder = self->AddComponent<ClickRecorder>();
    auto* bySelf = self->AddComponent<ECReturnComponent>();
    Frames(1);
    EXPECT_EQ(byName->TargetObj.Get(), button.Get());
    EXPECT_EQ(bySelf->TargetObj.Get(), self.Get());

    std::vector<std::string> hooked;
    UICamera::onNotifyHandler = [&hooked](GameObject* go, const std::string& name, System::Object*, System::Object*) {
        hooked.push_back(go->name() + ":" + name);
    };
    // The hook sees one notification per click, with the target as its object, besides the handler
    // on the target itself.
    byName->InvokeClick();
    bySelf->InvokeClick();
    EXPECT_EQ(recorder->clicks, std::vector<std::string>{"CloseButton"});
    EXPECT_EQ(selfRecorder->clicks, std::vector<std::string>{"self"});
    EXPECT_EQ(hooked, (std::vector<std::string>{"CloseButton:OnClick", "self:OnClick"}));
}

TEST_F(ReturnComponentTest, NoTargetWithoutAPanelOrRoot) {
    auto holder = Child(nullptr, "holder");
    auto* c = holder->AddComponent<ECReturnComponent>();
    c->nType = ECReturnComponent::TargetType::Other;
    c->TargetPanelName = "Panel";
    c->TargetObjName = "x";
    Frames(1);
    EXPECT_EQ(c->TargetObj, nullptr);
    c->InvokeClick();  // nothing to click: no error
}

TEST_F(ReturnComponentTest, NotifyReachesTheGenericHandlerAndRefusesDeepNesting) {
    auto target = Child(nullptr, "target");
    auto generic = Child(nullptr, "generic");
    auto* targetRecorder = target->AddComponent<ClickRecorder>();
    auto* genericRecorder = generic->AddComponent<ClickRecorder>();
    UICamera::SetgenericEventHandler(generic.Get());
    UICamera::Notify(target.Get(), "OnClick", nullptr);
    EXPECT_EQ(targetRecorder->clicks.size(), 1u);
    EXPECT_EQ(genericRecorder->clicks, std::vector<std::string>{"generic"});
    UICamera::SetgenericEventHandler(nullptr);
    UICamera::Notify(target.Get(), "Again", nullptr);  // each handler notifies again
    // The outermost call is not nested itself, so it adds one to the nested calls that are let
    // through. The generic handler was cleared before, which leaves this recorder alone in the
    // chain.
    EXPECT_EQ(targetRecorder->depth, UICamera::MaxNotifyDepth + 1) << "the twelfth nested notification is dropped";
}

}  // namespace
