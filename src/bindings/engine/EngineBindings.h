/*
 * Declares one struct for each bound engine class, whose static Binding() hands out the
 * description that the binder uses to expose that class to Lua. The structs hold no data and are
 * not meant to be instantiated; they only give each Binding() a distinct name. Including this
 * header is enough to refer to a binding, without pulling in the engine class itself. The two
 * nested namespaces at the end group the rendering and scene management classes.
 */
#pragma once
// The engine binding classes (namespace LuaVornicEngine and its sub-namespaces).
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

// Unlike the content bindings, these structs declare no Initialize; Binding() is their whole
// interface.
struct LuaAnimation {
    // Returned by const reference, so the definition has to refer to an object that outlives the
    // call, and callers cannot change it.
    static const LuaClassBinding& Binding();
};
struct LuaAnimationClip {
    static const LuaClassBinding& Binding();
};
struct LuaAnimationEvent {
    static const LuaClassBinding& Binding();
};
struct LuaAnimationState {
    static const LuaClassBinding& Binding();
};
struct LuaAnimator {
    static const LuaClassBinding& Binding();
};
struct LuaAnimatorClipInfo {
    static const LuaClassBinding& Binding();
};
struct LuaApplication {
    static const LuaClassBinding& Binding();
};
struct LuaAsyncOperation {
    static const LuaClassBinding& Binding();
};
struct LuaAudioClip {
    static const LuaClassBinding& Binding();
};
struct LuaAudioListener {
    static const LuaClassBinding& Binding();
};
struct LuaAudioSource {
    static const LuaClassBinding& Binding();
};
// The binding structs do not derive from one another, even where the engine classes are related,
// so a relation between classes cannot be read from this header.
struct LuaBehaviour {
    static const LuaClassBinding& Binding();
};
struct LuaBounds {
    static const LuaClassBinding& Binding();
};
struct LuaBoxCollider {
    static const LuaClassBinding& Binding();
};
struct LuaCamera {
    static const LuaClassBinding& Binding();
};
struct LuaCollider {
    static const LuaClassBinding& Binding();
};
struct LuaColor {
    static const LuaClassBinding& Binding();
};
struct LuaComponent {
    static const LuaClassBinding& Binding();
};
struct LuaFlareLayer {
    static const LuaClassBinding& Binding();
};
// The Lua prefix keeps this name apart from VornicEngine::GameObject, so a source can use both
// without qualifying them.
struct LuaGameObject {
    static const LuaClassBinding& Binding();
};
struct LuaInput {
    static const LuaClassBinding& Binding();
};
struct LuaLensFlare {
    static const LuaClassBinding& Binding();
};
struct LuaLight {
    static const LuaClassBinding& Binding();
};
struct LuaLightmapSettings {
    static const LuaClassBinding& Binding();
};
struct LuaLineRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaMaterial {
    static const LuaClassBinding& Binding();
};
struct LuaMesh {
    static const LuaClassBinding& Binding();
};
struct LuaMeshFilter {
    static const LuaClassBinding& Binding();
};
struct LuaMeshRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaMonoBehaviour {
    static const LuaClassBinding& Binding();
};
struct LuaMotion {
    static const LuaClassBinding& Binding();
};
// A struct name alone does not settle the script name; that is part of the binding which the
// definition returns.
struct LuaObject {
    static const LuaClassBinding& Binding();
};
struct LuaParticleSystemRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaPhysics {
    static const LuaClassBinding& Binding();
};
struct LuaQualitySettings {
    static const LuaClassBinding& Binding();
};
struct LuaQuaternion {
    static const LuaClassBinding& Binding();
};
struct LuaRay {
    static const LuaClassBinding& Binding();
};
struct LuaRaycastHit {
    static const LuaClassBinding& Binding();
};
struct LuaRectTransform {
    static const LuaClassBinding& Binding();
};
struct LuaReflectionProbe {
    static const LuaClassBinding& Binding();
};
struct LuaRenderSettings {
    static const LuaClassBinding& Binding();
};
struct LuaRenderTexture {
    static const LuaClassBinding& Binding();
};
struct LuaRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaResolution {
    static const LuaClassBinding& Binding();
};
struct LuaResources {
    static const LuaClassBinding& Binding();
};
struct LuaRigidbody {
    static const LuaClassBinding& Binding();
};
struct LuaScreen {
    static const LuaClassBinding& Binding();
};
struct LuaShader {
    static const LuaClassBinding& Binding();
};
struct LuaSkinnedMeshRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaSpriteRenderer {
    static const LuaClassBinding& Binding();
};
struct LuaStaticBatchingUtility {
    static const LuaClassBinding& Binding();
};
struct LuaSystemInfo {
    static const LuaClassBinding& Binding();
};
struct LuaTerrain {
    static const LuaClassBinding& Binding();
};
struct LuaTextAsset {
    static const LuaClassBinding& Binding();
};
struct LuaTexture {
    static const LuaClassBinding& Binding();
};
struct LuaTexture2D {
    static const LuaClassBinding& Binding();
};
struct LuaTime {
    static const LuaClassBinding& Binding();
};
// The order of the declarations has no effect on registration, whose order is set in
// Lua_Register.cpp. A new class therefore needs its entry there as well as a struct here.
struct LuaTransform {
    static const LuaClassBinding& Binding();
};
struct LuaWWW {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine

namespace LuaGenerated::LuaVornicEngine::LuaRendering {

// Sits one namespace deeper, so code in LuaVornicEngine has to write
// LuaRendering::LuaSphericalHarmonicsL2.
struct LuaSphericalHarmonicsL2 {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine::LuaRendering

namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement {

// LuaScene and LuaSceneManager are separate bindings, each with its own Binding(); registering one
// does not bring in the other.
struct LuaScene {
    static const LuaClassBinding& Binding();
};
struct LuaSceneManager {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement
