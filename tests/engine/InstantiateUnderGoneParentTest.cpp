// A copy asked for under a parent that cannot take it (destroyed, or being torn down while one of
// its subtree's OnDestroy handlers asks) fails as the re-parenting fails, and leaves no copy
// behind: no object of the copied tree stays in the scene, none wakes, and the frames after run
// over live objects only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

// A copyable behaviour counting the wake-ups of all its copies.
class Waker : public MonoBehaviour {
public:
    explicit Waker(int* awake) : m_awake(awake) {}
    Ref<Component> CloneComponent() const override { return MakeRef<Waker>(m_awake); }

protected:
    void Awake() override { ++*m_awake; }

private:
    int* m_awake;
};

class InstantiateUnderGoneParentTest : public EngineFixture {};

size_t ClonesIn(const std::vector<Ref<GameObject>>& objects) {
    size_t clones = 0;
    for (const Ref<GameObject>& go : objects) {
        if (go && go->name().find("(Clone)") != std::string::npos) ++clones;
    }
    return clones;
}

TEST_F(InstantiateUnderGoneParentTest, ACopyThatCannotBePlacedLeavesNothingBehind) {
    // `original` (with a child, a second one on the first, and a copyable behaviour) is copied under a
    // transform of the tree root > child > grandchild, which goes in different ways.
    struct World {
        Ref<GameObject> original, root, child, grandchild;
        std::vector<std::string> outcomes;  // what each attempt gave, in order
    };
    const auto attempt = [](World& w, Transform* parent) {
        try {
            Ref<GameObject> copy = Object::Instantiate(w.original.Get(), parent);
            w.outcomes.push_back(copy && copy->transform()->parent() == parent ? "placed" : "misplaced");
        } catch (const System::InvalidOperationException&) {
            w.outcomes.push_back("refused");
        }
    };
    struct Case {
        const char* what;
        std::function<void(World&)> onDestroy;  // the child's OnDestroy handler
        std::function<void(World&)> after;      // run after the root went (with the frame between)
        std::vector<std::string> outcomes;
        size_t clonesLeft;
    };
    const Case cases[] = {
        {"under the child, from its own OnDestroy",
         [&](World& w) { attempt(w, w.child->transform()); },
         nullptr,
         {"refused"},
         0},
        {"under the grandchild (torn down already), from the child's OnDestroy",
         [&](World& w) { attempt(w, w.grandchild->transform()); },
         nullptr,
         {"refused"},
         0},
        {"under the root (whose handlers come later), from the child's OnDestroy",
         [&](World& w) { attempt(w, w.root->transform()); },
         nullptr,
         {"refused"},
         0},
        {"under the root, then at the scene's root, from the child's OnDestroy",
         [&](World& w) {
             attempt(w, w.root->transform());
             attempt(w, nullptr);
         },
         nullptr,
         {"refused", "placed"},
         1},
        {"under the child once it went", nullptr, [&](World& w) { attempt(w, w.child->transform()); }, {"refused"}, 0},
        {"under the root once it went, twice",
         nullptr,
         [&](World& w) {
             attempt(w, w.root->transform());
             attempt(w, w.root->transform());
         },
         {"refused", "refused"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Instance().Reset();
        int awake = 0;
        World w;
        w.original = Make("original");
        Ref<GameObject> first = Make("first");
        Ref<GameObject> second = Make("second");
        first->transform()->SetParent(w.original->transform());
        second->transform()->SetParent(first->transform());
        w.original->AddComponent<Waker>(&awake);
        w.root = Make("root");
        w.child = Make("child");
        w.grandchild = Make("grandchild");
        w.child->transform()->SetParent(w.root->transform());
        w.grandchild->transform()->SetParent(w.child->transform());
        auto* handler = w.child->AddComponent<Recorder>(nullptr, "child");
        if (c.onDestroy) handler->onDestroy = [&w, &c](Recorder&) { c.onDestroy(w); };
        Frame();
        Object::DestroyImmediate(w.root.Get());
        Frame();
        if (c.after) c.after(w);
        Frame();
        Frame();
        EXPECT_EQ(w.outcomes, c.outcomes);
        EXPECT_EQ(ClonesIn(SceneManager::AllObjects()), c.clonesLeft);
        // The original's tree, and each copy with its two children.
        EXPECT_EQ(SceneManager::AllObjects().size(), 3 + 3 * c.clonesLeft);
        for (const Ref<GameObject>& go : SceneManager::AllObjects()) {
            ASSERT_TRUE(IsAlive(go));
            for (Transform* t = go->transform(); t != nullptr; t = t->parent()) {
                EXPECT_TRUE(IsAlive(t->gameObject())) << go->name() << " hangs under " << t->gameObject()->name();
            }
        }
        // The behaviour's copy woke only where the copy was placed (the original woke once).
        EXPECT_EQ(static_cast<size_t>(awake), 1 + c.clonesLeft);
        Player::Instance().Reset();
    }
}

}  // namespace
}  // namespace EngineTests
