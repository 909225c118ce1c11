#pragma once
// UIDragDropRoot: marks the object under which dragged items travel (the last one enabled).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class UIDragDropRoot : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragDropRoot, VornicEngine::MonoBehaviour, "UIDragDropRoot")
    COMPONENT_COPY(UIDragDropRoot)
public:
    // The root is held, so one a script set stays valid; a destroyed one reads as none.
    static VornicEngine::Transform* root() { return VornicEngine::IsAlive(mRoot) ? mRoot.Get() : nullptr; }
    static void Setroot(VornicEngine::Transform* value) { mRoot = Ref<VornicEngine::Transform>(value); }

protected:
    void OnEnable() override { mRoot = Ref<VornicEngine::Transform>(transform()); }
    void OnDisable() override {
        if (mRoot.Get() == transform()) mRoot = nullptr;
    }

private:
    static inline Ref<VornicEngine::Transform> mRoot;
};
