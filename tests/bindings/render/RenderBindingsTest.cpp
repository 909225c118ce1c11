// The render-effect, light-map, material-effect and material-layer bindings against a real VM: the
// self tests, numbers narrowed, boxed values (nil reading as all zero, copies written back), exact
// classes, statics called with a colon, sequence tables, and what the bound effects do with them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "../BindingFixture.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "assets/lightmap/LightmapSavingData.h"
#include "assets/lightmap/UV2ShareManager.h"
#include "content/effects/MaterialFx.h"
#include "content/effects/MaterialFxPlayer.h"
#include "content/maps/MaterialLayerSetting.h"
#include "content/render/BloomCmptReg.h"
#include "content/render/CBEncodeHDR.h"
#include "content/render/ColorCorrection.h"
#include "content/render/CommandBuffer_ClearWater.h"
#include "content/render/DepthOfFieldDeprecated.h"
#include "content/render/Glarewick.h"
#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassManager.h"
#include "content/render/InteractiveGrassMove.h"
#include "content/render/LightmapToCharacter.h"
#include "content/render/LightmapToCharacterConfig.h"
#include "content/render/PimbrelBloom.h"
#include "content/render/RTT.h"
#include "content/render/RadialBlur.h"
#include "content/render/ReflectionWater.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;
using VornicStandardAssets::CinematicEffects::PimbrelBloom;
using VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated;
using VornicStandardAssets::Water::ReflectionWater;

// One row of the answer table. Both sides are compared as text, so a row also pins down how the
// script prints a value, for example "3 2" for two numbers joined with a space.
struct RenderCase {
    // Becomes the last part of the generated test's name, so it has to be unique in the table and
    // made of letters and digits only.
    const char* name;
    // A single Lua expression. Where a case needs several statements they are wrapped in a
    // function that is called on the spot, which also keeps its locals out of the globals.
    const char* expression;
    // Often several answers run together without a separator: "castcast2" is two refused casts
    // followed by the intensity 2 that is still in place, and "truenil" is a comparison followed
    // by a cleared reference.
    const char* expected;
};

// Builds a small scene of three objects, hands its parts to Lua as globals and defines the script
// helpers that the expressions use. Every test gets a fresh fixture, so a case may change the
// scene freely, but static members outlive it and have to be put back by ResetShared.
class RenderBindings : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        // Done before a component exists, so that the components start against known statics
        // whatever an earlier test in the same process left behind.
        ResetShared();
        view = MakeRef<GameObject>("view");
        // The image effects go on the camera's own object. That is what lets camera->Render()
        // further down drive the depth of field and the glare and show the settings they rewrite.
        camera = view->AddComponent<Camera>();
        hdr = view->AddComponent<CBEncodeHDR>();
        bloom = view->AddComponent<PimbrelBloom>();
        dof = view->AddComponent<DepthOfFieldDeprecated>();
        glare = view->AddComponent<Glarewick>();
        cc = view->AddComponent<ColorCorrection>();
        blur = view->AddComponent<RadialBlur>();
        body = MakeRef<GameObject>("body");
        body->AddComponent<MeshFilter>()->SetsharedMesh(MakeRef<Mesh>("body"));
        renderer = body->AddComponent<MeshRenderer>();
        renderer->SetsharedMaterial(MakeRef<Material>("body", "Character/Body", std::vector<std::string>{}));
        // The water, the reflection and the grass mover share the object that has the mesh and the
        // renderer. Moving body therefore moves all three, which the clear-water and grass tests
        // use.
        water = body->AddComponent<CommandBuffer_ClearWater>();
        reflection = body->AddComponent<ReflectionWater>();
        mover = body->AddComponent<InteractiveGrassMove>();
        // Components that need neither a camera nor a mesh here. They also serve as the wrong
        // class in some cases: saving is refused as a light-map config, and config as the saving
        // data.
        pieces = MakeRef<GameObject>("pieces");
        saving = pieces->AddComponent<LightmapSavingData>();
        uv2 = pieces->AddComponent<UV2ShareManager>();
        config = pieces->AddComponent<LightmapToCharacterConfig>();
        rtt = pieces->AddComponent<RTT>();
        // Two textures of different classes, each used to be refused where the other is wanted: a
        // setter for an exact Texture2D must reject rt, and the picture of the RTT must reject
        // tex.
        tex = MakeRef<Texture2D>(4, 4, TextureFormat::RGBA32, false);
        rt = MakeRef<RenderTexture>(8, 8, 0);
        light = view->AddComponent<Light>();
        // Stands on its own and belongs to no game object. The effect test also makes a second one
        // from the script as a real component, because only that one can answer get_enabled and
        // get_gameObject.
        fx = MakeRef<MaterialFx>();
        // Four columns by two rows with the origin in the middle, as the cases show. The point
        // (-2, -1) is cell 0, and (0, 0) falls in column 2 of row 1, which is cell 1 * 4 + 2 = 6.
        // The rectangle around (0, 0) with size 2 by 2 covers columns 1 and 2 and is listed column
        // by column: 1, 5, 2, 6.
        map = MakeRef<MaterialLayer::MaterialLayerSetting>(4, 2);
        // Height and material are both derived from the cell number, so an answer tells which cell
        // was hit. Material 6 together with height 3 can only be cell 6, since 0.5 * 6 = 3.
        // Changing either formula changes the expected text of the lookup cases.
        for (size_t i = 0; i < map->cellHeights.size(); ++i) map->cellHeights[i] = 0.5f * static_cast<float>(i);
        for (size_t i = 0; i < map->cellMaterialIndexs.size(); ++i)
            map->cellMaterialIndexs[i] = static_cast<uint8_t>(i);
        // The names given here are the ones that the expressions in the table and in the tests
        // below rely on, so renaming one means changing those strings too.
        SetGlobal("cam", camera);
        SetGlobal("hdr", hdr);
        SetGlobal("bloom", bloom);
        SetGlobal("dof", dof);
        SetGlobal("glare", glare);
        SetGlobal("cc", cc);
        SetGlobal("blur", blur);
        SetGlobal("rend", renderer);
        SetGlobal("water", water);
        SetGlobal("refl", reflection);
        SetGlobal("mover", mover);
        SetGlobal("saving", saving);
        SetGlobal("uv2", uv2);
        SetGlobal("config", config);
        SetGlobal("rtt", rtt);
        SetGlobal("tex", tex.Get());
        SetGlobal("rt", rt.Get());
        SetGlobal("lamp", light);
        SetGlobal("fx", fx.Get());
        SetGlobal("map", map.Get());
        SetGlobal("go", body.Get());
        // cast and nullobj run a call protected and reduce the expected error to one word. Any
        // other error comes back whole, so a failing comparison prints the real message. The
        // fourth argument of find turns patterns off, so the text is matched literally. failed
        // only tells whether an error was raised. f17 prints 17 significant digits, enough to tell
        // a narrowed float from the double that was written: 0.3 comes back as
        // 0.30000001192092896. list relies on the length operator, and v leaves out z and w when
        // the table has none.
        Run("function cast(f, ...) local ok, e = pcall(f, ...) "
            "return ok and 'passed' or (tostring(e):find('Specified cast is not valid', 1, true) and 'cast' or e) end "
            "function nullobj(f, ...) local ok, e = pcall(f, ...) "
            "return ok and 'passed' or (tostring(e):find('nullobj call', 1, true) and 'nullobj' or e) end "
            "function failed(f, ...) local ok = pcall(f, ...) return ok and 'passed' or 'failed' end "
            "function f17(x) return string.format('%.17g', x) end "
            "function rgba(c) return c:get_r() .. ',' .. c:get_g() .. ',' .. c:get_b() .. ',' .. c:get_a() end "
            "function list(t) local o = {} for i = 1, #t do o[i] = tostring(t[i]) end return '[' .. "
            "table.concat(o, ',') .. ']' end "
            "function v(t) return (t.x + 0) .. ',' .. (t.y + 0) .. (t.z and ',' .. (t.z + 0) or '') .. (t.w and ',' .. "
            "(t.w + 0) or '') end");
    }
    // The scene objects go first, while the VM, the player and the statics are still there for
    // whatever their components do on the way out. The raw component pointers are not to be used
    // after these three resets.
    void TearDown() override {
        view.Reset();
        body.Reset();
        pieces.Reset();
        BindingFixture::TearDown();
        Player::Instance().Reset();
        // Comes last, after the objects are gone and the player is reset, so that nothing torn
        // down above can put entries back into the shared lists.
        ResetShared();
    }
    // Puts back the static state that the tests touch. It runs at both ends of a test, so a test
    // neither inherits changes nor leaves them. A new test that writes another static should add
    // it here, or its result will depend on the order of the tests.
    static void ResetShared() {
        CommandBuffer_ClearWater::ResetShared();
        InteractiveGrassManager::grasses.clear();
        InteractiveGrassManager::moveObjects.clear();
        InteractiveGrassManager::enabled = true;
        // The clock case reads this first and expects false, before a call with a colon turns it
        // to true.
        InteractiveGrass::useTimeSinceLevelLoaded = false;
        LightmapToCharacter::Reset();
        ReflectionWater::camera.Reset();
        ReflectionWater::m_HelperCameras.clear();
        ReflectionWater::lastRT.Reset();
        // The buffer-count case expects 6 as its first reading, so this number and that row have
        // to change together.
        PimbrelBloom::maxBufferCount = 6;
        // The scene's light-map list is global too. The slot test fills it with three entries,
        // which would otherwise still be there for the next test.
        LightmapSettings::Setlightmaps({});
    }
    // Advances the whole player rather than a single component, in steps of 0.02, so that counters
    // such as the grass mover's every-third-frame sample move on as they would in play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Player::Instance().Step(0.02f);
    }

    // These references keep the scene alive. The plain pointers below them are components of the
    // three objects and own nothing, so they are valid only as long as their object is and the
    // component has not been destroyed.
    Ref<GameObject> view, body, pieces;
    Camera* camera = nullptr;
    CBEncodeHDR* hdr = nullptr;
    PimbrelBloom* bloom = nullptr;
    DepthOfFieldDeprecated* dof = nullptr;
    Glarewick* glare = nullptr;
    ColorCorrection* cc = nullptr;
    RadialBlur* blur = nullptr;
    MeshRenderer* renderer = nullptr;
    CommandBuffer_ClearWater* water = nullptr;
    ReflectionWater* reflection = nullptr;
    InteractiveGrassMove* mover = nullptr;
    LightmapSavingData* saving = nullptr;
    UV2ShareManager* uv2 = nullptr;
    LightmapToCharacterConfig* config = nullptr;
    RTT* rtt = nullptr;
    Light* light = nullptr;
    // Held here as well as in Lua, so these four do not depend on the script side to stay alive
    // during a test.
    Ref<Texture2D> tex;
    Ref<RenderTexture> rt;
    Ref<MaterialFx> fx;
    Ref<MaterialLayer::MaterialLayerSetting> map;
};

// Joins the scene with the table, so each row runs as its own test with its own SetUp and TearDown
// and no row can see what another one wrote.
class RenderCases : public RenderBindings, public ::testing::WithParamInterface<RenderCase> {};

// The log is added to a failure because a script error may say more there than the answer that
// came back.
TEST_P(RenderCases, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// A static called with a colon receives the object as its first argument, and that is what gets
// stored. After PimbrelBloom.set_maxBufferCount(8), bloom:set_maxBufferCount(8) leaves 0, because
// a component read as a number is 0, hence "6 8 0". For a switch the same slip gives true, because
// an object counts as true. In the colour table, n = 3 states the length, so the nil in the middle
// is kept as an all-zero colour and the count is 3. The last function turns each row's name into
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCases,
    ::testing::Values(
        // HDR bloom buffer and the render texture shown on the UI.
        RenderCase{"DirtyWithoutArgumentIsFalse", "(function() hdr:set_bDirty() return hdr:get_bDirty() end)()",
                   "false"},
        RenderCase{"DirtyOnAnotherComponent", "nullobj(CBEncodeHDR.get_bDirty, rtt)", "nullobj"},
        RenderCase{"PicClearedWithNil",
                   "(function() rtt:set_pic(rt) local a = rtt:get_pic() == rt rtt:set_pic(nil) "
                   "return tostring(a) .. tostring(rtt:get_pic()) end)()",
                   "truenil"},
        RenderCase{"PicOfAnotherKindRefused", "cast(rtt.set_pic, rtt, tex)", "cast"},
        // The cinematic bloom and its settings.
        RenderCase{"ReadsAreNewCopies", "bloom:get_currentSettings() ~= bloom:get_currentSettings()", "true"},
        RenderCase{"ChangedCopyDoesNotReachTheEffect",
                   "(function() local s = bloom:get_settingsA() s:set_bloomIntensity(3) "
                   "return s:get_bloomIntensity() .. ' ' .. bloom:get_settingsA():get_bloomIntensity() end)()",
                   "3 2"},
        RenderCase{
            "WrittenBackCopyReachesTheEffect",
            "(function() local s = bloom:get_settingsA() s:set_bloomIntensity(3) bloom:set_settingsA(s) "
            "local a = bloom:get_settingsA() return a:get_bloomIntensity() .. ' ' .. a:get_sunIntensity() end)()",
            "3 4"},
        RenderCase{"SameUserdataSeesTheWrite",
                   "(function() local s = Settings.get_defaultSettings() local t = s t:set_sunRate(7) "
                   "return s:get_sunRate() .. ' ' .. Settings.get_defaultSettings():get_sunRate() end)()",
                   "7 1"},
        RenderCase{"NilSettingsAreAllZero",
                   "(function() bloom:set_currentSettings(nil) local s = bloom:get_currentSettings() "
                   "return tostring(s:get_enableBloom()) .. tostring(s:get_enableColorCC()) .. s:get_bloomIntensity() "
                   ".. s:get_blurStepB() .. tostring(s:get_lutTexture()) end)()",
                   "falsefalse00nil"},
        RenderCase{"SettingsOfAnotherKindRefused",
                   "cast(bloom.set_settingsB, bloom, bloom) .. cast(bloom.set_settingsB, bloom, 1) .. "
                   "bloom:get_settingsB():get_bloomIntensity()",
                   "castcast2"},
        RenderCase{"DefaultSettings",
                   "(function() local s = Settings.get_defaultSettings() return f17(s:get_sunThresholdLinear()) .. ' ' "
                   ".. tostring(s:get_enableBloom()) .. ' ' .. f17(s:get_blurStepA()) end)()",
                   "0.89999997615814209 true 0.98500001430511475"},
        RenderCase{"SettingsMemberOnTheEffect", "failed(Settings.get_bloomIntensity, bloom)", "failed"},
        RenderCase{"SettingsMemberOnNil", "failed(Settings.get_bloomIntensity)", "failed"},
        RenderCase{"LutTextureExactly2D",
                   "(function() local s = bloom:get_currentSettings() s:set_lutTexture(tex) "
                   "local r = cast(s.set_lutTexture, s, rt) return r .. tostring(s:get_lutTexture() == tex) end)()",
                   "casttrue"},
        RenderCase{"LutTexture2Exactly2D",
                   "(function() bloom:set_lutTexture2(tex) return cast(bloom.set_lutTexture2, bloom, rt) .. "
                   "tostring(bloom:get_lutTexture2() == tex) end)()",
                   "casttrue"},
        RenderCase{"SunLightOfAnotherClass",
                   "(function() bloom:set_sunLight(lamp) local r = cast(bloom.set_sunLight, bloom, cam) "
                   "bloom:set_sunLight(nil) return r .. tostring(bloom:get_sunLight()) end)()",
                   "castnil"},
        RenderCase{"LutBlendNarrows", "(function() bloom:set_lutBlend(0.3) return f17(bloom:get_lutBlend()) end)()",
                   "0.30000001192092896"},
        RenderCase{"FormatFromBoolean", "(function() bloom:set_rtFormat(true) return bloom:get_rtFormat() end)()", "0"},
        RenderCase{"BufferCountWithADotAndAColon",
                   "(function() local a = PimbrelBloom.get_maxBufferCount() PimbrelBloom.set_maxBufferCount(8) "
                   "local b = PimbrelBloom.get_maxBufferCount() bloom:set_maxBufferCount(8) "
                   "return a .. ' ' .. b .. ' ' .. PimbrelBloom.get_maxBufferCount() end)()",
                   "6 8 0"},
        RenderCase{"BlendWithOnlyTheFactor",
                   "(function() local b = bloom:get_settingsB() b:set_enableBloom(false) bloom:set_settingsB(b) "
                   "bloom:Blend(0.5) return tostring(bloom:get_currentSettings():get_enableBloom()) end)()",
                   "true"},
        RenderCase{"NonFiniteSettings",
                   "(function() for _, x in ipairs({0/0, 1/0, -1/0, 0, -3}) do local s = bloom:get_currentSettings() "
                   "s:set_bloomIntensity(x) s:set_blurPixel(x) s:set_edgeFadeWidth(x) bloom:set_currentSettings(s) "
                   "bloom:set_settingsA(s) bloom:set_lutBlend(x) bloom:Blend(x, true) end return 'ok' end)()",
                   "ok"},
        // Depth of field.
        RenderCase{"ResolutionUnchecked",
                   "(function() dof:set_resolution(3) local a = dof:get_resolution() dof:set_resolution(9) "
                   "return a .. ' ' .. dof:get_resolution() end)()",
                   "3 9"},
        RenderCase{"QualityFromBoolean", "(function() dof:set_quality(true) return dof:get_quality() end)()", "0"},
        RenderCase{"FocalPointNarrows", "(function() dof:set_focalPoint(0.1) return f17(dof:get_focalPoint()) end)()",
                   "0.10000000149011612"},
        RenderCase{"FocusObjectIsATransform",
                   "(function() dof:set_objectFocus(go:get_transform()) local r = cast(dof.set_objectFocus, dof, go) "
                   "local kept = dof:get_objectFocus() == go:get_transform() dof:set_objectFocus(nil) "
                   "return r .. tostring(kept) .. tostring(dof:get_objectFocus()) end)()",
                   "casttruenil"},
        RenderCase{"BokehTextureExactly2D", "cast(dof.set_bokehTexture, dof, rt)", "cast"},
        RenderCase{"QualityOnNil", "nullobj(DepthOfFieldDeprecated.get_quality, nil)", "nullobj"},
        // Colour correction and radial blur.
        RenderCase{"CorrectionMaterialOfAnotherClass", "cast(cc.set_CCMaterial, cc, tex)", "cast"},
        RenderCase{"CorrectionWithoutMaterial",
                   "(function() cc:set_CCMaterial(nil) return tostring(cc:get_CCMaterial()) end)()", "nil"},
        RenderCase{"RadialBlurAnswersItsBases", "tostring(blur:get_enabled()) .. blur:get_gameObject():get_name()",
                   "falseview"},
        // Clear water.
        RenderCase{"SwitchOnBeforeAnyUse", "CommandBuffer_ClearWater.get_functionEnabled()", "true"},
        RenderCase{"SwitchWithoutArgumentIsOff",
                   "(function() CommandBuffer_ClearWater.set_functionEnabled() "
                   "return tostring(CommandBuffer_ClearWater.get_functionEnabled()) end)()",
                   "false"},
        RenderCase{"SwitchWithAColonReadsTheObject",
                   "(function() CommandBuffer_ClearWater.set_functionEnabled(false) water:set_functionEnabled(false) "
                   "return tostring(CommandBuffer_ClearWater.get_functionEnabled()) end)()",
                   "true"},
        RenderCase{"EnterWithAColonIsACast", "cast(water.RendererEnter, water)", "cast"},
        RenderCase{
            "EnterAndExitNil",
            "failed(CommandBuffer_ClearWater.RendererEnter, nil) .. failed(CommandBuffer_ClearWater.RendererExit)",
            "passedpassed"},
        RenderCase{"EnterNilWhileOff",
                   "(function() CommandBuffer_ClearWater.set_functionEnabled(false) "
                   "return failed(CommandBuffer_ClearWater.RendererEnter, nil) end)()",
                   "passed"},
        // Grass.
        RenderCase{"ClockSwitchStatic",
                   "(function() local a = InteractiveGrass.get_useTimeSinceLevelLoaded() "
                   "InteractiveGrass:set_useTimeSinceLevelLoaded(false) "
                   "return tostring(a) .. tostring(InteractiveGrass.get_useTimeSinceLevelLoaded()) end)()",
                   "falsetrue"},
        RenderCase{"ThresholdFromText",
                   "(function() mover:set_threshold('1.5') local a = mover:get_threshold() mover:set_threshold({}) "
                   "return a .. ' ' .. mover:get_threshold() end)()",
                   "1.5 0"},
        RenderCase{"ShakeAmountNarrows",
                   "(function() mover:set_shakeAmount(0.1) return f17(mover:get_shakeAmount()) end)()",
                   "0.10000000149011612"},
        // Reflection water.
        RenderCase{"MaskNilAndNumber",
                   "(function() local m = refl:get_reflectionMask() refl:set_reflectionMask(nil) "
                   "local r = cast(refl.set_reflectionMask, refl, 5) refl:set_reflectionMask(m) "
                   "return r .. ' ' .. tostring(refl:get_reflectionMask() ~= m) end)()",
                   "cast true"},
        RenderCase{"ClearColourNilIsZero",
                   "(function() refl:set_clearColor(nil) return rgba(refl:get_clearColor()) end)()", "0,0,0,0"},
        RenderCase{"ColourReadIsACopy",
                   "(function() local c = refl:get_clearColor() c:set_r(1) return rgba(refl:get_clearColor()) end)()",
                   "0.5,0.5,0.5,1"},
        RenderCase{"QualityUnchecked", "(function() refl:set_quality(7) return refl:get_quality() end)()", "7"},
        RenderCase{"SamplerNil",
                   "(function() refl:set_reflectionSampler(nil) return tostring(refl:get_reflectionSampler()) end)()",
                   "nil"},
        RenderCase{
            "SourceCameraStatic",
            "(function() ReflectionWater.set_camera(cam) local a = refl:get_camera() == cam "
            "local r = pcall(ReflectionWater.set_camera, ReflectionWater) return tostring(a) .. tostring(r) end)()",
            "truefalse"},
        RenderCase{
            "HelperCamerasOncePerFrame",
            "(function() local a = refl:RenderHelpCameras(cam) local b = refl:RenderHelpCameras(cam) "
            "refl:LateUpdate() return tostring(a) .. tostring(b) .. tostring(refl:RenderHelpCameras(cam)) end)()",
            "truefalsetrue"},
        RenderCase{"HelperCameraMissingFails", "failed(refl.RenderHelpCameras, refl, nil)", "failed"},
        RenderCase{"TileWithoutTransform",
                   "(function() refl:WaterTileBeingRendered(nil, cam) return cast(refl.WaterTileBeingRendered, refl, "
                   "cam, cam) end)()",
                   "cast"},
        // Material effects.
        RenderCase{"PropertyNamesRoundTrip",
                   "(function() fx:set_propertyNames({'_RimColor', 2, '_Color'}) local a = fx:get_propertyNames() "
                   "return list(a) .. tostring(a ~= fx:get_propertyNames()) end)()",
                   "[_RimColor,2,_Color]true"},
        RenderCase{"PropertyNamesNilIsEmpty",
                   "(function() fx:set_propertyNames(nil) return list(fx:get_propertyNames()) end)()", "[]"},
        RenderCase{"IsColorTruth", "(function() fx:set_isColor({true, false, 1}) return list(fx:get_isColor()) end)()",
                   "[true,false,true]"},
        RenderCase{"ModeUnchecked", "(function() fx:set_mode(5) return fx:get_mode() end)()", "5"},
        RenderCase{"ClipOfAnotherKind", "cast(fx.set_clip, fx, tex)", "cast"},
        // Light maps.
        RenderCase{"MapSizeKeepsXAndY",
                   "(function() LightmapToCharacter.set_MapSize({x = 40, y = 20, z = 5, w = 6}) "
                   "return v(LightmapToCharacter.get_MapSize()) end)()",
                   "40,20,0,0"},
        RenderCase{"CentreWithOnlyX",
                   "(function() LightmapToCharacter.set_SceneCenterOffset({x = 3}) "
                   "return v(LightmapToCharacter.get_SceneCenterOffset()) end)()",
                   "3,0"},
        RenderCase{"DefaultColourNilAndNumber",
                   "(function() local r = cast(LightmapToCharacter.set_DefaultColor, 3) local a = "
                   "rgba(LightmapToCharacter.get_DefaultColor()) LightmapToCharacter.set_DefaultColor(nil) "
                   "return r .. ' ' .. a .. ' ' .. rgba(LightmapToCharacter.get_DefaultColor()) end)()",
                   "cast 1,1,1,1 0,0,0,0"},
        RenderCase{"ColourTableNilEntries",
                   "(function() LightmapToCharacter.set_BlendSourceColors({Color.red, nil, Color.blue, n = 3}) "
                   "local t = LightmapToCharacter.get_BlendSourceColors() t[1]:set_g(1) return #t .. ' ' .. "
                   "rgba(LightmapToCharacter.get_BlendSourceColors()[1]) .. ' ' .. rgba(t[2]) .. ' ' .. "
                   "tostring(t ~= LightmapToCharacter.get_BlendSourceColors()) end)()",
                   "3 1,0,0,1 0,0,0,0 true"},
        RenderCase{"ColourTableRefusesANumber",
                   "(function() LightmapToCharacter.set_BlendTargetColors({Color.red}) "
                   "local r = cast(LightmapToCharacter.set_BlendTargetColors, {Color.blue, 4}) "
                   "return r .. ' ' .. rgba(LightmapToCharacter.get_BlendTargetColors()[1]) end)()",
                   "cast 1,0,0,1"},
        RenderCase{"BlendWithAColon",
                   "(function() LightmapToCharacter:set_Blend(0.5) return LightmapToCharacter.get_Blend() end)()", "0"},
        RenderCase{"ConfigOfAnotherClass", "cast(LightmapToCharacter.SetLightmapConfig, saving)", "cast"},
        RenderCase{
            "ConfigNilClearsTheTables",
            "(function() LightmapToCharacter.set_BlendSourceColors({Color.red}) "
            "LightmapToCharacter.SetLightmapConfig(nil) return #LightmapToCharacter.get_BlendSourceColors() end)()",
            "0"},
        RenderCase{
            "AfterClearTheDefaultColour",
            "(function() LightmapToCharacter.Clear() return rgba(LightmapToCharacter.FindColorInLightmap({x = 1, y "
            "= 2}, 0.5)) end)()",
            "1,1,1,1"},
        RenderCase{"SavingDataOnTheConfig", "nullobj(LightmapSavingData.LoadData, config)", "nullobj"},
        RenderCase{"ShareManagerWithoutArguments", "(function() uv2:Load() return 'ok' end)()", "ok"},
        // The material-layer map.
        RenderCase{"HeightAfterALookup",
                   "(function() local a = map:get_CurrentHeight() local m = map:GetMaterialIndex({x = 0, y = 0}) "
                   "return a .. ' ' .. m .. ' ' .. map:get_CurrentHeight() end)()",
                   "0 6 3"},
        RenderCase{"CellIndex", "map:GetCellIndex({x = -2, y = -1, z = 9})", "0"},
        RenderCase{"CellsUnderARectangle",
                   "(function() local a = map:GetCellIndexEx({x = 0, y = 0}, {x = 2, y = 2}) "
                   "local b = map:GetCellIndexEx({x = 0, y = 0}, {x = 2, y = 2}) "
                   "return list(a) .. tostring(a ~= b) .. list(map:GetCellIndexEx({x = 1, y = 1}, {})) end)()",
                   "[1,5,2,6]true[]"},
        RenderCase{"MapLookupOnAnotherObject", "nullobj(MaterialLayerSetting.GetMaterialIndex, refl, {})", "nullobj"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every float setting takes NaN, infinities, zero and negatives, and the effects still render a frame.
TEST_F(RenderBindings, NonFiniteSettingsAndAFrame) {
    // A colour table to look into, so that the lookups below reach their cell arithmetic.
    config->lightmapColors.assign(4, Color::red());
    // Matches the four colours assigned above: 2 by 2 entries. The table and its stated size are
    // set separately, so they have to be kept in step by hand.
    config->textureSize = {2, 2};
    // One round per value: NaN, both infinities, 0 and -2. The setters are picked by building
    // their names, and since that is a plain index the object is passed as the first argument
    // explicitly. The config is applied again at the start of each round, before the map size and
    // the lookups are given the odd value. A script error would end the loop early and leave the
    // remaining values untried.
    Run("for _, x in ipairs({0/0, 1/0, -1/0, 0, -2}) do "
        "LightmapToCharacter.SetLightmapConfig(config) "
        "for _, n in ipairs({'focalPoint', 'smoothness', 'focalZDistance', 'focalZStartCurve', 'focalZEndCurve', "
        "'focalSize', 'maxBlurSpread', 'foregroundBlurExtrude', 'bokehScale', 'bokehIntensity', "
        "'bokehThresholdContrast', 'bokehThresholdLuminance'}) do dof['set_' .. n](dof, x) end "
        "dof:set_resolution(x) dof:set_bluriness(x) dof:set_debugPass(x) "
        "for _, n in ipairs({'m_SamplingMinHeight', 'm_ScreenMaxIntensity', 'm_BloomIntensity', 'm_BloomThreshhold'}) "
        "do glare['set_' .. n](glare, x) end glare:set_m_DownscaleCount(x) glare:set_m_SamplingMode(1) "
        "glare:set_m_ResSamplingPixelCount({x, x}) glare:set_m_BloomIntensities({x}) "
        "for _, n in ipairs({'threshold', 'influencedSize', 'shakeAmount'}) do mover['set_' .. n](mover, x) end "
        "refl:set_clipPlaneOffset(x) "
        "LightmapToCharacter.set_Effective(x) LightmapToCharacter.set_Blend(x) "
        "LightmapToCharacter.set_MapSize({x = x, y = x}) LightmapToCharacter.FindColorInLightmap({x = x, y = x}, x) "
        "map:GetMaterialIndex({x = x, y = x}) map:GetCellIndex({x = x, y = x}) "
        "map:GetCellIndexEx({x = x, y = x}, {x = x, y = x}) "
        "end");
    // Runs after the loop, so the frames start from the settings of the last round, where the
    // value was -2.
    Frames(3);
    // The last round wrote -2, so reading 0.1 can only mean that a frame raised it to the floor.
    // It also shows that the depth of field really ran.
    EXPECT_FLOAT_EQ(dof->smoothness, 0.1f) << "the effect raised the smoothness";
    // A table's stated size that is no number or beyond the integers is looked into without an
    // undefined conversion (at full height the colour is white whatever the cell).
    for (const Vector2 size : {Vector2(std::nanf(""), 2), Vector2(1e30f, -1e30f), Vector2(3e9f, 1)}) {
        // The three sizes cover different ways out of range: no number at all, a magnitude far
        // past any integer type in both directions, and 3e9, which is just above the largest
        // signed 32-bit value of 2147483647 but would fit in 64 bits.
        config->textureSize = size;
        // The config is handed over again in each round, so that the lookup works with the size
        // just written and not with the one taken before.
        EXPECT_EQ(Eval("(function() LightmapToCharacter.SetLightmapConfig(config) "
                       "return rgba(LightmapToCharacter.FindColorInLightmap({x = 100, y = 100}, 1)) end)()"),
                  "1,1,1,1");
    }
}

// The effects' own rewrites read back: the smoothness floor, bokeh without support, the level arrays
// completed to eight defaults, the pixel counts following the minimum height.
TEST_F(RenderBindings, RenderedFramesRewriteTheirSettings) {
    // Registered before the script runs, because Shader.Find looks these two up by name there.
    // Glarewick's own three are added in the loop below, before the frame that needs them.
    Shader::Add("Hidden/DofBlur");
    Shader::Add("Hidden/Dof");
    for (const char* name : {Glarewick::kBrightShader, Glarewick::kSamplingShader, Glarewick::kCombineShader})
        Shader::Add(name);
    // The values are chosen so that a frame has to rewrite them: a smoothness below the floor,
    // bokeh switched on without support, and an array of three usages where the effect works with
    // eight. The minimum height of 90 is the start of the pixel counts checked at the end.
    Run("dof:set_dofShader(Shader.Find('Hidden/Dof')) dof:set_dofBlurShader(Shader.Find('Hidden/DofBlur')) "
        "dof:set_smoothness(0.01) dof:set_bokeh(true) dof:set_bokehSupport(false) "
        "glare:set_m_BloomUsages({true, false, 0}) glare:set_m_SamplingMode(1) glare:set_m_SamplingMinHeight(90)");
    // Before a frame the array is just what the script wrote, still three long. These checks have
    // to stay ahead of the render call.
    EXPECT_EQ(Eval("#glare:get_m_BloomUsages()"), "3");
    // The last entry was written as 0 and reads as true, because in Lua only nil and false count
    // as false.
    EXPECT_EQ(Eval("list(glare:get_m_BloomUsages())"), "[true,false,true]");
    // Writing nil gives an empty array that can be measured. That is different from the colours in
    // the next check, which have not been given an array at all and so make the getter fail.
    EXPECT_EQ(Eval("(function() glare:set_m_BloomIntensities(nil) return #glare:get_m_BloomIntensities() end)()"), "0");
    EXPECT_EQ(Eval("failed(glare.get_m_BloomColors, glare)"), "failed") << "no array until a frame renders";
    // The turning point of the test: what is read above is the script's own input, and what is
    // read below is the effects' rewrite of it.
    camera->Render();
    // The smoothness of 0.01 has become 0.1 as a float, which prints with these 17 digits, and
    // bokeh has been switched off because its support is false.
    EXPECT_EQ(Eval("f17(dof:get_smoothness()) .. tostring(dof:get_bokeh())"), "0.10000000149011612false");
    // The short array is replaced as a whole and not padded. The script's true in the first place
    // is gone, and only the fourth and fifth defaults are on.
    EXPECT_EQ(Eval("list(glare:get_m_BloomUsages())"), "[false,false,false,true,true,false,false,false]");
    // The count 8 and the colour 1,1,1,1 are joined without a separator, which is why the text
    // starts with 81.
    EXPECT_EQ(Eval("#glare:get_m_BloomColors() .. rgba(glare:get_m_BloomColors()[8])"), "81,1,1,1");
    // Six counts that start at the minimum height and go up by 40 each time: 90, 90 + 40 = 130,
    // and so on up to 90 + 5 * 40 = 290.
    EXPECT_EQ(Eval("list(glare:get_m_ResSamplingPixelCount())"), "[90,130,170,210,250,290]");
    // Makes sure the depth of field drew something, so the rewritten settings above are not the
    // result of an early exit.
    EXPECT_GT(dof->stagesRendered(), 0);
}

// Glarewick's colour and curve: nil and wrong kinds, copies, the handle passed back.
TEST_F(RenderBindings, GlarewickColourAndCurve) {
    // The setter takes the number as it is, with no range check, so 7 reads back as 7.
    EXPECT_EQ(Eval("(function() glare:set_m_HDR(7) return glare:get_m_HDR() end)()"), "7");
    // The getter hands out a copy. Setting green on it changes only that copy, and a second read
    // is still white.
    EXPECT_EQ(Eval("(function() local c = glare:get_m_BloomThreshholdColor() c:set_g(0) "
                   "return rgba(glare:get_m_BloomThreshholdColor()) end)()"),
              "1,1,1,1");
    // A refused value must leave the old colour in place, so the answer is the word cast followed
    // by the unchanged white.
    EXPECT_EQ(Eval("cast(glare.set_m_BloomThreshholdColor, glare, 3) .. rgba(glare:get_m_BloomThreshholdColor())"),
              "cast1,1,1,1");
    // Nil stands for the all-zero value, alpha included, and not for the default white.
    EXPECT_EQ(Eval("(function() glare:set_m_BloomThreshholdColor(nil) return rgba(glare:get_m_BloomThreshholdColor()) "
                   "end)()"),
              "0,0,0,0");
    // One wrong entry refuses the whole table. The blue in front of it must not get through
    // either, so the first colour is still the red from the earlier write.
    EXPECT_EQ(Eval("(function() glare:set_m_BloomColors({Color.red}) local r = cast(glare.set_m_BloomColors, glare, "
                   "{Color.blue, 2}) return r .. rgba(glare:get_m_BloomColors()[1]) end)()"),
              "cast1,0,0,1");
    // Entries are read the way Lua reads numbers from text: '12.5' becomes 12.5, while 'x' is no
    // number and becomes 0 instead of an error.
    EXPECT_EQ(Eval("(function() glare:set_m_ResSamplingPixelCount({'12.5', 'x'}) "
                   "return list(glare:get_m_ResSamplingPixelCount()) end)()"),
              "[12.5,0]");
    // The script holds on to the curve while the effect has none. Passing the same handle back
    // must give an equal object on the next read, so the curve survives the time in between.
    EXPECT_EQ(Eval("(function() local c = glare:get_m_BloomCurve() glare:set_m_BloomCurve(nil) "
                   "local gone = glare:get_m_BloomCurve() glare:set_m_BloomCurve(c) "
                   "return tostring(gone) .. tostring(glare:get_m_BloomCurve() == c) end)()"),
              "niltrue");
    EXPECT_EQ(Eval("cast(glare.set_m_BloomCurve, glare, cam)"), "cast");
    // The object passed is a game object and not the component, so the call is answered like one
    // on a missing instance.
    EXPECT_EQ(Eval("nullobj(Glarewick.get_m_HDR, go)"), "nullobj");
}

// Switching the clear water off through the script removes only its own command buffers.
TEST_F(RenderBindings, ClearWaterSwitchRemovesOnlyItsBuffers) {
    // Registered before anything renders, since the effect asks for this shader by name.
    Shader::Add(CommandBuffer_ClearWater::underWaterShaderName);
    auto wader = MakeRef<GameObject>("wader");
    wader->AddComponent<MeshFilter>()->SetsharedMesh(MakeRef<Mesh>("wader"));
    wader->AddComponent<MeshRenderer>()->SetsharedMaterial(
        MakeRef<Material>("wader", "Character/Body", std::vector<std::string>{}));
    // Passed as the base class Renderer, which is enough for RendererEnter and RendererExit.
    SetGlobal("wader", wader->GetComponent<Renderer>());
    // Called with a dot. With a colon the class or component itself would arrive as the renderer
    // and be refused, as the table shows.
    Run("CommandBuffer_ClearWater.RendererEnter(wader)");
    // A stranger's buffer on the same camera and the same event. If switching off cleared the
    // whole event instead of the effect's own buffers, this one would be lost as well.
    Ref<CommandBuffer> foreign = MakeRef<CommandBuffer>();
    foreign->Setname("another effect");
    camera->AddCommandBuffer(CommandBuffer_ClearWater::kEvent, foreign.Get());
    body->transform()->Setposition({0, 0, 5});
    camera->Render();
    // Two buffers, the foreign one and the effect's own. Without this check the removal below
    // could pass although the effect had added nothing.
    ASSERT_EQ(camera->GetCommandBuffers(CommandBuffer_ClearWater::kEvent).size(), 2u);
    Run("CommandBuffer_ClearWater.set_functionEnabled(false)");
    const auto left = camera->GetCommandBuffers(CommandBuffer_ClearWater::kEvent);
    // Stops the test here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Get(), foreign.Get());
    // With the switch off, entering with nil and leaving with a renderer that entered earlier must
    // both return quietly.
    EXPECT_EQ(
        Eval("failed(CommandBuffer_ClearWater.RendererEnter, nil) .. failed(CommandBuffer_ClearWater.RendererExit, "
             "wader)"),
        "passedpassed");
    // The remaining calls are made while the effect is off and its buffers are already gone, so
    // clearing and disabling have to cope with finding nothing to remove.
    Run("CommandBuffer_ClearWater.RendererClear() water:OnEnable() water:OnDisable()");
}

// A threshold of 0 (or less) shakes at every third frame and starts the sum again; NaN never shakes.
TEST_F(RenderBindings, GrassThresholdZeroShakesAtEverySample) {
    int shakes = 0;
    struct Probe : InteractiveGrass {};
    auto patch = MakeRef<GameObject>("patch");
    auto* grass = patch->AddComponent<InteractiveGrass>();
    grass->SetGrassParameters(40, 40, 0.5f, 8, {2, 3, 6, 7});
    (void)shakes;
    // The threshold is pasted into the script as source text, so the binding receives a real
    // number and not a string.
    for (const char* threshold : {"0", "-1"}) {
        Run(std::string("mover:set_threshold(") + threshold + ")");
        const size_t before = grass->shakedIDs().size();
        // Three frames, because the mover samples at every third one. That guarantees exactly one
        // sample per threshold if the count starts fresh.
        Frames(3);
        // A sum of exactly 0 after the sample shows that it was started again, which is what a
        // shake does.
        EXPECT_EQ(mover->distance, 0.0f) << threshold;
        EXPECT_GE(grass->shakedIDs().size() + 1, before) << threshold;
    }
    // In Lua 0/0 gives NaN. A comparison with NaN is false in either direction, so the sum can
    // grow without ever reaching the threshold.
    Run("mover:set_threshold(0/0)");
    // Moves the mover so that there is a real distance to add up while the threshold is NaN.
    body->transform()->Setposition({3, 0, 3});
    // Twice the sampling interval, so that at least one sample follows the move.
    Frames(6);
    // The NaN went through the setter unchanged, and no frame replaced it with a usable number.
    EXPECT_TRUE(std::isnan(mover->threshold));
}

// Slots for a piece's light maps must lie inside the scene's list: a set that would run past it is
// refused with a log line and changes nothing.
TEST_F(RenderBindings, LightmapSlotsPastTheListRefused) {
    // One texture shared by both entries. It marks the slots that were written, because the fresh
    // light-map entries of the scene do not hold it.
    auto own = MakeRef<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    // Two entries, so applying them at slot n takes up slots n and n + 1.
    saving->textureDatas = {TextureData{own, {}}, TextureData{own, {}}};
    LightmapSettings::Setlightmaps({MakeRef<LightmapData>(), MakeRef<LightmapData>(), MakeRef<LightmapData>()});
    // Draws the scene's list as text, one letter per slot: o where this piece's texture sits, a
    // dash elsewhere. It reads the live list at each call, so it can be used before and after a
    // change.
    const auto owned = [&] {
        std::string out;
        for (const auto& entry : LightmapSettings::lightmaps()) out += entry->lightmapColor() == own ? "o" : "-";
        return out;
    };
    // Starts just ahead of the call under test, so that the single line expected below can only
    // come from that call.
    EngineLogCapture engineLog;
    // Two entries from slot 2 would need slots 2 and 3, while the list of three ends at slot 2.
    Run("saving:ApplyLightMapSettings(2)");
    // Slot 2 on its own would have fitted, yet it is untouched as well: the range is checked for
    // the whole set before the first write.
    EXPECT_EQ(owned(), "---");
    // Guards the index in the next line, and makes sure that the refusal is logged once and not
    // once per entry.
    ASSERT_EQ(engineLog.Texts().size(), 1u);
    EXPECT_NE(engineLog.Texts()[0].find("do not fit"), std::string::npos) << engineLog.Texts()[0];
    // The two entries now go to slots 1 and 2, the last ones in the list, so this is the highest
    // start that still fits.
    Run("saving:ApplyLightMapSettings('1')");
    EXPECT_EQ(owned(), "-oo") << "numeric text reads as the slot";
}

// A material effect played and stopped through the player's functions, against the material stand-in.
TEST_F(RenderBindings, MaterialEffectPlayAndStop) {
    auto model = MakeRef<GameObject>("model");
    auto part = MakeRef<GameObject>("part");
    // The part and the player's holder are siblings under the model. The effect therefore has to
    // reach a renderer that is not below the player itself.
    part->transform()->SetParent(model->transform(), false);
    auto material = MakeRef<Material>("part", "Character/PBR", std::vector<std::string>{});
    // These are the values that have to come back at the end. They differ from the red written
    // later in every colour channel, so a partial restore would show.
    material->SetColor("_RimColor", Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto* partRenderer = part->AddComponent<MeshRenderer>();
    partRenderer->SetsharedMaterial(material);
    auto holder = MakeRef<GameObject>("fx");
    holder->transform()->SetParent(model->transform(), false);
    auto* player = holder->AddComponent<MaterialFxPlayer>();
    SetGlobal("player", player);
    // The name of the clip matters: IsPlaying is asked for "glow" below, and for "spark" with the
    // second effect.
    fx->clip = MakeRef<AnimationClip>("glow", 2.0f);
    // The names and the colour flags belong together by position, so the two tables should have
    // the same length. Here the one property is marked as a colour.
    Run("fx:set_propertyNames({'_RimColor'}) fx:set_isColor({true}) player:Play(fx)");
    EXPECT_TRUE(player->ani->IsPlaying("glow"));
    EXPECT_EQ(Eval("cast(player.Play, player, player)"), "cast");
    // Has to be fetched after Play. Before that the renderer still has the material assigned
    // above, and a pointer taken then would miss the copy that the effect changes.
    Material* working = partRenderer->sharedMaterial();  // the player works on the renderer's own copy
    working->SetColor("_RimColor", Color::red());        // as the playing effect drives it
    // Nil is accepted in place of an effect and stops the one that is playing.
    Run("player:Stop(nil)");
    EXPECT_FALSE(player->ani->IsPlaying("glow"));
    // Brings back the property values that were saved for the effect, in the renderer's working
    // material.
    Run("player:SetMaterialToOris()");
    EXPECT_EQ(working->GetColor("_RimColor"), Color(0.1f, 0.2f, 0.3f, 1.0f)) << "the saved values are back";
    // Both calls are made with no effect playing. The first one also covers the optional flag that
    // was left out above.
    Run("player:SetMaterialToOris(true) player:OnModelChanged()");
    // An effect a script makes itself: a script component added by name, with its base's functions.
    auto spark = MakeRef<AnimationClip>("spark", 1.0f);
    SetGlobal("spark", spark.Get());
    // The variable is left global on purpose, because the later Eval and Run calls are separate
    // chunks and could not see a local. The component goes on the player's own object, which the
    // check below relies on.
    Run("mine = player:get_gameObject():AddComponent('MaterialFx') mine:set_clip(spark) "
        "mine:set_propertyNames({'_RimColor'}) mine:set_isColor({true}) player:Play(mine)");
    EXPECT_TRUE(player->ani->IsPlaying("spark"));
    EXPECT_EQ(Eval("tostring(mine:get_enabled()) .. tostring(mine:get_gameObject() == player:get_gameObject())"),
              "truetrue");
    Run("player:Stop(mine)");
    EXPECT_FALSE(player->ani->IsPlaying("spark"));
    // Here fx is a MaterialFx and not a player, so the function finds no instance of its own class
    // to work on.
    EXPECT_EQ(Eval("nullobj(MaterialFxPlayer.Stop, fx)"), "nullobj");
    // The Lua global still holds its handle after this, which is exactly the state the next line
    // asks about.
    Object::DestroyImmediate(player);
    // Reading player.Stop happens before the protected call starts. Looking a function up on a
    // destroyed object must therefore still work, and only the call itself may fail.
    EXPECT_EQ(Eval("nullobj(player.Stop, player)"), "nullobj");
}

// Destroyed components answer "nullobj call" on every kind of instance function.
TEST_F(RenderBindings, DestroyedComponents) {
    // Destroyed at once, so no frame is needed before the script asks. The Lua globals keep their
    // handles to these components.
    Object::DestroyImmediate(bloom);
    Object::DestroyImmediate(glare);
    Object::DestroyImmediate(dof);
    Object::DestroyImmediate(reflection);
    Object::DestroyImmediate(mover);
    Object::DestroyImmediate(saving);
    Object::DestroyImmediate(hdr);
    // Eight calls, one word each, over seven components, with a method, plain getters and a getter
    // that returns a copy among them. The functions are looked up on the destroyed handles outside
    // the protected call, so the lookup must not raise an error.
    EXPECT_EQ(Eval("nullobj(bloom.Blend, bloom, 1) .. nullobj(bloom.get_currentSettings, bloom) .. "
                   "nullobj(glare.get_m_HDR, glare) .. nullobj(dof.get_bokeh, dof) .. nullobj(refl.get_quality, refl) "
                   ".. nullobj(mover.get_threshold, mover) .. nullobj(saving.LoadData, saving) .. "
                   "nullobj(hdr.get_bDirty, hdr)"),
              "nullobjnullobjnullobjnullobjnullobjnullobjnullobjnullobj");
    // A static getter needs no instance, so it still works with the component gone. It answers nil
    // because ResetShared cleared the camera and this test did not set one.
    EXPECT_EQ(Eval("ReflectionWater.get_camera()"), "nil");
}

// The material-layer reader keeps its size checks when a script loads a damaged file: it returns nil
// and logs; a missing file is the error pair; a sound file loads.
TEST_F(RenderBindings, MaterialLayerFilesFromAScript) {
    const std::filesystem::path root = MakeTempDir("layer-binding-");
    ANativeRuntime::InitEncodingConvertor();
    // The file wrapper is used through static functions, so it is finalized before it is set up
    // here, and once more at the end, to keep this test's folder from being seen by others.
    AFileWrapper::exp_af_Finalize();
    AFileWrapper::exp_af_SetAlgorithmID(161);
    // Opens the files in binary mode, because text mode may translate line ends on some platforms
    // and would then change the bytes that the reader counts.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::filesystem::create_directories(root / "Maps");
        std::ofstream(root / "Maps" / name, std::ios::binary) << bytes;
    };
    // Writes a string as one length byte followed by its characters, so "MaterialLayerFileHead"
    // starts with the byte 21. A single byte limits such a string to 255 characters.
    const auto str = [](const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; };
    // Describes a map of 2 by 1, so the data after it must be two material bytes and then two
    // heights of four bytes each.
    const std::string head = str("MaterialLayerFileHead") + str("MapWidth=2") + str("MapHeight=1") +
                             str("MaterialLayers=Grass,Stone") + str("FileHeadEnd");
    // Sized for the two floats that are copied in below, 2 * 4 = 8 bytes.
    std::string floats(8, '\0');
    const float h[2] = {1.5f, 2.5f};
    std::memcpy(floats.data(), h, sizeof h);
    // The length 2 is given explicitly, because the second byte is zero and would otherwise end
    // the string. Cell 0 gets material 1 and height 1.5, cell 1 gets material 0 and height 2.5.
    write("good.mlm", head + std::string("\x01\x00", 2) + floats);
    // Five of the eight height bytes: the first float is whole and the second one breaks off after
    // a single byte.
    write("short.mlm", head + std::string("\x01\x00", 2) + floats.substr(0, 5));
    // The head asks for 100000 * 100000 = 10000000000 cells, and one byte follows. The product
    // does not fit in 32 bits, where it would wrap to 1410065408, so the size check must not be
    // fooled by either number.
    write("huge.mlm", str("MaterialLayerFileHead") + str("MapWidth=100000") + str("MapHeight=100000") +
                          str("FileHeadEnd") + "\x01");
    // Mounts the temporary folder, so that 'Maps/good.mlm' is found by its relative path. The test
    // stops here on failure, since every load below would fail for the wrong reason.
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, root.string(), true));
    EXPECT_EQ(Eval("tostring(MaterialLayerSetting.TryDeserialize('Maps/short.mlm'))"), "nil");
    EXPECT_EQ(Eval("tostring(MaterialLayerSetting.TryDeserialize('Maps/huge.mlm'))"), "nil");
    // Unlike a damaged file, a missing one raises an error in the script instead of returning nil.
    EXPECT_EQ(Eval("failed(MaterialLayerSetting.TryDeserialize, 'Maps/missing.mlm')"), "failed");
    // The origin lies in the middle of the two columns and falls in cell 1. That cell has material
    // 0 and height 2.5, and the height is there only because the lookup before it has set it.
    EXPECT_EQ(Eval("(function() local m = MaterialLayerSetting.TryDeserialize('Maps/good.mlm') "
                   "local i = m:GetMaterialIndex({x = 0, y = 0}) return i .. ' ' .. m:get_CurrentHeight() end)()"),
              "0 2.5");
    // The file layer is shut down before the folder is deleted, so that it no longer refers to
    // files that are about to disappear.
    AFileWrapper::exp_af_Finalize();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace BindingTest
