#pragma once
// UICameraScrollInput: the input camera's side of what scroll views read of the current pointer
// event (UIScrollViewInput): the scheme, the current touch's id, position and total movement, the
// ray from the event camera, the last hit's world position and the pressed objects. An enabled
// input camera installs it unless another implementation is installed; the last one disabled
// takes it away again.

#include "ui/toolkit/input/UIScrollViewInput.h"

class UICameraScrollInput final : public UIScrollViewInput {
public:
    static UICameraScrollInput& Instance();

    // Installs the input camera's implementation when none is installed; Uninstall takes it away
    // when it is the one installed.
    static void InstallIfNone();
    static void Uninstall();

    bool controllerScheme() const override;
    int32_t currentTouchID() const override;
    VornicEngine::Vector2 touchPos() const override;
    VornicEngine::Vector2 touchTotalDelta() const override;
    VornicEngine::Ray RayThrough(const VornicEngine::Vector2& screenPos) const override;
    VornicEngine::Vector3 lastWorldPosition() const override;
    void SetClickNotificationBasedOnDelta() override;
    bool IsPressed(const VornicEngine::GameObject* go) const override;
};
