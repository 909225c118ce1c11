#pragma once
// GuaGuaLe: a scratch card for reward screens. The card's material blends the prize image with a
// cover by an alpha-only mask texture that this component owns (alpha 1: covered, 0: uncovered);
// rubbing the card with a finger stamps the brush into the mask along the stroke, and
// `removedRate` keeps the uncovered share (estimated from 100 sample texels, in steps of 0.01).
//
// Mask cells are addressed as the card's texture coordinates are: x to the right, y up from the
// bottom row (cell (x, y) is texel row height - 1 - y of the engine's top-first pixel order).
//
// The mask keeps the size it was made with: `width` and `height` set by a script later do not
// resize it (the texture on the material stays), and every cell, stamp and upload uses the mask's
// own size. A `pixelStep` below 1 strokes as 1.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/math/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/physics/MeshCollider.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class GuaGuaLe : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GuaGuaLe, VornicEngine::MonoBehaviour, "GuaGuaLe")
    COMPONENT_COPY(GuaGuaLe)
public:
    GuaGuaLe() = default;
    // A copy takes the settings; its mask, brush pixels and stroke are made when it starts.
    GuaGuaLe(const GuaGuaLe& other)
        : MonoBehaviour(other),
          targetObj(other.targetObj),
          cam(other.cam),
          isEnabled(other.isEnabled),
          brushTexture(other.brushTexture),
          width(other.width),
          height(other.height),
          shaderName(other.shaderName),
          propertyName(other.propertyName),
          pixelStep(other.pixelStep) {}

    // One step of a stroke at a screen position with the finger's screen delta (isBegan unread).
    void PaintAt(const VornicEngine::Vector3& screenPos, const VornicEngine::Vector2& screenDelta, bool isBegan);
    // Every texel covered, uploaded; removedRate 0.
    void MaskAll();
    // Every texel uncovered, uploaded; removedRate 1.
    void ShowAll();
    void TouchEnd() {
        lastCenterX = -1;
        lastCenterY = -1;
    }
    bool LastIsInCldArea() const { return lastCenterX != -1 || lastCenterY != -1; }
    bool HasMoved(int32_t x, int32_t y) const { return x != lastCenterX || y != lastCenterY; }
    static std::vector<VornicEngine::Color32> PureColors(int32_t width, int32_t height, VornicEngine::Color32 colour);
    // The camera's ray through the screen point against the card's collider only.
    bool IsHit(const VornicEngine::Vector3& screenPoint, VornicEngine::RaycastHit& hit) const;
    void CalculateScreenToUV();
    void CalculateRemovedRate();

    // The object whose renderer carries the card material: targetObj, or the card's own object
    // while targetObj is unset (held apart so the card does not keep its own object alive).
    VornicEngine::GameObject* Target() const;
    // targetObj as the scripts see it: a card that started without a live target has its own object
    // as target (held apart, as above); null when unset or destroyed.
    VornicEngine::GameObject* scriptTarget() const;
    // Stores a target; nil unsets it (the card's own object stands in no more).
    void SetscriptTarget(VornicEngine::GameObject* value);

    // The mask's alpha at cell (x, y), 0..255; 0 outside the mask or without one.
    uint8_t MaskAlphaAt(int32_t x, int32_t y) const;

    Ref<VornicEngine::GameObject> targetObj;
    Ref<VornicEngine::Camera> cam;
    bool isEnabled = true;
    Ref<VornicEngine::Texture2D> brushTexture;
    float removedRate = 0.0f;
    int32_t width = 512;
    int32_t height = 512;
    std::string shaderName = "Custom/GuaGuaLe/Mask_GuaGuaLe";
    std::string propertyName = "_Blend_Texture";
    Ref<VornicEngine::Material> mat;
    Ref<VornicEngine::Texture2D> maskTexture;
    Ref<VornicEngine::MeshCollider> cld;
    VornicEngine::Vector2 screenSpaceToUVSpace;
    int32_t brushWidth = 0;
    int32_t brushHeight = 0;
    // Brush alphas, row-major from the bottom row (as the mask cells).
    std::vector<uint8_t> brushColors;
    int32_t pixelStep = 3;
    int32_t lastCenterX = -1;
    int32_t lastCenterY = -1;
    VornicEngine::Vector3 lastMousePosition;
    VornicEngine::Vector3 mouseDelta;

protected:
    void Start() override;
    void Update() override;
    // Lets go of the target, so a card a script aimed at its own object leaves no reference cycle.
    void OnDestroy() override { targetObj.Reset(); }

private:
    // The brush at cell (x, y), or along the line from there to the last cell of a running stroke.
    void StampAt(int32_t x, int32_t y);
    void Print(int32_t x, int32_t y);
    void ContinueToEdge(const VornicEngine::Vector2& screenDelta);
    void Upload();

    // The mask's alphas, row-major from the bottom row, and its own size.
    std::vector<uint8_t> m_mask;
    // The card started without a live target: its own object is the target.
    bool m_ownTarget = false;
    int32_t m_maskWidth = 0;
    int32_t m_maskHeight = 0;
    // Fills the mask with `alpha`, made at the configured size (none when that is empty) if there
    // is none yet.
    void FillMask(uint8_t alpha);
    // The texel distance between stamps, at least 1.
    int32_t StrokeStep() const { return pixelStep > 0 ? pixelStep : 1; }
};
