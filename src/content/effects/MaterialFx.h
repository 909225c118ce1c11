#pragma once
// MaterialFx: one material effect: the clip that animates the MaterialParameters fields, how it
// plays beside other effects (Normal stacks on a layer of its own, StopOther first puts every
// authored value back and stops the other animations), and the shader properties it drives. A script
// component with no behaviour of its own: it stands on a scene object, so scripts get one by name.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/MonoBehaviour.h"
#include "system/Ref.h"

class MaterialFx : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MaterialFx, VornicEngine::MonoBehaviour, "MaterialFx")
    COMPONENT_COPY(MaterialFx)
public:
    enum class Mode : int32_t { Normal = 0, StopOther = 1 };

    Mode mode = Mode::Normal;
    Ref<VornicEngine::AnimationClip> clip;
    std::vector<std::string> propertyNames;
    // Parallel to propertyNames: a colour (true) or a float property.
    std::vector<bool> isColor;

    // The clip's name ("" without a clip).
    std::string clipName() const { return clip ? clip->name() : std::string(); }
    // Whether property i is a colour (false past the end of isColor).
    bool IsColorAt(size_t i) const { return i < isColor.size() && isColor[i]; }
};
