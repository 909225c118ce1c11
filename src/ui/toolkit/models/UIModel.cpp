/*
 * Gives each model widget a place in the off-screen grid with a camera there, and keeps that
 * camera's viewport in step with the widget on screen. Awake takes the slot and builds the camera,
 * OnAnchor does the framing again and again, and ReleaseSlotAndCamera undoes Awake. The free
 * slots, the counters, the UI camera and the cameras' parent object are shared by all model
 * widgets without a lock, so calls must stay on one thread.
 */
#include "ui/toolkit/models/UIModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UIModel);

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

namespace {

// Shared by every model widget. Never destroyed: an engine object released during the program's
// exit would reach engine lists that are gone by then.
Ref<GameObject>& CamerasRoot() {
    static auto* go = new Ref<GameObject>();
    return *go;
}
Ref<Camera>& SharedUICamera() {
    static auto* cam = new Ref<Camera>();
    return *cam;
}

// Slots given back are handed out in the order of fresh ones (1, 2, ..., then 0), so that once
// every model is gone the next one starts at slot 1 again: a min-heap by that order.
int32_t FreshOrder(int32_t slot) { return slot == 0 ? UIModel::s_MaxModelCount : slot; }
// The standard heap functions keep the largest element in front, so the comparison is turned round
// to bring the earliest slot there. With 0, 7 and 3 given back, 3 comes out first, then 7, then 0,
// which counts as 2450.
bool LaterSlot(int32_t a, int32_t b) { return FreshOrder(a) > FreshOrder(b); }

// The object below root along a path of child names separated by '/'.
Transform* FindChild(Transform* root, const std::string& path) { return root != nullptr ? root->Find(path) : nullptr; }

}  // namespace

std::vector<int32_t>& UIModel::FreeSlots() {
    static auto* slots = new std::vector<int32_t>();
    return *slots;
}

// Covers a widget that goes away without OnDestroy; after OnDestroy it finds the slot and camera
// already cleared and does nothing.
UIModel::~UIModel() { ReleaseSlotAndCamera(); }

GameObject* UIModel::root2attachCamera() {
    Ref<GameObject>& go = CamerasRoot();
    if (!IsAlive(go)) go = MakeRef<GameObject>("UIModel Cameras");
    return go.Get();
}

int32_t UIModel::slotsInUse() { return s_inUse; }

// Given-back slots come first, so s_count grows only when none is free and never goes down.
int32_t UIModel::TakeSlot() {
    std::vector<int32_t>& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        std::pop_heap(freeSlots.begin(), freeSlots.end(), LaterSlot);
        const int32_t slot = freeSlots.back();
        freeSlots.pop_back();
        ++s_inUse;
        return slot;
    }
    // Fresh slots in grid order from 1; slot 0 comes last.
    if (s_count <= s_MaxModelCount - 1) {
        // With s_count at 0 this yields slot 1, at 2448 slot 2449, and at 2449 the last one, slot
        // 0. After that s_count is 2450 and only returned slots are left.
        const int32_t slot = s_count + 1 < s_MaxModelCount ? s_count + 1 : 0;
        ++s_count;
        ++s_inUse;
        return slot;
    }
    return kNoSlot;
}

// Each slot may be returned once only: a number pushed twice would later be handed to two widgets.
// The caller therefore resets its own mNO right after.
void UIModel::ReturnSlot(int32_t slot) {
    if (slot == kNoSlot) return;
    std::vector<int32_t>& freeSlots = FreeSlots();
    freeSlots.push_back(slot);
    std::push_heap(freeSlots.begin(), freeSlots.end(), LaterSlot);
    --s_inUse;
}

void UIModel::Awake() {
    UIParticle::Awake();
    mNO = TakeSlot();
    if (mNO == kNoSlot) {
        VornicEngine::Debug::LogError("UIModel \"" + gameObject()->name() + "\": all " +
                                      std::to_string(s_MaxModelCount) +
                                      " model slots are in use; this model widget gets no camera and shows nothing");
        return;
    }
    // A camera that is already set is kept and configured below. mCameraObject then stays empty,
    // so that camera is not destroyed with the widget.
    if (!IsAlive(modelCamera)) {
        auto go = MakeRef<GameObject>(gameObject()->name());
        go->transform()->SetParent(root2attachCamera()->transform(), false);
        mCameraObject = go;
        modelCamera = Ref<Camera>(go->AddComponent<Camera>());
    }
    Camera* cam = modelCamera.Get();
    // Depth and projection are taken once, here, so a later SetcameraDepth or change of
    // mOrthographic does not reach this camera. The far plane is only a start value, as OnAnchor
    // writes mFarClipPlane over it.
    cam->Setdepth(static_cast<float>(mCameraDepth));
    cam->SetcullingMask(kModelLayerMask);
    cam->SetorthographicSize(1.0f);
    cam->Setorthographic(mOrthographic);
    cam->SetnearClipPlane(0.3f);
    cam->SetfarClipPlane(10.0f);
    // The model is drawn over the UI already on screen: only the depth buffer is cleared.
    cam->SetclearFlags(VornicEngine::CameraClearFlags::Depth);
}

void UIModel::ReleaseSlotAndCamera() {
    ReturnSlot(mNO);
    mNO = kNoSlot;
    if (IsAlive(mCameraObject)) VornicEngine::Object::Destroy(mCameraObject.Get());
    mCameraObject = Ref<GameObject>();
}

void UIModel::OnDestroy() {
    UIParticle::OnDestroy();
    ReleaseSlotAndCamera();
}

void UIModel::OnEnable() {
    UIParticle::OnEnable();
    if (IsAlive(modelCamera)) modelCamera->Setenabled(true);
}

void UIModel::OnDisable() {
    UIParticle::OnDisable();
    if (IsAlive(modelCamera)) modelCamera->Setenabled(false);
}

void UIModel::OnUpdate() {
    UIParticle::OnUpdate();
    if (!isAnchored()) OnAnchor();
}

// A new model has its bone at another height; the invalid mark makes the next placement jump to it
// instead of gliding from the old model's offset.
void UIModel::OnChangeGameObj() {
    mBoneOffY = s_invalidBoneOffY;
    mBoneOffY_Dest = s_invalidBoneOffY;
}

bool UIModel::InterpFloat(float& current, float target, float ratio, float step, float minimumSpeed) {
    if (current == target) return true;
    const float d = target - current;
    if (std::fabs(d) <= step * minimumSpeed) return false;
    // A factor of 1 or more would overshoot the target, so the value lands on it exactly.
    if (ratio * step >= 1.0f) {
        current = target;
        return true;
    }
    current += ratio * step * d;
    return false;
}

Camera* UIModel::uiCamera() { return SharedUICamera().Get(); }
void UIModel::SetuiCamera(Camera* camera) { SharedUICamera() = Ref<Camera>(camera); }

// Runs in order: find the cameras, cut the widget's corners by the panel, set the viewport, put
// the camera in its slot, then place the model relative to it. Returning early leaves the model
// where it was.
void UIModel::OnAnchor() {
    if (!IsAlive(mModel)) return;
    Ref<Camera>& uiCamera = SharedUICamera();
    if (!IsAlive(uiCamera)) {
        UICamera* input = UICamera::FindCameraForLayer(5);
        Camera* found = input != nullptr ? input->cachedCamera() : nullptr;
        uiCamera = Ref<Camera>(found != nullptr ? found : FeskTools::FindCameraForLayer(5));
    }
    if (!IsAlive(modelCamera)) modelCamera = Ref<Camera>(GetComponent<Camera>());
    if (!IsAlive(uiCamera) || !IsAlive(modelCamera)) return;
    Camera* cam = modelCamera.Get();

    Sides corners = worldCorners();
    float e = 0.0f;
    UIPanel* p = IsAlive(panel) ? panel.Get() : nullptr;
    // Without a panel or clip rectangle the whole widget is shown and e stays 0.
    if (const std::optional<Sides> clip = p != nullptr ? p->getClipRect() : std::nullopt) {
        if (std::fabs((*clip)[0].x - (*clip)[2].x) <= 0.01f) {
            cam->Setenabled(false);
            return;
        }
        const Sides cut = UIPanel::RectCross(corners, *clip);
        const float cutWidth = std::fabs(cut[0].x - cut[2].x);
        if (cutWidth <= 0.01f) {
            cam->Setenabled(false);
            return;
        }
        const float lost = std::fabs(corners[0].x - corners[2].x) - cutWidth;
        // e is the width cut off, negative when the left edge was cut. The smaller viewport has
        // its centre off the widget's centre, and the model is shifted to make up for it. For
        // corners at x 0 to 2 cut to 0.5 to 2, e is -0.5 and the model moves 0.75 to the left.
        e = std::fabs(cut[0].x - corners[0].x) > 0.001f ? -lost : lost;
        corners = cut;
    }
    // Undoes the switching off above once the widget is visible again.
    cam->Setenabled(true);
    const Vector3 v0 = uiCamera->WorldToViewportPoint(corners[0]);
    const Vector3 v2 = uiCamera->WorldToViewportPoint(corners[2]);
    // Corners 0 and 2 are opposite ones. If they map to (0.25, 0.5) and (0.75, 1), the viewport
    // starts at (0.25, 0.5) and is 0.5 wide and high.
    cam->Setrect(VornicEngine::Rect(v0.x, v0.y, v2.x - v0.x, v2.y - v0.y));

    const int32_t slot = std::max<int32_t>(mNO, 0);
    // Slot 71 is column 1, row 1, which puts the camera at x -340, y -350.
    const Vector3 camPos{static_cast<float>(s_StartX + (slot % s_ModelN_X) * s_IntervalXY),
                         static_cast<float>(s_StartY + (slot / s_ModelN_X) * s_IntervalXY), -50.0f};
    cam->transform()->Setposition(camPos);

    Transform* model = mModel.Get();
    if (mLookAtBone.empty()) {
        mBoneOffY = s_invalidBoneOffY;
        mBoneOffY_Dest = s_invalidBoneOffY;
    } else if (Transform* bone = FindChild(model, mLookAtBone)) {
        const float target = bone->position().y - model->position().y;
        mBoneOffY_Dest = target;
        if (mBoneOffY == s_invalidBoneOffY) {
            mBoneOffY = target;
        } else {
            // Each call closes 0.8 x 0.02 = 1.6% of the gap, and a gap of 0.001 or less is left.
            // This damps the bone's bobbing during an animation.
            InterpFloat(mBoneOffY, target, 0.8f, 0.02f, 0.05f);
        }
    }
    if (mBoneOffY != s_invalidBoneOffY) {
        // Subtracting the bone's height brings the bone, not the model's origin, level with the
        // camera. A bone 1.7 above the origin puts the origin 1.7 below the camera, before
        // mLookBoneOffsetY.
        model->Setposition({camPos.x + 1.5f * e + mLookBoneOffsetX, camPos.y + mLookBoneOffsetY - mBoneOffY,
                            camPos.z + mLookAtBoneDist});
    } else {
        // The origin goes to the lower edge of an orthographic view: with size 1 it sits one unit
        // below the camera, raised by mOffsetY.
        model->Setposition(
            {camPos.x + mOffsetX + 1.5f * e, camPos.y - cam->orthographicSize() + mOffsetY, camPos.z + mOffsetZ});
    }
    cam->SetfieldOfView(mFov);
    cam->SetfarClipPlane(mFarClipPlane);
    if (IsAlive(fx)) fx->transform()->Setposition(model->position());
}
