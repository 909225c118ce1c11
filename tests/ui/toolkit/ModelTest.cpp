/*
 * Checks UIModel, a widget that shows a separate model object through a camera of its own.
 * Creating a widget takes a numbered slot, the slot fixes where its camera stands in the world,
 * and running a frame places the camera and model and computes the viewport from the widget's
 * visible part. Slots are shared by all widgets and come back on destruction, so tests that count
 * them compare with the number already in use. Positions and viewports are read after a frame,
 * while slots and cameras exist as soon as the widget does.
 */
#include "ToolkitFixture.h"
#include "engine/render/Camera.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/models/UIModel.h"

namespace ToolkitTests {
namespace {

class ModelTest : public ToolkitFixture {
protected:
    ModelTest() {
        // The UI's camera: orthographic, layer 5, one world unit per pixel on a 1280 x 720 screen.
        auto go = Node("ui camera");
        go->Setlayer(5);
        keep.push_back(go);
        uiCam = go->AddComponent<Camera>();
        uiCam->Setorthographic(true);
        // Orthographic size is half the view height, so 360 covers the 720 pixels one to one and
        // widget units can be read as pixels in the viewport checks.
        uiCam->SetorthographicSize(360);
        uiCam->SetcullingMask(1 << 5);
        go->AddComponent<UICamera>();
        go->transform()->Setposition({0, 0, -100});
    }

    // The widget goes under the panel on the UI layer, while the model is a separate root object
    // that is only assigned to it. The optional output hands out a reference to the model for
    // tests that move it or add bones.
    UIModel* MakeModel(UIPanel* panel, const std::string& name, Ref<GameObject>* modelOut = nullptr) {
        auto go = Node(name, panel->gameObject());
        go->Setlayer(5);
        keep.push_back(go);
        auto model = Node(name + " model");
        keep.push_back(model);
        auto* w = go->AddComponent<UIModel>();
        w->SetmodelGameObject(model.Get());
        if (modelOut != nullptr) *modelOut = model;
        return w;
    }

    static Vector3 CameraPosition(UIModel* w) { return w->modelCamera->transform()->position(); }

    Camera* uiCam = nullptr;
};

TEST_F(ModelTest, SlotsAndCameraSetUp) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    // The depth is a static setting read when a widget makes its camera. It is put back to 0 right
    // after, so later widgets are unaffected, while this camera must keep its 7.
    UIModel::SetcameraDepth(7);
    UIModel* first = MakeModel(panel, "first");
    UIModel::SetcameraDepth(0);
    ASSERT_EQ(first->mNO, 1);
    Camera* cam = first->modelCamera.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name(), "first");
    EXPECT_EQ(cam->transform()->parent()->gameObject(), UIModel::root2attachCamera());
    EXPECT_EQ(UIModel::root2attachCamera()->name(), "UIModel Cameras");
    // 0x80000 is 1 << 19: the model camera draws layer 19 alone, apart from the UI on layer 5.
    EXPECT_EQ(cam->cullingMask(), 0x80000);
    EXPECT_EQ(cam->depth(), 7.0f);
    EXPECT_FALSE(cam->orthographic());
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    Frames(1);
    // The expected positions in these tests follow a grid of 70 columns, 10 units apart: x is -350
    // + 10 * (slot % 70) and y is -360 + 10 * (slot / 70). Slot 1 gives -340 and -360.
    EXPECT_EQ(CameraPosition(first), Vector3(-340, -360, -50));
    // Without a followed bone the model sits in front of its camera by the offsets.
    EXPECT_EQ(first->modelGameObject()->transform()->position(), Vector3(-340, -361, -47));
    EXPECT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_EQ(cam->farClipPlane(), 10.0f);
    // The unclipped widget's viewport: its 100 x 100 rectangle around the screen centre.
    EXPECT_NEAR(cam->rect().x, (640.0f - 50.0f) / 1280.0f, 1e-5f);
    EXPECT_NEAR(cam->rect().height, 100.0f / 720.0f, 1e-5f);
}

TEST_F(ModelTest, SlotsComeBackOnDestroyAndAreNeverShared) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    std::vector<UIModel*> models;
    for (int i = 0; i < 3; ++i) models.push_back(MakeModel(panel, "m" + std::to_string(i)));
    EXPECT_EQ(models[1]->mNO, 2);
    Ref<GameObject> cameraObject(models[1]->modelCamera->gameObject());
    // The middle of three slots is freed, so the next widget must reuse number 2 and not continue
    // with 4.
    VornicEngine::Object::DestroyImmediate(models[1]->gameObject());
    // The destroyed widget's camera goes with it, and its slot is the next one handed out.
    Frames(1);
    EXPECT_FALSE(IsAlive(cameraObject));
    UIModel* again = MakeModel(panel, "again");
    EXPECT_EQ(again->mNO, 2);
    Frames(1);
    EXPECT_EQ(CameraPosition(again), Vector3(-330, -360, -50));
}

TEST_F(ModelTest, AllSlotsInUseRefusesTheNextModel) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    const int32_t before = UIModel::slotsInUse();
    std::vector<UIModel*> models;
    // Starts from the slots already taken, so the loop ends exactly at the limit however many were
    // in use before.
    for (int32_t i = before; i < UIModel::s_MaxModelCount; ++i) models.push_back(MakeModel(panel, "m"));
    EXPECT_EQ(UIModel::slotsInUse(), UIModel::s_MaxModelCount);
    // Slot 70 starts the second row; the last fresh slot is 0.
    std::vector<int32_t> slots;
    for (UIModel* m : models) slots.push_back(m->mNO);
    // Sorting comes first because unique drops only neighbouring duplicates. If two models shared
    // a slot, the list would end up shorter than the number of models made.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    EXPECT_EQ(static_cast<int32_t>(slots.size()), UIModel::s_MaxModelCount - before);
    UIModel* refused = MakeModel(panel, "one too many");
    EXPECT_EQ(refused->mNO, UIModel::kNoSlot);
    EXPECT_FALSE(IsAlive(refused->modelCamera));
    ASSERT_EQ(Logged(LogType::Error).size(), 1u);
    EXPECT_NE(Logged(LogType::Error)[0].find("all 2450 model slots are in use"), std::string::npos);
    Frames(1);  // the refused widget places nothing and fails nowhere
    EXPECT_EQ(refused->modelGameObject()->transform()->position(), Vector3::zero());

    // A slot given back serves the next model.
    UIModel* seventieth = nullptr;
    for (UIModel* m : models) {
        if (m->mNO == 70) seventieth = m;
    }
    ASSERT_NE(seventieth, nullptr);
    // Slot 70 is column 0 of row 1: x is back at -350 and y is one step up from -360.
    EXPECT_EQ(CameraPosition(seventieth), Vector3(-350, -350, -50));
    VornicEngine::Object::DestroyImmediate(seventieth->gameObject());
    UIModel* next = MakeModel(panel, "next");
    EXPECT_EQ(next->mNO, 70);
}

TEST_F(ModelTest, ClippedWidgetViewportAndShift) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    // Centre 0, 0 and size 100 by 100, so the clip area reaches from -50 to 50 on both axes.
    panel->SetbaseClipRegion({0, 0, 100, 100});
    Ref<GameObject> model;
    UIModel* w = MakeModel(panel, "cut", &model);
    // Half cut off on the right: the widget spans 0 .. 100, the clip area -50 .. 50.
    w->transform()->SetlocalPosition({50, 0, 0});
    Frames(1);
    Camera* cam = w->modelCamera.Get();
    EXPECT_TRUE(cam->enabled());
    // Only 0 to 50 stays visible. With the origin at screen pixel 640, the viewport runs from 640
    // to 690, half the widget's width, and the model moves sideways by 1.5 for each of the 50
    // hidden units.
    EXPECT_NEAR(cam->rect().x, 640.0f / 1280.0f, 1e-5f);
    EXPECT_NEAR(cam->rect().width, 50.0f / 1280.0f, 1e-5f);
    const Vector3 camPos = CameraPosition(w);
    EXPECT_NEAR(model->transform()->position().x, camPos.x + 1.5f * 50.0f, 1e-3f);
    // Cut off on the left: shifted the other way.
    w->transform()->SetlocalPosition({-50, 0, 0});
    Frames(1);
    EXPECT_NEAR(model->transform()->position().x, camPos.x - 1.5f * 50.0f, 1e-3f);
    // Clipped away completely: the camera goes off, and comes back once visible again.
    w->transform()->SetlocalPosition({500, 0, 0});
    // The widget now spans 450 to 550, with no overlap left to give a viewport.
    Frames(1);
    EXPECT_FALSE(cam->enabled());
    w->transform()->SetlocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(cam->enabled());
}

TEST_F(ModelTest, FollowedBoneSnapsThenEases) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    Ref<GameObject> model;
    UIModel* w = MakeModel(panel, "hero", &model);
    auto hips = Node("hips", model.Get());
    auto head = Node("head", hips.Get());
    head->transform()->SetlocalPosition({0, 2, 0});
    // The bone is given as a path below the model object, so the height found is that of both
    // nodes together, here 0 + 2.
    w->mLookAtBone = "hips/head";
    Frames(1);
    // The first placement has no earlier height to ease from and takes 2 at once. The model is
    // then lowered by that much, which brings the bone level with the camera.
    EXPECT_FLOAT_EQ(w->mBoneOffY, 2.0f);
    const Vector3 camPos = CameraPosition(w);
    EXPECT_EQ(model->transform()->position(), Vector3(camPos.x, camPos.y - 2.0f, camPos.z + 1.5f));
    // A changed height is approached by 1.6 % of the gap per placement.
    head->transform()->SetlocalPosition({0, 3, 0});
    Frames(1);
    // The gap is 3 - 2 = 1 and 1.6 % of it is 0.016, so one frame moves the height from 2 to 2.016
    // while the target is already 3.
    EXPECT_NEAR(w->mBoneOffY, 2.016f, 1e-4f);
    EXPECT_FLOAT_EQ(w->mBoneOffY_Dest, 3.0f);
    // The last 0.001 is never closed.
    float current = 2.9995f;
    // The gap is 0.0005, so the value is left alone, yet the result is still false. Only the
    // exactly equal pair below reports true.
    EXPECT_FALSE(UIModel::InterpFloat(current, 3.0f, 0.8f, 0.02f, 0.05f));
    EXPECT_EQ(current, 2.9995f);
    EXPECT_TRUE(UIModel::InterpFloat(current, current, 0.8f, 0.02f, 0.05f));
    // A new model is measured afresh.
    auto other = Node("other");
    keep.push_back(other);
    auto otherHead = Node("head", Node("hips", other.Get()).Get());
    otherHead->transform()->SetlocalPosition({0, 5, 0});
    w->SetmodelGameObject(other.Get());
    // Assigning a model puts the marker for "not measured" back, so the next frame jumps to 5.
    // Easing from the old height would leave it just above 2.
    EXPECT_EQ(w->mBoneOffY, UIModel::s_invalidBoneOffY);
    Frames(1);
    EXPECT_FLOAT_EQ(w->mBoneOffY, 5.0f);
}

TEST_F(ModelTest, CameraFollowsTheWidgetsEnabling) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    UIModel* w = MakeModel(panel, "m");
    Frames(1);
    EXPECT_TRUE(w->modelCamera->enabled());
    // No frame runs between these steps, so the camera and the model have to follow the widget's
    // switch immediately.
    w->Setenabled(false);
    EXPECT_FALSE(w->modelCamera->enabled());
    EXPECT_FALSE(w->modelGameObject()->activeSelf());
    w->Setenabled(true);
    EXPECT_TRUE(w->modelCamera->enabled());
    EXPECT_FALSE(w->IsLayerChanglable());
}

TEST_F(ModelTest, ACopyTakesItsOwnSlotAndCamera) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    UIModel* original = MakeModel(panel, "hero");
    // Set on the original before copying, so the copy's camera can show that it was configured
    // from the copied fields, not from the defaults.
    original->mOffsetZ = 4;
    original->mLookAtBone = "hips/head";
    original->mOrthographic = true;
    // A plain copy of the fields would carry over the original's slot number and camera reference;
    // the copy has to replace both with its own.
    Ref<GameObject> copyGo = Object::Instantiate(original->gameObject(), panel->transform());
    keep.push_back(copyGo);
    auto* copy = copyGo->GetComponent<UIModel>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mOffsetZ, 4.0f);
    EXPECT_EQ(copy->mLookAtBone, "hips/head");
    EXPECT_NE(copy->mNO, original->mNO);
    ASSERT_TRUE(IsAlive(copy->modelCamera));
    EXPECT_NE(copy->modelCamera.Get(), original->modelCamera.Get());
    EXPECT_TRUE(copy->modelCamera->orthographic());
    EXPECT_EQ(copy->modelCamera->clearFlags(), CameraClearFlags::Depth);
    // Destroying the copy gives back its slot and leaves the original's camera alone.
    const int32_t inUse = UIModel::slotsInUse();
    Object::DestroyImmediate(copyGo.Get());
    EXPECT_EQ(UIModel::slotsInUse(), inUse - 1);
    EXPECT_TRUE(IsAlive(original->modelCamera));
}

}  // namespace
}  // namespace ToolkitTests
