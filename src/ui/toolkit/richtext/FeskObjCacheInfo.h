#pragma once
// Kestrane::Fesk::FeskObjCacheInfo: marks a label or sprite object the HTML label may reuse: which
// hidden cache it belongs in, and the components added for a link or an animation (destroyed
// before the object is reused).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

namespace Kestrane::Fesk {

class FeskObjCacheInfo final : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FeskObjCacheInfo, VornicEngine::MonoBehaviour, "Kestrane.Fesk.FeskObjCacheInfo")
    COMPONENT_COPY(FeskObjCacheInfo)
public:
    enum class ObjType : int32_t { Text = 0, TextLink = 1, Image = 2, ImageLink = 3 };

    // The added components belong to the original's object: a copy starts without them.
    VornicEngine::NotCopied<Ref<VornicEngine::Component>> mExtraComp;
    VornicEngine::NotCopied<Ref<VornicEngine::Component>> mExtraComp2;
    ObjType type = ObjType::Text;

    // Destroys the added components at once.
    void DropExtras();

protected:
    void OnDestroy() override {
        mExtraComp = Ref<VornicEngine::Component>();
        mExtraComp2 = Ref<VornicEngine::Component>();
    }
};

}  // namespace Kestrane::Fesk
