#pragma once
// The capture's triangles: one triangle of a batch drawn into the target, and an upright quad of the
// toolkit's two triangles drawn row by row edge to edge where that gives the very same bytes.

#include <array>

#include "engine/render/capture/CaptureBatch.h"
#include "engine/render/capture/CaptureRaster.h"

namespace VornicEngine::capture {

void DrawTriangle(Target& target, const Batch& batch, Projected a, Projected b, Projected c);
// False, and nothing drawn, where the quad cannot be shown to give the same pixels as its triangles.
bool DrawUprightQuad(Target& target, const Batch& batch, const std::array<const Projected*, 4>& v);

}  // namespace VornicEngine::capture
