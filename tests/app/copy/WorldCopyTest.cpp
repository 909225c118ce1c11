// Copies of the world kinds: entity components, motors, cameras, shake detection, head text, animation
// helpers. Each copies with all its settings into a new, unattached object; what a kind marks
// NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "app/startup/HudTextLink.h"
#include "ui/HUDText2.h"
#include "world/animation/AnimEvent.h"
#include "world/animation/AnimationClipList.h"
#include "world/animation/AnimationContainer.h"
#include "world/animation/AnimationController.h"
#include "world/animation/AnimatorStateRecover.h"
#include "world/animation/HangPointList.h"
#include "world/animation/HeadLookAtCamera.h"
#include "world/camera/CGCameraMove.h"
#include "world/camera/MainPostCamera.h"
#include "world/entity/DynamicObj.h"
#include "world/entity/ECMonoEventBehavor.h"
#include "world/entity/ECObjectComponent.h"
#include "world/entity/ECPateTextComponent.h"
#include "world/input/ShakeDetector.h"
#include "world/motion/LinearMotor.h"

namespace ComponentCopy {

// Some cases refer to an object outside the one being copied, and that object comes from targets.
// Their builders capture target, a reference into targets, and run after this function has
// returned, so the targets must outlive the returned list. Kinds without settings to compare pass
// None for the text and rely on their last check, if they have one.
std::vector<CopyCase> WorldCopyCases(CopyTargets& targets) {
    Ref<GameObject>& target = targets.target;
    return {
        {"ECObjectComponent",
         [] {
             auto c = MakeRef<ECObjectComponent>();
             // Both values are state of the running original, not settings, so they are set here
             // only to be absent from the copy.
             c->IsHost = true;
             c->m_LastUpdateTime = 5.0f;
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             const auto& e = As<ECObjectComponent>(copy);
             EXPECT_FALSE(e.IsHost);
             // The copy must show the starting value -1000, not the 5 given to the original.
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
             // The destination belongs to another object. The text holds its address, so the copy
             // has to point at the same transform and not at a duplicate.
             m->dest = Ref<VornicEngine::Transform>(target->transform());
             // A made-up number standing for a script callback. Two objects holding one reference
             // would both act as its owner, so the copy must hold -2, which means none.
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
             // Done last, after the copy was checked, so that the original is not destroyed while
             // holding a number that was never handed out.
             const_cast<LinearMotor&>(As<LinearMotor>(original)).callbackRef = -2;  // not a real reference
         }},
        {"HeadLookAtCamera",
         [&] {
             auto h = MakeRef<HeadLookAtCamera>();
             h->targetSpeed = 5;
             h->spine1AnglePercent = 0.6f;
             // Like the motor's destination, this is an outside transform that original and copy
             // share.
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
             // One queued event gives the original pending work that the copy must not inherit.
             d->OnOneAccelerationEvent({VornicEngine::Vector3(0, 0, 0), 0.01f});
             return Ref<Component>(d);
         },
         None,
         [](const Component& original, const Component& copy) {
             // Also checks that copying leaves the original's queue as it was, neither drained nor
             // moved.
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
             // The two masks differ, 256 and 512 in decimal, so a copy that mixed up the fields
             // would give another text.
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
             // The path name is copied by value, while the object is compared by address and so
             // must be the same one.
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
             // A copy starts without a text object of its own and is therefore not visible either.
             EXPECT_EQ(As<ECPateTextComponent>(copy).hudTextObj(), nullptr);
             EXPECT_FALSE(As<ECPateTextComponent>(copy).isVisible());
         }},
        {"AnimEvent",
         [] {
             auto a = MakeRef<AnimEvent>();
             // Handled like the motor's callback: an invented reference that the copy must not
             // take and that is cleared from the original afterwards.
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
             // The clip is compared by address, so both containers must refer to one clip. The
             // text reads element 0 without checking the size, which is why the builder has to put
             // one in; the list cases below depend on this too.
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
             // The inner braces build one list entry, whose clip member the text reads.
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
             // The entry is added empty and then named, so the text shows that the contents of the
             // list are copied and not just its length.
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
             // The info is a separate object held by reference, unlike the plain entries above, so
             // copying the list alone would leave both components with the same one.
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
             // The infos must be two objects with equal contents: the name and the hung object
             // match in the text, but the addresses differ here. With a shared info, renaming a
             // point in the copy would rename it in the original.
             EXPECT_NE(As<VornicAssist::HangPointList>(copy).m_hangPoints[0].Get(),
                       As<VornicAssist::HangPointList>(original).m_hangPoints[0].Get());
         }},
    };
}

TEST_F(ComponentCopyTest, WorldKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&WorldCopyCases); }

}  // namespace ComponentCopy
