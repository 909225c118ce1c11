// A copied tree (Object::Instantiate of a prefab) whose widgets refer to objects inside it: each
// copy points at the copies, while a reference to an object outside the tree stays.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "support/SceneFixture.h"
#include "ui/UIActivator.h"
#include "ui/UIBoundsAnchor.h"
#include "ui/UIGameObjectAnimation.h"
#include "ui/UIJoystick.h"
#include "ui/UIScaledSnap.h"
#include "ui/toolkit/layout/UIList.h"

namespace {

using namespace VornicEngine;

class CopiedTreeTest : public RestTest::SceneFixture {};

TEST_F(CopiedTreeTest, ReferencesIntoTheTreePointAtTheCopies) {
    auto outside = Node("outside");
    auto prefab = Node("prefab");
    prefab->SetActive(false);
    auto inner = Node("inner", prefab.Get());
    auto* stick = prefab->AddComponent<UIJoystick>();
    stick->handle = Ref<Transform>(inner->transform());
    stick->widgetsToFade = {Ref<UIWidget>(inner->AddComponent<UIWidget>())};
    // One list mixes an inside and an outside object, so the decision to repoint has to be made
    // per entry, with the order kept.
    prefab->AddComponent<UIActivator>()->targets = {inner, outside};
    prefab->AddComponent<UIGameObjectAnimation>()->frames = {inner};
    prefab->AddComponent<UIBoundsAnchor>()->container = inner;
    prefab->AddComponent<UIScaledSnap>()->container = outside;
    prefab->AddComponent<UIList>()->template_ = inner;

    Ref<GameObject> copy = Object::Instantiate(prefab.Get());
    // inner is the prefab's one child, so child 0 of the copy is its counterpart. The check that
    // follows has to stop the test if both are the same object, because the comparisons below
    // would then pass without a single reference having been repointed.
    GameObject* copiedInner = copy->transform()->GetChild(0)->gameObject();
    ASSERT_NE(copiedInner, inner.Get());
    const auto* s = copy->GetComponent<UIJoystick>();
    EXPECT_EQ(s->handle.Get(), copiedInner->transform());
    // A component reference has to land on the component of the copied object; the widget of the
    // prefab's own inner would be wrong here.
    EXPECT_EQ(s->widgetsToFade[0].Get(), copiedInner->GetComponent<UIWidget>());
    const auto* a = copy->GetComponent<UIActivator>();
    EXPECT_EQ(a->targets[0].Get(), copiedInner);
    EXPECT_EQ(a->targets[1].Get(), outside.Get()) << "outside the tree: kept";
    EXPECT_EQ(copy->GetComponent<UIGameObjectAnimation>()->frames[0].Get(), copiedInner);
    EXPECT_EQ(copy->GetComponent<UIBoundsAnchor>()->container.Get(), copiedInner);
    // This reference leads out of the tree, so nothing in the copy can replace it.
    EXPECT_EQ(copy->GetComponent<UIScaledSnap>()->container.Get(), outside.Get());
    EXPECT_EQ(copy->GetComponent<UIList>()->template_.Get(), copiedInner);
}

}  // namespace
