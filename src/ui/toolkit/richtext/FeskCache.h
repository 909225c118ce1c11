#pragma once
// Kestrane::Fesk::FeskCache: the four hidden, inactive cache roots ("HTMLLabelCache",
// "HTMLLabelLinkCache", "HTMLImageCache", "HTMLImageLinkCache") where an HTML label's drawn objects
// wait between layouts. Taking gives the most recently cached object of a kind, reactivated; a root
// that was destroyed (a scene reset) is made again.

#include <string>

#include "engine/GameObject.h"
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
};

}  // namespace Kestrane::Fesk
