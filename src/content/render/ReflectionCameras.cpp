/*
 * Prepares auxiliary cameras and renders the mirror image of a viewer's scene in a plane.
 * RenderMirrored inverts culling, lets PlaceMirrored set the view, projection and transform, runs
 * the optional callback and then renders. The matrices come from the shared reflection maths, and
 * the viewer itself is only read.
 */
#include "content/render/ReflectionCameras.h"

#include "content/render/ReflectionMath.h"
#include "engine/render/GL.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

namespace RenderEffects {

Camera* FindOrMakeCameraObject(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (go == nullptr) {
        Ref<GameObject> made = MakeRef<GameObject>(name);
        made->SethideFlags(HideFlags::HideAndDontSave);
        go = made.Get();
    }
    Camera* camera = go->GetComponent<Camera>();
    return camera != nullptr ? camera : go->AddComponent<Camera>();
}

void SaneCameraSettings(Camera* camera) {
    camera->SetdepthTextureMode(DepthTextureMode::None);
    camera->SetbackgroundColor(Color::black());
    camera->SetclearFlags(CameraClearFlags::SolidColor);
    camera->SetrenderingPath(RenderingPath::Forward);
}

Vector3 PlaceMirrored(Camera* viewer, Camera* reflection, const Vector3& planePoint, const Vector3& planeNormal,
                      float clipPlaneOffset) {
    Transform* r = reflection->transform();
    const Transform* c = viewer->transform();
    const Vector3 euler = c->eulerAngles();
    const Vector3 mirroredEuler{-euler.x, euler.y, euler.z};
    r->Setposition(c->position());
    r->SeteulerAngles(mirroredEuler);

    // The offset moves the mirror plane along its normal. For a point at height 2, normal up and
    // offset 0.5, d is -2.5, so a viewer at height 5 is mirrored to height 0.
    const float d = -Vector3::Dot(planeNormal, planePoint) - clipPlaneOffset;
    const Matrix4x4 mirror = CalculateReflectionMatrix({planeNormal.x, planeNormal.y, planeNormal.z, d});
    const Vector3 oldpos = c->position();
    // This has to be set before the clip plane is built, because CameraSpacePlane takes the
    // mirrored view matrix read back from this camera.
    reflection->SetworldToCameraMatrix(viewer->worldToCameraMatrix() * mirror);
    const Vector4 clipPlane =
        CameraSpacePlane(reflection->worldToCameraMatrix(), planePoint, planeNormal, 1.0f, clipPlaneOffset);
    reflection->SetprojectionMatrix(CalculateObliqueMatrix(viewer->projectionMatrix(), clipPlane));
    r->Setposition(mirror.MultiplyPoint(oldpos));
    r->SeteulerAngles(mirroredEuler);
    return oldpos;
}

Vector3 RenderMirrored(Camera* viewer, Camera* reflection, const Transform& surface, float clipPlaneOffset,
                       const std::function<void()>& beforeRender) {
    // Mirroring reverses triangle winding, so without this the wrong faces would be culled. The
    // guard sets the flag to false afterwards rather than to an earlier value.
    GL::SetinvertCulling(true);
    struct RestoreCulling {
        ~RestoreCulling() { GL::SetinvertCulling(false); }
    } restore;
    const Vector3 oldpos = PlaceMirrored(viewer, reflection, surface.position(), surface.up(), clipPlaneOffset);
    if (beforeRender) beforeRender();
    reflection->Render();
    return oldpos;
}

}  // namespace RenderEffects
