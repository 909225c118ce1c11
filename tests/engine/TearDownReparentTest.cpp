// An OnDestroy handler of an object in a subtree being torn down moves transforms into, out of and
// within that subtree: objects made or kept alive never end up under an object that goes, no live
// parent keeps an object that went among its children, and after the frame every live object's
// parent and children can be walked (the sanitizers watch the memory of those gone).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

class TearDownReparentTest : public EngineFixture {};

TEST_F(TearDownReparentTest, TransformsMovedByATearDownsHandlersNeverPointAtObjectsGone) {
    // root (destroyed) > child (holds the handler) > grandchild; `live` stays.
    struct World {
        Ref<GameObject> root, child, grandchild, live, made;
    };
    struct Case {
        const char* what;
        std::function<void(World&)> onDestroy;
    };
    const Case cases[] = {
        {"a new object put under the child",
         [](World& w) {
             w.made = MakeRef<GameObject>("made");
             w.made->transform()->SetParent(w.child->transform());
         }},
        {"a live object put under the grandchild",
         [](World& w) { w.live->transform()->SetParent(w.grandchild->transform()); }},
        {"the grandchild put under the live object",
         [](World& w) { w.grandchild->transform()->SetParent(w.live->transform()); }},
        {"the grandchild put at the scene's root", [](World& w) { w.grandchild->transform()->SetParent(nullptr); }},
        {"the child itself put under the live object",
         [](World& w) { w.child->transform()->SetParent(w.live->transform()); }},
        {"a new object put under the live object, then under the root",
         [](World& w) {
             w.made = MakeRef<GameObject>("made");
             w.made->transform()->SetParent(w.live->transform());
             w.made->transform()->SetParent(w.root->transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Instance().Reset();
        World w;
        w.root = Make("root");
        w.child = Make("child");
        w.grandchild = Make("grandchild");
        w.live = Make("live");
        w.child->transform()->SetParent(w.root->transform());
        w.grandchild->transform()->SetParent(w.child->transform());
        auto* handler = w.child->AddComponent<Recorder>(nullptr, "child");
        handler->onDestroy = [&w, &c](Recorder&) { c.onDestroy(w); };
        Frame();
        Object::DestroyImmediate(w.root.Get());
        Frame();  // the graveyard lets the torn-down objects go
        Frame();
        // Every object still alive hangs under live objects only, and its children are alive.
        for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects()) {
            ASSERT_TRUE(IsAlive(go)) << go->name();
            for (Transform* t : go->GetComponentsInChildren<Transform>(true)) {
                ASSERT_TRUE(IsAlive(t->gameObject())) << t->gameObject()->name() << " under " << go->name();
                if (t->parent() != nullptr) {
                    EXPECT_TRUE(IsAlive(t->parent()->gameObject())) << t->gameObject()->name();
                }
                (void)t->position();
            }
        }
        for (const Ref<GameObject>& go : {w.live, w.made}) {
            if (!go || !IsAlive(go)) continue;
            for (Transform* t = go->transform(); t != nullptr; t = t->parent()) {
                EXPECT_TRUE(IsAlive(t->gameObject())) << go->name() << " hangs under " << t->gameObject()->name();
            }
            (void)go->transform()->position();
            EXPECT_EQ(go->scene(), SceneManager::GetActiveScene()) << go->name();
        }
        EXPECT_FALSE(IsAlive(w.child));
        Player::Instance().Reset();
    }
}

}  // namespace
}  // namespace EngineTests
