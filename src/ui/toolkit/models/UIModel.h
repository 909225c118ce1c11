#pragma once
// UIModel: the widget that shows a 3D model inside the UI. Each model widget owns a camera that
// looks at its model in a slot of an off-screen grid (70 x 35 slots, 10 units apart, far from the
// UI). The camera's viewport is the part of the widget that its panel leaves visible, so the
// model is drawn where the widget is and cut where the panel clips it. The model is framed by a
// followed bone (smoothed) or by fixed offsets.
//
// Slots: a widget takes a slot when it wakes and gives it back when it is destroyed; a freed slot
// is handed out again before a new one (in the fresh order: 1, 2, ..., then 0). With every slot
// taken a further widget gets none (an error is logged) and shows nothing, instead of sharing a
// live model's slot.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIParticle.h"

class UIModel : public UIParticle {
    SYSTEM_TYPE(UIModel, UIParticle, "UIModel")
    COMPONENT_COPY(UIModel)
public:
    static constexpr float s_invalidBoneOffY = -10000.0f;
    static constexpr int32_t s_ModelN_X = 70;
    static constexpr int32_t s_ModelN_Y = 35;
    static constexpr int32_t s_MaxModelCount = s_ModelN_X * s_ModelN_Y;
    static constexpr int32_t s_IntervalXY = 10;
    static constexpr int32_t s_StartX = -s_ModelN_X * s_IntervalXY / 2;
    static constexpr int32_t s_StartY = -s_ModelN_Y * s_IntervalXY - s_IntervalXY;
    // The only layer a model camera shows.
    static constexpr int32_t kModelLayerMask = 1 << 19;
    // The slot of a widget that got none.
    static constexpr int32_t kNoSlot = -1;

    ~UIModel() override;

    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mOffsetZ = 3.0f;
    float mFov = 60.0f;
    float mFarClipPlane = 10.0f;
    bool mOrthographic = false;
    Ref<VornicEngine::GameObject> fx;
    std::string mLookAtBone;
    float mLookAtBoneDist = 1.5f;
    float mLookBoneOffsetX = 0.0f;
    float mLookBoneOffsetY = 0.0f;
    // This widget's own camera and slot (a copy makes its own when it wakes).
    VornicEngine::NotCopied<Ref<VornicEngine::Camera>> modelCamera;
    float mBoneOffY = s_invalidBoneOffY;
    float mBoneOffY_Dest = s_invalidBoneOffY;
    VornicEngine::NotCopied<int32_t> mNO{kNoSlot};

    static int32_t cameraDepth() { return mCameraDepth; }
    static void SetcameraDepth(int32_t value) { mCameraDepth = value; }
    // The shared parent of every model camera, a root object "UIModel Cameras" made on first use.
    static VornicEngine::GameObject* root2attachCamera();
    // The UI camera through which every model widget maps its corners; while none is set the next
    // placement looks one up (the input camera's of layer 5, else any camera drawing layer 5).
    static VornicEngine::Camera* uiCamera();
    static void SetuiCamera(VornicEngine::Camera* camera);
    // Slots held by live model widgets.
    static int32_t slotsInUse();

    bool IsLayerChanglable() const override { return false; }
    // Moves current towards target by ratio x step of the gap; true once it arrives. A gap within
    // step x minimumSpeed is left as it is (false).
    static bool InterpFloat(float& current, float target, float ratio, float step, float minimumSpeed);

    // Places the camera and the model.
    void OnAnchor() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    // Its Update reads, every frame, what no change tells of: it stays in the per-frame passes.
    bool KeepsUpdating() override { return true; }
    void OnChangeGameObj() override;

private:
    static int32_t TakeSlot();
    static void ReturnSlot(int32_t slot);
    void ReleaseSlotAndCamera();

    static inline int32_t mCameraDepth = 0;
    // The last fresh slot number handed out, and the slots given back.
    static inline int32_t s_count = 0;
    static inline int32_t s_inUse = 0;
    static std::vector<int32_t>& FreeSlots();
    // The camera object this widget made (destroyed with it).
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> mCameraObject;
};
