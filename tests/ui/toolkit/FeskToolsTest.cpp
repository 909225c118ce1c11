// FeskTools.AddChild: the copy goes under the parent at its origin, unrotated, at unit scale, on the
// parent's layer, whatever the template's own placement and layer; the template stays as it was.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Transform.h"
#include "system/Exception.h"
#include "ui/toolkit/FeskTools.h"

namespace {

using VornicEngine::GameObject;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;

class FeskToolsTest : public ::testing::Test {
protected:
    ~FeskToolsTest() override { VornicEngine::Player::Instance().Reset(); }
};

TEST_F(FeskToolsTest, AddChildResetsThePlacementAndTakesTheParentsLayer) {
    const Ref<GameObject> root = MakeRef<GameObject>("UI Root");
    root->Setlayer(5);
    root->transform()->SetlocalPosition({10, 0, 0});
    const Ref<GameObject> prefab = MakeRef<GameObject>("panel");
    prefab->Setlayer(2);
    prefab->transform()->SetlocalPosition({3, 4, 5});
    prefab->transform()->SetlocalEulerAngles({0, 90, 0});
    prefab->transform()->SetlocalScale({2, 2, 2});
    MakeRef<GameObject>("InitTip")->transform()->SetParent(prefab->transform(), false);

    const Ref<GameObject> child = FeskTools::AddChild(root.Get(), prefab.Get());
    ASSERT_TRUE(child);
    EXPECT_NE(child.Get(), prefab.Get());
    EXPECT_EQ(child->transform()->parent(), root->transform());
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(child->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(child->transform()->localScale(), Vector3::one());
    EXPECT_EQ(child->transform()->childCount(), 1);
    // The template keeps its own.
    EXPECT_EQ(prefab->layer(), 2);
    EXPECT_EQ(prefab->transform()->localPosition(), Vector3(3, 4, 5));
}

TEST_F(FeskToolsTest, AddChildNeedsAParentAndATemplate) {
    const Ref<GameObject> root = MakeRef<GameObject>("UI Root");
    EXPECT_THROW(FeskTools::AddChild(nullptr, root.Get()), System::ArgumentNullException);
    EXPECT_THROW(FeskTools::AddChild(root.Get(), nullptr), System::ArgumentNullException);
}

}  // namespace
