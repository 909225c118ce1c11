#pragma once
// VornicEngine::LineRenderer: a renderer that draws a strip through a list of points, as data: the
// points, the widths and colours at both ends (or a width curve and a colour gradient), the space
// of the points, the corner and cap vertices and how a texture is laid along the line.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class LineTextureMode : int32_t { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

class LineRenderer final : public Renderer {
    SYSTEM_TYPE(LineRenderer, Renderer, "VornicEngine.LineRenderer")
    COMPONENT_COPY(LineRenderer)
public:
    // The most points a line may have.
    static constexpr int32_t kMaxPositions = 1 << 20;

    float startWidth() const { return m_startWidth; }
    void SetstartWidth(float width) { m_startWidth = width; }
    float endWidth() const { return m_endWidth; }
    void SetendWidth(float width) { m_endWidth = width; }
    AnimationCurve* widthCurve() const { return m_widthCurve.Get(); }
    void SetwidthCurve(AnimationCurve* curve) { m_widthCurve = Ref<AnimationCurve>(curve); }
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetwidthMultiplier(float multiplier) { m_widthMultiplier = multiplier; }
    const Color& startColor() const { return m_startColor; }
    void SetstartColor(const Color& color) { m_startColor = color; }
    const Color& endColor() const { return m_endColor; }
    void SetendColor(const Color& color) { m_endColor = color; }
    Gradient* colorGradient() const { return m_colorGradient.Get(); }
    void SetcolorGradient(Gradient* gradient) { m_colorGradient = Ref<Gradient>(gradient); }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetuseWorldSpace(bool on) { m_useWorldSpace = on; }
    int32_t numCornerVertices() const { return m_numCornerVertices; }
    void SetnumCornerVertices(int32_t count) { m_numCornerVertices = count; }
    int32_t numCapVertices() const { return m_numCapVertices; }
    void SetnumCapVertices(int32_t count) { m_numCapVertices = count; }
    LineTextureMode textureMode() const { return m_textureMode; }
    void SettextureMode(LineTextureMode mode) { m_textureMode = mode; }

    void SetWidth(float start, float end) { m_startWidth = start, m_endWidth = end; }
    void SetColors(const Color& start, const Color& end) { m_startColor = start, m_endColor = end; }
    // The number of points: new ones are at the origin. Outside 0..kMaxPositions throws
    // System::ArgumentOutOfRangeException.
    int32_t positionCount() const { return static_cast<int32_t>(m_positions.size()); }
    void SetpositionCount(int32_t count);
    void SetVertexCount(int32_t count) { SetpositionCount(count); }
    // One point by its index from 0; an index outside the line throws System::IndexOutOfRangeException.
    void SetPosition(int32_t index, const Vector3& position);
    Vector3 GetPosition(int32_t index) const;
    // All points at once (the count becomes theirs, within kMaxPositions); GetPositions fills the
    // caller's points from the first and answers how many it filled.
    void SetPositions(std::span<const Vector3> positions);
    int32_t GetPositions(std::span<Vector3> positions) const;

private:
    std::vector<Vector3> m_positions;
    Ref<AnimationCurve> m_widthCurve;
    Ref<Gradient> m_colorGradient;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
    float m_widthMultiplier = 1.0f;
    int32_t m_numCornerVertices = 0;
    int32_t m_numCapVertices = 0;
    LineTextureMode m_textureMode = LineTextureMode::Stretch;
    bool m_useWorldSpace = true;
};

}  // namespace VornicEngine
