// Trees torn down in one frame whose OnDestroy handlers reach other trees, or their own: destroying a
// later tree's root or child at once or at the frame's end, starting their own root's tear-down again
// from inside it, letting go of the only outside holds on torn-down objects, and making objects that
// go in the same pass (their blocks may be ones just given back). Each tree's child is asked to go
// before its root or after it. Every OnDestroy runs once, children's before their parents', the
// memory of every object torn down stays readable until the frame ends, and nothing is left after
// it (the sanitizers watch the memory of those gone).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

class TearDownReachTest : public EngineFixture {};

enum class Reach {
    Nothing,
    NextRootAtOnce,   // DestroyImmediate of the next tree's root
    NextChildAtOnce,  // DestroyImmediate of the next tree's child (before its root)
    OwnRootAtOnce,    // DestroyImmediate of its own tree's root, from inside a tear-down
    NextRootLater,    // Destroy of the next tree's root: the same pass
    LetGo,            // drops the outside holds on the previous tree and the next
    MakeAndDestroy,   // a new object, destroyed in the same pass, and one destroyed at once
};

struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* leaf;
};

TEST_F(TearDownReachTest, HandlersReachingOtherTreesLeaveEveryTearDownWholeAndItsMemorySound) {
    struct Case {
        const char* what;
        Reach reach;
        bool childFirst;  // each tree's child is asked to go before its root
    };
    const Case cases[] = {
        {"nothing, children asked first", Reach::Nothing, true},
        {"nothing, roots asked first", Reach::Nothing, false},
        {"next root at once, children first", Reach::NextRootAtOnce, true},
        {"next root at once, roots first", Reach::NextRootAtOnce, false},
        {"next child at once, children first", Reach::NextChildAtOnce, true},
        {"next child at once, roots first", Reach::NextChildAtOnce, false},
        {"own root at once, children first", Reach::OwnRootAtOnce, true},
        {"own root at once, roots first", Reach::OwnRootAtOnce, false},
        {"next root later, children first", Reach::NextRootLater, true},
        {"next root later, roots first", Reach::NextRootLater, false},
        {"let go of the holds, children first", Reach::LetGo, true},
        {"let go of the holds, roots first", Reach::LetGo, false},
        {"make and destroy, children first", Reach::MakeAndDestroy, true},
        {"make and destroy, roots first", Reach::MakeAndDestroy, false},
    };
    constexpr size_t kTrees = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Instance().Reset();
        log.clear();
        std::vector<Tree> trees;
        // The test's own holds, by tree; LetGo drops some, then only the engine holds those objects.
        std::vector<std::vector<Ref<GameObject>>> held(kTrees);
        std::vector<Recorder*> handlers;
        for (size_t i = 0; i < kTrees; ++i) {
            const std::string n = std::to_string(i);
            Ref<GameObject> root = Make("r" + n), child = Make("c" + n), leaf = Make("l" + n);
            child->transform()->SetParent(root->transform());
            leaf->transform()->SetParent(child->transform());
            root->AddComponent<Recorder>(&log, "r" + n);
            handlers.push_back(child->AddComponent<Recorder>(&log, "c" + n));
            leaf->AddComponent<Recorder>(&log, "l" + n);
            trees.push_back({root.Get(), child.Get(), leaf.Get()});
            held[i] = {root, child, leaf};
        }
        std::vector<std::string> readBack;
        std::vector<Ref<GameObject>> made;
        for (size_t i = 0; i < kTrees; ++i) {
            handlers[i]->onDestroy = [&, i](Recorder&) {
                // The tree before this one (torn down already, or still being torn down) is readable
                // through plain pointers.
                if (i > 0) {
                    const Tree& previous = trees[i - 1];
                    for (GameObject* go : {previous.root, previous.child, previous.leaf})
                        readBack.push_back(go->name());
                }
                const bool next = i + 1 < kTrees;
                switch (c.reach) {
                    case Reach::Nothing:
                        break;
                    case Reach::NextRootAtOnce:
                        if (next) Object::DestroyImmediate(trees[i + 1].root);
                        break;
                    case Reach::NextChildAtOnce:
                        if (next) Object::DestroyImmediate(trees[i + 1].child);
                        break;
                    case Reach::OwnRootAtOnce:
                        Object::DestroyImmediate(trees[i].root);
                        break;
                    case Reach::NextRootLater:
                        if (next) Object::Destroy(trees[i + 1].root);
                        break;
                    case Reach::LetGo:
                        if (i > 0) held[i - 1].clear();
                        if (next) held[i + 1].clear();
                        break;
                    case Reach::MakeAndDestroy: {
                        Ref<GameObject> brief = Make("brief" + std::to_string(i));
                        brief->AddComponent<Recorder>(&log, "b" + std::to_string(i));
                        Object::Destroy(brief);
                        Ref<GameObject> instant = Make("instant" + std::to_string(i));
                        Object::DestroyImmediate(instant.Get());
                        made.push_back(Make("kept" + std::to_string(i)));
                        break;
                    }
                }
            };
        }
        Frame();
        log.clear();
        for (const Tree& t : trees) {
            if (c.childFirst) Object::Destroy(t.child);
            Object::Destroy(t.root);
            if (!c.childFirst) Object::Destroy(t.child);
        }
        Frame();

        const auto at = [&](const std::string& entry) {
            return std::find(log.begin(), log.end(), entry) - log.begin();
        };
        for (size_t i = 0; i < kTrees; ++i) {
            const std::string n = std::to_string(i);
            for (const char* part : {"r", "c", "l"}) {
                EXPECT_EQ(std::count(log.begin(), log.end(), part + n + ".OnDestroy"), 1) << part << n;
            }
            EXPECT_LT(at("l" + n + ".OnDestroy"), at("c" + n + ".OnDestroy")) << "tree " << n;
            EXPECT_LT(at("c" + n + ".OnDestroy"), at("r" + n + ".OnDestroy")) << "tree " << n;
            if (c.reach == Reach::MakeAndDestroy) {
                EXPECT_EQ(std::count(log.begin(), log.end(), "b" + n + ".OnDestroy"), 1) << n;
            }
        }
        // Each handler read the names of the tree before it.
        std::vector<std::string> names;
        for (size_t i = 0; i + 1 < kTrees; ++i) {
            for (const char* part : {"r", "c", "l"}) names.push_back(part + std::to_string(i));
        }
        std::sort(names.begin(), names.end());
        std::sort(readBack.begin(), readBack.end());
        EXPECT_EQ(readBack, names);
        for (const auto& tree : held) {
            for (const Ref<GameObject>& go : tree) EXPECT_FALSE(IsAlive(go)) << go->name();
        }
        // Only the objects made to stay are left, in a scene whose lists read soundly.
        std::vector<GameObject*> kept, listed;
        for (const Ref<GameObject>& go : made) kept.push_back(go.Get());
        for (const Ref<GameObject>& go : SceneManager::AllObjects()) listed.push_back(go.Get());
        std::sort(kept.begin(), kept.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, kept);
        for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects()) {
            EXPECT_TRUE(IsAlive(go));
            EXPECT_EQ(go->transform()->childCount(), 0) << go->name();
        }
        Frame();  // the frame after: nothing torn down is read again
        held.clear();
        made.clear();
    }
}

}  // namespace
}  // namespace EngineTests
