// The UI root: built once on first use with its design height by the screen's aspect ratio, its
// camera child and settings, and built anew once its root-scaling component is gone.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"

namespace {

using VornicEngine::Screen;

// Checks how GUIRoot builds, reuses and rebuilds the scene's UI root. Its getters take no
// arguments and work from shared state, so the tests steer them through the screen's resolution
// and the scene alone. The first call builds the objects; later ones return the same pointers
// until the UIRoot component is destroyed or the player is reset. The resolution outlives a test,
// so the destructor puts 1280x720 back.
class GUIRootTest : public EngineFixture {
protected:
    ~GUIRootTest() override { Screen::SetResolution(1280, 720, false); }
};

TEST_F(GUIRootTest, TheDesignHeightFollowsTheAspectRatio) {
    struct Case {
        int32_t width, height, manualHeight;
    };
    const Case cases[] = {
        {1920, 1080, 640},  // 16:9, about 1.78
        {1024, 768, 768},   // 4:3, about 1.33
        {1490, 1000, 640},  // exactly 1.49
        {1489, 1000, 768},  // just below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The height is chosen when the root is built, so the scene is emptied before each new
        // resolution. Otherwise the second case would get the root made for 1920x1080 and still
        // read 640 where 768 is wanted.
        VornicEngine::Player::Instance().Reset();
        Screen::SetResolution(c.width, c.height, false);
        UIRoot* root = GUIRoot::GetUIRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->manualHeight, c.manualHeight);
        EXPECT_EQ(root->scalingStyle, UIRoot::Scaling::ConstrainedOnMobiles);
    }
}

TEST_F(GUIRootTest, OneRootWithItsCameraServesEveryCall) {
    VornicEngine::GameObject* rootObj = GUIRoot::GetUIRootObj();
    ASSERT_NE(rootObj, nullptr);
    EXPECT_EQ(rootObj->name(), "UI Root(2D)");
    const int32_t ui = VornicEngine::LayerMask::NameToLayer("UI");
    EXPECT_EQ(rootObj->layer(), ui);
    EXPECT_NE(rootObj->GetComponent<UIPanel>(), nullptr);
    EXPECT_EQ(rootObj->GetComponent<UIRoot>(), GUIRoot::GetUIRoot());

    VornicEngine::GameObject* cameraObj = GUIRoot::GetCameraObj();
    EXPECT_EQ(cameraObj->name(), "Camera");
    EXPECT_EQ(cameraObj->transform()->parent(), rootObj->transform());
    EXPECT_EQ(cameraObj->layer(), ui);
    VornicEngine::Camera* camera = GUIRoot::GetCamera();
    EXPECT_EQ(camera->gameObject(), cameraObj);
    EXPECT_EQ(camera->depth(), 0.0f);
    EXPECT_EQ(camera->backgroundColor(), VornicEngine::Color::black());
    // The mask is a single bit, so this camera draws the UI layer and no other; on layer 5, say,
    // it would be 1 << 5 = 32.
    EXPECT_EQ(camera->cullingMask(), 1 << ui);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 1.0f);
    EXPECT_EQ(camera->nearClipPlane(), -2.0f);
    EXPECT_EQ(camera->farClipPlane(), 2.0f);
    EXPECT_EQ(GUIRoot::GetUICamera()->gameObject(), cameraObj);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GUIRoot::GetUIRootObj(), rootObj);
        EXPECT_EQ(GUIRoot::GetCameraObj(), cameraObj);
    }
    // The loop above compares only returned pointers. Counting live objects by name also catches
    // an extra root that was made and left in the scene.
    size_t roots = 0;
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (VornicEngine::IsAlive(go) && go->name() == "UI Root(2D)") ++roots;
    }
    EXPECT_EQ(roots, 1u);
}

TEST_F(GUIRootTest, ARootWhoseScalingComponentWasDestroyedIsBuiltAnew) {
    VornicEngine::GameObject* first = GUIRoot::GetUIRootObj();
    UICamera* firstInput = GUIRoot::GetUICamera();
    // Only the component goes, not the object carrying it, so a live root object is not enough for
    // the root to be reused.
    VornicEngine::Object::DestroyImmediate(GUIRoot::GetUIRoot());
    VornicEngine::GameObject* second = GUIRoot::GetUIRootObj();
    EXPECT_NE(second, first);
    EXPECT_TRUE(VornicEngine::IsAlive(GUIRoot::GetUIRoot()));
    EXPECT_NE(GUIRoot::GetUICamera(), firstInput);
    EXPECT_EQ(GUIRoot::GetCameraObj()->transform()->parent(), second->transform());
    EXPECT_NE(second->GetComponent<UIPanel>(), nullptr);

    // So after the whole scene is gone.
    VornicEngine::Player::Instance().Reset();
    EXPECT_TRUE(VornicEngine::IsAlive(GUIRoot::GetUIRootObj()));
}

}  // namespace
