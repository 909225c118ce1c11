#pragma once
// UIDragDropRoot: marks the object under which dragged items travel (the last one enabled).

#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

class UIDragDropRoot : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragDropRoot, VornicEngine::MonoBehaviour, "UIDragDropRoot")
    COMPONENT_COPY(UIDragDropRoot)
public:
    static VornicEngine::Transform* root() { return mRoot; }

protected:
    void OnEnable() override { mRoot = transform(); }
    void OnDisable() override {
        if (mRoot == transform()) mRoot = nullptr;
    }

private:
    static inline VornicEngine::Transform* mRoot = nullptr;
};
