#pragma once
// Kestrane::Fesk::FeskCache: the four hidden, inactive cache roots ("HTMLLabelCache",
// "HTMLLabelLinkCache", "HTMLImageCache", "HTMLImageLinkCache") where an HTML label's drawn objects
// wait between layouts. Taking gives the most recently cached object of a kind, reactivated; a root
// that was destroyed (a scene reset) is made again.

#include <string>

#include "engine/core/GameObject.h"
#include "system/Ref.h"
#include "ui/toolkit/richtext/FeskObjCacheInfo.h"

namespace Kestrane::Fesk {

class FeskCache {
public:
    using ObjType = FeskObjCacheInfo::ObjType;

    static VornicEngine::Transform* Root(ObjType type);
    // The last cached object of that kind, active again; null when the cache is empty.
    static Ref<VornicEngine::GameObject> Take(ObjType type);
    // Drops the object's extra components and puts it under its cache root (inactive there).
    static void Store(VornicEngine::GameObject& go, FeskObjCacheInfo& info);

    // The component of kind T on the object, added when missing.
    template <typename T>
    static T* GetOrAdd(VornicEngine::GameObject& go) {
        T* found = go.GetComponent<T>();
        return found != nullptr ? found : go.AddComponent<T>();
    }

    // A drawn object of that kind named `name`: the last cached one, else a new one; with its widget
    // of kind W and its cache information.
    template <typename W>
    struct Drawn {
        Ref<VornicEngine::GameObject> go;
        W* widget = nullptr;
        FeskObjCacheInfo* info = nullptr;
    };
    template <typename W>
    static Drawn<W> TakeOrMake(ObjType type, const std::string& name) {
        Drawn<W> d;
        d.go = Take(type);
        if (d.go) {
            d.go->Setname(name);
        } else {
            d.go = MakeRef<VornicEngine::GameObject>(name);
        }
        d.widget = GetOrAdd<W>(*d.go);
        d.info = GetOrAdd<FeskObjCacheInfo>(*d.go);
        d.info->type = type;
        return d;
    }
};

}  // namespace Kestrane::Fesk
