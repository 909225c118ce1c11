/*
 * These tests cover the toolkit's helpers for objects, files, sounds, depths, colours and screen
 * geometry. Much of what they touch is shared by the whole process: the data folder, the sound
 * filter, the screen size and the array that camera geometry is returned in. The fixtures and the
 * order of calls therefore matter. Later groups check the bounds and sizes of widgets, and the
 * last group copies a template under a parent, with a bare fixture that only resets the player
 * afterwards.
 */
#include "ToolkitFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "support/TempDir.h"
#include "system/Exception.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UINoBounds.h"

namespace ToolkitTests {
namespace {

class FeskToolsTest : public ToolkitFixture {
protected:
    // Saved files go into a temporary folder, and the sound filter forgets clips played by earlier
    // tests.
    FeskToolsTest() {
        m_oldData = Application::persistentDataPath();
        Application::SetpersistentDataPath(m_dir.Path().string());
        FeskTools::ResetSound();
    }
    // The body runs before the members are destroyed, so the old path is back before the temporary
    // folder goes.
    ~FeskToolsTest() override {
        Application::SetpersistentDataPath(m_oldData);
        FeskTools::ResetSound();
    }
    TempDir m_dir;
    std::string m_oldData;
};

TEST_F(FeskToolsTest, AddChildLayerRules) {
    auto parent = Node("parent");
    parent->Setlayer(7);
    // -1 asks for the parent's layer. 40 lies outside the 32 layers, so the new object stays on
    // layer 0.
    EXPECT_EQ(FeskTools::AddChild(parent.Get(), -1)->layer(), 7);
    EXPECT_EQ(FeskTools::AddChild(parent.Get(), 40)->layer(), 0);
    EXPECT_EQ(FeskTools::AddChild(parent.Get(), 3)->layer(), 3);
    GameObject* child = FeskTools::AddChild(parent.Get(), 3);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    // The default layer needs a parent: refused instead of reading a missing one.
    EXPECT_THROW(FeskTools::AddChild(nullptr, -1), System::ArgumentException);
    EXPECT_EQ(FeskTools::AddChild(nullptr, 4)->layer(), 4);
}

TEST_F(FeskToolsTest, NamesAndHierarchy) {
    auto a = Node("a");
    auto b = Node("b", a.Get());
    auto c = Node("c", b.Get());
    EXPECT_EQ(FeskTools::GetHierarchy(c.Get()), "a\\b\\c");
    EXPECT_EQ(FeskTools::GetHierarchy(nullptr), "");
    auto* cam = a->AddComponent<Camera>();
    auto* panel = b->AddComponent<UIPanel>();
    // The short type name drops the leading UI, while GetFuncName just below keeps the full class
    // name.
    EXPECT_EQ(FeskTools::GetTypeName(panel), "Panel");
    EXPECT_EQ(FeskTools::GetTypeName(cam), "Camera");
    EXPECT_EQ(FeskTools::GetTypeName(nullptr), "Null");
    EXPECT_EQ(FeskTools::GetFuncName(panel, "OnClick"), "UIPanel/OnClick");
    EXPECT_EQ(FeskTools::GetFuncName(nullptr, "x"), "<null>");
    EXPECT_TRUE(FeskTools::IsChild(a->transform(), c->transform()));
    EXPECT_FALSE(FeskTools::IsChild(c->transform(), a->transform()));
    EXPECT_EQ(FeskTools::GetRoot(c.Get()), a.Get());
}

TEST_F(FeskToolsTest, ExecuteReachesOnlyRegisteredHandlers) {
    auto root = Node("root");
    auto child = Node("child", root.Get());
    int calls = 0;
    auto* p1 = root->AddComponent<UIPanel>();
    auto* p2 = child->AddComponent<UIPanel>();
    // Handlers are registered by name on each instance, so both closures add to the same counter.
    p1->RegisterMessage("Refresh", [&] { ++calls; });
    p2->RegisterMessage("Refresh", [&] { ++calls; });
    FeskTools::ExecuteAll<UIPanel>(root.Get(), "Refresh");
    EXPECT_EQ(calls, 2);
    FeskTools::Execute<UIPanel>(root.Get(), "OnDisable");  // not a registered handler: nothing runs
    FeskTools::Broadcast("Refresh");
    // ExecuteAll reached both panels and so did the broadcast: 2 + 2.
    EXPECT_EQ(calls, 4);
    FeskTools::Broadcast("Nobody");  // no receiver anywhere: skipped silently
    EXPECT_TRUE(Logged(LogType::Error).empty());
}

TEST_F(FeskToolsTest, SaveAndLoadStayInsideTheDataFolder) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    // The pointer tells two requests apart: an empty array writes an empty file, and null deletes
    // the file.
    EXPECT_TRUE(FeskTools::Save("state.bin", &bytes));
    EXPECT_EQ(FeskTools::Load("state.bin"), bytes);
    const std::vector<uint8_t> none;
    EXPECT_TRUE(FeskTools::Save("empty.bin", &none));
    ASSERT_TRUE(FeskTools::Load("empty.bin").has_value());
    EXPECT_TRUE(FeskTools::Load("empty.bin")->empty());
    // Deleting a file that is not there still counts as success, and no file is made on the way.
    EXPECT_TRUE(FeskTools::Save("missing.bin", nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing.bin"));
    EXPECT_TRUE(FeskTools::Save("state.bin", nullptr));
    EXPECT_FALSE(FeskTools::Load("state.bin").has_value());

    const std::filesystem::path outside = m_dir.Path().parent_path() / "fesk_outside.bin";
    // The names are a step up, an absolute path, a backslash and an embedded zero character. The
    // last needs its length given, or the string would end after "a".
    for (const std::string& name :
         {std::string("../fesk_outside.bin"), outside.string(), std::string("sub\\x.bin"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(FeskTools::Save(name, &bytes)) << name;
        EXPECT_FALSE(FeskTools::Load(name).has_value()) << name;
        EXPECT_FALSE(FeskTools::Save(name, nullptr)) << name;  // deleting is refused too
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // Four names with three refused calls each give twelve errors.
    EXPECT_EQ(Logged(LogType::Error).size(), 12u);
    EXPECT_FALSE(FeskTools::Save("no/such/folder.bin", &bytes));  // sub-folders must exist
}

TEST_F(FeskToolsTest, DepthNormalisationKeepsSharedDepths) {
    UIPanel* panel = MakePanel("panel");
    std::vector<UIWidget*> widgets;
    for (int d : {5, 5, 9, -3}) widgets.push_back(MakeQuad(panel, "w", d, nullptr));
    Frames(1);
    // Distinct depths are renumbered from 0 in rising order, so -3, 5, 5, 9 become 0, 1, 1, 2. The
    // vector keeps its own order, which the indices below rely on.
    FeskTools::NormalizeWidgetDepths(widgets);
    EXPECT_EQ(widgets[0]->depth(), 1);
    EXPECT_EQ(widgets[1]->depth(), 1);
    EXPECT_EQ(widgets[2]->depth(), 2);
    EXPECT_EQ(widgets[3]->depth(), 0);
    // The next depth is one above the highest in use: 2 + 1.
    EXPECT_EQ(FeskTools::CalculateNextDepth(panel->gameObject()), 3);

    // Ignoring children with colliders skips 3D and 2D colliders alike, never the object itself.
    widgets[2]->gameObject()->AddComponent<BoxCollider2D>();
    // The widget at depth 2 now has a collider and is left out, so the highest is 1.
    EXPECT_EQ(FeskTools::CalculateNextDepth(panel->gameObject(), true), 2);
    widgets[0]->gameObject()->AddComponent<BoxCollider>();
    widgets[1]->gameObject()->AddComponent<BoxCollider>();
    // Only the widget at depth 0 is still without a collider.
    EXPECT_EQ(FeskTools::CalculateNextDepth(panel->gameObject(), true), 1);
    // The starting object counts in spite of its collider, giving 2 + 1.
    EXPECT_EQ(FeskTools::CalculateNextDepth(widgets[2]->gameObject(), true), 3);
}

TEST_F(FeskToolsTest, SoundRepeatFilter) {
    auto camGo = Node("camera");
    camGo->AddComponent<Camera>();
    auto click = MakeRef<AudioClip>("click", 44100, 1, 44100);
    auto other = MakeRef<AudioClip>("other", 44100, 1, 44100);
    EXPECT_NE(FeskTools::PlaySound(click.Get()), nullptr);
    EXPECT_EQ(FeskTools::PlaySound(click.Get()), nullptr);  // the same clip within 0.1 s
    EXPECT_NE(FeskTools::PlaySound(other.Get()), nullptr);
    // Only the latest clip is remembered, so playing another one in between lifts the block.
    EXPECT_NE(FeskTools::PlaySound(click.Get()), nullptr);  // another clip came in between
    // 0.2 s is longer than the filter's 0.1 s, so a null result below has another cause than this
    // pause.
    Frames(1, 0.2f);
    FeskTools::mGlobalSoundToggle = false;
    EXPECT_EQ(FeskTools::PlaySound(other.Get()), nullptr);
    FeskTools::mGlobalSoundToggle = true;
    EXPECT_EQ(FeskTools::PlaySound(other.Get()), nullptr);  // the silenced one was still recorded
    Frames(1, 0.2f);
    FeskTools::SetsoundVolume(0.005f);
    // The repeat time has passed again, so it is the volume of 0.005 that counts as silence here.
    EXPECT_EQ(FeskTools::PlaySound(click.Get()), nullptr);
}

}  // namespace
}  // namespace ToolkitTests

namespace ToolkitTests {
namespace {

class ScreenGeometryTest : public ToolkitFixture {};

TEST_F(ScreenGeometryTest, OrthographicSidesAndOddScreens) {
    Screen::SetResolution(1920, 1080, false);
    auto go = Node("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->Setorthographic(true);
    cam->SetorthographicSize(1);
    // Bound by reference on purpose, because the check after GetWorldCorners reads the same array
    // again. Code that needs the sides for longer has to copy them.
    const auto& sides = FeskTools::GetSides(cam, 0, nullptr);
    // With half the height 1, half the width is 1920 / 1080 = 1.7778. Index 0 is the left side, 1
    // the top and 2 the right.
    EXPECT_NEAR(sides[0].x, -1.7778f, 1e-4);
    EXPECT_NEAR(sides[2].x, 1.7778f, 1e-4);
    EXPECT_NEAR(sides[1].y, 1, 1e-6);
    FeskTools::GetWorldCorners(cam, 0, nullptr);
    EXPECT_NEAR(sides[0].y, -1, 1e-6);  // the shared array now holds the corners
    Screen::SetResolution(1921, 1080, false);
    const auto& odd = FeskTools::GetSides(cam, 0, nullptr);
    // With an odd width the middle of the top side lies 1 / 1921 left of zero, and the tolerance
    // is fine enough to show it.
    EXPECT_NEAR(odd[1].x, -1.0f / 1921, 1e-7);
}

TEST_F(ScreenGeometryTest, SmallConversions) {
    // Red, green and blue are multiplied by alpha, and alpha itself stays.
    EXPECT_EQ(FeskTools::ApplyPMA({1, 0.5f, 0, 0.5f}), Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(FeskTools::ApplyPMA({1, 0.5f, 0, 1}), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(FeskTools::RandomRange(3, 3), 3);
    bool seen[2] = {false, false};
    // The upper bound is included, so both 0 and 1 must turn up; 200 draws make a miss practically
    // impossible.
    for (int i = 0; i < 200; ++i) seen[FeskTools::RandomRange(0, 1)] = true;
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(FeskTools::KeyToCaption(37), "");   // percent
    EXPECT_EQ(FeskTools::KeyToCaption(310), "");  // left command
    EXPECT_EQ(FeskTools::KeyToCaption(110), "N");
    EXPECT_EQ(FeskTools::KeyToCaption(330), "(A)");
    EXPECT_EQ(FeskTools::KeyToCaption(345), "J15");
    EXPECT_EQ(FeskTools::keys().size(), 145u);
    // 0.5 x 255 = 127.5 is written as 80, which is 128, and alpha is left out.
    EXPECT_EQ(FeskTools::EncodeColor({1, 0.5f, 0, 0.2f}), "FF8000");
    // Offset 1 skips the bracket. The factor is about 1 / 255, so 80 comes back as 128 / 255 and
    // not as exactly 0.5.
    EXPECT_EQ(FeskTools::ParseColor("[FF8000]", 1), Color(1, 128 * 0.003921569f, 0, 1));
    // Only four digits follow the offset where six are needed.
    EXPECT_THROW(FeskTools::ParseColor("[FF80", 1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(FeskTools::ParseColor("FF8000", -1), System::ArgumentOutOfRangeException);
}

TEST_F(ScreenGeometryTest, RelativeBoundsSkipMarkedAndClippedContent) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* a = MakeQuad(panel, "a", 1, nullptr);
    QuadWidget* b = MakeQuad(panel, "b", 2, nullptr);
    b->transform()->SetlocalPosition({300, 0, 0});
    Bounds bounds = FeskMath::CalculateRelativeWidgetBounds(panel->transform());
    EXPECT_EQ(bounds.min(), Vector3(-50, -50, 0));
    // The second quad is 100 wide and centred at 300, so its right edge is at 350.
    EXPECT_EQ(bounds.max(), Vector3(350, 50, 0));
    b->gameObject()->AddComponent<UINoBounds>();
    bounds = FeskMath::CalculateRelativeWidgetBounds(panel->transform());
    EXPECT_EQ(bounds.max(), Vector3(50, 50, 0));
    a->gameObject()->SetActive(false);
    bounds = FeskMath::CalculateRelativeWidgetBounds(panel->transform());
    // One quad is marked and the other inactive, so nothing is left and the bounds have no size.
    EXPECT_EQ(bounds.size(), Vector3::zero());
    // The flag brings inactive objects back in but not marked ones, so the right edge is 50 and
    // not 350.
    bounds = FeskMath::CalculateRelativeWidgetBounds(panel->transform(), true);
    EXPECT_EQ(bounds.max(), Vector3(50, 50, 0));
}

TEST_F(ScreenGeometryTest, MoveAndResize) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    FeskMath::MoveRect(w, 0.5f, -0.5f);
    // Halves go upwards: 0.5 becomes 1, and -0.5 becomes 0.
    EXPECT_EQ(w->transform()->localPosition(), Vector3(1, 0, 0));
    FeskMath::ResizeWidget(w, UIWidgetPivot::Center, 103, 100, 2, 2);
    // With a centred pivot an odd width is lowered to an even one, so both edges keep the same
    // whole distance from the middle.
    EXPECT_EQ(w->width(), 102);
    // Asking for 103 again from 102 must change nothing, or repeated resizing would creep.
    FeskMath::ResizeWidget(w, UIWidgetPivot::Center, 103, 102, 2, 2);
    EXPECT_EQ(w->width(), 102);
    QuadWidget* left = MakeQuad(panel, "left", 2, nullptr);
    left->SetrawPivot(UIWidgetPivot::Left);
    left->SetDimensions(60, 20);
    // Moving the left edge by 50 would leave a width of 10. The minimum of 20 stops it at x = 40,
    // with the right edge still at 60.
    FeskMath::AdjustWidget(left, 50, 0, 0, 0, 20, 2);
    EXPECT_EQ(left->width(), 20);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x + 20, 60);  // the right edge stays
}

}  // namespace
}  // namespace ToolkitTests

// FeskTools.AddChild of a template: the copy goes under the parent at its origin, unrotated, at unit
// scale, on the parent's layer, whatever the template's own placement and layer.
namespace {

using VornicEngine::GameObject;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;

class TemplateChildTest : public ::testing::Test {
protected:
    // These tests use no toolkit fixture, so each one has to reset the shared player itself.
    ~TemplateChildTest() override { VornicEngine::Player::Instance().Reset(); }
};

TEST_F(TemplateChildTest, AddChildResetsThePlacementAndTakesTheParentsLayer) {
    const Ref<GameObject> root = MakeRef<GameObject>("UI Root");
    root->Setlayer(5);
    root->transform()->SetlocalPosition({10, 0, 0});
    const Ref<GameObject> prefab = MakeRef<GameObject>("panel");
    prefab->Setlayer(2);
    // Position, rotation, scale and layer all differ from the expected results, so a value copied
    // from the template by mistake would show.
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
    // The template's own child is copied along with it.
    EXPECT_EQ(child->transform()->childCount(), 1);
    // The template keeps its own.
    EXPECT_EQ(prefab->layer(), 2);
    EXPECT_EQ(prefab->transform()->localPosition(), Vector3(3, 4, 5));
}

TEST_F(TemplateChildTest, AddChildNeedsAParentAndATemplate) {
    const Ref<GameObject> root = MakeRef<GameObject>("UI Root");
    EXPECT_THROW(FeskTools::AddChild(nullptr, root.Get()), System::ArgumentNullException);
    // A null pointer selects the template overload and not the one taking a layer number.
    EXPECT_THROW(FeskTools::AddChild(root.Get(), nullptr), System::ArgumentNullException);
}

}  // namespace
