/*
 * Recentres, rescales and unrotates the sky mesh each late frame.
 */
#include "content/render/SkyBoxBehavior.h"

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

void SkyBoxBehavior::LateUpdate() {
    Camera* main = Camera::main();
    if (main == nullptr || !main->enabled()) return;
    Transform* t = transform();
    t->Setposition(main->transform()->position());
    // A far plane of 1000 gives 0.99; the factor 0.001 suits a mesh of about 1000 units.
    const float scale = main->farClipPlane() * 0.99f * 0.001f;
    t->SetlocalScale({scale, scale, scale});
    t->SetlocalRotation(Quaternion::identity());
}
