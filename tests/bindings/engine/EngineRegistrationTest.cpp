// The engine bindings stand in the registration list with their class tables, package keys, globals
// and function counts; the engine object shares the root's short name and function table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "../BindingFixture.h"
#include "bindings/engine/LuaAnimation.h"
#include "bindings/engine/LuaAnimationClip.h"
#include "bindings/engine/LuaAnimationEvent.h"
#include "bindings/engine/LuaAnimationState.h"
#include "bindings/engine/LuaAnimator.h"
#include "bindings/engine/LuaAnimatorClipInfo.h"
#include "bindings/engine/LuaAudioClip.h"
#include "bindings/engine/LuaAudioListener.h"
#include "bindings/engine/LuaAudioSource.h"
#include "bindings/engine/LuaBehaviour.h"
#include "bindings/engine/LuaBounds.h"
#include "bindings/engine/LuaBoxCollider.h"
#include "bindings/engine/LuaCamera.h"
#include "bindings/engine/LuaCollider.h"
#include "bindings/engine/LuaColor.h"
#include "bindings/engine/LuaComponent.h"
#include "bindings/engine/LuaFlareLayer.h"
#include "bindings/engine/LuaGameObject.h"
#include "bindings/engine/LuaLensFlare.h"
#include "bindings/engine/LuaLight.h"
#include "bindings/engine/LuaLightmapSettings.h"
#include "bindings/engine/LuaLineRenderer.h"
#include "bindings/engine/LuaMaterial.h"
#include "bindings/engine/LuaMesh.h"
#include "bindings/engine/LuaMeshFilter.h"
#include "bindings/engine/LuaMeshRenderer.h"
#include "bindings/engine/LuaMonoBehaviour.h"
#include "bindings/engine/LuaMotion.h"
#include "bindings/engine/LuaObject.h"
#include "bindings/engine/LuaParticleSystemRenderer.h"
#include "bindings/engine/LuaPhysics.h"
#include "bindings/engine/LuaQuaternion.h"
#include "bindings/engine/LuaRay.h"
#include "bindings/engine/LuaRaycastHit.h"
#include "bindings/engine/LuaRectTransform.h"
#include "bindings/engine/LuaReflectionProbe.h"
#include "bindings/engine/LuaRenderSettings.h"
#include "bindings/engine/LuaRenderTexture.h"
#include "bindings/engine/LuaRenderer.h"
#include "bindings/engine/LuaRigidbody.h"
#include "bindings/engine/LuaScene.h"
#include "bindings/engine/LuaSceneManager.h"
#include "bindings/engine/LuaShader.h"
#include "bindings/engine/LuaSkinnedMeshRenderer.h"
#include "bindings/engine/LuaSphericalHarmonicsL2.h"
#include "bindings/engine/LuaSpriteRenderer.h"
#include "bindings/engine/LuaStaticBatchingUtility.h"
#include "bindings/engine/LuaTerrain.h"
#include "bindings/engine/LuaTexture.h"
#include "bindings/engine/LuaTexture2D.h"
#include "bindings/engine/LuaTransform.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

namespace Engine = LuaGenerated::LuaVornicEngine;

// The expected registration of one class, used as a test parameter. Changing a class's functions
// means changing its line here and the group totals further down.
struct EngineLine {
    const char* packageKey;
    const char* global;  // null: no global of the short name
    // A function pointer, so building a line does not fetch the binding; that happens when the
    // test name or the test body asks for it.
    const LuaClassBinding& (*binding)();
    size_t rows;  // registrations of the class
    int names;    // distinct names in its class table
    // Metamethod names in the binding's order, each followed by a space, so "__eq " needs its
    // trailing space. Empty when there are none.
    const char* metamethods;
};

// Each class gets its own fixture, so every line is checked against a newly set up one.
class EngineRegistration : public BindingFixture, public ::testing::WithParamInterface<EngineLine> {};

// Checks one class from both sides: the static binding for its names and counts, and the running
// VM for the tables that registration left behind.
TEST_P(EngineRegistration, ClassTablePackageGlobalAndFunctions) {
    const EngineLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    EXPECT_EQ(b.dottedFullName, line.packageKey);
    EXPECT_EQ(b.functions.size(), line.rows);
    // Counted in the class table by distinct name, so it falls below the row count when a name is
    // registered more than once. For the game object, 93 rows leave 89 names.
    EXPECT_EQ(ClassTableNames(b.type()), line.names);
    const std::string key = line.packageKey;
    EXPECT_EQ(Eval("package.loaded['" + key + "'].name"), b.type().Name());
    if (line.global != nullptr) {
        // Compares the tables themselves, so a different table that merely has the right name
        // would fail.
        EXPECT_EQ(Eval(std::string(line.global) + " == package.loaded['" + key + "']"), "true");
    } else {
        // rawget passes over any metatable on _G, so this asks whether the global itself is set.
        EXPECT_EQ(Eval("rawget(_G, '" + b.type().Name() + "')"), "nil");
    }
    // Joined into one string so that a single comparison covers the number, names and order of the
    // metamethods.
    std::string metamethods;
    for (const LuaFunctionEntry& m : b.metamethods) metamethods += std::string(m.name) + " ";
    EXPECT_EQ(metamethods, line.metamethods);
    for (const LuaFunctionEntry& m : b.metamethods) {
        // Lua looks metamethods up raw, without following inheritance, so the function has to
        // stand in the class's own table.
        EXPECT_EQ(Eval("type(rawget(package.loaded['" + key + "'], '" + m.name + "'))"), "function") << m.name;
    }
}

// Lines with 0 rows are classes that bind no functions of their own; they still need a class
// table, a package entry and a global. The test name is the short type name, since googletest does
// not accept the dots of the full name, so short names must not repeat in this list.
INSTANTIATE_TEST_SUITE_P(
    Lines, EngineRegistration,
    ::testing::Values(
        EngineLine{"VornicEngine.SceneManagement.SceneManager", "SceneManager",
                   &Engine::LuaSceneManagement::LuaSceneManager::Binding, 26, 26, ""},
        EngineLine{"VornicEngine.SceneManagement.Scene", "Scene", &Engine::LuaSceneManagement::LuaScene::Binding, 12,
                   12, "__eq "},
        EngineLine{"VornicEngine.Quaternion", "Quaternion", &Engine::LuaQuaternion::Binding, 28, 28, "__mul "},
        EngineLine{"VornicEngine.Transform", "Transform", &Engine::LuaTransform::Binding, 47, 47, ""},
        EngineLine{"VornicEngine.RectTransform", "RectTransform", &Engine::LuaRectTransform::Binding, 23, 23, ""},
        EngineLine{"VornicEngine.Object", nullptr, &Engine::LuaObject::Binding, 13, 13, ""},
        EngineLine{"VornicEngine.GameObject", "GameObject", &Engine::LuaGameObject::Binding, 93, 89, ""},
        EngineLine{"VornicEngine.Component", "Component", &Engine::LuaComponent::Binding, 13, 13, ""},
        EngineLine{"VornicEngine.Behaviour", "Behaviour", &Engine::LuaBehaviour::Binding, 2, 2, ""},
        EngineLine{"VornicEngine.Light", "Light", &Engine::LuaLight::Binding, 54, 54, ""},
        EngineLine{"VornicEngine.FlareLayer", "FlareLayer", &Engine::LuaFlareLayer::Binding, 0, 0, ""},
        EngineLine{"VornicEngine.LensFlare", "LensFlare", &Engine::LuaLensFlare::Binding, 8, 8, ""},
        EngineLine{"VornicEngine.Camera", "Camera", &Engine::LuaCamera::Binding, 77, 77, ""},
        EngineLine{"VornicEngine.Color", "Color", &Engine::LuaColor::Binding, 24, 24, ""},
        EngineLine{"VornicEngine.ReflectionProbe", "ReflectionProbe", &Engine::LuaReflectionProbe::Binding, 46, 46, ""},
        EngineLine{"VornicEngine.RenderSettings", "RenderSettings", &Engine::LuaRenderSettings::Binding, 46, 46, ""},
        EngineLine{"VornicEngine.LightmapSettings", "LightmapSettings", &Engine::LuaLightmapSettings::Binding, 10, 10,
                   ""},
        EngineLine{"VornicEngine.Rendering.SphericalHarmonicsL2", "SphericalHarmonicsL2",
                   &Engine::LuaRendering::LuaSphericalHarmonicsL2::Binding, 10, 10, "__mul __add __eq "},
        EngineLine{"VornicEngine.Shader", "Shader", &Engine::LuaShader::Binding, 62, 62, ""},
        EngineLine{"VornicEngine.Material", "Material", &Engine::LuaMaterial::Binding, 40, 40, ""},
        EngineLine{"VornicEngine.Texture", "Texture", &Engine::LuaTexture::Binding, 13, 13, ""},
        EngineLine{"VornicEngine.RenderTexture", "RenderTexture", &Engine::LuaRenderTexture::Binding, 51, 51, ""},
        EngineLine{"VornicEngine.Texture2D", "Texture2D", &Engine::LuaTexture2D::Binding, 18, 18, ""},
        EngineLine{"VornicEngine.StaticBatchingUtility", "StaticBatchingUtility",
                   &Engine::LuaStaticBatchingUtility::Binding, 2, 2, ""},
        EngineLine{"VornicEngine.LineRenderer", "LineRenderer", &Engine::LuaLineRenderer::Binding, 31, 31, ""},
        EngineLine{"VornicEngine.SkinnedMeshRenderer", "SkinnedMeshRenderer", &Engine::LuaSkinnedMeshRenderer::Binding,
                   17, 17, ""},
        EngineLine{"VornicEngine.SpriteRenderer", "SpriteRenderer", &Engine::LuaSpriteRenderer::Binding, 8, 8, ""},
        EngineLine{"VornicEngine.Mesh", "Mesh", &Engine::LuaMesh::Binding, 82, 82, ""},
        EngineLine{"VornicEngine.Terrain", "Terrain", &Engine::LuaTerrain::Binding, 62, 62, ""},
        EngineLine{"VornicEngine.MonoBehaviour", "MonoBehaviour", &Engine::LuaMonoBehaviour::Binding, 0, 0, ""},
        // Renderers, physics, animation and audio.
        EngineLine{"VornicEngine.Renderer", "Renderer", &Engine::LuaRenderer::Binding, 47, 47, ""},
        EngineLine{"VornicEngine.MeshRenderer", "MeshRenderer", &Engine::LuaMeshRenderer::Binding, 2, 2, ""},
        EngineLine{"VornicEngine.ParticleSystemRenderer", "ParticleSystemRenderer",
                   &Engine::LuaParticleSystemRenderer::Binding, 34, 34, ""},
        EngineLine{"VornicEngine.MeshFilter", "MeshFilter", &Engine::LuaMeshFilter::Binding, 4, 4, ""},
        EngineLine{"VornicEngine.Physics", "Physics", &Engine::LuaPhysics::Binding, 138, 138, ""},
        EngineLine{"VornicEngine.Rigidbody", "Rigidbody", &Engine::LuaRigidbody::Binding, 94, 94, ""},
        EngineLine{"VornicEngine.Collider", "Collider", &Engine::LuaCollider::Binding, 14, 14, ""},
        EngineLine{"VornicEngine.BoxCollider", "BoxCollider", &Engine::LuaBoxCollider::Binding, 4, 4, ""},
        EngineLine{"VornicEngine.Ray", "Ray", &Engine::LuaRay::Binding, 7, 7, ""},
        EngineLine{"VornicEngine.RaycastHit", "RaycastHit", &Engine::LuaRaycastHit::Binding, 16, 16, ""},
        EngineLine{"VornicEngine.Animation", "Animation", &Engine::LuaAnimation::Binding, 50, 50, ""},
        EngineLine{"VornicEngine.Motion", "Motion", &Engine::LuaMotion::Binding, 8, 8, ""},
        EngineLine{"VornicEngine.AnimationClip", "AnimationClip", &Engine::LuaAnimationClip::Binding, 18, 18, ""},
        EngineLine{"VornicEngine.AnimationEvent", "AnimationEvent", &Engine::LuaAnimationEvent::Binding, 16, 16, ""},
        EngineLine{"VornicEngine.AnimationState", "AnimationState", &Engine::LuaAnimationState::Binding, 24, 24, ""},
        EngineLine{"VornicEngine.Animator", "Animator", &Engine::LuaAnimator::Binding, 164, 164, ""},
        EngineLine{"VornicEngine.AnimatorClipInfo", "AnimatorClipInfo", &Engine::LuaAnimatorClipInfo::Binding, 2, 2,
                   ""},
        EngineLine{"VornicEngine.AudioClip", "AudioClip", &Engine::LuaAudioClip::Binding, 5, 5, ""},
        EngineLine{"VornicEngine.AudioSource", "AudioSource", &Engine::LuaAudioSource::Binding, 48, 48, ""},
        EngineLine{"VornicEngine.AudioListener", "AudioListener", &Engine::LuaAudioListener::Binding, 0, 0, ""},
        EngineLine{"VornicEngine.Bounds", "Bounds", &Engine::LuaBounds::Binding, 26, 26, "__eq "}),
    [](const auto& info) { return std::string(info.param.binding().type().Name()); });

// Two classes share the short name "Object". The mapper keeps both full names but does not accept
// the short one as a valid type name, and no global is made, so scripts have to go through the
// package keys.
TEST_F(BindingFixture, ObjectListsTwoFullNamesAndNoGlobal) {
    const auto* names = LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList("Object");
    // A fatal check, because the pointer is dereferenced on the next line.
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->size(), 2u);
    EXPECT_FALSE(LuaInterface::LuaStringToTypeMapper::Instance().IsValidTypeShortName("Object"));
    EXPECT_EQ(Eval("rawget(_G, 'Object')"), "nil");
    // Both class tables still call themselves "Object", so the two names joined read
    // "ObjectObject".
    EXPECT_EQ(Eval("package.loaded['System.Object'].name .. package.loaded['VornicEngine.Object'].name"),
              "ObjectObject");
}

// The root stands before the engine object in the list, so the shared function table "Object_" holds
// the engine object's text form: through the root's class table it refuses a binary reader, and
// answers for an engine object.
TEST_F(BindingFixture, SharedTextFormIsTheEngineObjects) {
    // The reader is a bound object but not an engine object, which is what the text form has to
    // refuse.
    Run("r = BinaryReader.CreateFromLuaString('ab')");
    EXPECT_EQ(ErrorOf("package.loaded['System.Object'].ToString(r)").rfind("nullobj call", 0), 0u);
    // The local reference keeps the object alive while the script uses it through the global.
    auto go = MakeRef<VornicEngine::GameObject>("named");
    SetGlobal("go", go.Get());
    // The text form is the object's name followed by its full type name in brackets.
    EXPECT_EQ(Eval("package.loaded['System.Object'].ToString(go)"), "named (VornicEngine.GameObject)");
    // Entries in the shared function table end in an underscore. Registering the second class
    // replaces the entry of the same name and leaves the others in place.
    EXPECT_EQ(Eval("Object_.Equals_ ~= nil and Object_.IsEq_ ~= nil"), "true") << "both classes' other entries stay";
}

// What a group of classes adds to each pass: every full name recorded (pass 2), a class table
// holding all of each class's functions (pass 0), a package entry per class and the globals of the
// short names (pass 1).
class PassTotals : public BindingFixture {
protected:
    // The function total comes from the bindings themselves; packages and globals are counted by
    // asking the running VM.
    struct PassFigures {
        size_t functions = 0;
        int packages = 0;
        int globals = 0;
    };
    // Takes a group of bindings and adds up their figures. Its checks are not fatal, so a class
    // with a missing name is reported and the rest are still counted.
    PassFigures Count(std::span<const LuaClassBinding* const> classes) {
        PassFigures figures;
        for (const LuaClassBinding* b : classes) {
            const System::Type& type = b->type();
            const auto* names = LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(type.Name());
            // The list is null when no class of that short name was recorded; testing that first
            // keeps find() off a null pointer. The search then needs this exact full name, since a
            // short name can have several.
            EXPECT_TRUE(names != nullptr && std::find(names->begin(), names->end(), type.FullName()) != names->end())
                << type.FullName();
            // Counts registrations, not distinct names, so the game object adds 93 here and not
            // 89. Metamethods are a separate list and are not part of the sum.
            figures.functions += b->functions.size();
            const std::string key = "package.loaded['" + b->dottedFullName + "']";
            if (Eval("type(" + key + ")") == "table") ++figures.packages;
            // A global counts only if it is the same table as the package entry. For the engine's
            // Object, rawget gives nil, nil does not equal a table, and the class adds nothing.
            if (Eval("rawget(_G, '" + type.Name() + "') == " + key) == "true") ++figures.globals;
        }
        return figures;
    }
};

// What the scene and rendering-resource classes add to each pass, taken together: every full name
// recorded (pass 2), a class table per class with all its functions (pass 0), a package entry per
// class and a global for every short name but the shared "Object" (pass 1).
TEST_F(PassTotals, SceneAndRenderingClassesAddToEachPass) {
    // The order has no effect on the totals. A class added here changes all four figures below.
    const LuaClassBinding* classes[] = {
        &Engine::LuaObject::Binding(),
        &Engine::LuaComponent::Binding(),
        &Engine::LuaBehaviour::Binding(),
        &Engine::LuaMonoBehaviour::Binding(),
        &Engine::LuaSceneManagement::LuaSceneManager::Binding(),
        &Engine::LuaSceneManagement::LuaScene::Binding(),
        &Engine::LuaGameObject::Binding(),
        &Engine::LuaTransform::Binding(),
        &Engine::LuaQuaternion::Binding(),
        &Engine::LuaRectTransform::Binding(),
        &Engine::LuaCamera::Binding(),
        &Engine::LuaMaterial::Binding(),
        &Engine::LuaShader::Binding(),
        &Engine::LuaTexture::Binding(),
        &Engine::LuaTexture2D::Binding(),
        &Engine::LuaRenderTexture::Binding(),
        &Engine::LuaLight::Binding(),
        &Engine::LuaLensFlare::Binding(),
        &Engine::LuaFlareLayer::Binding(),
        &Engine::LuaRenderSettings::Binding(),
        &Engine::LuaLightmapSettings::Binding(),
        &Engine::LuaReflectionProbe::Binding(),
        &Engine::LuaColor::Binding(),
        &Engine::LuaRendering::LuaSphericalHarmonicsL2::Binding(),
    };
    const PassFigures figures = Count(classes);
    // Guards the list itself, so that a class dropped from it shows up as a wrong size and not
    // just as wrong totals.
    EXPECT_EQ(std::size(classes), 24u);
    // The sum of the row counts that the per-class lines give for these 24 classes, for example 93
    // for the game object, 77 for the camera and 62 for the shader.
    EXPECT_EQ(figures.functions, 716u);
    EXPECT_EQ(figures.packages, 24);
    // One fewer than the packages, because the engine's Object has no global.
    EXPECT_EQ(figures.globals, 23);
}

// What the renderer, mesh, terrain, physics, animation and audio classes add to each pass, taken
// together, as SceneAndRenderingClassesAddToEachPass does for the scene classes; the audio
// listener has an empty class table and a function table holding only the collector.
TEST_F(PassTotals, RendererPhysicsAnimationAndAudioClassesAddToEachPass) {
    // Together with the group above this covers the same 51 classes as the per-class lines, with
    // none in both groups.
    const LuaClassBinding* classes[] = {
        &Engine::LuaMesh::Binding(),
        &Engine::LuaTerrain::Binding(),
        &Engine::LuaLineRenderer::Binding(),
        &Engine::LuaSkinnedMeshRenderer::Binding(),
        &Engine::LuaSpriteRenderer::Binding(),
        &Engine::LuaStaticBatchingUtility::Binding(),
        &Engine::LuaRenderer::Binding(),
        &Engine::LuaMeshRenderer::Binding(),
        &Engine::LuaMeshFilter::Binding(),
        &Engine::LuaParticleSystemRenderer::Binding(),
        &Engine::LuaPhysics::Binding(),
        &Engine::LuaRigidbody::Binding(),
        &Engine::LuaCollider::Binding(),
        &Engine::LuaBoxCollider::Binding(),
        &Engine::LuaRay::Binding(),
        &Engine::LuaRaycastHit::Binding(),
        &Engine::LuaBounds::Binding(),
        &Engine::LuaAnimation::Binding(),
        &Engine::LuaAnimationState::Binding(),
        &Engine::LuaMotion::Binding(),
        &Engine::LuaAnimationClip::Binding(),
        &Engine::LuaAnimationEvent::Binding(),
        &Engine::LuaAnimator::Binding(),
        &Engine::LuaAnimatorClipInfo::Binding(),
        &Engine::LuaAudioClip::Binding(),
        &Engine::LuaAudioListener::Binding(),
        &Engine::LuaAudioSource::Binding(),
    };
    const PassFigures figures = Count(classes);
    EXPECT_EQ(std::size(classes), 27u);
    // Again the sum of the per-class rows; the animator with 164 and the physics class with 138
    // make up 302 of it. The audio listener adds 0.
    EXPECT_EQ(figures.functions, 923u);
    EXPECT_EQ(figures.packages, 27);
    // None of these short names is shared, so globals and packages are equal in number.
    EXPECT_EQ(figures.globals, 27);
    // Walks the function table AudioListener_, which is separate from the class table
    // AudioListener, and returns the number of keys joined to the last key seen. "1__gc_"
    // therefore means one entry, named "__gc_".
    EXPECT_EQ(Eval("(function() local n, k = 0, nil for key in pairs(AudioListener_) do n = n + 1 k = key end "
                   "return n .. k end)()"),
              "1__gc_");
}

// Classes link in the third pass, so a base later in the list (the component, 68) is found by the
// transform (6); the rectangle chain ends at the root for the value types.
TEST_F(BindingFixture, ChainsResolveAcrossTheList) {
    // Held in a local reference so the object outlives the script calls below.
    auto go = MakeRef<VornicEngine::GameObject>("chain");
    SetGlobal("go", go.Get());
    // get_gameObject belongs to the component class, so the call works only if the transform's
    // class table was linked to that base.
    EXPECT_EQ(Eval("go.transform:get_gameObject() == go"), "true");
    // Reads the transform twice and compares ids, so both reads must lead to the same engine
    // object.
    EXPECT_EQ(Eval("go.transform:GetInstanceID() == go.transform:GetInstanceID()"), "true");
    // A rotation has no engine object behind it, yet GetType still answers, and with the value's
    // own type, not that of a base.
    EXPECT_EQ(Eval("Quaternion.Quaternion():GetType().FullName"), "VornicEngine.Quaternion");
}

}  // namespace
}  // namespace BindingTest
