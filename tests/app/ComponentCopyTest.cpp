// Copies of the client's own component kinds (app, assets, effects, sound, UI): each copies with
// all its settings into a new, unattached object, and what a kind marks NotCopied (play state,
// pool bookkeeping, registrations, handlers serving the original) starts afresh.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "support/EngineFixture.h"
#include "support/PropertyText.h"
#include "device/Battery.h"
#include "app/logging/ECDebug.h"
#include "app/logging/ECLogFile.h"
#include "device/ECReturnComponent.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/GLOBAL.h"
#include "app/startup/GameSplashImage.h"
#include "app/startup/GameStatGUI.h"
#include "app/tasks/MainThreadTask.h"
#include "device/ShowQuitTips.h"
#include "app/tasks/TaskQueue.h"
#include "app/startup/playtest2.h"
#include "assets/FileLoader.h"
#include "assets/lightmap/LightmapSavingData.h"
#include "assets/lightmap/UV2ShareManager.h"
#include "content/CoolDownComponet.h"
#include "content/NoBatchingComponent.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxCacheMan.h"
#include "content/effects/FxDuration.h"
#include "content/effects/FxLOD.h"
#include "content/effects/FxOne.h"
#include "content/effects/DieFlyEffect.h"
#include "content/effects/FxScale.h"
#include "content/effects/MaterialParameters.h"
#include "content/effects/MaterialFxPlayer.h"
#include "content/render/BloomCmptReg.h"
#include "content/render/CBEncodeHDR.h"
#include "content/render/ColorCorrection.h"
#include "content/render/CommandBuffer_ClearWater.h"
#include "content/render/GuaGuaLe.h"
#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassMove.h"
#include "content/render/LightProbeTweak.h"
#include "content/render/LightmapToCharacterConfig.h"
#include "content/render/MaxBound.h"
#include "content/render/RTT.h"
#include "content/render/ParallaxPlanarReflection.h"
#include "content/render/PimbrelBloom.h"
#include "content/render/DepthOfFieldDeprecated.h"
#include "content/render/Glarewick.h"
#include "content/render/RadialBlur.h"
#include "content/render/ReflectionWater.h"
#include "content/render/SkyBoxBehavior.h"
#include "content/effects/Fx_Bonus.h"
#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundClip.h"
#include "content/sound/SoundOne.h"
#include "content/sound/SoundType.h"
#include "engine/core/GameObject.h"
#include "ui/ECUIInput.h"
#include "ui/GUIKeyInputDeliver.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUITouch.h"
#include "ui/GUIScrollList.h"
#include "ui/UIActivator.h"
#include "ui/UIDelayNotify.h"
#include "ui/UIEvaluation.h"
#include "ui/UIGameObjectAnimation.h"
#include "ui/UISelfDeactive.h"
#include "ui/UISelfDestory.h"
#include "ui/HoxMark.h"
#include "ui/HoxRightAlign.h"
#include "ui/UIBoundsAnchor.h"
#include "ui/UIResizedSnap.h"
#include "ui/UIScaledSnap.h"
#include "ui/UIBetterGrid.h"
#include "ui/UIFixedList.h"
#include "ui/UIJoystick.h"
#include "ui/UIScrollList.h"
#include "ui/chat/ECTextItemComponent.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/FeskHtmlComponent.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/FeskObjCacheInfo.h"
#include "voice/SpeechChat.h"
#include "ui/toolkit/input/UICameraButton.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/HUDFollowTarget.h"
#include "ui/HUDNumber.h"
#include "ui/toolkit/text/TypewriterEffect.h"
#include "ui/toolkit/text/UITextList.h"
#include "ui/toolkit/text/UILabel.h"
#include "update/ProgramUpdateKWQ.h"
#include "update/ui/UIPanelMaintenanceInfo.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UIPanelUpdateMessageBox.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UITable.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "ui/toolkit/tweens/AnimatedAlpha.h"
#include "ui/toolkit/tweens/AnimatedColor.h"
#include "ui/toolkit/tweens/AnimatedWidget.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/TweenColor.h"
#include "ui/toolkit/tweens/TweenFOV.h"
#include "ui/toolkit/tweens/TweenFill.h"
#include "ui/toolkit/tweens/TweenHeight.h"
#include "ui/toolkit/tweens/TweenOrthoSize.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenRotation360.h"
#include "ui/toolkit/tweens/TweenScale.h"
#include "ui/toolkit/tweens/TweenTransform.h"
#include "ui/toolkit/tweens/TweenVolume.h"
#include "ui/toolkit/tweens/TweenWidth.h"
#include "ui/toolkit/widgets/UINoBounds.h"
#include "ui/toolkit/widgets/UIParticle.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/dragdrop/UIDragResize.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/events/UIEventTrigger.h"
#include "ui/toolkit/events/UIForwardEvents.h"
#include "ui/toolkit/events/UIKeyBinding.h"
#include "ui/toolkit/input/UIKeyNavigation.h"
#include "engine/render/Sprite.h"
#include "ui/toolkit/input/UIShowControlScheme.h"
#include "ui/toolkit/input/FeskDebug.h"
#include "ui/toolkit/debug/UISnapshotPoint.h"
#include "ui/toolkit/dragdrop/UIDragCamera.h"
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/root/UIOrthoCamera.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/placement/UIStretch.h"
#include "ui/toolkit/placement/UIFollowTarget.h"
#include "ui/toolkit/placement/UIViewport.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"
#include "ui/toolkit/controls/LanguageSelection.h"
#include "ui/toolkit/controls/UIButtonActivate.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/controls/UIButtonKeys.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/controls/UIButtonOffset.h"
#include "ui/toolkit/controls/UIButtonRotation.h"
#include "ui/toolkit/controls/UIButtonScale.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UICenterOnClick.h"
#include "ui/toolkit/controls/UIColorPicker.h"
#include "ui/toolkit/controls/UIImageButton.h"
#include "ui/toolkit/controls/UILocalize.h"
#include "ui/toolkit/controls/UISavedOption.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/controls/UISoundVolume.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UITooltip.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIToggleLabel.h"
#include "ui/toolkit/controls/UIToggledComponents.h"
#include "ui/toolkit/controls/UIToggledObjects.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/PropertyBinding.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"
#include "ui/toolkit/controls/UIPlaySound.h"
#include "ui/toolkit/controls/UIPlayTween.h"
#include "ui/toolkit/widgets/UIFullscreen.h"
#include "ui/toolkit/widgets/UIInputOnGUI.h"
#include "ui/toolkit/models/UIModel.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"
#include "world/animation/AnimEvent.h"
#include "world/animation/AnimationClipList.h"
#include "world/animation/AnimationContainer.h"
#include "world/animation/AnimationController.h"
#include "world/animation/AnimatorStateRecover.h"
#include "world/animation/HangPointList.h"
#include "world/animation/HeadLookAtCamera.h"
#include "app/startup/HudTextLink.h"
#include "ui/HUDText2.h"
#include "world/camera/CGCameraMove.h"
#include "world/camera/MainPostCamera.h"
#include "world/entity/ECPateTextComponent.h"
#include "world/input/ShakeDetector.h"
#include "world/entity/DynamicObj.h"
#include "world/entity/ECMonoEventBehavor.h"
#include "world/entity/ECObjectComponent.h"
#include "world/motion/LinearMotor.h"

using VornicEngine::Component;
using VornicEngine::GameObject;

namespace {

struct CopyCase {
    const char* kind;
    // A new instance, configured: settings that differ from a new one's.
    std::function<Ref<Component>()> make;
    // Every setting; empty for a kind that has none.
    std::function<std::string(const Component&)> props;
    // Checks on the copy for what it must not take from the original (may be empty).
    std::function<void(const Component& original, const Component& copy)> fresh;
};

template <typename T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}

std::string None(const Component&) { return {}; }

// The settings every tween kind shares, set to values a new tween does not have.
void ConfigureTween(UITweener& t) {
    t.method = UITweener::Method::BounceOut;
    t.style = UITweener::Style::PingPong;
    t.ignoreTimeScale = false;
    t.delay = 0.5f;
    t.duration = 3;
    t.steeperCurves = true;
    t.tweenGroup = 4;
    t.callWhenFinished = "Done";
    t.identity = "tag";
    t.AddOnFinished(EventDelegate::Callback([] {}));
}

std::string TweenProps(const UITweener& t) {
    return PropertyText()("method", static_cast<int>(t.method))("style", static_cast<int>(t.style))(
               "real", t.ignoreTimeScale)("delay", t.delay)("duration", t.duration)("steeper", t.steeperCurves)(
               "group", t.tweenGroup)("call", t.callWhenFinished)("identity", t.identity)(
               "curve", t.animationCurve ? t.animationCurve->length() : -1)
        .str();
}

// A configured tween of kind T with `from` and `to` set.
template <typename T, typename V>
Ref<Component> MakeTween(V from, V to) {
    auto c = MakeRef<T>();
    ConfigureTween(*c);
    c->from = from;
    c->to = to;
    return Ref<Component>(c);
}

void TweenFresh(const Component&, const Component& copy) {
    EXPECT_TRUE(static_cast<const UITweener&>(copy).onFinished.empty());
    EXPECT_EQ(static_cast<const UITweener&>(copy).luaCallBack(), 0);
}

template <typename T>
std::string ScalarTweenProps(const Component& c) {
    const auto& m = As<T>(c);
    return TweenProps(m) + PropertyText()("from", m.from)("to", m.to).str();
}

template <typename T>
std::string VectorTweenProps(const Component& c) {
    const auto& m = As<T>(c);
    return TweenProps(m) + PropertyText()("from", m.from.ToString())("to", m.to.ToString()).str();
}

class ComponentCopyTest : public EngineFixture {};

TEST_F(ComponentCopyTest, EveryClientKindCopiesItsSettingsAndNotTheOriginalsLife) {
    auto target = MakeRef<GameObject>("target");
    auto renderer = Ref<VornicEngine::MeshRenderer>(target->AddComponent<VornicEngine::MeshRenderer>());
    TaskQueue queue("copy test");

    const CopyCase cases[] = {
        {"ECReturnComponent",
         [&] {
             auto c = MakeRef<ECReturnComponent>();
             c->nType = ECReturnComponent::TargetType::Other;
             c->TargetObj = target;
             c->TargetPanelName = "Panel";
             c->TargetObjName = "Button";
             c->nPriority = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& r = As<ECReturnComponent>(c);
             PropertyText p;
             p("type", static_cast<int>(r.nType))("target", r.TargetObj.Get())("panel", r.TargetPanelName.value_or("<none>"));
             return p("name", r.TargetObjName.value_or("<none>"))("priority", r.nPriority).str();
         },
         {}},
        {"EntryPoint",
         [] {
             auto c = MakeRef<EntryPoint>();
             c->NoProgramUpdate = true;
             c->UserName = "player";
             c->ServerIP = "127.0.0.1";
             c->AssetsPath = "assets";
             c->LuaPath = "lua";
             c->WriteLogFile = true;
             c->WriteLogLevel = ECLogLevel::Error;
             c->LogFileLimitMiB = 5;
             c->LuaCheckingLevel = EntryPoint::LuaCheckLevelEnum::Limited;
             c->IsShowFPS = true;
             c->totalTimeLogo = 3.0f;
             c->DrawLabel({0, 0, 10, 10}, "fps", 12);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& e = As<EntryPoint>(c);
             PropertyText p;
             p("noProgramUpdate", e.NoProgramUpdate)("user", e.UserName)("server", e.ServerIP);
             p("assets", e.AssetsPath)("lua", e.LuaPath)("writeLog", e.WriteLogFile);
             p("level", static_cast<int>(e.WriteLogLevel))("check", static_cast<int>(e.LuaCheckingLevel));
             p("logLimit", e.LogFileLimitMiB);
             return p("fps", e.IsShowFPS)("logo", e.totalTimeLogo).str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_EQ(As<EntryPoint>(original).LastDrawnLabels().size(), 1u);
             EXPECT_TRUE(As<EntryPoint>(copy).LastDrawnLabels().empty());
             EXPECT_FALSE(As<EntryPoint>(copy).IsInited());
         }},
        {"TaskQueueBehaviour",
         [&] {
             auto c = MakeRef<TaskQueue::TaskQueueBehaviour>();
             c->ActionTimeLimit = 0.5f;
             c->ActionCountLimit = 4;
             c->CoroutineCountLimit = 2;
             c->self = &queue;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<TaskQueue::TaskQueueBehaviour>(c);
             PropertyText p;
             return p("time", b.ActionTimeLimit)("actions", b.ActionCountLimit)("routines", b.CoroutineCountLimit)
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<TaskQueue::TaskQueueBehaviour>(copy).self, nullptr) << "a copy drains no queue";
         }},
        {"playtest2",
         [&] {
             auto c = MakeRef<playtest2>();
             c->AnimationName = "attack";
             c->UseTime = true;
             c->AniTime = 1.5f;
             c->flyspeed = 2.0f;
             c->GfxPos_obj = target;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& t = As<playtest2>(c);
             PropertyText p;
             p("animation", t.AnimationName)("useTime", t.UseTime)("time", t.AniTime)("speed", t.flyspeed);
             return p("pos", t.GfxPos_obj.Get()).str();
         },
         {}},
        {"FileLoader", [] { return Ref<Component>(MakeRef<AssetUtility::FileLoader>()); }, None,
         [](const Component& original, const Component& copy) {
             auto& o = const_cast<AssetUtility::FileLoader&>(As<AssetUtility::FileLoader>(original));
             auto& c = const_cast<AssetUtility::FileLoader&>(As<AssetUtility::FileLoader>(copy));
             EXPECT_NE(&o.Worker(), &c.Worker()) << "a copy has a worker of its own";
         }},
        {"LightmapSavingData",
         [&] {
             auto c = MakeRef<LightmapSavingData>();
             c->isOverrideModeAndTexture = true;
             c->overrideLightmapsMode = VornicEngine::LightmapsMode::CombinedDirectional;
             c->textureDatas.resize(2);
             c->rendererDatas.push_back({renderer, 3, {0.5f, 0.5f, 0.0f, 0.25f}});
             c->terrainDatas.resize(1);
             c->terrainDatas[0].lightmapIndex = 2;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& d = As<LightmapSavingData>(c);
             PropertyText p;
             p("override", d.isOverrideModeAndTexture)("mode", static_cast<int>(d.overrideLightmapsMode));
             p("textures", d.textureDatas.size())("renderers", d.rendererDatas.size())("terrains",
                                                                                       d.terrainDatas.size());
             for (const auto& r : d.rendererDatas)
                 p("r", r.renderer.Get())("i", r.lightmapIndex)("so", r.lightmapScaleOffset);
             for (const auto& t : d.terrainDatas) p("t", t.terrain.Get())("i", t.lightmapIndex);
             return p.str();
         },
         {}},
        {"UV2ShareManager",
         [&] {
             auto c = MakeRef<UV2ShareManager>();
             c->index0Renderer = renderer;
             auto record = MakeRef<UV2ShareManager::UV2Data>();
             record->targetObj = renderer;
             record->lightmapIndex = 2;
             record->canCombine = false;
             c->data.push_back(record);
             c->data.emplace_back();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UV2ShareManager>(c);
             PropertyText p;
             p("index0", m.index0Renderer.Get())("records", m.data.size());
             for (const auto& r : m.data) p("record", r ? r->ToString() : std::string("null"));
             return p.str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_NE(As<UV2ShareManager>(copy).data[0].Get(), As<UV2ShareManager>(original).data[0].Get())
                 << "a copy has records of its own";
         }},
        {"FxOne",
         [] {
             auto c = MakeRef<FxOne>();
             c->mName = "fx_hit";
             c->id = 7;
             c->priority = 3;
             c->mDuration = 2.0f;
             c->shaderParam = 90.0f;
             c->mStable = true;
             c->mNeedHighLod = true;
             c->m_playing = true;
             c->mRealLodIndex = 1;
             c->SetEndHandler([](FxOne*, bool) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& f = As<FxOne>(c);
             PropertyText p;
             p("name", f.mName)("id", f.id)("priority", f.priority)("duration", f.mDuration);
             return p("shader", f.shaderParam)("stable", f.mStable)("highLod", f.mNeedHighLod).str();
         },
         [](const Component&, const Component& copy) {
             const auto& f = As<FxOne>(copy);
             EXPECT_FALSE(f.IsPlaying());
             EXPECT_EQ(f.mRealLodIndex, -1) << "a copy holds no budget slot";
             EXPECT_FALSE(f.m_OnLifeEnd.get()) << "a copy serves no cache";
             EXPECT_NE(f.messages().Find(FxOne::kLifeEnd), nullptr) << "but keeps its own delayed call";
         }},
        {"FxLOD",
         [&] {
             auto c = MakeRef<FxLOD>();
             c->allKeyGameObjects = {target};
             c->priorities = {2};
             c->generation = {1, 1};
             c->costLevel = 2;
             c->billboardScaleProperty = "_S";
             c->suddenDisappearRenderers = {renderer};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& l = As<FxLOD>(c);
             PropertyText p;
             p("keys", l.allKeyGameObjects.size())("key", l.allKeyGameObjects[0].Get())("priority", l.priorities[0]);
             p("generation", l.generation.size())("cost", l.costLevel)("scale", l.billboardScaleProperty);
             return p("sudden", l.suddenDisappearRenderers[0].Get()).str();
         },
         {}},
        {"Fx_Bonus",
         [&] {
             auto c = MakeRef<Fx_Bonus>();
             c->startKey = VornicEngine::KeyCode::Space;
             c->fx1 = target;
             c->delay = 1.0f;
             c->eachDirectionDelay = {0.2f};
             c->fxObjectName[0] = "grey";
             c->oriPositions.push_back({1, 2, 3});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<Fx_Bonus>(c);
             PropertyText p;
             p("key", static_cast<int>(b.startKey))("fx1", b.fx1.Get())("delay", b.delay);
             return p("delays", b.eachDirectionDelay.size())("name", b.fxObjectName[0]).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<Fx_Bonus>(copy).oriPositions.empty()); }},
        {"FxDuration",
         [] {
             auto c = MakeRef<FxDuration>();
             c->duration = 4.0f;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("duration", As<FxDuration>(c).duration).str(); },
         {}},
        {"MaterialParameters",
         [] {
             auto c = MakeRef<MaterialParameters>();
             c->_RimColor = {0.5f, 0.25f, 1.0f, 1.0f};
             c->_fDiffusePower = 2.0f;
             c->_EmissionColor = {1.0f, 0.0f, 0.0f, 0.5f};
             c->_SelfIlluminated = 0.75f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<MaterialParameters>(c);
             PropertyText p;
             for (const std::string& name : MaterialParameters::ColorNames()) {
                 const VornicEngine::Color v = m.GetColor(name);
                 p(name.c_str(), v.r)("g", v.g)("b", v.b)("a", v.a);
             }
             for (const std::string& name : MaterialParameters::FloatNames()) p(name.c_str(), m.GetValue(name));
             return p.str();
         },
         {}},
        {"DieFlyEffect",
         [&] {
             auto c = MakeRef<DieFlyEffect>();
             c->SetEffectData(12.0f, 6.0f, 3.0f);
             c->mCurDistance = 1.0f;
             c->mTargetPos = {1, 2, 3};
             c->Velocity = -2.0f;
             c->mTempSpeed = 4.0f;
             c->mTransform = Ref<VornicEngine::Transform>(target->transform());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& d = As<DieFlyEffect>(c);
             PropertyText p;
             p("speed", d.MoveSpeed)("distance", d.MaxDistance)("height", d.MaxHeight)("cur", d.mCurDistance);
             p("target", d.mTargetPos.x)("ty", d.mTargetPos.y)("tz", d.mTargetPos.z);
             return p("velocity", d.Velocity)("temp", d.mTempSpeed).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<DieFlyEffect>(copy).mTransform.get()); }},
        {"FxScale",
         [] {
             auto c = MakeRef<FxScale>();
             c->particleSystems.emplace_back();
             return Ref<Component>(c);
         },
         None, [](const Component&, const Component& copy) { EXPECT_TRUE(As<FxScale>(copy).particleSystems.empty()); }},
        {"FxCache",
         [&] {
             auto c = MakeRef<FxCache>();
             c->m_name = "fx_hit";
             c->mDuration = 3.0f;
             c->m_asset = target;
             c->m_usedCount = 2;
             c->m_deferGetFx.push_back(MakeRef<FxOne>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& f = As<FxCache>(c);
             return PropertyText()("name", f.m_name)("duration", f.mDuration)("asset", f.m_asset.Get()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<FxCache>(copy).m_usedCount, 0);
             EXPECT_TRUE(As<FxCache>(copy).m_deferGetFx.empty());
         }},
        {"FxCacheMan",
         [] {
             auto c = MakeRef<FxCacheMan>();
             c->m_maxFxones = 5;
             c->mRenderHide = true;
             c->m_fxs.push_back(MakeRef<FxOne>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<FxCacheMan>(c);
             return PropertyText()("max", m.m_maxFxones)("hide", m.mRenderHide).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<FxCacheMan>(copy).m_fxs.empty()); }},
        {"SoundOne",
         [] {
             auto c = MakeRef<SoundOne>();
             c->Setvolume(0.5f);
             c->SetminDistance(2.0f);
             c->SetmaxDistance(30.0f);
             c->Setis3d(false);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& s = As<SoundOne>(c);
             PropertyText p;
             return p("volume", s.volume())("min", s.minDistance())("max", s.maxDistance())("3d", s.is3d()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_NE(As<SoundOne>(copy).messages().Find("LifeEndNormal"), nullptr);
         }},
        {"SoundClip",
         [] {
             auto c = MakeRef<SoundClip>();
             c->m_name = "hit";
             c->m_maxSimulExist = 2;
             c->m_touchGap = 0.5f;
             c->m_usedCount = 3;
             c->m_SoundOneList.push_back(MakeRef<SoundOne>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& s = As<SoundClip>(c);
             return PropertyText()("name", s.m_name)("simul", s.m_maxSimulExist)("gap", s.m_touchGap).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<SoundClip>(copy).m_usedCount, 0);
             EXPECT_TRUE(As<SoundClip>(copy).m_SoundOneList.empty());
         }},
        {"SoundType",
         [] {
             auto c = MakeRef<SoundType>();
             c->m_mute = true;
             c->m_maxCount = 4;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("mute", As<SoundType>(c).m_mute)("max", As<SoundType>(c).m_maxCount).str();
         },
         {}},
        {"SoundCacheMan",
         [] {
             auto c = MakeRef<SoundCacheMan>();
             c->activeList.push_back(MakeRef<SoundOne>());
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<SoundCacheMan>(copy).activeList.empty()); }},
        {"Battery", [] { return Ref<Component>(MakeRef<Battery>()); }, None,
         [](const Component&, const Component& copy) {
             EXPECT_NE(copy.messages().Find("SetBatteryByAndroid"), nullptr);
             EXPECT_NE(copy.messages().Find("onDestroy"), nullptr);
         }},
        {"ECDebug", [] { return Ref<Component>(MakeRef<ECDebug>()); }, None, {}},
        {"ECLogFile", [] { return Ref<Component>(MakeRef<ECLogFile>()); }, None, {}},
        {"GLOBAL", [] { return Ref<Component>(MakeRef<GLOBAL>()); }, None, {}},
        {"GameSplashImage", [] { return Ref<Component>(MakeRef<GameSplashImage>()); }, None, {}},
        {"GameStatGUI", [] { return Ref<Component>(MakeRef<GameStatGUI>()); }, None, {}},
        {"MainThreadTask", [] { return Ref<Component>(MakeRef<MainThreadTask>()); }, None, {}},
        {"ShowQuitTips", [] { return Ref<Component>(MakeRef<ShowQuitTips>()); }, None, {}},
        {"NoBatchingComponent", [] { return Ref<Component>(MakeRef<NoBatchingComponent>()); }, None, {}},
        {"CBEncodeHDR",
         [&] {
             auto c = MakeRef<CBEncodeHDR>();
             c->bDirty = false;
             c->RegisterBloomComponent(renderer.Get(), MakeRef<VornicEngine::Material>(nullptr).Get(), 2);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<CBEncodeHDR>(c);
             PropertyText p;
             p("dirty", h.bDirty)("renderers", h.renderers().size());
             for (const auto& [r, record] : h.renderers()) p("renderer", r.Get())("sub", record.m_SubMeshIndex);
             return p.str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<CBEncodeHDR>(copy).cameras().empty()); }},
        {"BloomCmptReg",
         [] {
             auto c = MakeRef<BloomCmptReg>();
             c->m_Material = MakeRef<VornicEngine::Material>(nullptr);
             c->subMeshIndex = 2;
             c->m_Manager = MakeRef<CBEncodeHDR>();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<BloomCmptReg>(c);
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
             return PropertyText()("lut", cc.LutTexture.Get())("material", cc.ccMaterial.Get()).str();
         },
         {}},
        {"RadialBlur",
         [] {
             auto c = MakeRef<RadialBlur>();
             c->bOpen = true;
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
             c->tInfluenceProxy = Ref<VornicEngine::Transform>(target->transform());
             c->influenceType = ParallaxCubemapNode::InfluenceType::Cube;
             c->sCubemapName = "hall";
             c->cubemap = MakeRef<VornicEngine::Cubemap>("hall", 64);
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
             c->pcManager = MakeRef<ParallaxCubemapManager>();
             c->reflectionCamera = MakeRef<VornicEngine::Camera>();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& r = As<ParallaxPlanarReflection>(c);
             PropertyText p;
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
             c->SetGrassParameters(12, 7, 0.5f, 6, {1, 4});
             c->shakeDisabled = true;
             c->Shake(3, 1.0f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<InteractiveGrass>(c);
             PropertyText p;
             p("disabled", g.shakeDisabled)("x", g.xCount)("z", g.zCount)("size", g.size);
             p("perBlade", g.eachGrassVerticeCount)("tops", g.topGrassIDs.size());
             for (int32_t id : g.topGrassIDs) p("top", id);
             return p.str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<InteractiveGrass>(copy).shakedIDs().empty()); }},
        {"InteractiveGrassMove",
         [] {
             auto c = MakeRef<InteractiveGrassMove>();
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
             c->lightmapColors = {VornicEngine::Color::red(), VornicEngine::Color::blue()};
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
             c->pic = MakeRef<VornicEngine::RenderTexture>(64, 32, 24);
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
             c->brushTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
             c->width = 128;
             c->height = 64;
             c->shaderName = "Custom/Card";
             c->propertyName = "_Mask";
             c->pixelStep = 5;
             c->maskTexture = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::Alpha8, false);
             c->lastCenterX = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<GuaGuaLe>(c);
             PropertyText p;
             p("target", g.targetObj.Get())("enabled", g.isEnabled)("brush", g.brushTexture.Get());
             p("w", g.width)("h", g.height)("shader", g.shaderName)("property", g.propertyName);
             return p("step", g.pixelStep).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<GuaGuaLe>(copy).maskTexture);
             EXPECT_EQ(As<GuaGuaLe>(copy).lastCenterX, -1);
         }},
        {"MaterialFxPlayer",
         [] {
             auto c = MakeRef<MaterialFxPlayer>();
             c->IsColorProperity = {true, false};
             c->IsPlaying = true;
             c->currentLayer = 3;
             c->mats.get().push_back(MakeRef<VornicEngine::Material>(nullptr));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             PropertyText p;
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
             p("lutBlend", b.lutBlend)("format", static_cast<int>(b.rtFormat))("debug", b.debugPass);
             return p("stop", b.stopIndex)("shader", b.shaderPath).str();
         },
         {}},
        {"VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated",
         [] {
             auto c = MakeRef<VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated>();
             c->resolution = VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated::DofResolution::High;
             c->focalPoint = 7.0f;
             static const Ref<VornicEngine::GameObject> focus = MakeRef<VornicEngine::GameObject>("focus");
             c->objectFocus = Ref<VornicEngine::Transform>(focus->transform());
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
             c->m_BloomIntensities = std::vector<float>{2.0f};
             c->m_BloomUsages = std::vector<bool>{true, false};
             c->m_BloomCurve->m_WhitePoint = 4.0f;
             c->m_UiShowSampling = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& g = As<Glarewick>(c);
             PropertyText p;
             p("mode", static_cast<int>(g.m_SamplingMode))("intensity", g.m_BloomIntensity)("count",
                                                                                            g.m_DownscaleCount);
             p("threshold", g.m_BloomThreshholdColor.g)("levels", g.m_BloomIntensities->size());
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
        {"UICamera",
         [] {
             auto c = MakeRef<UICamera>();
             c->eventType = UICamera::EventType::World_2D;
             c->touchDragThreshold = 12;
             c->scrollAxisName = "Wheel";
             c->submitKey1 = VornicEngine::KeyCode::Space;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UICamera>(c);
             return PropertyText()("type", static_cast<int>(m.eventType))("drag", m.touchDragThreshold)(
                        "scroll", m.scrollAxisName.value_or(""))("submit1", static_cast<int>(m.submitKey1))
                 .str();
         },
         {}},
        {"UIEventListener",
         [] {
             auto c = MakeRef<UIEventListener>();
             c->onClick = [](VornicEngine::GameObject*) {};
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIEventListener>(copy).onClick.get()) << "callbacks serve the original";
             EXPECT_NE(copy.messages().Find("OnLongPress"), nullptr);
         }},
        {"UIEventTrigger",
         [] {
             auto c = MakeRef<UIEventTrigger>();
             EventDelegate::Add(&c->onClick, EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("clicks", As<UIEventTrigger>(c).onClick.size()).str(); },
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnDrag"), nullptr); }},
        {"UIForwardEvents",
         [] {
             auto c = MakeRef<UIForwardEvents>();
             c->onPress = true;
             c->onScroll = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIForwardEvents>(c);
             return PropertyText()("press", m.onPress)("scroll", m.onScroll)("click", m.onClick).str();
         },
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnScroll"), nullptr); }},
        {"UIKeyBinding",
         [] {
             auto c = MakeRef<UIKeyBinding>();
             c->keyCode = VornicEngine::KeyCode::F2;
             c->modifier = UIKeyBinding::Modifier::Alt;
             c->action = UIKeyBinding::Action::All;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return As<UIKeyBinding>(c).ToString() + std::to_string(int(As<UIKeyBinding>(c).action));
         },
         {}},
        {"UIKeyNavigation",
         [] {
             auto c = MakeRef<UIKeyNavigation>();
             c->constraint = UIKeyNavigation::Constraint::Vertical;
             c->startsSelected = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIKeyNavigation>(c);
             return PropertyText()("constraint", static_cast<int>(m.constraint))("starts", m.startsSelected).str();
         },
         {}},
        {"UIDragObject",
         [] {
             auto c = MakeRef<UIDragObject>();
             c->restrictWithinPanel = true;
             c->momentumAmount = 12;
             c->dragEffect = UIDragObject::DragEffect::None;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragObject>(c);
             return PropertyText()("restrict", m.restrictWithinPanel)("momentum", m.momentumAmount)(
                        "effect", static_cast<int>(m.dragEffect))
                 .str();
         },
         {}},
        {"UIDragResize",
         [] {
             auto c = MakeRef<UIDragResize>();
             c->minWidth = 7;
             c->updateAnchors = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragResize>(c);
             return PropertyText()("minWidth", m.minWidth)("anchors", m.updateAnchors).str();
         },
         {}},
        {"UIDragScrollView", [] { return Ref<Component>(MakeRef<UIDragScrollView>()); }, None, {}},
        {"ECObjectComponent",
         [] {
             auto c = MakeRef<ECObjectComponent>();
             c->IsHost = true;
             c->m_LastUpdateTime = 5.0f;
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             const auto& e = As<ECObjectComponent>(copy);
             EXPECT_FALSE(e.IsHost);
             EXPECT_EQ(e.m_LastUpdateTime, -1000.0f);
             EXPECT_EQ(e.LuaECObject(), ECObjectComponent::NoRef);
             EXPECT_TRUE(e.Behaviors().empty());
         }},
        {"ECMonoEventBehavor", [] { return Ref<Component>(MakeRef<ECMonoEventBehavor>()); }, None,
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnTriggerEnter"), nullptr); }},
        {"DynamicObj", [] { return Ref<Component>(MakeRef<DynamicObj>()); }, None, {}},
        {"LinearMotor",
         [&] {
             auto m = MakeRef<LinearMotor>();
             m->speed = 7;
             m->duration = 2;
             m->tolerance = 0.5f;
             m->dest = Ref<VornicEngine::Transform>(target->transform());
             m->callbackRef = 12;
             return Ref<Component>(m);
         },
         [](const Component& c) {
             const auto& m = As<LinearMotor>(c);
             return PropertyText()("speed", m.speed)("duration", m.duration)("tolerance", m.tolerance)("dest",
                                                                                                       m.dest.Get())
                 .str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_EQ(As<LinearMotor>(copy).callbackRef, -2);
             const_cast<LinearMotor&>(As<LinearMotor>(original)).callbackRef = -2;  // not a real reference
         }},
        {"HeadLookAtCamera",
         [&] {
             auto h = MakeRef<HeadLookAtCamera>();
             h->targetSpeed = 5;
             h->spine1AnglePercent = 0.6f;
             h->head = Ref<VornicEngine::Transform>(target->transform());
             return Ref<Component>(h);
         },
         [](const Component& c) {
             const auto& h = As<HeadLookAtCamera>(c);
             return PropertyText()("speed", h.targetSpeed)("percent", h.spine1AnglePercent)("head", h.head.Get()).str();
         },
         {}},
        {"ShakeDetector",
         [] {
             auto d = MakeRef<ShakeDetector>();
             d->OnOneAccelerationEvent({VornicEngine::Vector3(0, 0, 0), 0.01f});
             return Ref<Component>(d);
         },
         None,
         [](const Component& original, const Component& copy) {
             EXPECT_EQ(As<ShakeDetector>(original).queuedEvents(), 1u);
             EXPECT_EQ(As<ShakeDetector>(copy).queuedEvents(), 0u);
         }},
        {"HUDText2",
         [] {
             auto h = MakeRef<HUDText2>();
             return Ref<Component>(h);
         },
         None, [](const Component&, const Component& copy) { EXPECT_FALSE(As<HUDText2>(copy).isVisible()); }},
        {"HudTextAdapter", [] { return Ref<Component>(MakeRef<HudTextAdapter>()); }, None, {}},
        {"MainPostCamera",
         [&] {
             auto p = MakeRef<MainPostCamera>();
             p->CullMask = 0x100;
             p->PostCullMask = 0x200;
             return Ref<Component>(p);
         },
         [](const Component& c) {
             const auto& p = As<MainPostCamera>(c);
             return PropertyText()("cull", p.CullMask)("post", p.PostCullMask).str();
         },
         {}},
        {"CGCameraMove",
         [&] {
             auto m = MakeRef<CGCameraMove>();
             m->currentPath = "intro";
             m->cgObject = target;
             return Ref<Component>(m);
         },
         [](const Component& c) {
             const auto& m = As<CGCameraMove>(c);
             return PropertyText()("path", m.currentPath)("cg", m.cgObject.Get()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<CGCameraMove>(copy).isPlaying); }},
        {"ECPateTextComponent", [] { return Ref<Component>(MakeRef<ECPateTextComponent>()); }, None,
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<ECPateTextComponent>(copy).hudTextObj(), nullptr);
             EXPECT_FALSE(As<ECPateTextComponent>(copy).isVisible());
         }},
        {"AnimEvent",
         [] {
             auto a = MakeRef<AnimEvent>();
             a->m_luaTableRef = 3;
             return Ref<Component>(a);
         },
         None,
         [](const Component& original, const Component& copy) {
             EXPECT_EQ(As<AnimEvent>(copy).m_luaTableRef, -2);
             const_cast<AnimEvent&>(As<AnimEvent>(original)).m_luaTableRef = -2;  // not a real reference
         }},
        {"AnimationContainer",
         [] {
             auto a = MakeRef<AnimationContainer>();
             a->animContainer = {MakeRef<VornicEngine::AnimationClip>("run", 1.0f)};
             return Ref<Component>(a);
         },
         [](const Component& c) {
             return PropertyText()("clip", As<AnimationContainer>(c).animContainer[0].Get()).str();
         },
         {}},
        {"AnimationController",
         [&] {
             auto a = MakeRef<AnimationController>();
             a->cusAssetsPath = {"a.prefab"};
             a->animations = {target};
             return Ref<Component>(a);
         },
         [](const Component& c) {
             const auto& a = As<AnimationController>(c);
             return PropertyText()("path", a.cusAssetsPath[0])("animation", a.animations[0].Get()).str();
         },
         {}},
        {"VornicAssist.AnimationClipList",
         [] {
             auto a = MakeRef<VornicAssist::AnimationClipList>();
             a->m_Clips = {{MakeRef<VornicEngine::AnimationClip>("run", 1.0f)}};
             return Ref<Component>(a);
         },
         [](const Component& c) {
             return PropertyText()("clip", As<VornicAssist::AnimationClipList>(c).m_Clips[0].clip.Get()).str();
         },
         {}},
        {"VornicAssist.AnimatorStateRecover",
         [] {
             auto a = MakeRef<VornicAssist::AnimatorStateRecover>();
             a->parameters.push_back({});
             a->parameters[0].name = "speed";
             return Ref<Component>(a);
         },
         [](const Component& c) {
             return PropertyText()("parameter", As<VornicAssist::AnimatorStateRecover>(c).parameters[0].name).str();
         },
         {}},
        {"VornicAssist.HangPointList",
         [&] {
             auto a = MakeRef<VornicAssist::HangPointList>();
             auto p = MakeRef<VornicAssist::HangPointInfo>();
             p->name = "weapon";
             p->hangObj = target;
             a->m_hangPoints = {p};
             return Ref<Component>(a);
         },
         [](const Component& c) {
             const auto& p = *As<VornicAssist::HangPointList>(c).m_hangPoints[0];
             return PropertyText()("name", p.name)("obj", p.hangObj.Get()).str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_NE(As<VornicAssist::HangPointList>(copy).m_hangPoints[0].Get(),
                       As<VornicAssist::HangPointList>(original).m_hangPoints[0].Get());
         }},
        {"UICameraButton", [] { return Ref<Component>(MakeRef<UICameraButton>()); }, None, {}},
        {"HUDFollowTarget",
         [] {
             auto c = MakeRef<HUDFollowTarget>();
             c->disableIfInvisible = false;
             c->offset = VornicEngine::Vector3(1, 2, 3);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<HUDFollowTarget>(c);
             return PropertyText()("invisible", m.disableIfInvisible)("offset", m.offset.y).str();
         },
         {}},
        {"HUDNumber",
         [] {
             auto c = MakeRef<HUDNumber>();
             c->scale = 2.0f;
             c->counter = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("scale", As<HUDNumber>(c).scale).str(); },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<HUDNumber>(copy).live().empty()); }},
        {"TypewriterEffect",
         [] {
             auto c = MakeRef<TypewriterEffect>();
             c->charsPerSecond = 7;
             c->fadeInTime = 0.5f;
             c->keepFullDimensions = true;
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<TypewriterEffect>(c);
             return PropertyText()("rate", m.charsPerSecond)("fade", m.fadeInTime)("keep", m.keepFullDimensions).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<TypewriterEffect>(copy).onFinished.get().empty());
         }},
        {"UITextList",
         [] {
             auto c = MakeRef<UITextList>();
             c->style = UITextList::Style::Chat;
             c->paragraphHistory = 7;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITextList>(c);
             return PropertyText()("style", static_cast<int>(m.style))("history", m.paragraphHistory).str();
         },
         {}},
        {"UILabel",
         [] {
             auto c = MakeRef<UILabel>();
             c->Settext("hello");
             c->SetsupportEncoding(false);
             c->SetfontSize(30);
             c->SetmaxLineCount(2);
             c->Setmodifier(UILabel::Modifier::ToUppercase);
             c->SeteffectStyle(UILabel::Effect::Outline);
             c->customModifier = [](const std::u16string& t) { return t; };
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UILabel>(c);
             return PropertyText()("text", m.textUtf8())("encoding", m.supportEncoding())("size", m.fontSize())(
                        "lines", m.maxLineCount())("modifier", static_cast<int>(m.modifier()))(
                        "effect", static_cast<int>(m.effectStyle()))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UILabel>(copy).customModifier.get()); }},
        {"UIFont",
         [] {
             auto c = MakeRef<UIFont>();
             c->SetspriteName("glyphs");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("sprite", const_cast<UIFont&>(As<UIFont>(c)).spriteName()).str();
         },
         {}},
        {"UIProgressBar",
         [] {
             auto c = MakeRef<UIProgressBar>();
             c->SetMaxValue(10);
             c->Setvalue(4);
             c->numberOfSteps = 3;
             c->SetfillDirection(UIProgressBar::FillDirection::TopToBottom);
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIProgressBar>(c);
             return PropertyText()("max", m.MaxValue())("value", m.value())("steps", m.numberOfSteps)(
                        "fill", static_cast<int>(m.fillDirection()))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIProgressBar>(copy).onChange.empty()); }},
        {"UISlider",
         [] {
             auto c = MakeRef<UISlider>();
             c->Setvalue(0.5f);
             c->direction = UISlider::Direction::Vertical;
             c->rawValue = 0.25f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISlider>(c);
             return PropertyText()("value", m.value())("direction", static_cast<int>(m.direction))("raw", m.rawValue)
                 .str();
         },
         {}},
        {"UIButtonColor",
         [] {
             auto c = MakeRef<UIButtonColor>();
             c->duration = 0.5f;
             c->hover = VornicEngine::Color(0.1f, 0.2f, 0.3f, 1.0f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonColor>(c);
             return PropertyText()("duration", m.duration)("hover", m.hover.r).str();
         },
         {}},
        {"UIButton",
         [] {
             auto c = MakeRef<UIButton>();
             c->hoverSprite = "hover";
             c->pressedSprite = "pressed";
             c->dragHighlight = true;
             c->SetdonotSetSprite(true);
             EventDelegate::Add(&c->onClick.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButton>(c);
             return PropertyText()("hover", m.hoverSprite)("pressed", m.pressedSprite)("drag", m.dragHighlight)(
                        "keep", m.donotSetSprite())
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIButton>(copy).onClick.empty());
             EXPECT_NE(As<UIButton>(copy).messages().Find("OnClick"), nullptr);
         }},
        // The controls: settings copied; callback lists, listeners and running state not.
        {"PropertyBinding",
         [] {
             auto c = MakeRef<PropertyBinding>();
             c->direction = PropertyBinding::Direction::BiDirectional;
             c->update = PropertyBinding::UpdateCondition::OnLateUpdate;
             c->editMode = false;
             c->source = MakeRef<PropertyReference>(nullptr, "alpha");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<PropertyBinding>(c);
             return PropertyText()("dir", static_cast<int>(m.direction))("update", static_cast<int>(m.update))(
                        "edit", m.editMode)("source",
                                            m.source ? m.source->name().value_or("(unset)") : std::string("-"))
                 .str();
         },
         [](const Component& original, const Component& copy) {
             EXPECT_NE(As<PropertyBinding>(copy).source.Get(), As<PropertyBinding>(original).source.Get())
                 << "a copy binds through references of its own";
         }},
        {"UILocalize",
         [] {
             auto c = MakeRef<UILocalize>();
             c->key = "Title";
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UILocalize>(c).key; },
         {}},
        {"UIToggle",
         [] {
             auto c = MakeRef<UIToggle>();
             c->group = 3;
             c->startsActive = true;
             c->optionCanBeNone = true;
             c->disableToggle = true;
             c->functionName = "OnFlip";
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggle>(c);
             return PropertyText()("group", m.group)("starts", m.startsActive)("none", m.optionCanBeNone)(
                        "disable", m.disableToggle)("fn", m.functionName)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIToggle>(copy).onChange.empty()); }},
        {"UIToggledComponents",
         [] {
             auto c = MakeRef<UIToggledComponents>();
             c->inverse = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("inverse", As<UIToggledComponents>(c).inverse).str(); },
         {}},
        {"UIToggledObjects",
         [] {
             auto c = MakeRef<UIToggledObjects>();
             c->inverse = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("inverse", As<UIToggledObjects>(c).inverse).str(); },
         {}},
        {"UISavedOption",
         [] {
             auto c = MakeRef<UISavedOption>();
             c->keyName = "quality";
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UISavedOption>(c).keyName; },
         {}},
        {"UIToggleEx",
         [] {
             auto c = MakeRef<UIToggleEx>();
             c->group = 2;
             c->instantTween = true;
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggleEx>(c);
             return PropertyText()("group", m.group)("instant", m.instantTween)("fn", m.functionName).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIToggleEx>(copy).onChange.empty()); }},
        {"UIToggleLabel",
         [] {
             auto c = MakeRef<UIToggleLabel>();
             c->ChangeFontSize = true;
             c->selectFontSize = 24;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggleLabel>(c);
             return PropertyText()("size", m.ChangeFontSize)("select", m.selectFontSize).str();
         },
         {}},
        {"UIButtonColorExt",
         [] {
             auto c = MakeRef<UIButtonColorExt>();
             c->duration = 0.5f;
             c->hover = VornicEngine::Color(1, 0, 0, 1);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonColorExt>(c);
             return PropertyText()("duration", m.duration)("hover", m.hover.r).str();
         },
         {}},
        {"UIScrollBar",
         [] {
             auto c = MakeRef<UIScrollBar>();
             c->SetbarSize(0.25f);
             c->numberOfSteps = 4;
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollBar>(c);
             return PropertyText()("size", m.barSize())("steps", m.numberOfSteps).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIScrollBar>(copy).onChange.empty()); }},
        {"UIButtonOffset",
         [] {
             auto c = MakeRef<UIButtonOffset>();
             c->pressed = {4, -4, 0};
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UIButtonOffset>(c).pressed.ToString(); },
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnDragOver"), nullptr); }},
        {"UIButtonRotation",
         [] {
             auto c = MakeRef<UIButtonRotation>();
             c->hover = {0, 0, 15};
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UIButtonRotation>(c).hover.ToString(); },
         {}},
        {"UIButtonScale",
         [] {
             auto c = MakeRef<UIButtonScale>();
             c->duration = 0.4f;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("duration", As<UIButtonScale>(c).duration).str(); },
         {}},
        {"UIButtonMessage",
         [] {
             auto c = MakeRef<UIButtonMessage>();
             c->functionName = "OnOpen";
             c->trigger = UIButtonMessage::Trigger::OnRelease;
             c->includeChildren = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonMessage>(c);
             return PropertyText()("fn", m.functionName)("trigger", static_cast<int>(m.trigger))("children",
                                                                                                 m.includeChildren)
                 .str();
         },
         {}},
        {"UIButtonActivate",
         [] {
             auto c = MakeRef<UIButtonActivate>();
             c->state = false;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("state", As<UIButtonActivate>(c).state).str(); },
         {}},
        {"UIButtonKeys",
         [] {
             auto c = MakeRef<UIButtonKeys>();
             c->startsSelected = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("selected", As<UIButtonKeys>(c).startsSelected).str(); },
         {}},
        {"UIImageButton",
         [] {
             auto c = MakeRef<UIImageButton>();
             c->normalSprite = "n";
             c->hoverSprite = "h";
             c->pixelSnap = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIImageButton>(c);
             return PropertyText()("n", m.normalSprite)("h", m.hoverSprite)("snap", m.pixelSnap).str();
         },
         {}},
        {"UIColorPicker",
         [] {
             auto c = MakeRef<UIColorPicker>();
             c->value = VornicEngine::Color(0.5f, 0.5f, 0.5f, 1);
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("value", As<UIColorPicker>(c).value.r).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIColorPicker>(copy).onChange.empty());
             EXPECT_EQ(As<UIColorPicker>(copy).texture(), nullptr);
         }},
        {"UISoundVolume", [] { return Ref<Component>(MakeRef<UISoundVolume>()); }, None, {}},
        {"UIPlayTween",
         [] {
             auto c = MakeRef<UIPlayTween>();
             c->tweenGroup = 2;
             c->trigger = Trigger::OnPress;
             c->playDirection = Direction::Reverse;
             c->disableWhenFinished = DisableCondition::DisableAfterForward;
             c->callWhenFinished = "Done";
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlayTween>(c);
             return PropertyText()("group", m.tweenGroup)("trigger", static_cast<int>(m.trigger))(
                        "dir", static_cast<int>(m.playDirection))("disable", static_cast<int>(m.disableWhenFinished))(
                        "call", m.callWhenFinished)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPlayTween>(copy).onFinished.empty()); }},
        {"UIPlaySound",
         [] {
             auto c = MakeRef<UIPlaySound>();
             c->trigger = UIPlaySound::Trigger::OnMouseOver;
             c->volume = 0.5f;
             c->pitch = 1.5f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlaySound>(c);
             return PropertyText()("trigger", static_cast<int>(m.trigger))("volume", m.volume)("pitch", m.pitch).str();
         },
         {}},
        {"UICenterOnChild",
         [] {
             auto c = MakeRef<UICenterOnChild>();
             c->springStrength = 12;
             c->nextPageThreshold = 40;
             c->onCenter = [](VornicEngine::GameObject*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UICenterOnChild>(c);
             return PropertyText()("spring", m.springStrength)("page", m.nextPageThreshold).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UICenterOnChild>(copy).onCenter.get());
             EXPECT_EQ(As<UICenterOnChild>(copy).centeredObject(), nullptr);
         }},
        {"UICenterOnClick", [] { return Ref<Component>(MakeRef<UICenterOnClick>()); }, None, {}},
        {"UITooltip",
         [] {
             auto c = MakeRef<UITooltip>();
             c->appearSpeed = 4;
             c->scalingTransitions = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITooltip>(c);
             return PropertyText()("speed", m.appearSpeed)("scaling", m.scalingTransitions).str();
         },
         {}},
        {"LanguageSelection", [] { return Ref<Component>(MakeRef<LanguageSelection>()); }, None, {}},
        {"UIPlayAnimation",
         [] {
             auto c = MakeRef<UIPlayAnimation>();
             c->clipName = "open";
             c->trigger = Trigger::OnHover;
             c->clearSelection = true;
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlayAnimation>(c);
             return PropertyText()("clip", m.clipName)("trigger", static_cast<int>(m.trigger))("clear",
                                                                                               m.clearSelection)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPlayAnimation>(copy).onFinished.empty()); }},
        {"ActiveAnimation",
         [] {
             auto c = MakeRef<ActiveAnimation>();
             c->callWhenFinished = "Done";
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<ActiveAnimation>(c).callWhenFinished; },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<ActiveAnimation>(copy).onFinished.empty()); }},
        {"UIPanelUpdate", [] { return Ref<Component>(MakeRef<UIPanelUpdate>()); }, None, {}},
        {"UIPanelUpdateMessageBox", [] { return Ref<Component>(MakeRef<UIPanelUpdateMessageBox>()); }, None, {}},
        {"UIPanelMaintenanceInfo", [] { return Ref<Component>(MakeRef<UIPanelMaintenanceInfo>()); }, None, {}},
        {"UpdateMsgBoxSleepControl", [] { return Ref<Component>(MakeRef<UpdateMsgBoxSleepControl>()); }, None, {}},
        {"ProgramUpdateKWQ",
         [] {
             auto c = MakeRef<ProgramUpdateKWQ>();
             c->m_OnDownloadAppProgressChangedEvent = [](int64_t, int64_t) {};
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<ProgramUpdateKWQ>(copy).m_OnDownloadAppProgressChangedEvent.get());
             EXPECT_NE(As<ProgramUpdateKWQ>(copy).messages().Find("OnCheckNeedUpdateInfo"), nullptr);
         }},
        {"UINoBounds", [] { return Ref<Component>(MakeRef<UINoBounds>()); }, None, {}},
        {"SpeechChat",
         [] {
             auto c = MakeRef<SpeechChat>();
             c->SetScaleFactor(2);
             c->SetUp(0.5f);
             c->SetLow(-0.25f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& s = As<SpeechChat>(c);
             return PropertyText()("scale", s.ScaleFactor())("up", s.Up())("low", s.Low()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<SpeechChat>(copy).IsRecording()); }},
        {"GUIMsgHandler",
         [] {
             auto c = MakeRef<GUIMsgHandler>();
             c->m_LuaFile = "panel.lua";
             c->m_tickCount = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<GUIMsgHandler>(c);
             return PropertyText()("file", h.m_LuaFile)("tick", h.m_tickCount).str();
         },
         [](const Component&, const Component& copy) {
             const auto& h = As<GUIMsgHandler>(copy);
             EXPECT_EQ(h.luaTableRef(), GUIMsgHandler::NoRef);
             EXPECT_EQ(h.luaInstanceRef(), GUIMsgHandler::NoRef);
             EXPECT_EQ(h.funcmask(), GUIMsgHandler::AllFunctions);
         }},
        {"GUITouch",
         [] {
             auto c = MakeRef<GUITouch>();
             c->SetmsgHandler(MakeRef<GUIMsgHandler>().Get());
             return Ref<Component>(c);
         },
         None, [](const Component&, const Component& copy) { EXPECT_EQ(As<GUITouch>(copy).msgHandler(), nullptr); }},
        {"GUIKeyInputDeliver",
         [] {
             auto c = MakeRef<GUIKeyInputDeliver>();
             c->OnSubmitHandle.get().Add(nullptr, [](UIInput*) {});
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<GUIKeyInputDeliver>(copy).OnSubmitHandle.get().empty());
         }},
        {"ECUIInput",
         [] {
             auto c = MakeRef<ECUIInput>();
             c->BackGroundTarget = MakeRef<GameObject>("background");
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("bg", As<ECUIInput>(c).BackGroundTarget.Get()).str(); },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<ECUIInput>(copy).current.get()); }},
        {"UIJoystick",
         [&] {
             auto c = MakeRef<UIJoystick>();
             c->handle = Ref<VornicEngine::Transform>(target->transform());
             c->radius = 40;
             c->fadeOutDelay = 0.3f;
             c->JoyStickValue = VornicEngine::Vector3(1, 0, 0);
             c->JoystickPress.get().Add([] {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIJoystick>(c);
             return PropertyText()("handle", m.handle.Get())("radius", m.radius)("fade", m.fadeOutDelay)(
                        "widgets", m.widgetsToFade.size())
                 .str();
         },
         [](const Component&, const Component& copy) {
             const auto& stick = As<UIJoystick>(copy);
             EXPECT_FALSE(stick.IsPressed());
             EXPECT_EQ(stick.JoyStickValue.get(), VornicEngine::Vector3());
         }},
        {"Kestrane.Fesk.FeskHTML",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskHTML>();
             c->Sethtml("<b>x</b>");
             c->maxLineWidth = 300;
             c->autoScroll = Kestrane::Fesk::FeskHTML::AutoScrollType::AUTO_BOTTOM;
             c->depth = 7;
             c->labelOverflow = UILabel::Overflow::ResizeFreely;
             c->labelCrispness = UILabel::Crispness::Always;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& h = As<Kestrane::Fesk::FeskHTML>(c);
             return PropertyText()("html", h.html())("width", h.maxLineWidth)("scroll", static_cast<int>(h.autoScroll))(
                        "depth", h.depth)("overflow", static_cast<int>(h.labelOverflow))(
                        "crisp", static_cast<int>(h.labelCrispness))
                 .str();
         },
         [](const Component& original, const Component& copy) {
             // A copy lays out with a compiler of its own.
             EXPECT_NE(const_cast<Kestrane::Fesk::FeskHTML&>(As<Kestrane::Fesk::FeskHTML>(copy)).Compiler(),
                       const_cast<Kestrane::Fesk::FeskHTML&>(As<Kestrane::Fesk::FeskHTML>(original)).Compiler());
         }},
        {"Kestrane.Fesk.FeskHtmlComponent",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskHtmlComponent>();
             c->Setparam("1001");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("param", As<Kestrane::Fesk::FeskHtmlComponent>(c).param()).str();
         },
         {}},
        {"ECTextItemComponent",
         [] {
             auto c = MakeRef<ECTextItemComponent>();
             c->Setparam("7");
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("param", As<ECTextItemComponent>(c).param()).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_NE(copy.messages().Find("OnClick"), nullptr);  // the copy answers clicks itself
         }},
        {"Kestrane.Fesk.FeskLinkText",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskLinkText>();
             c->linkText = "item";
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("link", As<Kestrane::Fesk::FeskLinkText>(c).linkText).str(); },
         {}},
        {"Kestrane.Fesk.FeskObjCacheInfo",
         [] {
             auto c = MakeRef<Kestrane::Fesk::FeskObjCacheInfo>();
             c->type = Kestrane::Fesk::FeskObjCacheInfo::ObjType::ImageLink;
             c->mExtraComp = Ref<Component>(MakeRef<Kestrane::Fesk::FeskLinkText>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("type", static_cast<int>(As<Kestrane::Fesk::FeskObjCacheInfo>(c).type)).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<Kestrane::Fesk::FeskObjCacheInfo>(copy).mExtraComp.get());
         }},
        {"SpringPosition",
         [] {
             auto c = MakeRef<SpringPosition>();
             c->target = {1, 2, 3};
             c->strength = 13;
             c->worldSpace = true;
             c->onFinished = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<SpringPosition>(c);
             return PropertyText()("x", m.target.x)("strength", m.strength)("world", m.worldSpace).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<SpringPosition>(copy).onFinished); }},
        {"UIAtlas",
         [] {
             auto c = MakeRef<UIAtlas>();
             c->SetpixelSize(2);
             c->alone = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             auto& m = const_cast<UIAtlas&>(As<UIAtlas>(c));
             return PropertyText()("pixelSize", m.pixelSize())("alone", m.alone).str();
         },
         {}},
        {"UIWidget",
         [] {
             auto c = MakeRef<UIWidget>();
             c->SetDimensions(40, 30);
             c->Setdepth(4);
             c->Setcolor({1, 0, 0, 0.5f});
             c->onChange = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIWidget>(c);
             return PropertyText()("w", m.width())("h", m.height())("depth", m.depth())("a", m.alpha()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIWidget>(copy).onChange);
             EXPECT_FALSE(As<UIWidget>(copy).panel);
         }},
        {"UIBasicSprite",
         [] {
             auto c = MakeRef<UIBasicSprite>();
             c->Settype(UIBasicSprite::Type::Filled);
             c->SetfillAmount(0.25f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIBasicSprite>(c);
             return PropertyText()("type", static_cast<int>(m.type()))("fill", m.fillAmount()).str();
         },
         {}},
        {"UISprite",
         [] {
             auto c = MakeRef<UISprite>();
             c->SetspriteName("button");
             c->Setflip(UIBasicSprite::Flip::Both);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISprite>(c);
             return PropertyText()("name", m.spriteName())("flip", static_cast<int>(m.flip())).str();
         },
         {}},
        {"UITexture",
         [] {
             auto c = MakeRef<UITexture>();
             c->SetuvRect({0.5f, 0, 0.5f, 1});
             c->SetfixedAspect(true);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITexture>(c);
             return PropertyText()("u", m.uvRect().x)("fixed", m.fixedAspect()).str();
         },
         {}},
        {"UISpriteAnimation",
         [] {
             auto c = MakeRef<UISpriteAnimation>();
             c->SetframesPerSecond(12);
             c->Setloop(false);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISpriteAnimation>(c);
             return PropertyText()("fps", m.framesPerSecond())("loop", m.loop()).str();
         },
         {}},
        {"UIParticle",
         [] {
             auto c = MakeRef<UIParticle>();
             c->Setdepth(9);
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("depth", As<UIParticle>(c).depth()).str(); },
         {}},
        {"UIPanel",
         [] {
             auto c = MakeRef<UIPanel>();
             c->startingRenderQueue = 3500;
             c->renderQueue = UIPanel::RenderQueue::Explicit;
             c->Setclipping(UIDrawCall::Clipping::SoftClip);
             c->onClipMove = [](UIPanel*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPanel>(c);
             return PropertyText()("rq", m.startingRenderQueue)("mode", static_cast<int>(m.renderQueue))(
                        "clip", static_cast<int>(m.clipping()))
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIPanel>(copy).onClipMove);
             EXPECT_EQ(As<UIPanel>(copy).drawCalls.size, 0);
         }},
        {"UIDrawCall",
         [] {
             auto c = MakeRef<UIDrawCall>();
             c->depthStart = 2;
             c->depthEnd = 5;
             c->SetrenderQueue(3100);
             c->verts.Add({1, 2, 3});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDrawCall>(c);
             return PropertyText()("start", m.depthStart)("end", m.depthEnd)("rq", m.renderQueue()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<UIDrawCall>(copy).verts.size, 0);
             EXPECT_EQ(As<UIDrawCall>(copy).mesh(), nullptr);
         }},
        {"TweenAlpha", [] { return MakeTween<TweenAlpha>(0.25f, 0.5f); }, &ScalarTweenProps<TweenAlpha>, &TweenFresh},
        {"TweenFill", [] { return MakeTween<TweenFill>(0.25f, 0.5f); }, &ScalarTweenProps<TweenFill>, &TweenFresh},
        {"TweenFOV", [] { return MakeTween<TweenFOV>(30.0f, 70.0f); }, &ScalarTweenProps<TweenFOV>, &TweenFresh},
        {"TweenOrthoSize", [] { return MakeTween<TweenOrthoSize>(2.0f, 3.0f); }, &ScalarTweenProps<TweenOrthoSize>,
         &TweenFresh},
        {"TweenVolume", [] { return MakeTween<TweenVolume>(0.1f, 0.9f); }, &ScalarTweenProps<TweenVolume>, &TweenFresh},
        {"TweenHeight",
         [] {
             auto c = MakeTween<TweenHeight>(10, 20);
             static_cast<TweenHeight&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             return ScalarTweenProps<TweenHeight>(c) + (As<TweenHeight>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenWidth",
         [] {
             auto c = MakeTween<TweenWidth>(10, 20);
             static_cast<TweenWidth&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             return ScalarTweenProps<TweenWidth>(c) + (As<TweenWidth>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenColor", [] { return MakeTween<TweenColor>(VornicEngine::Color::red(), VornicEngine::Color::blue()); },
         [](const Component& c) {
             const auto& m = As<TweenColor>(c);
             return TweenProps(m) + PropertyText()("from", m.from.r)("to", m.to.b).str();
         },
         &TweenFresh},
        {"TweenScale",
         [] {
             auto c = MakeTween<TweenScale>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenScale&>(*c).updateTable = true;
             return c;
         },
         [](const Component& c) {
             return VectorTweenProps<TweenScale>(c) + (As<TweenScale>(c).updateTable ? "t" : "f");
         },
         &TweenFresh},
        {"TweenPosition",
         [] {
             auto c = MakeTween<TweenPosition>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenPosition&>(*c).worldSpace = true;
             return c;
         },
         [](const Component& c) {
             return VectorTweenProps<TweenPosition>(c) + (As<TweenPosition>(c).worldSpace ? "w" : "l");
         },
         &TweenFresh},
        {"TweenRotation",
         [] {
             auto c = MakeTween<TweenRotation>(VornicEngine::Vector3(1, 2, 3), VornicEngine::Vector3(4, 5, 6));
             static_cast<TweenRotation&>(*c).quaternionLerp = true;
             return c;
         },
         [](const Component& c) {
             return VectorTweenProps<TweenRotation>(c) + (As<TweenRotation>(c).quaternionLerp ? "q" : "e");
         },
         &TweenFresh},
        {"TweenRotation360",
         [] { return MakeTween<TweenRotation360>(VornicEngine::Vector3(0, 0, 0), VornicEngine::Vector3(0, 0, 720)); },
         &VectorTweenProps<TweenRotation360>, &TweenFresh},
        {"TweenTransform",
         [&] {
             auto c = MakeTween<TweenTransform>(Ref<VornicEngine::Transform>(),
                                                Ref<VornicEngine::Transform>(target->transform()));
             static_cast<TweenTransform&>(*c).parentWhenFinished = true;
             return c;
         },
         [](const Component& c) {
             const auto& m = As<TweenTransform>(c);
             return TweenProps(m) +
                    PropertyText()("from", m.from.Get())("to", m.to.Get())("parent", m.parentWhenFinished).str();
         },
         &TweenFresh},
        {"AnimatedAlpha",
         [] {
             auto c = MakeRef<AnimatedAlpha>();
             c->alpha = 0.3f;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("alpha", As<AnimatedAlpha>(c).alpha).str(); },
         {}},
        {"AnimatedColor",
         [] {
             auto c = MakeRef<AnimatedColor>();
             c->color = VornicEngine::Color::green();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("g", As<AnimatedColor>(c).color.g)("r", As<AnimatedColor>(c).color.r).str();
         },
         {}},
        {"AnimatedWidget",
         [] {
             auto c = MakeRef<AnimatedWidget>();
             c->width = 12;
             c->height = 13;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("w", As<AnimatedWidget>(c).width)("h", As<AnimatedWidget>(c).height).str();
         },
         {}},
        {"UIGrid",
         [] {
             auto c = MakeRef<UIGrid>();
             c->arrangement = UIGrid::Arrangement::Vertical;
             c->sorting = UIGrid::Sorting::Alphabetic;
             c->maxPerLine = 3;
             c->cellWidth = 40;
             c->animateSmoothly = true;
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIGrid>(c);
             return PropertyText()("arr", static_cast<int>(m.arrangement))("sort", static_cast<int>(m.sorting))(
                        "max", m.maxPerLine)("w", m.cellWidth)("smooth", m.animateSmoothly)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIGrid>(copy).onReposition.get()); }},
        {"UITable",
         [] {
             auto c = MakeRef<UITable>();
             c->columns = 2;
             c->direction = UITable::Direction::Up;
             c->padding = {3, 4};
             c->SetsortNamePrefix("row");
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITable>(c);
             return PropertyText()("cols", m.columns)("dir", static_cast<int>(m.direction))("pad", m.padding.y)(
                        "prefix", m.sortNamePrefix().value_or("(none)"))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UITable>(copy).onReposition.get()); }},
        {"UIList",
         [&] {
             auto c = MakeRef<UIList>();
             c->columns = 3;
             c->direction = UIList::Direction::Up;
             c->template_ = target;
             c->itemCount = 4;
             c->renameControl = true;
             c->padding = {1, 2};
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIList>(c);
             return PropertyText()("cols", m.columns)("dir", static_cast<int>(m.direction))(
                        "template", m.template_.Get())("count", m.itemCount)("rename", m.renameControl)("pad",
                                                                                                        m.padding.y)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIList>(copy).onReposition.get()); }},
        {"UIScrollList",
         [] {
             auto c = MakeRef<UIScrollList>();
             c->CellSize = 40;
             c->segment = 3;
             c->itemCount = 9;
             c->trim = true;
             c->segmentSize = 25;
             c->onUpdateItem.get().push_back([](VornicEngine::Transform*, int32_t) {});
             c->onClick.get().push_back([](GameObject*) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollList>(c);
             return PropertyText()("cell", m.CellSize)("segment", m.segment)("count", m.itemCount)("trim", m.trim)(
                        "segmentSize", m.segmentSize)
                 .str();
         },
         [](const Component&, const Component& copy) {
             const auto& m = As<UIScrollList>(copy);
             EXPECT_TRUE(m.onUpdateItem.get().empty());
             EXPECT_TRUE(m.onClick.get().empty());
             EXPECT_EQ(m.poolSize(), 0);
             EXPECT_EQ(m.itemCountNow(), -1);
         }},
        {"UIScrollListItem",
         [] {
             auto c = MakeRef<UIScrollList::UIScrollListItem>();
             c->mItemIndex = 7;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("index", As<UIScrollList::UIScrollListItem>(c).mItemIndex).str();
         },
         {}},
        {"UIScrollListEventListener",
         [&] {
             auto c = MakeRef<UIScrollList::UIScrollListEventListener>();
             c->mScrollList = Ref<UIScrollList>(target->AddComponent<UIScrollList>());
             c->onClick = [](GameObject*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("list", As<UIScrollList::UIScrollListEventListener>(c).mScrollList.Get()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIScrollList::UIScrollListEventListener>(copy).onClick.get());
         }},
        {"UIFixedList",
         [] {
             auto c = MakeRef<UIFixedList>();
             c->itemWidth = 31;
             c->itemHeight = 21;
             c->rowCount = 5;
             c->colCount = 2;
             c->rowGap = 3;
             c->colGap = 4;
             c->onClick.get().push_back([](GameObject*) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIFixedList>(c);
             return PropertyText()("w", m.itemWidth)("h", m.itemHeight)("rows", m.rowCount)("cols", m.colCount)(
                        "rowGap", m.rowGap)("colGap", m.colGap)
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIFixedList>(copy).onClick.get().empty());
             EXPECT_EQ(As<UIFixedList>(copy).getCount(), 0);
         }},
        {"UIFixedListItem",
         [] {
             auto c = MakeRef<UIFixedList::UIFixedListItem>();
             c->mItemIndex = 5;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("index", As<UIFixedList::UIFixedListItem>(c).mItemIndex).str();
         },
         {}},
        {"UIFixedListEventListener",
         [&] {
             auto c = MakeRef<UIFixedList::UIFixedListEventListener>();
             c->mUIFixedList = Ref<UIFixedList>(target->AddComponent<UIFixedList>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("list", As<UIFixedList::UIFixedListEventListener>(c).mUIFixedList.Get()).str();
         },
         {}},
        {"UIBetterGrid",
         [] {
             auto c = MakeRef<UIBetterGrid>();
             c->cullContent = true;
             c->onInitializeItem = [](GameObject*, int32_t, int32_t) {};
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("cull", As<UIBetterGrid>(c).cullContent).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIBetterGrid>(copy).onInitializeItem.get());
             EXPECT_EQ(As<UIBetterGrid>(copy).GetChildListCount(), 0);
         }},
        {"UIBoundsAnchor",
         [&] {
             auto c = MakeRef<UIBoundsAnchor>();
             c->container = target;
             c->side = UIBoundsAnchor::Side::TopRight;
             c->boundsPivot = UIWidgetPivot::Left;
             c->runOnlyOnce = false;
             c->relativeOffset = {0.5f, 0.25f};
             c->pixelOffset = {-10, 4};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIBoundsAnchor>(c);
             return PropertyText()("container", m.container.Get())("side", static_cast<int>(m.side))(
                        "pivot", static_cast<int>(m.boundsPivot))("once", m.runOnlyOnce)("rx", m.relativeOffset.x)(
                        "ry", m.relativeOffset.y)("px", m.pixelOffset.x)("py", m.pixelOffset.y)
                 .str();
         },
         {}},
        {"UIResizedSnap",
         [&] {
             auto c = MakeRef<UIResizedSnap>();
             c->container = target;
             c->runOnlyOnce = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIResizedSnap>(c);
             return PropertyText()("container", m.container.Get())("once", m.runOnlyOnce).str();
         },
         {}},
        {"UIScaledSnap",
         [&] {
             auto c = MakeRef<UIScaledSnap>();
             c->container = target;
             c->runOnlyOnce = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScaledSnap>(c);
             return PropertyText()("container", m.container.Get())("once", m.runOnlyOnce).str();
         },
         {}},
        {"HoxMark",
         [] {
             auto c = MakeRef<HoxMark>();
             c->index = 2;
             c->maxIndex = 5;
             c->offset = 30;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<HoxMark>(c);
             return PropertyText()("index", m.index)("max", m.maxIndex)("offset", m.offset).str();
         },
         {}},
        {"HoxRightAlign",
         [] {
             auto c = MakeRef<HoxRightAlign>();
             c->oldWidth = 40;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("host", As<HoxRightAlign>(c).host.Get()).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<HoxRightAlign>(copy).oldWidth, 0); }},
        {"UIActivator",
         [&] {
             auto c = MakeRef<UIActivator>();
             c->anyOf = true;
             c->whenHidden = true;
             c->objects = {target};
             c->targets = {target, target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIActivator>(c);
             return PropertyText()("any", m.anyOf)("hidden", m.whenHidden)("objects", m.objects.size())(
                        "first", m.objects[0].Get())("targets", m.targets.size())
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIActivator>(copy).State()); }},
        {"UIDelayNotify",
         [] {
             auto c = MakeRef<UIDelayNotify>();
             c->waitFrames = 3;
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             c->BeginInvoke();
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("wait", As<UIDelayNotify>(c).waitFrames).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIDelayNotify>(copy).onFinished.get().empty());
             EXPECT_EQ(As<UIDelayNotify>(copy).pending(), 0);
         }},
        {"UIEvaluation",
         [&] {
             auto c = MakeRef<UIEvaluation>();
             c->show = true;
             c->objects = {target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIEvaluation>(c);
             return PropertyText()("show", m.show)("objects", m.objects.size()).str();
         },
         {}},
        {"UISelfDeactive",
         [] {
             auto c = MakeRef<UISelfDeactive>();
             c->_LifeTime = 3;
             c->_BornTime = 9;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("life", As<UISelfDeactive>(c)._LifeTime).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UISelfDeactive>(copy)._BornTime, 0.0f); }},
        {"UISelfDestory",
         [] {
             auto c = MakeRef<UISelfDestory>();
             c->_LifeTime = 4;
             c->_BornTime = 9;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("life", As<UISelfDestory>(c)._LifeTime).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UISelfDestory>(copy)._BornTime, 0.0f); }},
        {"UIGameObjectAnimation",
         [&] {
             auto c = MakeRef<UIGameObjectAnimation>();
             c->framerate = -3;
             c->ignoreTimeScale = false;
             c->frames = {target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIGameObjectAnimation>(c);
             return PropertyText()("rate", m.framerate)("real", m.ignoreTimeScale)("frames", m.frames.size()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UIGameObjectAnimation>(copy).index(), 0); }},
        {"GUIScrollList",
         [] {
             auto c = MakeRef<GUIScrollList>();
             c->setUpdateFunc(12);
             return Ref<Component>(c);
         },
         None,
         [](const Component& original, const Component& copy) {
             EXPECT_EQ(As<GUIScrollList>(copy).updateFuncRef(), GUIScrollList::kNoRef);
             // The original's reference (no VM here) is let go without a release.
             const_cast<GUIScrollList&>(As<GUIScrollList>(original)).setUpdateFunc(GUIScrollList::kNoRef);
         }},
        {"SpringPanel",
         [] {
             auto c = MakeRef<SpringPanel>();
             c->target = {4, 5, 6};
             c->strength = 3;
             c->onFinished = [] {};
             c->onFinishedEx = [](int32_t, const VornicEngine::Vector3&) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<SpringPanel>(c);
             return PropertyText()("target", m.target.ToString())("strength", m.strength).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<SpringPanel>(copy).onFinished.get());
             EXPECT_FALSE(As<SpringPanel>(copy).onFinishedEx.get());
         }},
        {"UIWrapContent",
         [] {
             auto c = MakeRef<UIWrapContent>();
             c->itemSize = 64;
             c->minIndex = -5;
             c->cullContent = false;
             c->onInitializeItem = [](GameObject*, int32_t, int32_t) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIWrapContent>(c);
             return PropertyText()("size", m.itemSize)("min", m.minIndex)("cull", m.cullContent).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIWrapContent>(copy).onInitializeItem.get()); }},
        {"UIScrollView",
         [] {
             auto c = MakeRef<UIScrollView>();
             c->movement = UIScrollView::Movement::Vertical;
             c->dragEffect = UIScrollView::DragEffect::Momentum;
             c->momentumAmount = 50;
             c->showScrollBars = UIScrollView::ShowCondition::Always;
             c->onDragStarted.get().push_back([](bool) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollView>(c);
             return PropertyText()("move", static_cast<int>(m.movement))("effect", static_cast<int>(m.dragEffect))(
                        "momentum", m.momentumAmount)("bars", static_cast<int>(m.showScrollBars))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIScrollView>(copy).onDragStarted.empty()); }},
        {"UIInput",
         [] {
             auto c = MakeRef<UIInput>();
             EventDelegate::Add(&c->onSubmit.get(), EventDelegate::Callback([] {}));
             c->characterLimit = 12;
             c->validation = UIInput::Validation::Name;
             c->savedAs = "Nick";
             c->isFull = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIInput>(c);
             return PropertyText()("limit", m.characterLimit)("validation", static_cast<int>(m.validation))(
                        "savedAs", m.savedAs.value_or(""))("full", m.isFull)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIInput>(copy).onSubmit.empty()); }},
        {"UIPopupList",
         [&] {
             auto c = MakeRef<UIPopupList>();
             c->source = target;
             c->items = {"a", "b"};
             c->openOn = UIPopupList::OpenOn::RightClick;
             c->SetselectIndex(1);
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPopupList>(c);
             return PropertyText()("source", m.source.Get())("items", m.items.size())(
                        "open", static_cast<int>(m.openOn))("index", m.selectIndex())
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPopupList>(copy).onChange.empty()); }},
        {"CoolDownComponet",
         [] {
             auto c = MakeRef<CoolDownComponet>();
             c->isCD = true;
             c->SetCDIndex(7);
             c->SetEndTimeStamp(1234);
             c->SetTotalTime(30);
             c->SetIsForward(false);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<CoolDownComponet>(c);
             return PropertyText()("cd", m.isCD)("index", m.CDIndex())("end", m.EndTimeStamp())("total", m.TotalTime())(
                        "forward", m.IsForward())
                 .str();
         },
         {}},
        // The root, placement, model, drag-and-drop, debug and engine-sprite kinds.
        {"FeskDebug", [] { return Ref<Component>(MakeRef<FeskDebug>()); }, None, {}},
        {"UISnapshotPoint",
         [&] {
             auto c = MakeRef<UISnapshotPoint>();
             c->isOrthographic = false;
             c->nearClip = -5;
             c->farClip = 50;
             c->fieldOfView = 20;
             c->orthoSize = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISnapshotPoint>(c);
             return PropertyText()("ortho", m.isOrthographic)("near", m.nearClip)("far", m.farClip)(
                        "fov", m.fieldOfView)("size", m.orthoSize)
                 .str();
         },
         {}},
        {"UIFullscreen", [] { return Ref<Component>(MakeRef<UIFullscreen>()); }, None, {}},
        {"UIInputOnGUI", [] { return Ref<Component>(MakeRef<UIInputOnGUI>()); }, None, {}},
        {"UIWidgetContainer", [] { return Ref<Component>(MakeRef<UIWidgetContainer>()); }, None, {}},
        {"UIShowControlScheme",
         [&] {
             auto c = MakeRef<UIShowControlScheme>();
             c->target = target;
             c->mouse = true;
             c->touch = true;
             c->controller = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIShowControlScheme>(c);
             return PropertyText()("target", m.target.Get())("mouse", m.mouse)("touch", m.touch)("controller",
                                                                                                 m.controller)
                 .str();
         },
         {}},
        {"UIRoot",
         [] {
             auto c = MakeRef<UIRoot>();
             c->scalingStyle = UIRoot::Scaling::Constrained;
             c->manualWidth = 1024;
             c->manualHeight = 768;
             c->minimumHeight = 300;
             c->maximumHeight = 1000;
             c->fitWidth = true;
             c->fitHeight = false;
             c->adjustByDPI = true;
             c->shrinkPortraitUI = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIRoot>(c);
             return PropertyText()("style", static_cast<int>(m.scalingStyle))("w", m.manualWidth)("h", m.manualHeight)(
                        "min", m.minimumHeight)("max", m.maximumHeight)("fitW", m.fitWidth)("fitH", m.fitHeight)(
                        "dpi", m.adjustByDPI)("shrink", m.shrinkPortraitUI)
                 .str();
         },
         {}},
        {"UIAnchor",
         [&] {
             auto c = MakeRef<UIAnchor>();
             c->container = target;
             c->side = UIAnchor::Side::TopLeft;
             c->runOnlyOnce = false;
             c->relativeOffset = {0.5f, 0.25f};
             c->pixelOffset = {3, 4};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIAnchor>(c);
             return PropertyText()("container", m.container.Get())("cam", m.uiCamera.Get())(
                        "side", static_cast<int>(m.side))("once", m.runOnlyOnce)("rx", m.relativeOffset.x)(
                        "ry", m.relativeOffset.y)("px", m.pixelOffset.x)("py", m.pixelOffset.y)
                 .str();
         },
         {}},
        {"UIStretch",
         [&] {
             auto c = MakeRef<UIStretch>();
             c->container = target;
             c->style = UIStretch::Style::FillKeepingRatio;
             c->runOnlyOnce = false;
             c->relativeSize = {0.5f, 2};
             c->initialSize = {16, 9};
             c->borderPadding = {4, 6};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIStretch>(c);
             return PropertyText()("container", m.container.Get())("style", static_cast<int>(m.style))(
                        "once", m.runOnlyOnce)("rs", m.relativeSize.x)("rs.y", m.relativeSize.y)("is", m.initialSize.x)(
                        "is.y", m.initialSize.y)("pad", m.borderPadding.x)("pad.y", m.borderPadding.y)
                 .str();
         },
         {}},
        {"UIViewport",
         [&] {
             auto c = MakeRef<UIViewport>();
             c->topLeft = Ref<VornicEngine::Transform>(target->transform());
             c->fullSize = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIViewport>(c);
             return PropertyText()("tl", m.topLeft.Get())("br", m.bottomRight.Get())("full", m.fullSize).str();
         },
         {}},
        {"UIFollowTarget",
         [&] {
             auto c = MakeRef<UIFollowTarget>();
             c->target = Ref<VornicEngine::Transform>(target->transform());
             c->disableIfInvisible = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIFollowTarget>(c);
             return PropertyText()("target", m.target.Get())("game", m.gameCamera.Get())("ui", m.uiCamera.Get())(
                        "hide", m.disableIfInvisible)
                 .str();
         },
         {}},
        {"UIOrthoCamera", [] { return Ref<Component>(MakeRef<UIOrthoCamera>()); }, None, {}},
        {"UIModel",
         [&] {
             auto c = MakeRef<UIModel>();
             c->mOffsetZ = 5;
             c->mFov = 30;
             c->mFarClipPlane = 20;
             c->mOrthographic = true;
             c->fx = target;
             c->mLookAtBone = "hips/head";
             c->mLookAtBoneDist = 2;
             c->mLookBoneOffsetX = 0.5f;
             c->mNO = 12;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIModel>(c);
             return PropertyText()("z", m.mOffsetZ)("fov", m.mFov)("far", m.mFarClipPlane)("ortho", m.mOrthographic)(
                        "fx", m.fx.Get())("bone", m.mLookAtBone)("dist", m.mLookAtBoneDist)("bx", m.mLookBoneOffsetX)
                 .str();
         },
         [](const Component&, const Component& copy) {
             // The slot and the camera are the original's own: a copy takes its own when it wakes.
             EXPECT_EQ(As<UIModel>(copy).mNO, UIModel::kNoSlot);
             EXPECT_FALSE(As<UIModel>(copy).modelCamera);
         }},
        {"UI2DSprite",
         [&] {
             auto c = MakeRef<UI2DSprite>();
             c->SetDimensions(30, 20);
             c->Setborder({1, 2, 3, 4});
             c->SetfixedAspect(true);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UI2DSprite>(c);
             return PropertyText()("w", m.width())("border", m.border())("fixed", m.fixedAspect()).str();
         },
         {}},
        {"UI2DSpriteAnimation",
         [&] {
             auto c = MakeRef<UI2DSpriteAnimation>();
             c->frameIndex = 2;
             c->framerate = -5;
             c->ignoreTimeScale = false;
             c->loop = false;
             c->frames = {VornicEngine::Sprite::Create(nullptr, VornicEngine::Rect(0, 0, 4, 4))};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UI2DSpriteAnimation>(c);
             return PropertyText()("index", m.frameIndex)("rate", m.framerate)("real", m.ignoreTimeScale)(
                        "loop", m.loop)("frame", m.frames.at(0).Get())
                 .str();
         },
         {}},
        {"UIDragDropItem",
         [] {
             auto c = MakeRef<UIDragDropItem>();
             c->restriction = UIDragDropItem::Restriction::Vertical;
             c->cloneOnDrag = true;
             c->pressAndHoldDelay = 0.5f;
             c->interactable = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragDropItem>(c);
             return PropertyText()("restriction", static_cast<int>(m.restriction))("clone", m.cloneOnDrag)(
                        "delay", m.pressAndHoldDelay)("interactable", m.interactable)
                 .str();
         },
         [](const Component&, const Component& copy) {
             // The drag handlers are methods, kept by the copy.
             EXPECT_NE(As<UIDragDropItem>(copy).messages().Find("OnDrag"), nullptr);
             EXPECT_FALSE(As<UIDragDropItem>(copy).isDragging());
         }},
        {"UIDragDropContainer",
         [&] {
             auto c = MakeRef<UIDragDropContainer>();
             c->reparentTarget = Ref<VornicEngine::Transform>(target->transform());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("target", As<UIDragDropContainer>(c).reparentTarget.Get()).str();
         },
         {}},
        {"UIDragDropRoot", [] { return Ref<Component>(MakeRef<UIDragDropRoot>()); }, None, {}},
        {"UIDraggableCamera",
         [&] {
             auto c = MakeRef<UIDraggableCamera>();
             c->rootForBounds = Ref<VornicEngine::Transform>(target->transform());
             c->scale = {2, 3};
             c->scrollWheelFactor = 4;
             c->dragEffect = UIDraggableCamera::DragEffect::None;
             c->smoothDragStart = false;
             c->momentumAmount = 10;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDraggableCamera>(c);
             return PropertyText()("root", m.rootForBounds.Get())("sx", m.scale.x)("sy", m.scale.y)(
                        "wheel", m.scrollWheelFactor)("effect", static_cast<int>(m.dragEffect))(
                        "smooth", m.smoothDragStart)("momentum", m.momentumAmount)
                 .str();
         },
         {}},
        {"UIDragCamera",
         [] { return Ref<Component>(MakeRef<UIDragCamera>()); },
         [](const Component& c) { return PropertyText()("cam", As<UIDragCamera>(c).draggableCamera.Get()).str(); },
         {}},
    };

    std::set<const System::Type*> covered;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Ref<Component> original = c.make();
        covered.insert(&original->GetType());
        Ref<Component> copy = original->CloneComponent();
        ASSERT_TRUE(copy);
        EXPECT_EQ(&copy->GetType(), &original->GetType());
        EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
        EXPECT_EQ(copy->gameObject(), nullptr);
        EXPECT_EQ(copy->RefCount(), 1);
        EXPECT_EQ(c.props(*copy), c.props(*original));
        if (c.fresh) c.fresh(*original, *copy);
    }

    // Every client kind the type registry knows has a case (engine kinds have theirs in the engine
    // tests, the drama and map-editor kinds in theirs, tests/content/drama and tests/content/mapeditor;
    // CustomAssetBase, Motor, UIRect, UITweener, UILayout and the image effects' PostEffectsBase are abstract;
    // ClickRecorder is another test's helper; RealTime is a type of its binding only, with no objects).
    const std::set<std::string> notKinds = {"CustomAssetBase",
                                            "ClickRecorder",
                                            "Motor",
                                            "UIRect",
                                            "UITweener",
                                            "UILayout",
                                            "RealTime",
                                            "VornicStandardAssets.ImageEffects.PostEffectsBase"};
    const auto ownTests = [](const std::string& name) {
        for (const char* prefix :
             {"VornicEngine.", "RQK.", "CGLuaEvent", "CGLuaAttachWeapon", "CGLuaDrama", "CGPath", "MapEditor."}) {
            if (name.rfind(prefix, 0) == 0) return true;
        }
        return false;
    };
    for (const System::Type* type : System::Type::AllTypes()) {
        if (!type->IsSubclassOrSame(Component::StaticType()) || ownTests(type->FullName()) ||
            notKinds.count(type->FullName()) != 0) {
            continue;
        }
        EXPECT_EQ(covered.count(type), 1u) << type->FullName() << " has no copy case";
    }
}

}  // namespace
