#pragma once
// What the two planar reflections share about their auxiliary cameras: finding or making the
// hidden camera object of a name, its plain settings, and placing a reflection camera mirrored in
// a plane for a viewing camera with an oblique near plane.

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace RenderEffects {

// The camera on the object of that name (one is added when the object has none), or a new hidden,
// unsaved object of that name with a camera.
VornicEngine::Camera* FindOrMakeCameraObject(const std::string& name);

// No depth texture, black background, solid-colour clearing, forward rendering.
void SaneCameraSettings(VornicEngine::Camera* camera);

// Puts `reflection` where `viewer` would see the mirror image in the plane through `planePoint`
// with unit normal `planeNormal`, offset by clipPlaneOffset: the Euler angles (-x, y, z) of the
// viewer's, the view matrix viewer x reflection, the viewer's projection made oblique for the clip
// plane in the reflection's camera space, and the mirrored position. Returns the viewer's position.
VornicEngine::Vector3 PlaceMirrored(VornicEngine::Camera* viewer, VornicEngine::Camera* reflection,
                                    const VornicEngine::Vector3& planePoint, const VornicEngine::Vector3& planeNormal,
                                    float clipPlaneOffset);

// Renders `reflection` mirrored for `viewer` in the plane of `surface` (its position and up axis)
// with back-face culling inverted, which is put back on every path. `beforeRender` runs once the
// camera is placed (extra draws for that render). Returns the viewer's position.
VornicEngine::Vector3 RenderMirrored(VornicEngine::Camera* viewer, VornicEngine::Camera* reflection,
                                     const VornicEngine::Transform& surface, float clipPlaneOffset,
                                     const std::function<void()>& beforeRender = {});

}  // namespace RenderEffects
