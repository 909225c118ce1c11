/*
 * Parks game objects under one root per ObjType and hands them out again. The children of a root
 * are themselves the list of free objects: Store adds one and Take removes the last.
 */
#include "ui/toolkit/richtext/FeskCache.h"

#include "engine/core/Transform.h"

namespace Kestrane::Fesk {

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

const char* RootName(FeskCache::ObjType type) {
    switch (type) {
        case FeskCache::ObjType::Text:
            return "HTMLLabelCache";
        case FeskCache::ObjType::TextLink:
            return "HTMLLabelLinkCache";
        case FeskCache::ObjType::Image:
            return "HTMLImageCache";
        case FeskCache::ObjType::ImageLink:
            return "HTMLImageLinkCache";
    }
    return "HTMLLabelCache";
}

}  // namespace

void FeskObjCacheInfo::DropExtras() {
    for (Ref<VornicEngine::Component>* extra : {&mExtraComp.get(), &mExtraComp2.get()}) {
        // The field is emptied before the component is destroyed, so nothing run by the
        // destruction finds it there.
        Ref<VornicEngine::Component> comp = std::move(*extra);
        extra->Reset();
        if (IsAlive(comp)) VornicEngine::Object::DestroyImmediate(comp.Get());
    }
}

VornicEngine::Transform* FeskCache::Root(ObjType type) {
    // Kept for the whole run (and made again after a scene reset destroyed them).
    static Ref<GameObject>* s_roots = new Ref<GameObject>[4];
    // The mask keeps the index within the four slots.
    Ref<GameObject>& root = s_roots[static_cast<int32_t>(type) & 3];
    if (!IsAlive(root)) {
        root = MakeRef<GameObject>(RootName(type));
        // An inactive root keeps the objects parked below it inactive in the hierarchy.
        root->SetActive(false);
    }
    return root->transform();
}

Ref<GameObject> FeskCache::Take(ObjType type) {
    VornicEngine::Transform* root = Root(type);
    while (root->childCount() > 0) {
        Ref<GameObject> go(root->GetChild(root->childCount() - 1)->gameObject());
        // Detached before the liveness test, so a dead child also leaves the root and the loop
        // moves on. An empty result means nothing was parked.
        go->transform()->SetParent(nullptr, false);
        if (IsAlive(go)) return go;
    }
    return {};
}

void FeskCache::Store(GameObject& go, FeskObjCacheInfo& info) {
    info.DropExtras();
    // info.type picks the root, so it must match the type later passed to Take.
    go.transform()->SetParent(Root(info.type), false);
}

}  // namespace Kestrane::Fesk
