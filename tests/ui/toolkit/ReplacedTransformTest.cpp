// Components that keep their object's transform for their per-frame work, once a RectTransform took
// the place of the plain Transform they kept: they work on the new one (the old one is destroyed,
// with no parent and no children), not on the old one or not at all.
#include <functional>
#include <string>

#include "ToolkitFixture.h"
#include "engine/core/RectTransform.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/root/UIRoot.h"

namespace ToolkitTests {
namespace {

class ReplacedTransform : public ToolkitFixture {};

struct ReplacedCase {
    const char* name;
    // Adds the component to `go` (it keeps the transform in its waking), before the replacement.
    std::function<void(GameObject& go)> add;
    // What the component does to its object's transform afterwards.
    std::function<void(GameObject& go)> act;
    // Checks the object's transform as it is now.
    std::function<void(Transform& now)> expect;
};

TEST_F(ReplacedTransform, ComponentsWorkOnTheTransformThatTookThePlace) {
    const ReplacedCase cases[] = {
        {"the root scales its object", [](GameObject& go) { go.AddComponent<UIRoot>(); },
         [](GameObject& go) {
             Screen::SetResolution(1920, 1080, false);
             go.GetComponent<UIRoot>()->UpdateScale(false);
         },
         [](Transform& now) {
             const float s = 2.0f / 1080.0f;
             EXPECT_EQ(now.localScale(), Vector3(s, s, s));
         }},
        {"a drag lifts the item to depth zero", [](GameObject& go) { go.AddComponent<UIDragDropItem>(); },
         [](GameObject& go) { go.GetComponent<UIDragDropItem>()->StartDragging(); },
         [](Transform& now) { EXPECT_EQ(now.localPosition(), Vector3(1, 2, 0)); }},
    };
    for (const ReplacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node("parent");
        auto go = Node("item", parent.Get());
        go->transform()->SetlocalPosition({1, 2, 5});
        c.add(*go);
        Transform* old = go->transform();
        ASSERT_NE(go->AddComponent(RectTransform::StaticType()), nullptr);
        ASSERT_NE(go->transform(), old);
        c.act(*go);
        c.expect(*go->transform());
        // The old one was left alone: destroyed, with nothing under or above it.
        EXPECT_FALSE(IsAlive(old));
        EXPECT_EQ(old->parent(), nullptr);
        Object::DestroyImmediate(go.Get());
        Object::DestroyImmediate(parent.Get());
    }
}

}  // namespace
}  // namespace ToolkitTests
