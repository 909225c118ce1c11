// The animator stand-in: parameters by name and hash, layer states with normalised time that runs
// with game time while enabled, Play and Update; legacy clips added to an animation; animation
// events sent by method name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace {

using namespace VornicEngine;

// A parameter carries a float, an int and a bool default, and the one matching its type is used. A
// layer has to be added before its states, which name it by index. The lengths of 2, 0.5 and 1
// seconds are the divisors behind the normalised times checked below.
Ref<RuntimeAnimatorController> Controller() {
    auto c = MakeRef<RuntimeAnimatorController>();
    c->AddParameter({"speed", AnimatorControllerParameterType::Float, 1.5f, 0, false});
    c->AddParameter({"mode", AnimatorControllerParameterType::Int, 0.0f, 3, false});
    c->AddParameter({"fly", AnimatorControllerParameterType::Bool, 0.0f, 0, true});
    c->AddLayer("Base");
    c->AddState(0, "Idle", 2.0f);
    c->AddState(0, "Run", 0.5f);
    c->AddLayer("Upper");
    c->AddState(1, "Wave", 1.0f);
    return c;
}

class AnimatorTest : public EngineFixture {};

TEST_F(AnimatorTest, ParametersStatesAndTime) {
    EngineLogCapture log;
    auto go = MakeRef<GameObject>("hero");
    auto* a = go->AddComponent<Animator>();
    EXPECT_EQ(a->layerCount(), 0);
    a->SetruntimeAnimatorController(Controller());
    ASSERT_EQ(a->layerCount(), 2);

    // Defaults, by name and by hash.
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("mode")), 3);
    EXPECT_TRUE(a->GetBool("fly"));
    // Setting by hash and reading by name reach the same value.
    a->SetFloat(Animator::StringToHash("speed"), 4.0f);
    EXPECT_EQ(a->GetFloat("speed"), 4.0f);
    // An unknown parameter reads as 0 and is logged, without an exception.
    EXPECT_EQ(a->GetFloat("nope"), 0.0f);
    EXPECT_EQ(log.CountContaining("does not exist"), 1);
    EXPECT_EQ(a->parameters().size(), 3u);
    EXPECT_EQ(a->parameters()[1].nameHash(), Animator::StringToHash("mode"));

    // The first state of each layer, its time running with the game time.
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // A state answers to its short name and to the layer-qualified one, but fullPathHash is the
    // hash of the qualified name only.
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    Frames(10, 0.1f);
    // Ten frames of 0.1 make one second, which is half of Idle's 2 seconds.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).fullPathHash, 0);

    // Play by name or full-path hash, at a normalised time; Update moves time on.
    a->Play("Run", 0, 0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    a->Update(0.25f);
    // Update takes seconds: 0.25 of Run's 0.5 seconds adds 0.5 to the normalised 0.5 it started
    // at.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    // Layer -1 leaves the layer to be found from the hash. Wave had been running on layer 1 since
    // the controller was set, so the 0 below shows that Play restarts even the current state.
    a->Play(Animator::StringToHash("Upper.Wave"), -1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
    a->Play("Missing");
    EXPECT_EQ(log.CountContaining("could not be found"), 1);
    // A missing state is only logged, but a layer outside 0 to 1 throws.
    EXPECT_THROW(a->GetCurrentAnimatorStateInfo(2), System::ArgumentOutOfRangeException);

    // Time stands while the object is inactive.
    go->SetActive(false);
    Frames(10, 0.1f);
    go->SetActive(true);
    // Had time run while the object was inactive, these ten frames would have moved Wave by its
    // whole length of one second.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f, 1e-4f);
}

class EventLog : public MonoBehaviour {
public:
    // Events are sent by text, so the name registered here has to equal the event's functionName
    // exactly.
    explicit EventLog(std::vector<std::string>* log) : m_log(log) { RegisterMessage<&EventLog::OnStep>("OnStep"); }
    void OnStep(System::Object* arg) {
        // The argument arrives as the base type. Anything that is not an AnimationEvent, null
        // included, is logged as "?" and not dereferenced.
        auto* e = dynamic_cast<AnimationEvent*>(arg);
        m_log->push_back(e != nullptr ? e->stringParameter + ":" + std::to_string(e->intParameter) : "?");
    }
    std::vector<std::string>* m_log;
};

TEST_F(AnimatorTest, LegacyClipsAndEventsByMethodName) {
    auto go = MakeRef<GameObject>("hero");
    auto* anim = go->AddComponent<Animation>();
    auto clip = MakeRef<AnimationClip>("attack", 1.2f);
    anim->AddClip(clip, "attack");
    EXPECT_EQ(anim->GetClip("attack"), clip.Get());
    ASSERT_NE(anim->GetState("attack"), nullptr);
    // Play() without a name starts the clip chosen here.
    anim->Setclip("attack");
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("attack"));
    EXPECT_THROW(anim->AddClip(nullptr, "x"), System::ArgumentNullException);

    std::vector<std::string> log;
    go->AddComponent<EventLog>(&log);
    auto event = MakeRef<AnimationEvent>();
    event->functionName = "OnStep";
    event->stringParameter = "left";
    event->intParameter = 2;
    AnimationEvent::Send(*go, *event);
    event->functionName = "Nobody";
    AnimationEvent::Send(*go, *event);  // no receiver required
    // A single entry shows both halves: the first event arrived with its text and number, and the
    // one for "Nobody" reached no method and raised no error.
    EXPECT_EQ(log, std::vector<std::string>{"left:2"});
}

}  // namespace
