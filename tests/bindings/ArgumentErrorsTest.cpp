// The binding scheme's own errors, from real bindings: a vector that cannot be indexed is the VM's
// indexing error (no vector defaults to zero), a value argument or value self the lookup cannot take
// (a table, a function; an absent self) is its argument error, a reference-class self missing
// altogether as the class's binding says, the scene-object check's text for a foreign userdata, and
// the caller's table of a fill-a-list reader left as it was.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/core/Player.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;

class ArgumentErrors : public BindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        VornicEngine::Player::Instance().Reset();
        // A box at the origin: a query that took a bad vector as the zero vector would hit it.
        box = MakeRef<GameObject>("box");
        box->AddComponent<VornicEngine::BoxCollider>();
        line = MakeRef<GameObject>("line");
        SetGlobal("box", box.Get());
        SetGlobal("line", line->AddComponent<VornicEngine::LineRenderer>());
        mesh = MakeRef<VornicEngine::Mesh>("mesh");
        SetGlobal("mesh", mesh.Get());
        Run("v = _Vector3Ctor_(0, 0, 5) dir = _Vector3Ctor_(0, 0, -1)");
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    Ref<GameObject> box;
    Ref<GameObject> line;
    Ref<VornicEngine::Mesh> mesh;
};

TEST_P(ArgumentErrors, AnswerAsTheSchemeSays) {
    if (*GetParam().setup != 0) Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentErrors,
    ::testing::Values(
        // Vectors: indexed by field; what cannot be indexed raises, a table without fields reads 0.
        ScriptCase{"CheckSphereNilCentre", "", "res(Physics.CheckSphere, nil, 0.5)", "~RAISED"},
        ScriptCase{"CheckSphereAbsentCentre", "", "res(Physics.CheckSphere)", "~attempt to index"},
        ScriptCase{"CheckSphereNumberCentre", "", "res(Physics.CheckSphere, 3, 0.5)", "~attempt to index"},
        ScriptCase{"CheckSphereEmptyTableIsTheOrigin", "",
                   "tostring(Physics.CheckSphere({}, 0.5) == Physics.CheckSphere(_Vector3Ctor_(0, 0, 0), 0.5))",
                   "true"},
        ScriptCase{"RayCastByVecNilOrigin", "", "res(Physics.RayCastByVec, nil, dir, 100, -1)", "~attempt to index"},
        ScriptCase{"VectorListNilElement", "t = {v, v, v} t[2] = nil", "res(LineRenderer_.SetPositions_, line, t)",
                   "~attempt to index"},
        ScriptCase{"VectorListBooleanElement", "", "res(LineRenderer_.SetPositions_, line, {v, false})",
                   "~attempt to index"},
        // Value arguments: what the lookup cannot convert is its argument error; nil the all-zero value.
        ScriptCase{"ColourArgumentAbsentIsAllZero", "", "FeskTools.ApplyPMA():ToString()",
                   "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ScriptCase{"ColourArgumentTable", "", "res(FeskTools.ApplyPMA, {})",
                   "~GetObj: table with no wlua special type"},
        ScriptCase{"ColourArgumentFunction", "", "res(FeskTools.ApplyPMA, print)",
                   "~GetObj: has wrong value type: function"},
        ScriptCase{"ColourArgumentNil", "", "FeskTools.ApplyPMA(nil):ToString()", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ScriptCase{"ColourArgumentOfAnotherKind", "", "res(FeskTools.ApplyPMA, v)", "~Specified cast is not valid."},
        ScriptCase{"RayArgumentTable", "", "res(Physics.Raycast_11, {})", "~GetObj: table with no wlua special type"},
        ScriptCase{"RayArgumentAbsentIsAllZero", "", "res(Physics.Raycast_11)", "false"},
        // Value selves: absent is the lookup's error too; nil fails the cast.
        ScriptCase{"ColourSelfAbsent", "", "res(Color_.ToString_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"ColourSelfTable", "", "res(Color_.ToString_, {})", "~GetObj: table with no wlua special type"},
        ScriptCase{"ColourSelfFunction", "", "res(Color_.get_r_, print)", "~GetObj: has wrong value type: function"},
        ScriptCase{"ColourSelfNil", "", "res(Color_.get_r_, nil)", "~ERR Specified cast is not valid."},
        ScriptCase{"ColourSelfOfAnotherKind", "", "res(Color_.get_r_, box)", "~ERR Specified cast is not valid."},
        // A reference-class self missing altogether: "nullobj call", as nil, in the language library,
        // the services, the render effects, the scene objects, the application classes and the UI's
        // text, widgets and panels; the lookup's argument error for the absent value in the rendering
        // resources, renderers, physics, animation and audio, the UI's input, controls and tweens, and
        // the makers' UI classes.
        ScriptCase{"NoArgumentFileInfo", "", "res(FileInfo_.get_Length_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentBattery", "", "res(Battery_.get_value_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentGlarewick", "", "res(Glarewick_.get_m_SamplingMinHeight_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentGameObject", "", "res(GameObject_.get_activeSelf_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentAsyncOperation", "", "res(AsyncOperation_.get_isDone_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentLabel", "", "res(UILabel_.get_text_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentSprite", "", "res(UISprite_.get_spriteName_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentPanel", "", "res(UIPanel_.get_alpha_)", "~RAISED nullobj call"},
        ScriptCase{"NoArgumentCamera", "", "res(Camera_.get_fieldOfView_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentMesh", "", "res(Mesh_.get_vertexCount_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentRigidbody", "", "res(Rigidbody_.get_mass_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentAudioSource", "", "res(AudioSource_.get_volume_)",
                   "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentInput", "", "res(UIInput_.get_value_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentProgressBar", "", "res(UIProgressBar_.get_value_)",
                   "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentTween", "", "res(TweenAlpha_.get_alpha_)", "~GetObj: has wrong value type: no value"},
        // The makers' UI classes read their self through the lookup as well, hand-written bodies too.
        ScriptCase{"NoArgumentBetterGrid", "", "res(UIBetterGrid_.GetChildListCount_)",
                   "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentScrollList", "", "res(UIScrollList_.getFirstIndex_)",
                   "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentFollower", "", "res(HUDFollowTarget_.get_enableAll_)",
                   "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentModelWidget", "", "res(UIModel_.get_mFov_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentList", "", "res(UIList_.Reposition_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentToggleEx", "", "res(UIToggleEx_.get_value_)", "~GetObj: has wrong value type: no value"},
        ScriptCase{"NoArgumentJoystick", "", "res(UIJoystick_.get_JoyStickValue_)",
                   "~GetObj: has wrong value type: no value"},
        // Nil stays the self test's error for them too.
        ScriptCase{"NilSelfCamera", "", "res(Camera_.get_fieldOfView_, nil)", "~RAISED nullobj call"},
        ScriptCase{"NilSelfTween", "", "res(TweenAlpha_.get_alpha_, nil)", "~RAISED nullobj call"},
        ScriptCase{"NilSelfBetterGrid", "", "res(UIBetterGrid_.GetChildListCount_, nil)", "~RAISED nullobj call"},
        // The scene-object check: nil is the argument error, a foreign userdata "Lua traceback:".
        ScriptCase{"CheckedObjectNil", "", "res(GameObject_.SetLayer_, nil, 1, true)",
                   "~VornicEngine.GameObject expected, got nil"},
        ScriptCase{"CheckedObjectForeignUserdata", "", "res(GameObject_.SetLayer_, newproxy(), 1, true)",
                   "~RAISED Lua traceback:"},
        ScriptCase{"CheckedObjectNumber", "", "res(GameObject_.RequireChild_, 5, 'x')", "~RAISED Lua traceback:"},
        // A fill-a-list reader reads the caller's table and leaves it as it was; the count comes back.
        ScriptCase{"CallerArrayLeftAsItWas", "line:SetPositions({v, dir}) t = {dir, dir, dir} n = line:GetPositions(t)",
                   "n .. tostring(rawequal(t[1], dir) and rawequal(t[2], dir))", "2true"},
        ScriptCase{"CallerListLeftAsItWas", "mesh:SetVertices({v, v}) t = {dir, dir, dir} n = mesh:GetVertices(t)",
                   "n .. tostring(rawequal(t[1], dir) and rawequal(t[2], dir) and rawequal(t[3], dir))", "2true"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
