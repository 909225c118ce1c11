#pragma once
// UICenterOnChild: on the content object below a scroll view, springs the child nearest to the
// view's centre into the centre after a drag (and while momentum carries the content), with
// optional paging: a drag beyond `nextPageThreshold` turns to the next or previous child (around
// the ends with a wrap content). Without a scroll view above it warns and disables itself.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class UIScrollView;

class UICenterOnChild : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UICenterOnChild, VornicEngine::MonoBehaviour, "UICenterOnChild")
    COMPONENT_COPY(UICenterOnChild)
public:
    // Both out of line: the scroll view is complete only there.
    UICenterOnChild();
    UICenterOnChild(const UICenterOnChild& other);

    float springStrength = 8.0f;
    // Kept non-negative.
    float nextPageThreshold = 0.0f;
    VornicEngine::NotCopied<std::function<void()>> onFinished;
    VornicEngine::NotCopied<std::function<void(VornicEngine::GameObject*)>> onCenter;

    VornicEngine::GameObject* centeredObject() const;
    void Recenter();
    void CenterOn(VornicEngine::Transform* target);
    void CenterOn(VornicEngine::Transform* target, const VornicEngine::Vector3& panelCenter);

protected:
    void Start() override { Recenter(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Finds the scroll view and hooks its drag-finished reports; false (and disabled) without one.
    bool FindScrollView();

    VornicEngine::NotCopied<Ref<UIScrollView>> mScrollView;
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> mCenteredObject;
    // Cleared when the component goes: the handlers it left on the scroll view and bars check it.
    VornicEngine::NotCopied<std::shared_ptr<bool>> mAlive{std::make_shared<bool>(true)};
};
