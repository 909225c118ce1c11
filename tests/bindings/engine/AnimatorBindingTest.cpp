// The animator from the scripts: a hashed id reaching the same parameter and state as its name,
// layer 0 for a missing layer, the clip lists (a new table, and the caller's table filled), records
// held under the root's metatable, rotations read as zero from nil and copied out, the controller and
// rig setters refusing each other's kind, and "nullobj call" from every instance function once the
// animator is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "bindings/engine/EngineBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// Builds one animator with a two-layer controller, a small rig and objects of the wrong kind, and
// hands them to the scripts under short global names. The tests then compare what scripts read
// with what the C++ side holds.
class AnimatorScripts : public BindingFixture {
protected:
    void SetUp() override {
        // The player is one shared instance, so it is reset before and after a test to keep one
        // test's frames and objects out of the next.
        Player::Instance().Reset();
        BindingFixture::SetUp();
        idle = MakeRef<AnimationClip>("idle", 1.0f);
        run = MakeRef<AnimationClip>("run", 2.0f);
        controller = MakeRef<RuntimeAnimatorController>();
        // The values after the type are the float, integer and bool defaults; the one that fits
        // the type counts. Count starts at 3 and Grounded at true. The order of adding is also the
        // order of the parameter list, which has four entries.
        controller->AddParameter({"Speed", AnimatorControllerParameterType::Float, 0.0f, 0, false});
        controller->AddParameter({"Count", AnimatorControllerParameterType::Int, 0.0f, 3, false});
        controller->AddParameter({"Grounded", AnimatorControllerParameterType::Bool, 0.0f, 0, true});
        controller->AddParameter({"Jump", AnimatorControllerParameterType::Trigger, 0.0f, 0, false});
        // AddLayer returns the index that AddState needs. This layer is 0 and Upper is 1, the
        // numbers the scripts use.
        const int32_t base = controller->AddLayer("Base Layer");
        // The first state added to a layer is the one it starts in: the tests find Idle on layer 0
        // and Rest on layer 1 before anything is played.
        controller->AddState(base, "Idle", idle);
        controller->AddState(base, "Run", run);
        const int32_t upper = controller->AddLayer("Upper");
        // These states are given a number in place of a clip. Their names differ from those on the
        // base layer, so StateOn can tell which layer answered.
        controller->AddState(upper, "Rest", 1.0f);
        controller->AddState(upper, "Wave", 0.5f);
        go = MakeRef<GameObject>("hero");
        animator = go->AddComponent<Animator>();
        animator->SetruntimeAnimatorController(controller);
        head = MakeRef<GameObject>("head");
        // The head has to sit below the animator's object, since the rig names its bone by text
        // and the animator looks it up from there.
        head->transform()->SetParent(go->transform());
        avatar = MakeRef<Avatar>("rig");
        // The one bone the rig maps. Scripts reach it as number 10, while bone 0 has no mapping
        // and reads nil.
        avatar->SetHumanBone(HumanBodyBones::Head, "head");
        SetGlobal("a", animator);
        SetGlobal("ctl", controller.Get());
        SetGlobal("rig", avatar.Get());
        SetGlobal("idle", idle.Get());
        // An engine object that is neither controller nor rig, used to show that the setters check
        // the kind.
        material = MakeRef<Material>(Shader::Find("Standard"));
        SetGlobal("mat", material.Get());
        // clipName gives the name of the first entry's clip, or a dash for an empty table, so an
        // empty list can be compared as text instead of raising an error.
        Run("function err(f, ...) return select(2, pcall(f, ...)) end "
            "function clipName(t) return t[1] and t[1]:get_clip():get_name() or '-' end");
    }
    void TearDown() override {
        BindingFixture::TearDown();
        Player::Instance().Reset();
    }
    // The state info is asked about known names in turn with IsName, so a state added to the
    // controller must be added to this list too, or it reads as a question mark. During a cross
    // fade it reports the state being left.
    std::string StateOn(int32_t layer) const {
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", "Run", "Rest", "Wave"})
            if (info.IsName(name)) return name;
        return "?";
    }
    Ref<AnimationClip> idle, run;
    Ref<RuntimeAnimatorController> controller;
    Ref<GameObject> go, head;
    // Belongs to the game object in go, so it is kept as a plain pointer.
    Animator* animator = nullptr;
    Ref<Avatar> avatar;
    Ref<Material> material;
};

TEST_F(AnimatorScripts, IdsReachWhatNamesReach) {
    // Rows run in order on one animator, so a written parameter keeps its value for later rows;
    // rows that need a start value set it themselves. Joined answers have no separator: 77 is the
    // value 7 read once by name and once by id. Writing 1e300 gives inf because it exceeds single
    // precision. In the delta time row, 2 means the value stayed and 5 means it reached the
    // target. HasState accepts the bare state name as well as the name with its layer in front.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // The number is narrowed to single precision on the way in, by name and by id alike.
        {"(function() a:SetFloat('Speed', 0.1) return a:GetFloat_2(Animator.StringToHash('Speed')) end)()",
         "0.10000000149012"},
        {"(function() a:SetFloat_3(Animator.StringToHash('Speed'), 1e300) return a:GetFloat('Speed') end)()", "inf"},
        {"(function() a:SetInteger_2(Animator.StringToHash('Count'), 7) return a:GetInteger('Count') .. "
         "a:GetInteger_2(Animator.StringToHash('Count')) end)()",
         "77"},
        {"(function() a:SetBool('Grounded', false) return tostring(a:GetBool_2(Animator.StringToHash('Grounded'))) "
         "end)()",
         "false"},
        {"(function() a:SetTrigger_2(Animator.StringToHash('Jump')) local on = a:GetBool('Jump') "
         "a:ResetTrigger('Jump') return tostring(on) .. tostring(a:GetBool('Jump')) end)()",
         "truefalse"},
        {"(function() a:SetVector('Speed', {x = 1, y = 2, z = 3}) return "
         "a:GetVector_2(Animator.StringToHash('Speed')).z "
         "end)()",
         "3"},
        {"(function() a:SetQuaternion_2(Animator.StringToHash('Speed'), nil) return a:GetQuaternion('Speed'):get_w() "
         "end)()",
         "0"},
        {"tostring(a:IsParameterControlledByCurve('Speed')) .. tostring(a:IsParameterControlledByCurve_2(1))",
         "falsefalse"},
        // The damped write moves part of the way; a damp time of 0 sets at once.
        {"(function() a:SetFloat('Speed', 0) a:SetFloat_2('Speed', 1, 1, 1) local x = a:GetFloat('Speed') "
         "a:SetFloat_4(Animator.StringToHash('Speed'), 5, 0, 1) return tostring(x > 0 and x < 1) .. "
         "a:GetFloat('Speed') end)()",
         "true5"},
        {"(function() a:SetFloat_2('Speed', 0/0, 0/0, 1/0) return tostring(a:GetFloat('Speed') ~= a:GetFloat('Speed')) "
         "end)()",
         "true"},
        // A delta time that is no number or negative moves nothing; an endless one arrives.
        {"(function() local r = {} for _, dt in ipairs({0/0, -1/0, -1, 1/0, 1e30}) do a:SetFloat('Speed', 2) "
         "a:SetFloat_2('Speed', 5, 1, dt) r[#r + 1] = a:GetFloat('Speed') end return table.concat(r, ' ') end)()",
         "2 2 2 5 5"},
        // The hash needs no animator; a colon call hands it the class table, which is no text.
        {"Animator.StringToHash('') .. ' ' .. Animator:StringToHash('Speed')", "0 0"},
        {"Animator.StringToHash('Speed') == Animator.StringToHash('Speed') and Animator.StringToHash('Speed') ~= 0",
         "true"},
        {"tostring(a:HasState(0, Animator.StringToHash('Run'))) .. tostring(a:HasState(1, "
         "Animator.StringToHash('Run'))) .. tostring(a:HasState(0, Animator.StringToHash('Base Layer.Idle')))",
         "truefalsetrue"},
    };
    // Expectations, not assertions: a failing row prints its script and the log, and the remaining
    // rows still run.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();

    // Plays by id alone, without a layer, and reaches the same state that the name form finds.
    Run("a:Play_6(Animator.StringToHash('Run'))");
    EXPECT_EQ(StateOn(0), "Run");
    Run("a:Play('Idle')");
    EXPECT_EQ(StateOn(0), "Idle");
    // A missing layer reads 0: the state on another layer is not found there.
    Run("a:Play('Wave')");
    EXPECT_EQ(StateOn(1), "Rest");
    Run("a:Play_2('Wave')");
    EXPECT_EQ(StateOn(1), "Wave") << "the shorter form leaves the layer to the engine: the first that has it";
    // The last argument is in seconds. Run's clip lasts 2 seconds, so starting at 1 second puts
    // the state at 1 / 2 = 0.5 of its length.
    Run("a:PlayInFixedTime_4(Animator.StringToHash('Run'), 0, 1)");
    EXPECT_EQ(StateOn(0), "Run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Here the last argument is already a fraction of the length, so 0.25 is read back unchanged,
    // unlike the seconds in the call before.
    Run("a:Play_3('Idle', 0, 0.25)");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Names neither state nor layer: it moves the state now playing on layer 0, which is Idle from
    // the call above.
    Run("a:ForceStateNormalizedTime(0.75)");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorScripts, CrossFadesAndClipLists) {
    // The rows tell one story and must keep their order. A fade of 1 second to Run starts; after
    // 0.25 seconds the weights are 0.75 and 0.25; one more second completes it. The fade back to
    // Idle takes 0.5 of Run's 2 seconds, so 1 second: still running after 0.5, over after 1.1. A
    // fade of length 0 switches at once. The layer row joins Upper, index 1, -1 for an unknown
    // name, weights 1 and 0, and 2 layers.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"clipName(a:GetCurrentAnimatorClipInfo(0)) .. a:GetCurrentAnimatorClipInfoCount(0) .. "
         "a:GetNextAnimatorClipInfoCount(0) .. #a:GetNextAnimatorClipInfo(0)",
         "idle100"},
        {"(function() a:CrossFadeInFixedTime_2('Run', 1) return tostring(a:IsInTransition(0)) .. "
         "clipName(a:GetNextAnimatorClipInfo(0)) end)()",
         "truerun"},
        {"(function() a:Update(0.25) local c = a:GetCurrentAnimatorClipInfo(0)[1] local n = "
         "a:GetNextAnimatorClipInfo(0)[1] return c:get_weight() .. ' ' .. n:get_weight() end)()",
         "0.75 0.25"},
        // The list forms read the caller's table, give nothing back and leave the table as it was.
        {"(function() local t = {} local n = select('#', a:GetNextAnimatorClipInfo_2(0, t)) "
         "return n .. clipName(t) .. #t end)()",
         "0-0"},
        {"(function() local t = {'keep'} local ok = pcall(a.GetCurrentAnimatorClipInfo_2, a, 0, t) "
         "return tostring(ok) .. t[1] end)()",
         "falsekeep"},
        {"select('#', a:GetCurrentAnimatorClipInfo_2(0, nil)) .. select('#', a:GetCurrentAnimatorClipInfo_2(0))", "00"},
        {"(function() a:Update(1) return tostring(a:IsInTransition(0)) .. clipName(a:GetCurrentAnimatorClipInfo(0)) "
         "end)()",
         "falserun"},
        // Fractions of the current state's length.
        {"(function() a:CrossFade_5(Animator.StringToHash('Idle'), 0.5, 0) a:Update(0.5) "
         "local mid = a:IsInTransition(0) a:Update(0.6) return tostring(mid) .. tostring(a:IsInTransition(0)) end)()",
         "truefalse"},
        {"(function() a:CrossFade_2('Run', 0) return tostring(a:IsInTransition(0)) .. "
         "clipName(a:GetCurrentAnimatorClipInfo(0)) end)()",
         "falserun"},
        // Records without a binding are held under the root's metatable, a new userdata per read.
        {"(function() local s, t = a:GetCurrentAnimatorStateInfo(0), a:GetCurrentAnimatorStateInfo(0) "
         "return getmetatable(s).name .. tostring(rawequal(s, t)) .. getmetatable(a:GetAnimatorTransitionInfo(0)).name "
         ".. type(a:GetNextAnimatorStateInfo(0)) end)()",
         "ObjectfalseObjectuserdata"},
        {"(function() local p = a:get_parameters() return #p .. a:get_parameterCount() .. getmetatable(p[1]).name .. "
         "tostring(a:GetParameter(9)) .. type(a:GetParameter(0)) end)()",
         "44Objectniluserdata"},
        {"a:GetLayerName(1) .. a:GetLayerIndex('Upper') .. a:GetLayerIndex('None') .. a:GetLayerWeight(0) .. "
         "a:GetLayerWeight(1) .. a:get_layerCount()",
         "Upper1-1102"},
        {"(function() a:SetLayerWeight(1, 0/0) return tostring(pcall(a.GetLayerName, a, 5)) end)()", "false"},
        // The clip info has no self test of its own: nil is the error pair.
        {"(function() local ok, e = pcall(AnimatorClipInfo.get_clip, nil) return tostring(ok) .. "
         "tostring(e:find('nullobj') == nil) end)()",
         "falsetrue"},
    };
    // The rows leave Run playing alone on layer 0, and the check after this loop relies on that
    // when it takes the clip info.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    // A clip destroyed after the info was taken reads nil.
    Run("info = a:GetCurrentAnimatorClipInfo(0)[1]");
    // The info was read before this, so it must notice the destruction on its next read.
    Object::DestroyImmediate(run.Get());
    // The weight is the info's own number and stays 1, although its clip is gone.
    EXPECT_EQ(Eval("tostring(info:get_clip()) .. info:get_weight()"), "nil1");
}

TEST_F(AnimatorScripts, ValuesObjectsAndRig) {
    // Order matters here: the rig is set before the bone rows and cleared after them, and the
    // controller is cleared in the last row because earlier rows compare against it. A vector
    // table may leave out fields, which read as 0, so {x = 1} gives 100. The first goal row joins
    // y 5, weight 0.5, w 0 and rotation weight 0 into 50.500. Bone numbers 55 and 99 are refused.
    // Turning on animatePhysics shows up as update mode 1, and the number 1 counts as true for
    // applyRootMotion.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // A nil rotation is the all-zero rotation, not the identity.
        {"(function() a:set_rootRotation(nil) local q = a:get_rootRotation() return q:get_x() .. q:get_y() .. "
         "q:get_z() .. q:get_w() end)()",
         "0000"},
        // A read rotation is a copy: changing it changes nothing until it is handed back.
        {"(function() a:set_bodyRotation(Quaternion.Quaternion(0, 0, 0, 1)) local q = a:get_bodyRotation() "
         "q:set_w(0.5) local before = a:get_bodyRotation():get_w() a:set_bodyRotation(q) "
         "return before .. ' ' .. a:get_bodyRotation():get_w() end)()",
         "1 0.5"},
        {"(function() a:set_rootPosition({x = 1}) local p = a:get_rootPosition() return p.x .. p.y .. p.z end)()",
         "100"},
        // Controller and rig: nil clears; each setter refuses the other's kind and a material.
        {"a:get_runtimeAnimatorController() == ctl", "true"},
        {"(function() local ok = pcall(a.set_runtimeAnimatorController, a, rig) return tostring(ok) .. "
         "tostring(a:get_runtimeAnimatorController() == ctl) end)()",
         "falsetrue"},
        {"tostring(pcall(a.set_runtimeAnimatorController, a, mat))", "false"},
        {"(function() a:set_avatar(rig) local ok = pcall(a.set_avatar, a, ctl) return tostring(ok) .. "
         "tostring(a:get_avatar() == rig) .. tostring(a:get_isHuman()) .. getmetatable(rig).name end)()",
         "falsetruetrueObject"},
        {"(function() return a:GetBoneTransform(10):get_gameObject():get_name() .. tostring(a:GetBoneTransform(0)) "
         "end)()",
         "headnil"},
        {"tostring(pcall(a.GetBoneTransform, a, 99))", "false"},
        {"(function() a:set_avatar(nil) return tostring(a:get_avatar()) .. tostring(a:GetBoneTransform(10)) end)()",
         "nilnil"},
        // Inverse kinematics and look-at: kept as set; a goal outside 0..3 is the error pair.
        {"(function() a:SetIKPosition(2, {x = 4, y = 5, z = 6}) a:SetIKPositionWeight(2, 0.5) "
         "a:SetIKRotation(2, nil) return a:GetIKPosition(2).y .. a:GetIKPositionWeight(2) .. "
         "a:GetIKRotation(2):get_w() .. a:GetIKRotationWeight(2) end)()",
         "50.500"},
        {"(function() a:SetIKHintPosition(3, {z = 2}) a:SetIKHintPositionWeight(3, 1) return a:GetIKHintPosition(3).z "
         ".. a:GetIKHintPositionWeight(3) end)()",
         "21"},
        {"tostring(pcall(a.GetIKPosition, a, 4)) .. tostring(pcall(a.SetIKHintPosition, a, -1, {}))", "falsefalse"},
        {"(function() a:SetBoneLocalRotation(10, nil) return tostring(pcall(a.SetBoneLocalRotation, a, 55, nil)) "
         "end)()",
         "false"},
        // Settings round trip; codes pass unchecked.
        {"(function() a:set_cullingMode(2) a:set_updateMode(7) a:set_speed(0.1) a:set_applyRootMotion(1) "
         "return a:get_cullingMode() .. a:get_updateMode() .. ' ' .. a:get_speed() .. "
         "tostring(a:get_applyRootMotion()) "
         "end)()",
         "27 0.10000000149012true"},
        {"(function() a:set_animatePhysics(true) return tostring(a:get_animatePhysics()) .. a:get_updateMode() end)()",
         "true1"},
        {"tostring(a:get_isInitialized()) .. tostring(a:get_hasTransformHierarchy()) .. a:get_humanScale() .. "
         "a:get_deltaPosition().x .. a:get_deltaRotation():get_w() .. a:get_pivotWeight()",
         "truetrue1010.5"},
        {"(function() a:set_runtimeAnimatorController(nil) return tostring(a:get_runtimeAnimatorController()) .. "
         "#a:get_parameters() .. a:get_layerCount() end)()",
         "nil00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    // Checks on the C++ side what a row above wrote to bone 10 through the script. The value is
    // still there although later rows cleared the rig and the controller.
    EXPECT_EQ(animator->boneLocalRotation(HumanBodyBones::Head).w, 0.0f) << "nil is the all-zero rotation";
}

TEST_F(AnimatorScripts, MatchingLookAtAndRecorder) {
    // Position, rotation, body part, weight mask, then start and end of the match as fractions.
    // Rotation and mask are both nil, and the checks below follow each of them into the engine.
    Run("a:MatchTarget({x = 1, y = 2, z = 3}, nil, 1, nil, 0.1, 0.9)");
    EXPECT_TRUE(animator->isMatchingTarget());
    EXPECT_EQ(animator->matchWeightMask().rotationWeight, 0.0f) << "nil is the all-zero mask";
    EXPECT_EQ(animator->matchWeightMask().positionXYZWeight.x, 0.0f);
    // Called without the flag, this ends the match by moving the root to its target, so z becomes
    // 3 and the nil rotation arrives as all zeros.
    Run("a:InterruptMatchTarget_2()");
    EXPECT_FALSE(animator->isMatchingTarget());
    EXPECT_EQ(animator->rootPosition().z, 3.0f) << "the shorter form completes the match";
    EXPECT_EQ(animator->rootRotation().w, 0.0f);
    // The flag false ends the match where it stands. The root therefore keeps x = 1 from the
    // completed match before and does not take the new 9.
    Run("a:MatchTarget_2({x = 9}, nil, 0, nil, 0) a:InterruptMatchTarget(false)");
    EXPECT_EQ(animator->rootPosition().x, 1.0f) << "an interrupted match moves nothing";
    // A colour is a value of the wrong kind. It is tried once in the rotation's place and once in
    // the mask's, since nil is allowed in both and must not open the way for other values.
    EXPECT_FALSE(ErrorOf("a:MatchTarget({}, Color.Color(), 0, nil, 0, 1)").empty());
    EXPECT_FALSE(ErrorOf("a:MatchTarget({}, nil, 0, Color.Color(), 0, 1)").empty());

    // One weight is given, and the remaining four take their defaults 0, 1, 0 and 0.5.
    Run("a:SetLookAtPosition({x = 1}) a:SetLookAtWeight_4(0.5)");
    EXPECT_EQ(animator->lookAtWeights(), (std::array<float, 5>{0.5f, 0.0f, 1.0f, 0.0f, 0.5f}));
    // Five different numbers show that the arguments keep their order. They also leave values
    // behind that the next call must overwrite.
    Run("a:SetLookAtWeight_5(1, 2, 3, 4, 5)");
    EXPECT_EQ(animator->lookAtWeights(), (std::array<float, 5>{1, 2, 3, 4, 5}));
    // Three weights are given. The last two come from the defaults 0 and 0.5, not from the 4 and 5
    // of the previous call.
    Run("a:SetLookAtWeight_2(1, 1, 0)");
    EXPECT_EQ(animator->lookAtWeights(), (std::array<float, 5>{1, 1, 0, 0, 0.5f}));
    Run("a:SetTarget(4, 0.5)");
    // The script passes the plain number 4, which has to arrive as this enumerator.
    EXPECT_EQ(animator->target(), AvatarTarget::LeftHand);

    // The mode goes from 0 at rest to 2 while recording and 1 in playback, then back to 0 after
    // StopPlayback.
    EXPECT_EQ(Eval("a:get_recorderMode()"), "0");
    Run("a:StartRecording(30)");
    EXPECT_EQ(Eval("a:get_recorderMode()"), "2");
    // Gives the recording some length, so its start and stop times lie apart and the two clamping
    // checks below test different ends.
    Player::Instance().Step(0.5f);
    Run("a:StopRecording() a:StartPlayback()");
    EXPECT_EQ(Eval("a:get_recorderMode()"), "1");
    // A time past the end is held at the recording's stop time, even one too large for single
    // precision.
    EXPECT_EQ(Eval("(function() a:set_playbackTime(1e300) return a:get_playbackTime() == a:get_recorderStopTime() "
                   "end)()"),
              "true");
    // Not-a-number cannot be ordered against the limits, so it needs an answer of its own: the
    // start time.
    EXPECT_EQ(Eval("(function() a:set_playbackTime(0/0) return a:get_playbackTime() == a:get_recorderStartTime() "
                   "end)()"),
              "true");
    Run("a:StopPlayback() a:Rebind() a:ApplyBuiltinRootMotion()");
    EXPECT_EQ(Eval("a:get_recorderMode()"), "0");
    // Counts the single Rebind call above; starting and stopping the recorder must not add to it.
    EXPECT_EQ(animator->rebindCount(), 1);
}

// Every instance function checks its self first: nil, another behaviour and a destroyed animator
// take "nullobj call"; only the static hash answers without an animator.
TEST_F(AnimatorScripts, EveryInstanceFunctionChecksItsSelf) {
    // A second animator on the same object is sacrificed, so the fixture's own one stays alive.
    auto* dead = go->AddComponent<Animator>();
    // Handed to the script while it still lives; the global then outlasts the component, which is
    // the case under test.
    SetGlobal("dead", dead);
    Object::DestroyImmediate(dead);
    SetGlobal("tr", go->transform());
    int checked = 0;
    // Walks the binding's own function table, so a function added there is checked without a
    // change to this loop.
    for (const LuaFunctionEntry& f : LuaGenerated::LuaVornicEngine::LuaAnimator::Binding().functions) {
        const std::string name = f.name;
        if (name == "StringToHash") continue;
        for (const char* self : {"dead", "nil", "tr"}) {
            // A search that may match at position 0 alone is a test for how the text starts. The
            // three zeros are wrong arguments for many of these functions, for example
            // Animator.set_avatar(tr, 0, 0, 0), so the expected message also shows that self is
            // checked before the arguments.
            EXPECT_EQ(ErrorOf("Animator." + name + "(" + self + ", 0, 0, 0)").rfind("nullobj call", 0), 0u)
                << name << " on " << self;
        }
        ++checked;
    }
    // Keeps the loop from passing on an empty or shortened table. The number leaves out
    // StringToHash and has to change when an instance function is added or removed.
    EXPECT_EQ(checked, 163);
    EXPECT_EQ(Eval("Animator.StringToHash('x') == Animator.StringToHash('x')"), "true");
}

}  // namespace
}  // namespace BindingTest
