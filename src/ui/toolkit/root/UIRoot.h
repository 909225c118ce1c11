#pragma once
// UIRoot: the top of a UI hierarchy. It chooses the height in virtual pixels for which the UI is
// laid out (flexible: the screen height within bounds; constrained: from a design size) and scales
// its own object so that this height fills the screen. The first input camera below a starting
// root becomes the shared default camera that the toolkit's camera look-up falls back to.

#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Object.h"
#include "ui/toolkit/core/BetterList.h"

class UIRoot : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIRoot, VornicEngine::MonoBehaviour, "UIRoot")
    COMPONENT_COPY(UIRoot)
public:
    enum class Scaling : int32_t { Flexible = 0, Constrained = 1, ConstrainedOnMobiles = 2 };
    enum class Constraint : int32_t { Fit = 0, Fill = 1, FitWidth = 2, FitHeight = 3 };

    Scaling scalingStyle = Scaling::Flexible;
    int32_t manualWidth = 1280;
    int32_t manualHeight = 720;
    int32_t minimumHeight = 320;
    int32_t maximumHeight = 1536;
    bool fitWidth = false;
    bool fitHeight = true;
    bool adjustByDPI = false;
    bool shrinkPortraitUI = false;

    // Every enabled root, in enabling order.
    static inline BetterList<UIRoot*> list;

    // The engine camera of the input camera found below the last root that started; never cleared.
    static VornicEngine::Camera* defaultCamera();

    Constraint constraint() const;
    Scaling activeScaling() const;
    // The layout height in virtual pixels.
    int32_t activeHeight() const;
    // GetPixelSizeAdjustment of the rounded screen height (1 for a height of -1).
    float pixelSizeAdjustment() const;
    // Virtual pixels per screen pixel at that screen height (taken as at least 2).
    float GetPixelSizeAdjustment(int32_t height) const;
    // The adjustment of the nearest root on go or above; 1 without one.
    static float GetPixelSizeAdjustment(VornicEngine::GameObject* go);

    // Scales the root's object by 2 / activeHeight; with updateAnchors, a change sends
    // "UpdateAnchors" to the root and everything below it.
    void UpdateScale(bool updateAnchors = true);

    // Sends the named message (no receiver required) to every root in `list` and all below it.
    static void Broadcast(std::string_view funcName);
    // The same with a parameter; a null parameter sends nothing and logs an error.
    static void Broadcast(std::string_view funcName, System::Object* param);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // Never destroyed: a camera released during the program's exit would reach the engine's
    // camera list after that list is gone.
    static Ref<VornicEngine::Camera>& m_defaultCamera();
    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
};
