#pragma once
// RTT: a test aid that shows a render texture in the character image of the 2D UI. When it starts,
// it finds the scene object "UI Root(2D)", below it "Charactor/SubPanel_Char/Img_Char", and makes
// `pic` the main texture of that object's texture widget. A missing step is an error of the scene:
// it is logged and nothing is set.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/RenderTexture.h"

class RTT : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RTT, VornicEngine::MonoBehaviour, "RTT")
    COMPONENT_COPY(RTT)
public:
    RTT() = default;
    // A copy takes the texture; it finds its own objects when it starts.
    RTT(const RTT& other) : MonoBehaviour(other), pic(other.pic) {}

    Ref<VornicEngine::RenderTexture> pic;
    // The image object and the UI root found when it started.
    Ref<VornicEngine::GameObject> go;
    Ref<VornicEngine::GameObject> root;

protected:
    void Start() override;
};
