// Copies of the effect and sound kinds: effect instances and their level of detail, bonus, duration,
// material parameters, fly-away and scale, the caches and their managers, sound instances, clips and
// types. Each copies with all its settings into a new, unattached object; what a kind marks NotCopied
// starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "content/effects/DieFlyEffect.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxCacheMan.h"
#include "content/effects/FxDuration.h"
#include "content/effects/FxLOD.h"
#include "content/effects/FxOne.h"
#include "content/effects/FxScale.h"
#include "content/effects/Fx_Bonus.h"
#include "content/effects/MaterialParameters.h"
#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundClip.h"
#include "content/sound/SoundOne.h"
#include "content/sound/SoundType.h"

namespace ComponentCopy {

// ComponentCopyTest.cpp also builds this table and calls each make to see which kinds are covered,
// so a make has to work by itself, without a copy or an earlier row. A field that a kind gains
// belongs in make and props when it is a setting, and in make and fresh when it is run state.
std::vector<CopyCase> EffectSoundCopyCases(CopyTargets& targets) {
    // References to the fixture's objects, which outlive the table; rows that need neither of them
    // capture nothing.
    Ref<GameObject>& target = targets.target;
    Ref<VornicEngine::MeshRenderer>& renderer = targets.renderer;
    return {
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
             // From here on the values are run state. They are set so that a copy which took them
             // over would fail the fresh check.
             c->m_playing = true;
             c->mRealLodIndex = 1;
             // The handler does nothing; that one is set is all the check needs.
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
             // The original has 1 here, so -1 cannot have come from it.
             EXPECT_EQ(f.mRealLodIndex, -1) << "a copy holds no budget slot";
             EXPECT_FALSE(f.m_OnLifeEnd.get()) << "a copy serves no cache";
             EXPECT_NE(f.messages().Find(FxOne::kLifeEnd), nullptr) << "but keeps its own delayed call";
         }},
        {"FxLOD",
         [&] {
             auto c = MakeRef<FxLOD>();
             // props reads element 0 of this list, of priorities and of suddenDisappearRenderers,
             // so each needs an entry here.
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
             // generation goes in by its length, here 2, and not by its values.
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
             // Not a setting: the list gets one point so that an empty list in the copy means
             // something.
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
             // The two colours are chosen so that mixed-up channels change the text: blue and
             // alpha are both 1 in this one, but 0 and 0.5 in _EmissionColor.
             c->_RimColor = {0.5f, 0.25f, 1.0f, 1.0f};
             c->_fDiffusePower = 2.0f;
             c->_EmissionColor = {1.0f, 0.0f, 0.0f, 0.5f};
             c->_SelfIlluminated = 0.75f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<MaterialParameters>(c);
             PropertyText p;
             // The names come from the class itself, so a parameter added to its lists is compared
             // without a change here; it still needs a value in make to differ from a new
             // instance.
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
             // This kind counts mCurDistance, mTargetPos, Velocity and mTempSpeed among what is
             // copied: props lists them, while mTransform below is left out and must come back
             // empty.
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
             // The position goes in as three values, so an error in a single axis shows.
             p("target", d.mTargetPos.x)("ty", d.mTargetPos.y)("tz", d.mTargetPos.z);
             return p("velocity", d.Velocity)("temp", d.mTempSpeed).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<DieFlyEffect>(copy).mTransform.get()); }},
        {"FxScale",
         [] {
             auto c = MakeRef<FxScale>();
             // One empty entry is enough, as the check is that the copy's list has none.
             c->particleSystems.emplace_back();
             return Ref<Component>(c);
         },
         None, [](const Component&, const Component& copy) { EXPECT_TRUE(As<FxScale>(copy).particleSystems.empty()); }},
        {"FxCache",
         [&] {
             auto c = MakeRef<FxCache>();
             c->m_name = "fx_hit";
             c->mDuration = 3.0f;
             // The asset is shared: props compares the pointer, so the copy must refer to the same
             // object and not to a duplicate.
             c->m_asset = target;
             // The use count and the list of deferred effects describe the original's use; a copy
             // starts at 0 with an empty list.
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
             // This kind is filled through setters and read back through getters, so the row tests
             // what the copy reports and not how it stores it.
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
             // make sets up no such message, so the component registers it itself, and the copy
             // has to have it too.
             EXPECT_NE(As<SoundOne>(copy).messages().Find("LifeEndNormal"), nullptr);
         }},
        {"SoundClip",
         [] {
             auto c = MakeRef<SoundClip>();
             c->m_name = "hit";
             c->m_maxSimulExist = 2;
             c->m_touchGap = 0.5f;
             // The count of 3 and the list of one need not agree: they are checked separately and
             // just have to differ from 0 and from empty.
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
             // No fresh check follows: the row's last function is empty, and ExpectCopies skips
             // it.
             return PropertyText()("mute", As<SoundType>(c).m_mute)("max", As<SoundType>(c).m_maxCount).str();
         },
         {}},
        {"SoundCacheMan",
         [] {
             auto c = MakeRef<SoundCacheMan>();
             // The list is all there is to test here, as with None both texts are empty and match
             // for any copy.
             c->activeList.push_back(MakeRef<SoundOne>());
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<SoundCacheMan>(copy).activeList.empty()); }},
    };
}

TEST_F(ComponentCopyTest, EffectSoundKindsCopyTheirSettingsAndNotTheOriginalsLife) {
    // The table is passed as a function, so its rows are built with this test's own targets; gtest
    // makes a new fixture for each test, and changes to them do not carry over.
    ExpectCopies(&EffectSoundCopyCases);
}

}  // namespace ComponentCopy
