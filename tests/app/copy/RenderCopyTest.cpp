// Copies of the render kinds: image effects, bloom registry, reflections, grass, light-map and light-
// probe helpers, sky box, render-to-texture, scratch card and material effects. Each copies with all
// its settings into a new, unattached object; what a kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "content/effects/MaterialFx.h"
#include "content/effects/MaterialFxPlayer.h"
#include "content/render/BloomCmptReg.h"
#include "content/render/CBEncodeHDR.h"
#include "content/render/ColorCorrection.h"
#include "content/render/CommandBuffer_ClearWater.h"
#include "content/render/DepthOfFieldDeprecated.h"
#include "content/render/Glarewick.h"
#include "content/render/GuaGuaLe.h"
#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassMove.h"
#include "content/render/LightProbeTweak.h"
#include "content/render/LightmapToCharacterConfig.h"
#include "content/render/MaxBound.h"
#include "content/render/ParallaxPlanarReflection.h"
#include "content/render/PimbrelBloom.h"
#include "content/render/RTT.h"
#include "content/render/RadialBlur.h"
#include "content/render/ReflectionWater.h"
#include "content/render/SkyBoxBehavior.h"

namespace ComponentCopy {

// Builds the list of copy cases for the render kinds, which the test at the end hands to
// ExpectCopies. A case has a name, a lambda that makes an original with values set, one that
// writes its settings as text, and one that checks the copy for what must not come along. None or
// {} fills the place of a text or check that a kind does without. Carried settings belong in the
// text; state that starts afresh belongs in the check, because there original and copy differ. The
// [&] lambdas refer to the Ref objects inside targets, so targets must outlive the list.
std::vector<CopyCase> RenderCopyCases(CopyTargets& targets) {
    Ref<GameObject>& target = targets.target;
    Ref<VornicEngine::MeshRenderer>& renderer = targets.renderer;
    return {
        {"CBEncodeHDR",
         [&] {
             // This maker captures because it takes the renderer from targets. Makers that build
             // everything they need themselves capture nothing and so have no tie to targets.
             auto c = MakeRef<CBEncodeHDR>();
             c->bDirty = false;
             // The renderer goes in under sub-mesh index 2, which the text below reads back from
             // renderers() as m_SubMeshIndex. The material passed here is not part of that text.
             c->RegisterBloomComponent(renderer.Get(), MakeRef<VornicEngine::Material>(nullptr).Get(), 2);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<CBEncodeHDR>(c);
             PropertyText p;
             p("dirty", h.bDirty)("renderers", h.renderers().size());
             // Every entry adds its renderer and index after the count written above. With a
             // single registration the order of the walk cannot change the text; a second one
             // would make the text depend on the order in which renderers() yields its entries.
             for (const auto& [r, record] : h.renderers()) p("renderer", r.Get())("sub", record.m_SubMeshIndex);
             return p.str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<CBEncodeHDR>(copy).cameras().empty()); }},
        {"BloomCmptReg",
         [] {
             auto c = MakeRef<BloomCmptReg>();
             c->m_Material = MakeRef<VornicEngine::Material>(nullptr);
             c->subMeshIndex = 2;
             // The manager is filled in on the original so that the check has something to catch:
             // a copy that took the link over would hold this CBEncodeHDR instead of an empty
             // reference.
             c->m_Manager = MakeRef<CBEncodeHDR>();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<BloomCmptReg>(c);
             // Material and index are the carried settings. m_Manager is left out on purpose,
             // since it is set in the original and must be empty in the copy, so the two texts
             // could never agree with it in them.
             return PropertyText()("material", b.m_Material.Get())("sub", b.subMeshIndex).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<BloomCmptReg>(copy).m_Manager.get()); }},
        {"ColorCorrection",
         [] {
             auto c = MakeRef<ColorCorrection>();
             c->LutTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
             c->ccMaterial = MakeRef<VornicEngine::Material>(nullptr);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& cc = As<ColorCorrection>(c);
             // Both assets are written as pointers, not by content. A copy therefore has to refer
             // to the very same texture and material; one that made its own equal 4 by 4 texture
             // would give a different text.
             return PropertyText()("lut", cc.LutTexture.Get())("material", cc.ccMaterial.Get()).str();
         },
         {}},
        {"RadialBlur",
         [] {
             auto c = MakeRef<RadialBlur>();
             c->bOpen = true;
             // The flag and the material below are set together, as they would be on an effect
             // already in use. The copy must have neither, so a copy routine that carries over
             // just one of them still fails one of the two expectations.
             c->bCreated = true;
             c->m_blurMaterial = MakeRef<VornicEngine::Material>(nullptr);
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<RadialBlur>(copy).bCreated);
             EXPECT_FALSE(As<RadialBlur>(copy).m_blurMaterial);
         }},
        {"ParallaxCubemapNode",
         [&] {
             auto c = MakeRef<ParallaxCubemapNode>();
             // The proxy is the transform of the shared target object, because the node made here
             // is not attached to an object whose transform it could use.
             c->tInfluenceProxy = Ref<VornicEngine::Transform>(target->transform());
             c->influenceType = ParallaxCubemapNode::InfluenceType::Cube;
             c->sCubemapName = "hall";
             c->cubemap = MakeRef<VornicEngine::Cubemap>("hall", 64);
             // The four extents are all different (6, 2, 5 and 1), so a copy that mixes up outer
             // and inner, or cube and sphere, changes the text. In both shapes the outer value is
             // the larger one.
             c->fCubeOuterLength = {6, 6, 6};
             c->fCubeInnerLength = {2, 2, 2};
             c->fSphereOuterRadius = 5;
             c->fSphereInnerRadius = 1;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& n = As<ParallaxCubemapNode>(c);
             PropertyText p;
             p("proxy", n.tInfluenceProxy.Get())("type", static_cast<int>(n.influenceType))("name", n.sCubemapName);
             // Only x of each length is written. The maker gives all three axes the same value, so
             // the text shows 6 for outer and 2 for inner; a fault in y or z alone would need
             // those axes added here.
             p("cube", n.cubemap.Get())("outer", n.fCubeOuterLength.x)("inner", n.fCubeInnerLength.x);
             return p("outerR", n.fSphereOuterRadius)("innerR", n.fSphereInnerRadius).str();
         },
         {}},
        {"ParallaxCubemapManager",
         [&] {
             auto c = MakeRef<ParallaxCubemapManager>();
             c->tGeometry = Ref<VornicEngine::Transform>(target->transform());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("geometry", As<ParallaxCubemapManager>(c).tGeometry.Get()).str();
         },
         {}},
        {"ParallaxPlanarReflection",
         [] {
             auto c = MakeRef<ParallaxPlanarReflection>();
             c->reflectionMask = 0x30;
             c->reflectSkybox = true;
             c->clearColor = VornicEngine::Color::red();
             c->reflectionSampler = "_Mirror";
             c->clipPlaneOffset = 0.5f;
             // The manager is a setting and the camera on the next line is not. The text takes the
             // manager's pointer, so the copy must share it, while the check wants the copy's
             // reflectionCamera to be empty.
             c->pcManager = MakeRef<ParallaxCubemapManager>();
             c->reflectionCamera = MakeRef<VornicEngine::Camera>();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& r = As<ParallaxPlanarReflection>(c);
             PropertyText p;
             // The colour is turned into a Vector4 so that its four channels go into the text as
             // one value, and a change in any of them shows.
             p("mask", r.reflectionMask)("sky", r.reflectSkybox)("clear", VornicEngine::Vector4(r.clearColor));
             return p("sampler", r.reflectionSampler)("offset", r.clipPlaneOffset)("manager", r.pcManager.Get()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<ParallaxPlanarReflection>(copy).reflectionCamera);
         }},
        {"CommandBuffer_ClearWater",
         [] {
             auto c = MakeRef<CommandBuffer_ClearWater>();
             c->m_BlurShader = MakeRef<VornicEngine::Shader>("Hidden/Blur");
             // The shader is the carried setting and the material is working state. Setting both
             // on the original lets the case tell them apart: the shader pointer must reappear in
             // the text, and the copy's m_Material must be empty.
             c->m_Material = MakeRef<VornicEngine::Material>(nullptr);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("shader", As<CommandBuffer_ClearWater>(c).m_BlurShader.Get()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<CommandBuffer_ClearWater>(copy).m_Material); }},
        {"InteractiveGrass",
         [] {
             auto c = MakeRef<InteractiveGrass>();
             // The grid values go in through the setter, while the text reads them from the public
             // fields. What is compared is therefore what the setter stored, not the arguments
             // themselves.
             c->SetGrassParameters(12, 7, 0.5f, 6, {1, 4});
             c->shakeDisabled = true;
             // Called so that the original has been asked to shake before it is copied. Whatever
             // this leaves in shakedIDs(), the copy must start with none.
             c->Shake(3, 1.0f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<InteractiveGrass>(c);
             PropertyText p;
             p("disabled", g.shakeDisabled)("x", g.xCount)("z", g.zCount)("size", g.size);
             // The number of top ids is written before the ids, so a missing or doubled id changes
             // the text even when the remaining ones match.
             p("perBlade", g.eachGrassVerticeCount)("tops", g.topGrassIDs.size());
             for (int32_t id : g.topGrassIDs) p("top", id);
             return p.str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<InteractiveGrass>(copy).shakedIDs().empty()); }},
        {"InteractiveGrassMove",
         [] {
             auto c = MakeRef<InteractiveGrassMove>();
             // Three different values, 1, 2 and 5, so that a copy with two of these float fields
             // exchanged gives a different text.
             c->threshold = 1.0f;
             c->influencedSize = 2.0f;
             c->shakeAmount = 5.0f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<InteractiveGrassMove>(c);
             return PropertyText()("threshold", m.threshold)("size", m.influencedSize)("amount", m.shakeAmount).str();
         },
         {}},
        {"LightmapToCharacterConfig",
         [] {
             auto c = MakeRef<LightmapToCharacterConfig>();
             // Two colours go with a textureSize of 2 by 1, since 2 * 1 = 2. Keep the list and the
             // size in step when changing either.
             c->lightmapColors = {VornicEngine::Color::red(), VornicEngine::Color::blue()};
             // The four components differ, so a swap of any two of them in the copy shows in the
             // text.
             c->mapSizeOffset = {100, 50, 3, 4};
             c->textureSize = {2, 1};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& l = As<LightmapToCharacterConfig>(c);
             PropertyText p;
             for (const auto& colour : l.lightmapColors) p("colour", VornicEngine::Vector4(colour));
             return p("mapSizeOffset", l.mapSizeOffset)("w", l.textureSize.x)("h", l.textureSize.y).str();
         },
         {}},
        {"LightProbeTweak",
         [] {
             auto c = MakeRef<LightProbeTweak>();
             // 0.25 and 0.75 have exact binary forms, so writing them as text brings in no
             // rounding, and being different they reveal swapped fields.
             c->fLightProbeScale = 0.25f;
             c->fLerpLightProbeWithChar = 0.75f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& t = As<LightProbeTweak>(c);
             return PropertyText()("scale", t.fLightProbeScale)("lerp", t.fLerpLightProbeWithChar).str();
         },
         {}},
        {"SkyBoxBehavior", [] { return Ref<Component>(MakeRef<SkyBoxBehavior>()); }, None, {}},
        {"MaxBound", [] { return Ref<Component>(MakeRef<MaxBound>()); }, None, {}},
        {"RTT",
         [&] {
             auto c = MakeRef<RTT>();
             // The picture is shared with the copy: the text takes its pointer, so a copy that
             // allocated a 64 by 32 texture of its own would not match.
             c->pic = MakeRef<VornicEngine::RenderTexture>(64, 32, 24);
             // Both object links point at the shared target, so neither is empty in the original.
             // The check expects both empty in the copy, which keeps a copy from holding on to the
             // original's objects.
             c->go = target;
             c->root = target;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("pic", As<RTT>(c).pic.Get()).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<RTT>(copy).go);
             EXPECT_FALSE(As<RTT>(copy).root);
         }},
        {"GuaGuaLe",
         [&] {
             auto c = MakeRef<GuaGuaLe>();
             c->targetObj = target;
             c->isEnabled = false;
             // This texture is a setting and must be shared by the copy, unlike maskTexture below,
             // which has the same size but belongs to the original's own progress and must not be
             // carried over.
             c->brushTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
             c->width = 128;
             c->height = 64;
             c->shaderName = "Custom/Card";
             c->propertyName = "_Mask";
             c->pixelStep = 5;
             c->maskTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::Alpha8, false);
             // 3 is picked to differ from -1, the value the check expects in the copy. Left at -1
             // here, the case could not tell a fresh start from a copied value.
             c->lastCenterX = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<GuaGuaLe>(c);
             PropertyText p;
             p("target", g.targetObj.Get())("enabled", g.isEnabled)("brush", g.brushTexture.Get());
             // Width and height were given different values, 128 and 64, so writing them under
             // separate labels shows an exchange of the two. maskTexture and lastCenterX stay out
             // of the text because the copy must differ in them.
             p("w", g.width)("h", g.height)("shader", g.shaderName)("property", g.propertyName);
             return p("step", g.pixelStep).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<GuaGuaLe>(copy).maskTexture);
             EXPECT_EQ(As<GuaGuaLe>(copy).lastCenterX, -1);
         }},
        {"MaterialFx",
         [] {
             auto c = MakeRef<MaterialFx>();
             c->mode = MaterialFx::Mode::StopOther;
             // The names and the flags below are lists of the same length read side by side:
             // \"_Color\" goes with true and \"_Cutoff\" with false. Add to both when adding a
             // property.
             c->propertyNames = {"_Color", "_Cutoff"};
             c->isColor = {true, false};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<MaterialFx>(c);
             PropertyText p;
             p("mode", static_cast<int>(m.mode));
             // Names and flags are written in list order, so a copy that holds the same entries in
             // another order does not match. The check after this text has an empty body, which
             // leaves the text to decide the case.
             for (const std::string& name : m.propertyNames) p("property", name);
             for (bool colour : m.isColor) p("colour", colour);
             return p.str();
         },
         [](const Component&, const Component&) {}},
        {"MaterialFxPlayer",
         [] {
             auto c = MakeRef<MaterialFxPlayer>();
             c->IsColorProperity = {true, false};
             // From here on the maker puts the player in the middle of playing: a flag, layer 3
             // and one material. None of it may reach the copy, which must be stopped, on layer 0
             // and without materials.
             c->IsPlaying = true;
             c->currentLayer = 3;
             // The list sits inside a wrapper, so it is reached through get(). The new material is
             // held by the list alone.
             c->mats.get().push_back(MakeRef<VornicEngine::Material>(nullptr));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             PropertyText p;
             // The colour flags are the one setting written for this kind; the playing state
             // differs by design and is looked at in the check.
             for (bool colour : As<MaterialFxPlayer>(c).IsColorProperity) p("colour", colour);
             return p.str();
         },
         [](const Component&, const Component& copy) {
             const auto& m = As<MaterialFxPlayer>(copy);
             EXPECT_FALSE(m.IsPlaying);
             EXPECT_EQ(m.currentLayer, 0);
             EXPECT_TRUE(m.mats.get().empty());
         }},
        {"VornicStandardAssets.CinematicEffects.PimbrelBloom",
         [] {
             auto c = MakeRef<VornicStandardAssets::CinematicEffects::PimbrelBloom>();
             // One field is changed in each of the three settings groups, so a copy that skips a
             // whole group, or takes one group for another, is noticed. Fields of the groups that
             // the text does not name are not compared.
             c->currentSettings.sunIntensity = 6.0f;
             c->settingsA.blurPixel = 2.0f;
             c->settingsB.enableBloom = false;
             c->lutBlend = 0.5f;
             c->rtFormat = VornicEngine::RenderTextureFormat::ARGBHalf;
             c->debugPass = true;
             c->stopIndex = 5;
             c->shaderPath = "Hidden/Other";
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<VornicStandardAssets::CinematicEffects::PimbrelBloom>(c);
             PropertyText p;
             p("sun", b.currentSettings.sunIntensity)("blurA", b.settingsA.blurPixel)("bloomB",
                                                                                      b.settingsB.enableBloom);
             // Enumerations are cast to int before they are written, so the text holds the number
             // of the enumerator. The casts in the other cases serve the same end.
             p("lutBlend", b.lutBlend)("format", static_cast<int>(b.rtFormat))("debug", b.debugPass);
             return p("stop", b.stopIndex)("shader", b.shaderPath).str();
         },
         {}},
        {"VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated",
         [] {
             auto c = MakeRef<VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated>();
             c->resolution = VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated::DofResolution::High;
             c->focalPoint = 7.0f;
             // The object is static so that it still exists after this lambda returns; objectFocus
             // refers to its transform, and the text reads that pointer later. It is made on the
             // first call and used again by later ones.
             static const Ref<VornicEngine::GameObject> focus = MakeRef<VornicEngine::GameObject>("focus");
             c->objectFocus = Ref<VornicEngine::Transform>(focus->transform());
             // The shader is taken from the pointer that Shader::Add returns rather than made with
             // MakeRef, and the text compares it by pointer like the other assets.
             c->dofShader = Ref<VornicEngine::Shader>(VornicEngine::Shader::Add("Hidden/Dof"));
             c->bokehTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
             c->bokeh = true;
             c->bokehDownsample = 3;
             c->debugPass = 2;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& d = As<VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated>(c);
             PropertyText p;
             p("resolution", static_cast<int>(d.resolution))("focal", d.focalPoint)("focus", d.objectFocus.Get());
             p("shader", d.dofShader.Get())("bokehTexture", d.bokehTexture.Get())("bokeh", d.bokeh);
             return p("downsample", d.bokehDownsample)("debug", d.debugPass).str();
         },
         {}},
        {"Glarewick",
         [] {
             auto c = MakeRef<Glarewick>();
             c->m_SamplingMode = Glarewick::SamplingMode::HeightRelative;
             c->m_BloomIntensity = 1.5f;
             c->m_BloomThreshholdColor = VornicEngine::Color::red();
             c->m_DownscaleCount = 3;
             // The two lists get different lengths, 1 and 2. The text writes only their sizes, so
             // it tells a lost or mixed-up list but not a changed element.
             c->m_BloomIntensities = std::vector<float>{2.0f};
             c->m_BloomUsages = std::vector<bool>{true, false};
             // Writes through the curve without creating it, so the constructor must already have
             // made one.
             c->m_BloomCurve->m_WhitePoint = 4.0f;
             c->m_UiShowSampling = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<Glarewick>(c);
             PropertyText p;
             p("mode", static_cast<int>(g.m_SamplingMode))("intensity", g.m_BloomIntensity)("count",
                                                                                            g.m_DownscaleCount);
             // Only the green channel is written. Red has 0 there, so the copy must show 0 too; a
             // colour that differs from red in another channel alone would not be seen.
             p("threshold", g.m_BloomThreshholdColor.g)("levels", g.m_BloomIntensities->size());
             // The white point is read through the curve and must be 4 in the copy as well, while
             // the check demands a different curve object. Together they ask for a deep copy:
             // equal content at another address.
             p("usages", g.m_BloomUsages->size())("white", g.m_BloomCurve->m_WhitePoint)("ui", g.m_UiShowSampling);
             return p.str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_NE(As<Glarewick>(copy).m_BloomCurve.Get(), As<Glarewick>(original).m_BloomCurve.Get())
                 << "a copy has a curve of its own";
         }},
        {"VornicStandardAssets.Water.ReflectionWater",
         [] {
             auto c = MakeRef<VornicStandardAssets::Water::ReflectionWater>();
             c->reflectionMask = 0x11;
             c->clearColor = VornicEngine::Color::blue();
             c->reflectionSampler = "_Mirror";
             c->clipPlaneOffset = 0.2f;
             c->material = MakeRef<VornicEngine::Material>(nullptr);
             c->quality = VornicStandardAssets::Water::ReflectionWater::Quality::Medium;
             c->clearFlag = VornicEngine::CameraClearFlags::Depth;
             // The camera is given to the original only to prove that the copy comes without it.
             // The material set above is the opposite case, since its pointer is in the text and
             // must be shared.
             c->m_ReflectionCamera = MakeRef<VornicEngine::Camera>();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& w = As<VornicStandardAssets::Water::ReflectionWater>(c);
             PropertyText p;
             p("mask", w.reflectionMask)("clear", VornicEngine::Vector4(w.clearColor))("sampler", w.reflectionSampler);
             p("offset", w.clipPlaneOffset)("material", w.material.Get())("quality", static_cast<int>(w.quality));
             return p("flag", static_cast<int>(w.clearFlag)).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<VornicStandardAssets::Water::ReflectionWater>(copy).m_ReflectionCamera);
         }},
    };
}

// Hands over the function, not its result, because the list can be built only once there is a
// CopyTargets for its lambdas to refer to.
TEST_F(ComponentCopyTest, RenderKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&RenderCopyCases); }

}  // namespace ComponentCopy
