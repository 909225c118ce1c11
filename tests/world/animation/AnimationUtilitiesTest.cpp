// The animation-event relay, the clip list, the animator state keeper, hang points, the clip
// controller, and the head look-at's limits.

#include <gtest/gtest.h>

#include "entity/EntityFixture.h"
#include "support/LogCapture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "world/animation/AnimEvent.h"
#include "world/animation/AnimationClipList.h"
#include "world/animation/AnimationContainer.h"
#include "world/animation/AnimationController.h"
#include "world/animation/AnimatorStateRecover.h"
#include "world/animation/HangPointList.h"
#include "world/animation/HeadLookAtCamera.h"

namespace {

using namespace VornicEngine;

class AnimationUtilitiesTest : public EntityFixture {
public:
    // The extra reference in m_objects keeps the object alive after the caller's own Ref is gone,
    // so component and transform pointers taken from it stay usable, even for a temporary such as
    // Obj("old").
    Ref<GameObject> Obj(const char* name) {
        auto go = MakeRef<GameObject>(name);
        m_objects.push_back(go);
        return go;
    }
};

TEST_F(AnimationUtilitiesTest, AnimEventCallsTheMessageTable) {
    // The handlers record type(p) as well as the value, so a number passed as text would show up
    // as a different entry.
    Run("got = {} msg = { Event_Common = function(inst, p) got[#got + 1] = inst.name .. ':' .. type(p) .. ':' .. p end,"
        "              Event_Common_Int = function(inst, p) got[#got + 1] = inst.name .. ':' .. type(p) .. ':' .. p "
        "end }"
        "inst = { name = 'hero' }");
    auto go = Obj("hero");
    auto* relay = go->AddComponent<AnimEvent>();
    relay->Event_Common("early");  // no tables yet: nothing
    relay->SetMsgTable(TableRef("msg"), TableRef("inst"));
    // Taken once the tables are set, this is the level the Lua stack must return to after every
    // later call, the one to a missing function included.
    const int top = LuaInterface::LuaDLL::lua_gettop(L);
    auto event = MakeRef<AnimationEvent>();
    event->functionName = "Event_Common_Int";
    event->intParameter = 7;
    AnimationEvent::Send(*go, *event);
    // The same event object is sent again with intParameter still 7; the handler's name decides
    // that the string is passed this time.
    event->functionName = "Event_Common";
    event->stringParameter = "step";
    AnimationEvent::Send(*go, *event);
    Run("msg.Event_Common = nil");
    relay->Event_Common("ignored");  // a missing function is ignored
    EXPECT_EQ(LuaInterface::LuaDLL::lua_gettop(L), top);
    Run("assert(table.concat(got, ',') == 'hero:number:7,hero:string:step', table.concat(got, ','))");
}

// A clip's events reach the relay from the frame as the playing state's time passes them: each
// once per pass, the end of a Once clip included, again in every round of a looping clip, and
// none while the animation is switched off.
TEST_F(AnimationUtilitiesTest, PlayingClipFiresItsEventsThroughTheRelay) {
    Run("got = {} msg = { Event_Common = function(inst, p) got[#got + 1] = p end,"
        "              Event_Common_Int = function(inst, p) got[#got + 1] = 'int' .. p end }"
        "inst = {}");
    auto go = Obj("hero");
    auto* relay = go->AddComponent<AnimEvent>();
    relay->SetMsgTable(TableRef("msg"), TableRef("inst"));
    auto* anim = go->AddComponent<Animation>();
    // Fills both parameters for every event, so a wrong choice between text and number would reach
    // got.
    auto Event = [](const char* method, float time, const char* text, int number) {
        auto e = MakeRef<AnimationEvent>();
        e->functionName = method;
        e->time = time;
        e->stringParameter = text;
        e->intParameter = number;
        return e;
    };
    // The events are added out of time order (0.55, 0.25, 1.0), yet must fire by time: int7, hit,
    // end.
    auto attack = MakeRef<AnimationClip>("attack", 1.0f);
    attack->AddEvent(Event("Event_Common", 0.55f, "hit", 0));
    attack->AddEvent(Event("Event_Common_Int", 0.25f, "", 7));
    attack->AddEvent(Event("Event_Common", 1.0f, "end", 0));
    attack->AddEvent(Event("NoSuchHandler", 0.3f, "", 0));  // no receiver: ignored
    anim->AddClip(attack, "attack");
    auto loop = MakeRef<AnimationClip>("idle", 0.5f);
    loop->AddEvent(Event("Event_Common", 0.25f, "breath", 0));
    anim->AddClip(loop, "idle");
    anim->GetState("idle")->SetwrapMode(WrapMode::Loop);
    // Joins the list in Lua and reads it through a global, popping the value to leave the stack
    // level. A result that is not a string gives "?", which cannot be mistaken for the empty text
    // of no events.
    auto Got = [this] {
        Run("__got = table.concat(got, ',')");
        LuaInterface::LuaDLL::lua_getglobal(L, "__got");
        std::string text = LuaInterface::LuaDLL::lua_tostring(L, -1).value_or("?");
        LuaInterface::LuaDLL::lua_pop(L, 1);
        return text;
    };

    Step(2);  // nothing plays yet
    EXPECT_EQ(Got(), "");
    ASSERT_TRUE(anim->Play("attack"));
    // The frame counts add up: 2, 3, 6, 10 and 15 frames put the time at 0.2, 0.3, 0.6, 1.0 and
    // 1.5 s. The events at 0.25, 0.55 and 1.0 therefore appear in rows two, three and four, and
    // the last row shows that nothing fires after the end.
    const struct {
        int frames;  // of 0.1 s each
        const char* got;
    } attackSteps[] = {{2, ""}, {1, "int7"}, {3, "int7,hit"}, {4, "int7,hit,end"}, {5, "int7,hit,end"}};
    for (const auto& step : attackSteps) {
        Step(step.frames);
        EXPECT_EQ(Got(), step.got) << "after " << step.frames << " more frames";
    }
    EXPECT_FALSE(anim->isPlaying());  // the Once clip ended

    // The handlers look up the global got on each call, so a new table is enough to start an empty
    // record.
    Run("got = {}");
    ASSERT_TRUE(anim->Play("idle"));
    // The event at 0.25 s in the clip is passed at 0.25 and again at 0.75.
    Step(10);  // 1 s: two rounds of the 0.5 s loop
    EXPECT_EQ(Got(), "breath,breath");
    anim->Setenabled(false);  // switched off: the time stands still, nothing fires
    Step(10);
    EXPECT_EQ(Got(), "breath,breath");
    anim->Setenabled(true);
    Step(3);  // 1.0 -> 1.3 passes 1.25
    EXPECT_EQ(Got(), "breath,breath,breath");
}

TEST_F(AnimationUtilitiesTest, ClipListAndHangPoints) {
    EngineLogCapture log;
    auto go = Obj("rig");
    auto* list = go->AddComponent<VornicAssist::AnimationClipList>();
    auto a = MakeRef<AnimationClip>("run", 1.0f);
    // The list holds an empty entry and two clips of one name; Find has to skip the empty one,
    // return the first "run" and report the second.
    list->m_Clips = {{a}, {nullptr}, {MakeRef<AnimationClip>("run", 2.0f)}};
    EXPECT_EQ(list->Find("run"), a.Get());
    EXPECT_EQ(list->Find("walk"), nullptr);
    EXPECT_TRUE(log.Has("duplicated clip name 'run' in AnimationClip on: rig"));
    list->Message_EmptyClip("idle");
    // Repeating the message for the same name must not add a second log line.
    list->Message_EmptyClip("idle");
    EXPECT_EQ(log.CountContaining("Empty AnimationClip: idle  @ rig"), 1);

    auto* points = go->AddComponent<VornicAssist::HangPointList>();
    auto hand = Obj("hand");
    auto p1 = MakeRef<VornicAssist::HangPointInfo>();
    p1->name = "weapon";
    p1->hangObj = Obj("old");
    auto p2 = MakeRef<VornicAssist::HangPointInfo>();
    p2->name = "weapon";  // a later entry wins
    p2->hangObj = hand;
    p2->offset = {0, 1, 0};
    p2->rotation = {0, 90, 0};
    points->m_hangPoints = {p1, nullptr, p2};
    auto sword = Obj("sword");
    // A scale other than one, so that the reset made by attaching can be seen.
    sword->transform()->SetlocalScale({3, 3, 3});
    // Attaching makes the sword a child of the hang object and writes the point's offset and
    // rotation as local values, with the scale set to one.
    points->AttachSubObj(sword.Get(), "weapon");
    EXPECT_EQ(sword->transform()->parent(), hand->transform());
    EXPECT_TRUE(sword->transform()->localPosition() == Vector3(0, 1, 0));
    EXPECT_TRUE(sword->transform()->localScale() == Vector3::one());
    EXPECT_NEAR(sword->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    points->AttachSubObj(sword.Get(), "shield");
    EXPECT_TRUE(log.Has("not hang point with name: shield, on: rig"));
}

TEST_F(AnimationUtilitiesTest, AnimatorStateIsKeptOverADeactivation) {
    auto controller = MakeRef<RuntimeAnimatorController>();
    controller->AddParameter({"speed", AnimatorControllerParameterType::Float, 1.0f, 0, false});
    controller->AddParameter({"armed", AnimatorControllerParameterType::Bool, 0.0f, 0, false});
    controller->AddLayer("Base");
    controller->AddState(0, "Idle", 1.0f);
    controller->AddState(0, "Run", 2.0f);
    controller->AddState(0, "Jump", 1.0f);
    auto go = Obj("hero");
    auto* animator = go->AddComponent<Animator>();
    animator->SetruntimeAnimatorController(controller);
    auto* keeper = go->AddComponent<VornicAssist::AnimatorStateRecover>();
    // The keeper saves the parameters named in its own list, so the list is filled from the
    // controller first.
    for (const auto& p : controller->parameters())
        keeper->parameters.push_back(VornicAssist::ControllerParameters::From(p));

    // Run lasts 2 s, so the one frame of 0.1 s below moves the normalized time from 0.25 to 0.25 +
    // 0.05 = 0.30, the value expected after the return.
    animator->Play("Run", 0, 0.25f);
    animator->SetFloat("speed", 6.0f);
    animator->SetBool("armed", true);
    Step();
    go->SetActive(false);
    EXPECT_TRUE(keeper->HasSavedValue());
    animator->SetruntimeAnimatorController(controller);  // back to defaults while away
    go->SetActive(true);
    // Activation uses up the saved state, so a later activation cannot apply it a second time.
    EXPECT_FALSE(keeper->HasSavedValue());
    EXPECT_EQ(animator->GetFloat("speed"), 6.0f);
    EXPECT_TRUE(animator->GetBool("armed"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 0.1f / 2.0f, 1e-4f);

    // Named by OnBeginPlay in the frame of the deactivation: that state comes back.
    keeper->OnBeginPlay(0, "Jump", 0.5f);
    go->SetActive(false);
    // Another state is set while the object is inactive, so Jump at 0.5 can only come from the
    // keeper.
    animator->Play("Idle", 0, 0);
    go->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    // Switched off: nothing is kept.
    keeper->EnableRecover(false);
    go->SetActive(false);
    EXPECT_FALSE(keeper->HasSavedValue());
    go->SetActive(true);
}

TEST_F(AnimationUtilitiesTest, ControllerAddsTheContainersClips) {
    auto holder = Obj("clips");
    holder->AddComponent<AnimationContainer>()->animContainer = {MakeRef<AnimationClip>("attack", 0.8f),
                                                                 MakeRef<AnimationClip>("die", 2.0f)};
    auto go = MakeRef<GameObject>("hero");
    // Held inactive so that the controller does not wake before its paths and assets are in place;
    // waking is what hands the clips to the Animation.
    go->SetActive(false);
    m_objects.push_back(go);
    go->AddComponent<Animation>();
    auto* controller = go->AddComponent<AnimationController>();
    controller->cusAssetsPath = {"Assets/Clips/Hero.prefab"};
    // The asset path is matched without regard to case. The second path is not in cusAssetsPath,
    // so only one container is kept.
    controller->ProcessAsset(Ref<VornicEngine::Object>(holder.Get()), "assets/clips/hero.PREFAB");
    controller->ProcessAsset(Ref<VornicEngine::Object>(holder.Get()), "other.prefab");
    controller->OnProcessAssetEnd();
    ASSERT_EQ(controller->animations.size(), 1u);
    go->SetActive(true);  // wakes
    auto* anim = go->GetComponent<Animation>();
    ASSERT_NE(anim->GetState("attack"), nullptr);
    EXPECT_NE(anim->GetClip("die"), nullptr);
}

TEST_F(AnimationUtilitiesTest, HeadLookAtWithinItsLimits) {
    EngineLogCapture log;
    auto body = Obj("body");
    auto spine = Obj("Spine");
    spine->transform()->SetParent(body->transform());
    auto spine1 = Obj("Spine1");
    spine1->transform()->SetParent(spine->transform());
    auto head = Obj("Head");
    head->transform()->SetParent(spine1->transform());
    head->transform()->SetlocalPosition({0, 1, 0});
    // Bones whose up axis points forward (+z), as rigs lay them.
    for (auto* t : {spine->transform(), spine1->transform(), head->transform()})
        t->Setrotation(Quaternion::Euler(90, 0, 0));
    auto camera = Obj("camera");
    auto* look = body->AddComponent<HeadLookAtCamera>();
    // The last name matches no bone under the body, which must be logged; the second Init below
    // names three bones that exist.
    look->Init(camera->transform(), "Head", "Spine1", "NoSuchBone");
    EXPECT_TRUE(log.Has("Can not find bone with name:Head"));
    look->Init(camera->transform(), "Head", "Spine1", "Spine");

    // Behind the character, beyond 70 degrees: neither bone turns.
    camera->transform()->Setposition({0, 1, -10});
    // Both checks below measure the head's turn against this starting rotation.
    const Quaternion before = head->transform()->rotation();
    m_world.dt = 0.1f;
    Step(5);
    EXPECT_LT(Quaternion::Angle(head->transform()->rotation(), before), 0.01f);

    // Off to the side within the limit: the head turns towards it.
    camera->transform()->Setposition({5, 1, 10});
    Step(20);
    EXPECT_GT(Quaternion::Angle(head->transform()->rotation(), before), 1.0f);

    // A destroyed bone pauses the look-at.
    VornicEngine::Object::DestroyImmediate(head.Get());
    // There is nothing to compare here: the frame only has to complete with the head gone.
    Step();
}

}  // namespace
