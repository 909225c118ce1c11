#include "ToolkitFixture.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "support/TempDir.h"
#include "system/Exception.h"
#include "ui/toolkit/core/FeskTools.h"

namespace ToolkitTests {
namespace {

class FeskToolsTest : public ToolkitFixture {
protected:
    FeskToolsTest() {
        m_oldData = Application::persistentDataPath();
        Application::SetpersistentDataPath(m_dir.Path().string());
        FeskTools::ResetSound();
    }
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
    p1->RegisterMessage("Refresh", [&] { ++calls; });
    p2->RegisterMessage("Refresh", [&] { ++calls; });
    FeskTools::ExecuteAll<UIPanel>(root.Get(), "Refresh");
    EXPECT_EQ(calls, 2);
    FeskTools::Execute<UIPanel>(root.Get(), "OnDisable");  // not a registered handler: nothing runs
    FeskTools::Broadcast("Refresh");
    EXPECT_EQ(calls, 4);
    FeskTools::Broadcast("Nobody");  // no receiver anywhere: skipped silently
    EXPECT_TRUE(Logged(LogType::Error).empty());
}

TEST_F(FeskToolsTest, SaveAndLoadStayInsideTheDataFolder) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(FeskTools::Save("state.bin", &bytes));
    EXPECT_EQ(FeskTools::Load("state.bin"), bytes);
    const std::vector<uint8_t> none;
    EXPECT_TRUE(FeskTools::Save("empty.bin", &none));
    ASSERT_TRUE(FeskTools::Load("empty.bin").has_value());
    EXPECT_TRUE(FeskTools::Load("empty.bin")->empty());
    EXPECT_TRUE(FeskTools::Save("missing.bin", nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing.bin"));
    EXPECT_TRUE(FeskTools::Save("state.bin", nullptr));
    EXPECT_FALSE(FeskTools::Load("state.bin").has_value());

    const std::filesystem::path outside = m_dir.Path().parent_path() / "fesk_outside.bin";
    for (const std::string& name : {std::string("../fesk_outside.bin"), outside.string(),
                                    std::string("sub\\x.bin"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(FeskTools::Save(name, &bytes)) << name;
        EXPECT_FALSE(FeskTools::Load(name).has_value()) << name;
        EXPECT_FALSE(FeskTools::Save(name, nullptr)) << name;  // deleting is refused too
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Logged(LogType::Error).size(), 12u);
    EXPECT_FALSE(FeskTools::Save("no/such/folder.bin", &bytes));  // sub-folders must exist
}

TEST_F(FeskToolsTest, DepthNormalisationKeepsSharedDepths) {
    UIPanel* panel = MakePanel("panel");
    std::vector<UIWidget*> widgets;
    for (int d : {5, 5, 9, -3}) widgets.push_back(MakeQuad(panel, "w", d, nullptr));
    Frames(1);
    FeskTools::NormalizeWidgetDepths(widgets);
    EXPECT_EQ(widgets[0]->depth(), 1);
    EXPECT_EQ(widgets[1]->depth(), 1);
    EXPECT_EQ(widgets[2]->depth(), 2);
    EXPECT_EQ(widgets[3]->depth(), 0);
    EXPECT_EQ(FeskTools::CalculateNextDepth(panel->gameObject()), 3);
}

TEST_F(FeskToolsTest, SoundRepeatFilter) {
    auto camGo = Node("camera");
    camGo->AddComponent<Camera>();
    auto click = MakeRef<AudioClip>("click", 44100, 1, 44100);
    auto other = MakeRef<AudioClip>("other", 44100, 1, 44100);
    EXPECT_NE(FeskTools::PlaySound(click.Get()), nullptr);
    EXPECT_EQ(FeskTools::PlaySound(click.Get()), nullptr);  // the same clip within 0.1 s
    EXPECT_NE(FeskTools::PlaySound(other.Get()), nullptr);
    EXPECT_NE(FeskTools::PlaySound(click.Get()), nullptr);  // another clip came in between
    Frames(1, 0.2f);
    FeskTools::mGlobalSoundToggle = false;
    EXPECT_EQ(FeskTools::PlaySound(other.Get()), nullptr);
    FeskTools::mGlobalSoundToggle = true;
    EXPECT_EQ(FeskTools::PlaySound(other.Get()), nullptr);  // the silenced one was still recorded
    Frames(1, 0.2f);
    FeskTools::SetsoundVolume(0.005f);
    EXPECT_EQ(FeskTools::PlaySound(click.Get()), nullptr);
}

}  // namespace
}  // namespace ToolkitTests
