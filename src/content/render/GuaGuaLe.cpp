/*
 * Lets a finger rub the cover off a card by editing a byte mask in memory and copying it to the
 * material's alpha texture. Start builds the mask, reads the brush alphas and finds the camera and
 * collider; Update then hands the first touch to PaintAt, which casts a ray at the card, stamps
 * from the previous cell to the new one, uploads once and estimates the share removed. The last
 * centre cell ties these steps together: both coordinates at -1 mean that no stroke is running.
 */
#include "content/render/GuaGuaLe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/render/Renderer.h"
#include "system/Exception.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"

using namespace VornicEngine;

namespace {

// The ray from the camera through a screen point (pixels, bottom left at 0).
Ray ScreenRay(const Camera& camera, const Vector3& screen) {
    const Vector3 nearPoint = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane()});
    // Orthographic rays all run parallel to the camera's forward axis. A perspective ray spreads
    // with the screen point, so its direction comes from a second point one unit deeper.
    if (camera.orthographic()) return Ray(nearPoint, camera.transform()->forward());
    const Vector3 farPoint = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane() + 1.0f});
    return Ray(nearPoint, (farPoint - nearPoint).normalized());
}

}  // namespace

std::vector<Color32> GuaGuaLe::PureColors(int32_t w, int32_t h, Color32 colour) {
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge unsigned
    // counts, and the product is formed in size_t so it does not overflow int32_t.
    return std::vector<Color32>(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)), colour);
}

GameObject* GuaGuaLe::Target() const { return IsAlive(targetObj) ? targetObj.Get() : gameObject(); }

GameObject* GuaGuaLe::scriptTarget() const {
    if (IsAlive(targetObj)) return targetObj.Get();
    return m_ownTarget ? gameObject() : nullptr;
}

void GuaGuaLe::SetscriptTarget(GameObject* value) {
    targetObj = Ref<GameObject>(value);
    // After a null value scriptTarget answers null, while Target still falls back to the card's
    // own object so that rendering code has something to work with.
    m_ownTarget = false;
}

void GuaGuaLe::Start() {
    if (!IsAlive(targetObj)) {
        targetObj.Reset();
        m_ownTarget = true;
    }
    if (auto* renderer = Target()->GetComponent<Renderer>()) mat = Ref<Material>(renderer->material());
    if (IsAlive(mat) && mat->shaderName() == shaderName) {
        // The size is fixed here, before MaskAll runs: FillMask sees the live texture and keeps
        // these numbers instead of reading width and height again.
        m_maskWidth = std::max(width, 0);
        m_maskHeight = std::max(height, 0);
        m_mask.clear();
        maskTexture = MakeRef<Texture2D>(m_maskWidth, m_maskHeight, TextureFormat::Alpha8, false);
        maskTexture->SetwrapMode(TextureWrapMode::Clamp);
        mat->SetTexture(propertyName, maskTexture);
        MaskAll();
    }
    if (IsAlive(brushTexture)) {
        brushWidth = brushTexture->width();
        brushHeight = brushTexture->height();
        const std::vector<Color32> pixels = brushTexture->GetPixels32();
        brushColors.assign(pixels.size(), 0);
        for (int32_t y = 0; y < brushHeight; ++y) {
            for (int32_t x = 0; x < brushWidth; ++x) {
                // The engine's pixels start at the top row and the brush at the bottom one, so
                // rows are swapped: with a 32-high brush, row 0 reads pixel row 31.
                brushColors[static_cast<size_t>(x + brushWidth * y)] =
                    pixels[static_cast<size_t>(x + brushWidth * (brushHeight - 1 - y))].a;
            }
        }
    } else {
        Debug::LogError("Missing brushTextures ");
    }
    // The default is the UI toolkit's camera of the current event (none before any event).
    if (!IsAlive(cam) && IsAlive(UICamera::currentCamera.Get())) cam = UICamera::currentCamera;
    cld = Ref<MeshCollider>(gameObject()->GetComponent<MeshCollider>());
    if (!cld) Debug::LogError("Missing MeshCollider ");
    TouchEnd();
    // Must follow the camera and collider lookups, as IsHit fails without either. If it fails here
    // the scale stays zero and PaintAt tries again.
    CalculateScreenToUV();
}

void GuaGuaLe::Update() {
    if (!isEnabled || Input::touchCount() <= 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) {
        PaintAt({touch.position.x, touch.position.y, 0.0f}, touch.deltaPosition, false);
    } else {
        // Any phase other than Began or Moved ends the stroke, so the next stamp is not joined to
        // this position.
        TouchEnd();
    }
}

bool GuaGuaLe::IsHit(const Vector3& screenPoint, RaycastHit& hit) const {
    if (!IsAlive(cam) || !IsAlive(cld)) return false;
    return cld->Raycast(ScreenRay(*cam, screenPoint), hit, 100.0f * cam->farClipPlane());
}

void GuaGuaLe::CalculateScreenToUV() {
    const Renderer* renderer = Target() != nullptr ? Target()->GetComponent<Renderer>() : nullptr;
    RaycastHit h1;
    RaycastHit h2;
    if (renderer != nullptr && IsAlive(cam)) {
        const Bounds bounds = renderer->bounds();
        const Vector3 s1 = cam->WorldToScreenPoint(bounds.center);
        const Vector3 s2 = cam->WorldToScreenPoint((bounds.center + bounds.max()) * 0.5f);
        if (IsHit(s1, h1) && IsHit(s2, h2)) {
            // UV change per screen pixel on each axis, from the card's centre and a point halfway
            // to its bounds' corner. If the points lie 100 pixels apart in x and u goes from 0.5
            // to 0.75, the x scale is 0.0025. A miss on either point leaves the old scale in
            // place.
            screenSpaceToUVSpace = {(h2.textureCoord.x - h1.textureCoord.x) / (s2.x - s1.x),
                                    (h2.textureCoord.y - h1.textureCoord.y) / (s2.y - s1.y)};
            return;
        }
    }
    Debug::LogWarning("Cal screenSpaceToUVSpace fail");
}

void GuaGuaLe::FillMask(uint8_t alpha) {
    if (m_mask.empty() && !IsAlive(maskTexture)) {
        // The mask stands for the mask texture of that size, and keeps to its limit: a script's size
        // near the integers' end is refused instead of asking for exabytes.
        if (width > Texture2D::kMaxCreatedSide || height > Texture2D::kMaxCreatedSide) {
            throw System::ArgumentException("mask size " + std::to_string(width) + "x" + std::to_string(height) +
                                            " is outside 0.." + std::to_string(Texture2D::kMaxCreatedSide));
        }
        m_maskWidth = std::max(width, 0);
        m_maskHeight = std::max(height, 0);
    }
    m_mask.assign(static_cast<size_t>(m_maskWidth) * static_cast<size_t>(m_maskHeight), alpha);
}

void GuaGuaLe::MaskAll() {
    FillMask(255);
    Upload();
    // Set directly, not sampled, because CalculateRemovedRate leaves the old value when there is
    // no mask.
    removedRate = 0.0f;
}

void GuaGuaLe::ShowAll() {
    FillMask(0);
    Upload();
    removedRate = 1.0f;
}

uint8_t GuaGuaLe::MaskAlphaAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_maskWidth || y >= m_maskHeight || m_mask.empty()) return 0;
    return m_mask[static_cast<size_t>(x) + static_cast<size_t>(m_maskWidth) * static_cast<size_t>(y)];
}

void GuaGuaLe::Upload() {
    if (!IsAlive(maskTexture) || m_mask.empty()) return;
    const int32_t w = m_maskWidth;
    const int32_t h = m_maskHeight;
    std::vector<Color32> pixels = PureColors(w, h, Color32{255, 255, 255, 255});
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            pixels[static_cast<size_t>(x + w * (h - 1 - y))].a = m_mask[static_cast<size_t>(x + w * y)];
        }
    }
    maskTexture->SetPixels32(pixels);
    maskTexture->Apply();
}

void GuaGuaLe::CalculateRemovedRate() {
    if (m_mask.empty()) return;
    const size_t count = m_mask.size();
    int32_t uncovered = 0;
    for (int32_t i = 0; i < 100; ++i) {
        // Spreads 100 samples evenly over the mask: 512x512 has 262144 cells, so sample 1 reads
        // cell 2621 and sample 99 cell 259522. A mask of fewer than 100 cells has some cells read
        // more than once.
        const auto index = static_cast<size_t>(std::floor(static_cast<double>(count) / 100.0 * i));
        // A cell counts as uncovered once its alpha is below 128, so soft brush edges count only
        // where at least about half the cover is gone.
        if (m_mask[std::min(index, count - 1)] < 128) ++uncovered;
    }
    removedRate = static_cast<float>(uncovered) / 100.0f;
}

void GuaGuaLe::Print(int32_t x, int32_t y) {
    if (m_mask.empty() || brushColors.empty()) return;
    const int32_t cornerX = x - brushWidth / 2;
    const int32_t cornerY = y - brushHeight / 2;
    // Clips the brush rectangle to the mask. A 32-wide brush at x = 5 has its corner at -11, so it
    // writes mask columns 0 to 20 from brush columns 11 to 31.
    const int32_t fromX = std::max(cornerX, 0);
    const int32_t toX = std::min(cornerX + brushWidth, m_maskWidth);
    const int32_t fromY = std::max(cornerY, 0);
    const int32_t toY = std::min(cornerY + brushHeight, m_maskHeight);
    for (int32_t my = fromY; my < toY; ++my) {
        for (int32_t mx = fromX; mx < toX; ++mx) {
            const uint8_t brush = brushColors[static_cast<size_t>((mx - cornerX) + brushWidth * (my - cornerY))];
            uint8_t& texel = m_mask[static_cast<size_t>(mx + m_maskWidth * my)];
            // Taking the minimum means a stamp can only uncover. Brush alpha 200 lowers a full
            // cell to 55, but a cell already at 10 stays at 10, so overlapping stamps do no harm.
            texel = std::min<uint8_t>(static_cast<uint8_t>(255 - brush), texel);
        }
    }
}

void GuaGuaLe::StampAt(int32_t x, int32_t y) {
    if (!LastIsInCldArea() || !HasMoved(x, y)) {
        Print(x, y);
        return;
    }
    const int32_t dx = lastCenterX - x;
    const int32_t dy = lastCenterY - y;
    // One stamp per cell along the longer axis leaves no gaps. From (6, 2) to a last centre of
    // (10, 4) there are 4 steps, hence 5 stamps. HasMoved was true, so steps is at least 1 and the
    // division below is defined.
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    for (int32_t s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        Print(static_cast<int32_t>(static_cast<float>(x) + static_cast<float>(dx) * t + 0.5f),
              static_cast<int32_t>(static_cast<float>(y) + static_cast<float>(dy) * t + 0.5f));
    }
}

void GuaGuaLe::ContinueToEdge(const Vector2& delta) {
    // Turns the finger's pixel movement into a texture-space direction. A zero delta or a scale
    // that is not finite gives no direction, and the walk is skipped.
    Vector2 direction{delta.x * screenSpaceToUVSpace.x, delta.y * screenSpaceToUVSpace.y};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length == 0.0f || !std::isfinite(length)) return;
    direction = {direction.x / length, direction.y / length};
    const int32_t w = m_maskWidth;
    const int32_t h = m_maskHeight;
    if (w <= 0 || h <= 0) return;
    const float side = static_cast<float>(std::max(w, h));
    const float stride = static_cast<float>(StrokeStep());
    // The stride is measured against the longer side, then scaled per axis: on a 512x256 mask with
    // stride 3, a purely horizontal walk moves 3 cells a step and a purely vertical one 1.5.
    const Vector2 step{direction.x * stride / side * static_cast<float>(w),
                       direction.y * stride / side * static_cast<float>(h)};
    float px = static_cast<float>(lastCenterX);
    float py = static_cast<float>(lastCenterY);
    // Each step moves at least one cell's share along the longer axis, so the walk leaves the mask.
    while (true) {
        px += step.x;
        py += step.y;
        if (!(px >= 0.0f && py >= 0.0f && px < static_cast<float>(w) && py < static_cast<float>(h))) break;
        StampAt(static_cast<int32_t>(px), static_cast<int32_t>(py));
    }
}

void GuaGuaLe::PaintAt(const Vector3& screenPos, const Vector2& screenDelta, bool /*isBegan*/) {
    if (screenSpaceToUVSpace.x == 0.0f && screenSpaceToUVSpace.y == 0.0f) CalculateScreenToUV();
    RaycastHit hit;
    if (!IsHit(screenPos, hit)) {
        // The finger has slid off the card, so the stroke is carried on to the mask's edge. This
        // has to happen before TouchEnd, which wipes the last centre the walk starts from.
        if (LastIsInCldArea()) {
            ContinueToEdge(screenDelta);
            Upload();
            CalculateRemovedRate();
        }
        TouchEnd();
        return;
    }
    // Cells of the mask's own size. A texture coordinate that is no number counts as a miss; one far
    // off the card is held within a card's width of it, so a stroke's stamps stay few.
    const float u = hit.textureCoord.x;
    const float v = hit.textureCoord.y;
    if (!std::isfinite(u) || !std::isfinite(v)) {
        TouchEnd();
        return;
    }
    // Floor keeps cells left of the card negative: on a 512-wide mask u = -0.001 gives cell -1,
    // where truncation would give 0. The clamp limits cx to -512..1024.
    const auto cx = static_cast<int32_t>(std::floor(std::clamp(u, -1.0f, 2.0f) * static_cast<float>(m_maskWidth)));
    const auto cy = static_cast<int32_t>(std::floor(std::clamp(v, -1.0f, 2.0f) * static_cast<float>(m_maskHeight)));
    if (!LastIsInCldArea()) {
        // A new stroke begins at its own cell, so HasMoved is false below and a single stamp is
        // made.
        lastCenterX = cx;
        lastCenterY = cy;
    }
    if (!HasMoved(cx, cy)) {
        StampAt(cx, cy);
    } else {
        const int32_t d = std::max(std::abs(cx - lastCenterX), std::abs(cy - lastCenterY));
        // Rounds the division up so that stamps are no more than one stroke step apart: a distance
        // of 10 with step 3 gives n = 4, which is 5 stamps with both ends.
        const int32_t n = std::max((d + StrokeStep() - 1) / StrokeStep(), 1);
        const int32_t fromX = lastCenterX;
        const int32_t fromY = lastCenterY;
        for (int32_t i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            StampAt(static_cast<int32_t>(std::floor(static_cast<float>(fromX) + static_cast<float>(cx - fromX) * t)),
                    static_cast<int32_t>(std::floor(static_cast<float>(fromY) + static_cast<float>(cy - fromY) * t)));
        }
    }
    Upload();
    CalculateRemovedRate();
    // Stored only after the loop, because StampAt reads the last centre as the start of the
    // segment being drawn.
    lastCenterX = cx;
    lastCenterY = cy;
}
