// Static batching from the scripts: the whole list is read and checked before the engine combines
// anything; a nil entry keeps its place.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::MeshRenderer;

// Checks that static batching called from scripts either takes a whole list or combines nothing.
// The fixture hangs two triangle objects, a and b, below a common root and publishes all three to
// the scripts, while Batched reads the outcome from the engine's renderers. The tests make script
// calls and then look at those flags, since the calls themselves return no values.
class BatchingScripts : public BindingFixture {
protected:
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        auto mesh = MakeRef<VornicEngine::Mesh>("tri");
        mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->Settriangles({0, 1, 2});
        root = MakeRef<GameObject>("root");
        for (const char* name : {"a", "b"}) {
            auto go = MakeRef<GameObject>(name);
            go->transform()->SetParent(root->transform(), false);
            go->AddComponent<VornicEngine::MeshFilter>()->SetsharedMesh(mesh);
            go->AddComponent<MeshRenderer>();
            parts.push_back(go);
        }
        SetGlobal("root", root.Get());
        SetGlobal("a", parts[0].Get());
        SetGlobal("b", parts[1].Get());
    }
    void TearDown() override {
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    bool Batched(size_t i) const { return parts[i]->GetComponent<MeshRenderer>()->isPartOfStaticBatch(); }
    Ref<GameObject> root;
    // Index 0 is a and index 1 is b, the order in which SetUp creates them; Batched relies on it.
    std::vector<Ref<GameObject>> parts;
};

TEST_F(BatchingScripts, ABadEntryCombinesNothing) {
    for (const char* bad :
         {"StaticBatchingUtility.CombineEx({a, 5}, root)", "StaticBatchingUtility.CombineEx({a, Color.Color()}, root)",
          "StaticBatchingUtility.CombineEx({a}, a.transform)", "StaticBatchingUtility.Combine(5)"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_NE(error.find("Specified cast is not valid"), std::string::npos) << bad << ": " << error;
    }
    // In {a, 5} the valid a comes before the bad entry, so combining while reading would already
    // have set this flag.
    EXPECT_FALSE(Batched(0));
    // An empty, nil or absent list is no error, and an absent root is accepted along with it.
    for (const char* none : {"StaticBatchingUtility.CombineEx({}, root)", "StaticBatchingUtility.CombineEx(nil)",
                             "StaticBatchingUtility.CombineEx()", "StaticBatchingUtility.Combine(nil)",
                             "StaticBatchingUtility.Combine()"}) {
        EXPECT_EQ(ErrorOf(none), "") << none;
    }
    EXPECT_FALSE(Batched(0));
}

TEST_F(BatchingScripts, ListsAndRoots) {
    // The nil takes position 1 and b stays at position 2, so a reader that stopped at the first
    // nil would miss b.
    EXPECT_EQ(Eval("select('#', StaticBatchingUtility.CombineEx({nil, b}, root))"), "0");
    EXPECT_FALSE(Batched(0));
    EXPECT_TRUE(Batched(1));
    EXPECT_EQ(parts[1]->GetComponent<MeshRenderer>()->staticBatchRootTransform(), root->transform());
    // Given the root alone, the call reaches its children, so a is now combined although no list
    // named it.
    Run("StaticBatchingUtility.Combine(root)");
    EXPECT_TRUE(Batched(0)) << "the rest below the root";
}

}  // namespace
}  // namespace BindingTest
