// Scene-object paths and trees as the log texts show them.
#include "bridge/VornicDebugHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"

namespace {

using VornicEngine::GameObject;

// Builds small object trees on a freshly reset player and keeps them alive for the length of a
// test.
class DebugHelperTexts : public ::testing::Test {
protected:
    void SetUp() override { VornicEngine::Player::Instance().Reset(); }
    void TearDown() override {
        // Lets go of the fixture's own references before the player is reset.
        m_nodes.clear();
        VornicEngine::Player::Instance().Reset();
    }
    // Makes a node, below `parent` when one is given. The raw pointer stays valid until TearDown
    // because m_nodes holds a reference.
    GameObject* Child(GameObject* parent, const char* name) {
        auto go = MakeRef<GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        m_nodes.push_back(go);
        return go.Get();
    }

private:
    std::vector<Ref<GameObject>> m_nodes;
};

TEST_F(DebugHelperTexts, PathsAndTrees) {
    GameObject* root = Child(nullptr, "root");
    GameObject* a = Child(root, "a");
    Child(root, "c");
    GameObject* b = Child(a, "b");
    // 2.26 shows the rounding to one decimal: the tree prints 2.3.
    b->transform()->SetlocalPosition({1.0f, 2.26f, -3.0f});
    EXPECT_EQ(VornicDebugHelper::FormatGameObjectPath(b), "root.a.b");
    EXPECT_EQ(VornicDebugHelper::FormatGameObjectPath(root), "root");
    EXPECT_EQ(VornicDebugHelper::FormatGameObjectPath(nullptr), "");
    // The second argument limits the levels below the root: 1 shows a and c but not b, 0 shows the
    // root alone, and leaving it out shows the whole tree.
    EXPECT_EQ(VornicDebugHelper::FormatObjectTree(root, 1),
              "root ((0.0, 0.0, 0.0))\n  a ((0.0, 0.0, 0.0))\n  c ((0.0, 0.0, 0.0))\n");
    EXPECT_EQ(VornicDebugHelper::FormatObjectTree(root, 0), "root ((0.0, 0.0, 0.0))\n");
    EXPECT_EQ(VornicDebugHelper::FormatObjectTree(root),
              "root ((0.0, 0.0, 0.0))\n  a ((0.0, 0.0, 0.0))\n    b ((1.0, 2.3, -3.0))\n  c ((0.0, 0.0, 0.0))\n");
    EXPECT_EQ(VornicDebugHelper::FormatObjectTree(nullptr), "(null)\n");
}

}  // namespace
