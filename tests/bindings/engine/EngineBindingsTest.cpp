// The engine's scene bindings through a real VM: class chains, self checks and their errors,
// destroy against destroy-immediate, paths, helpers, transform shortcuts against the transform's
// own functions, and rotations as values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../BindingFixture.h"
#include "support/ScriptCase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;

// A behaviour that adds nothing but its reflected type and copying. SetUp puts one on "c", which
// makes "c" the one match for 'VornicEngine.MonoBehaviour' under the root until a case adds
// another. Scripts reach it through that base name.
class Marker : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Marker, VornicEngine::MonoBehaviour, "BindingTest.Marker")
    COMPONENT_COPY(Marker)
};

// root
//   a            (local position (1, 2, 3))
//     b
//       c
//     dup
//   x(Clone)
//     hidden
//   x
//     b
class EngineScene : public BindingFixture {
protected:
    // The player is reset before the base fixture's own set-up, then the tree is built from the
    // top down, because Add looks each parent up by key. The globals come last, once the map holds
    // the whole tree.
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        Add("root", "");
        Add("a", "root");
        Add("b", "a");
        Add("c", "b");
        Add("dup", "a");
        Add("x(Clone)", "root");
        Add("hidden", "x(Clone)");
        Add("x", "root");
        // Map keys are unique, so the second object named "b" is stored as "b2" and scripts see it
        // under that global. It gives the recursive search for 'b' two candidates: the one under
        // "a" comes first in pre-order, ahead of the one under "x".
        Add("b2", "x", "b");
        // The one non-zero offset in the tree, so "b", "c" and "dup" also start at world (1, 2,
        // 3). Several expected figures rest on it.
        m_nodes["a"]->transform()->SetlocalPosition({1, 2, 3});
        m_nodes["c"]->AddComponent<Marker>();
        // Globals take the map key, not the object's name. Nodes that a test adds later get no
        // global.
        for (const auto& [key, go] : m_nodes) SetGlobal(Global(key).c_str(), go.Get());
        Run("GO = GameObject");
    }
    // The mirror of SetUp: the nodes are released while the base fixture is still up, and the
    // player is reset last so that its state does not reach the next test.
    void TearDown() override {
        m_nodes.clear();
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    // Lua would read x(Clone) as a call of x, so that node needs a plain identifier as its global.
    static std::string Global(const std::string& key) { return key == "x(Clone)" ? "xclone" : key; }
    // Creates an object, named after its key unless a name is given, and hangs it under a parent
    // that must already be in the map: at() throws for an unknown key. An empty parent makes a top
    // object, and a repeated key replaces the earlier entry.
    void Add(const std::string& key, const std::string& parent, const std::string& name = "") {
        auto go = MakeRef<GameObject>(name.empty() ? key : name);
        if (!parent.empty()) go->transform()->SetParent(m_nodes.at(parent)->transform(), false);
        m_nodes[key] = go;
    }
    // Holds a reference to each node for the whole test, so C++ can still ask about an object
    // after a script has destroyed it or dropped its handle.
    std::map<std::string, Ref<GameObject>> m_nodes;
};

// Googletest builds a new fixture for each case, so a case that adds a component or changes a
// rotation leaves the next one an unchanged tree.
class EngineScripts : public EngineScene, public ::testing::WithParamInterface<ScriptCase> {};

// The result is compared as text, so a Lua nil or true is expected as "nil" or "true". The script
// log is printed with a failure.
TEST_P(EngineScripts, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Case names become test names, so they must be unique and alphanumeric. Some figures follow from
// the tree: 9 transforms are root, a, b, c, dup, x(Clone), hidden, x and the second b;
// TransformPointXYZ on "a" gives (1, 0, 0) + (1, 2, 3) = (2, 2, 3). A turn of 90 degrees about y
// has y = w = sin 45 = 0.707, printed 0.7, and takes +z to +x; the floor of x + 0.5 absorbs
// rounding error. The sub() calls cut messages to a fixed length, so the expected texts end
// mid-word.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineScripts,
    ::testing::Values(
        // Class chains: transform to the root's functions, a base found later in the list.
        ScriptCase{"TransformReachesComponentBase", "", "a.transform:get_gameObject() == a", "true"},
        ScriptCase{"TransformReachesObjectBase", "", "a.transform:get_name()", "a"},
        ScriptCase{"TransformReachesRoot", "", "a.transform:GetType().FullName", "VornicEngine.Transform"},
        ScriptCase{"ComponentReachesBehaviour", "", "c:GetComponent('VornicEngine.MonoBehaviour'):get_enabled()",
                   "true"},
        ScriptCase{"NoGlobalObject", "", "rawget(_G, 'Object')", "nil"},
        ScriptCase{"EngineObjectPackage", "", "package.loaded['VornicEngine.Object'].name", "Object"},
        ScriptCase{
            "RootTextFormRaisesForPlainObjects", "",
            "select(2, pcall(package.loaded['System.Object'].ToString, Type.GetType('System.Object'))):sub(1, 12)",
            "nullobj call"},
        ScriptCase{"RootTextFormOnEngineObject", "", "package.loaded['System.Object'].ToString(a)",
                   "a (VornicEngine.GameObject)"},
        // Paths.
        ScriptCase{"PathABC", "", "root:FindChild('a/b/c') == c", "true"},
        ScriptCase{"LeadingSlash", "", "root:FindChild('/a')", "nil"},
        ScriptCase{"DoubleSlash", "", "root:FindChild('a//b')", "nil"},
        ScriptCase{"Dot", "", "a:FindChild('.') == a", "true"},
        ScriptCase{"DotDot", "", "a:FindChild('..') == root", "true"},
        ScriptCase{"PreOrderRecursive", "", "root:FindChildDirect('b', true) == b", "true"},
        ScriptCase{"DirectOnly", "", "root:FindChildDirect('b')", "nil"},
        ScriptCase{"NilNameFindsNothing", "", "root:FindChildDirect(nil, true)", "nil"},
        ScriptCase{"Prefix", "", "root:FindChildByPrefix('x(', false) == xclone", "true"},
        ScriptCase{"NotCloneSkipsClones", "", "select('#', root:FindChild_NotClone('hidden'))", "0"},
        ScriptCase{"NotCloneFindsCloneItself", "", "root:FindChild_NotClone('x(Clone)') == xclone", "true"},
        ScriptCase{"NotCloneDirectDotDot", "", "a:FindChildDirect_NotClone('..') == root", "true"},
        ScriptCase{"FindDirectIsNotRecursive", "", "root:FindDirect('c')", "nil"},
        ScriptCase{"FindDirectPath", "", "root:FindDirect('a/b/c') == c", "true"},
        ScriptCase{"RequireChildComponent", "",
                   "root:RequireChildComponent('a/b/c', 'VornicEngine.MonoBehaviour'):get_gameObject() == c", "true"},
        ScriptCase{
            "RequireChildComponentMissing", "",
            "select(2, pcall(root.RequireChildComponent, root, 'a/b', "
            "'VornicEngine.MonoBehaviour')):match(': (Require.*)')",
            "RequireChildComponent failed to get component with type name: VornicEngine.MonoBehaviour, on: root.a.b"},
        ScriptCase{"RequireChildMissing", "",
                   "select(2, pcall(root.RequireChild, root, 'nope')):match(': (Require.*)')",
                   "RequireChild failed to find child with path: nope, on: root"},
        // Components by type name.
        ScriptCase{"UnknownTypeSingle", "", "root:GetComponent('NoSuchKind')", "nil"},
        ScriptCase{"UnknownTypeAll", "", "#root:GetComponents('NoSuchKind')", "0"},
        ScriptCase{"InChildren", "", "root:GetComponentInChildren('VornicEngine.MonoBehaviour'):get_gameObject() == c",
                   "true"},
        ScriptCase{"InParentFromComponent", "",
                   "c:GetComponent('VornicEngine.MonoBehaviour'):GetComponentInParent('VornicEngine.Transform') == "
                   "c.transform",
                   "true"},
        ScriptCase{"AllInChildren", "", "#root:GetComponentsInChildren('VornicEngine.Transform')", "9"},
        ScriptCase{"AddComponentOfAnUnboundName", "", "a:AddComponent('VornicEngine.CharacterJoint')", "nil"},
        // A type object adds its kind as the name does: the same add-by-type, its refusals alike.
        ScriptCase{"AddComponentByTypeObject", "",
                   "(function() local m = a:AddComponent(Type.GetType('VornicEngine.MeshFilter')) "
                   "return m:GetType().FullName .. tostring(a:GetComponent('VornicEngine.MeshFilter') == m) end)()",
                   "VornicEngine.MeshFiltertrue"},
        ScriptCase{"AddComponentByTypeObjectFromGetType", "",
                   "a:AddComponent(c:GetComponent('VornicEngine.MonoBehaviour'):GetType()):get_gameObject() == a",
                   "true"},
        ScriptCase{"AddComponentByTypeObjectRectTransformTakesThePlace", "",
                   "(function() local r = b:AddComponent(Type.GetType('VornicEngine.RectTransform')) "
                   "return tostring(b:get_transform() == r) .. tostring(r:get_parent() == a:get_transform()) .. "
                   "tostring(b:AddComponent(Type.GetType('VornicEngine.RectTransform'))) end)()",
                   "truetruenil"},
        ScriptCase{"AddComponentByTypeObjectOfANonComponent", "", "a:AddComponent(Type.GetType('System.Object'))",
                   "nil"},
        ScriptCase{"AddComponentByTypeObjectOfTheTransform", "",
                   "a:AddComponent(Type.GetType('VornicEngine.Transform'))", "nil"},
        ScriptCase{"AddComponentByAnotherObjectIsRefused", "", "tostring((pcall(a.AddComponent, a, b)))", "false"},
        // Shortcuts equal the transform's own functions.
        ScriptCase{"PositionShortcut", "", "a:get_localPosition().y == a.transform:get_localPosition().y", "true"},
        ScriptCase{"PosXYZ", "", "table.concat({a:GetLocalPosXYZ()}, ',')", "1,2,3"},
        ScriptCase{"TransformPointXYZMissingFields", "", "table.concat({root:TransformPointXYZ({x = 1})}, ',')",
                   "1,0,0"},
        ScriptCase{"TransformTransformPointXYZ", "", "table.concat({a.transform:TransformPointXYZ({x = 1})}, ',')",
                   "2,2,3"},
        ScriptCase{"ParentIsSceneObject", "", "b:get_parent() == a", "true"},
        ScriptCase{"TopParentIsNil", "", "root:get_parent()", "nil"},
        ScriptCase{"RootIsSceneObject", "", "c:get_root() == root", "true"},
        ScriptCase{"ChildByIndex", "", "a:GetChild(1) == dup", "true"},
        ScriptCase{"ChildOutOfRangeRaises", "", "pcall(a.GetChild, a, 9)", "false"},
        ScriptCase{"IsChildOf", "", "c:IsChildOf(root)", "true"},
        // Rotations as values.
        ScriptCase{"DistinctUserdataPerRead", "", "rawequal(a:get_rotation(), a:get_rotation())", "false"},
        ScriptCase{"ConstructorIsAllZero", "", "Quaternion.Quaternion():get_w()", "0"},
        ScriptCase{"IdentityW", "", "Quaternion.get_identity():get_w()", "1"},
        ScriptCase{"SetterWritesBack", "",
                   "(function() local q = Quaternion.Quaternion(0, 0, 0, 1) q:set_x(1) return q:get_x() end)()", "1"},
        ScriptCase{"AliasUnchangedBySetter", "",
                   "(function() local q = a:get_rotation() q:set_x(1) return a:get_rotation():get_x() end)()", "0"},
        ScriptCase{"TextForm", "", "Quaternion.Quaternion(0, 0, 0, 1):ToString()", "(0.0, 0.0, 0.0, 1.0)"},
        ScriptCase{"ProductOfRotations", "",
                   "(Quaternion.Euler({x = 0, y = 90, z = 0}) * Quaternion.get_identity()):ToString()",
                   "(0.0, 0.7, 0.0, 0.7)"},
        ScriptCase{"RotationTimesVector", "",
                   "math.floor((Quaternion.Euler({x = 0, y = 90, z = 0}) * {x = 0, y = 0, z = 1}).x + 0.5)", "1"},
        ScriptCase{"NumberTimesRotation", "",
                   "select(2, pcall(function() return 2 * Quaternion.Quaternion() end)):sub(1, 35)",
                   "Quaternion_mul #1 must be Quaternio"},
        ScriptCase{"RotationTimesNumber", "",
                   "select(2, pcall(function() return Quaternion.Quaternion() * 2 end)):sub(1, 44)",
                   "Quaternion_mul #2 must be Quaternion or tabl"},
        ScriptCase{"NilRotationIsZeroIsIdentity", "",
                   "(function() a:set_localRotation(nil) return a:get_localRotation():get_w() end)()", "1"},
        ScriptCase{"ValueSelfOfWrongKind", "", "select(2, pcall(Quaternion.set_x, 5, 1))",
                   "[string \"eval\"]:1: Quaternion.set_x: Specified cast is not valid."}),
    [](const auto& info) { return info.param.name; });

// The functions are called with a dot, so the test picks the self argument: nil, a number, or an
// object of another class. A game object is refused as self by the transform's and the component's
// functions, since it is neither.
TEST_F(EngineScene, SelfChecksRaiseNullObjCall) {
    for (const char* call : {"GO.get_activeSelf(nil)", "GO.get_activeSelf(a.transform)", "GO.get_activeSelf(5)",
                             "Transform.get_childCount(a)", "Component.get_tag(a)"}) {
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(ErrorOf(call).rfind("nullobj call", 0), 0u) << call;
    }
    // For a value type as self the text has only to occur somewhere in the message, a looser check
    // than the prefix above.
    EXPECT_NE(ErrorOf("GO.get_activeSelf(Quaternion.Quaternion())").find("nullobj call"), std::string::npos);
}

TEST_F(EngineScene, WrongClassArgumentFailsBeforeTheEngineCall) {
    // "root" is a game object, while the transform's SetParent wants a transform. The game
    // object's own SetParent does take game objects, so the two are not interchangeable.
    EXPECT_EQ(ErrorOf("a.transform:SetParent(root, true)"),
              "test:1: Transform.SetParent: Specified cast is not valid.");
    EXPECT_EQ(Eval("a.transform:get_parent() == root.transform"), "true") << "the parent is unchanged";
}

// Follows two handles through the two ways to destroy. Both read as nil afterwards, but later use
// fails differently: after Destroy the handle itself is unknown, after DestroyImmediate it still
// leads to an object that is dead.
TEST_F(EngineScene, DestroyForgetsTheHandleAtOnceDestroyImmediateKeepsIt) {
    // The engine's Object has no global of its own, so the script takes its class table from
    // package.loaded.
    Run("Object = package.loaded['VornicEngine.Object'] da = dup db = b");
    Run("Object.Destroy(da)");
    EXPECT_EQ(Eval("Object.get_isnil(da)"), "true") << "forgotten at once, though the engine has not destroyed it yet";
    EXPECT_TRUE(VornicEngine::IsAlive(m_nodes["dup"]));
    EXPECT_NE(ErrorOf("da:get_name()").find("GetObj: obj not exist"), std::string::npos);
    // Even comparing the handle with itself raises, because each argument must first be resolved
    // to an object.
    EXPECT_NE(ErrorOf("Object.IsEq(da, da)").find("Lua traceback:"), std::string::npos);

    Run("Object.DestroyImmediate(c)");
    EXPECT_EQ(Eval("Object.get_isnil(c)"), "true");
    EXPECT_EQ(Eval("Object.IsEq(c, c)"), "true") << "still known to the bridge";
    // The handle resolves here, so the failure comes from the self check and not from the "obj not
    // exist" lookup seen for "da".
    EXPECT_EQ(ErrorOf("c:get_name()").rfind("nullobj call", 0), 0u);
}

// IsEq accepts nil on either side but raises for a number, while get_isnil answers true for a nil,
// a number or a table.
TEST_F(EngineScene, IdentityAndLifeTests) {
    Run("Object = package.loaded['VornicEngine.Object']");
    EXPECT_EQ(Eval("Object.IsEq(nil, nil)"), "true");
    EXPECT_EQ(Eval("Object.IsEq(a, nil)"), "false");
    EXPECT_EQ(Eval("Object.IsEq(a, a)"), "true");
    EXPECT_NE(ErrorOf("Object.IsEq(5, a)").find("Lua traceback:"), std::string::npos);
    for (const char* v : {"nil", "5", "{}"}) EXPECT_EQ(Eval(std::string("Object.get_isnil(") + v + ")"), "true") << v;
    EXPECT_EQ(Eval("Object.get_isnil(a)"), "false");
    // A rotation is userdata but no engine object, so it raises a cast error where a plain number
    // or table counts as nil.
    EXPECT_EQ(ErrorOf("Object.get_isnil(Quaternion.Quaternion())"),
              "test:1: Object.get_isnil: Specified cast is not valid.");
}

// Each helper reports bad arguments in its own form, and scripts may see any of these texts, so
// the wording is pinned per helper.
TEST_F(EngineScene, HelperArgumentForms) {
    EXPECT_EQ(ErrorOf("GO.FindChild(nil, 'a')").find("VornicEngine.GameObject expected, got nil") != std::string::npos,
              true);
    EXPECT_NE(ErrorOf("GO.FindChild_NotClone(5, 'a')").find("Lua traceback:"), std::string::npos);
    // The colon call passes root as argument 1, so the first written argument is reported as #2.
    EXPECT_NE(ErrorOf("root:BringUIPanelTopDepth('x')").find("BringUIPanelTopDepth #2 must be a integer"),
              std::string::npos);
    // Counting root as 1, 'bone' is 2, 1 is 3 and 0 is 4. A number is not taken for the boolean,
    // and the whole message is compared, so it carries no script position.
    EXPECT_EQ(ErrorOf("root:EnableAllPhyRelated('bone', 1, 0)"), "EnableAllPhyRelated: param 4 must be bool(bEnable)");
    EXPECT_EQ(ErrorOf("root:EnableAllPhyRelated({}, 1, true)"),
              "EnableAllPhyRelated: param 2 must be string(rootbone)");
    // FindChild raises for a nil name, whereas FindChildDirect(nil, true) in the cases above
    // returns nil.
    EXPECT_NE(ErrorOf("root:FindChild(nil)").find("System.ArgumentNullException"), std::string::npos);
}

// Panels are renumbered from the given depth in ascending order of their old depths. From 10, the
// old depths 1, 3 and 5 become 11, 12 and 13, and the last depth handed out is returned.
TEST_F(EngineScene, BringPanelsToTheTopKeepsTheirOrder) {
    const int depths[] = {5, 1, 3};
    std::vector<UIPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        auto go = MakeRef<GameObject>("panel" + std::to_string(i));
        go->transform()->SetParent(m_nodes["x"]->transform(), false);
        panels.push_back(go->AddComponent<UIPanel>());
        panels.back()->Setdepth(depths[i]);
        // The raw panel pointers are read after this loop, so the map keeps the owning objects
        // referenced until TearDown.
        m_nodes["panel" + std::to_string(i)] = go;
    }
    EXPECT_EQ(Eval("x:BringUIPanelTopDepth(10)"), "13");
    EXPECT_EQ(panels[0]->depth(), 13);
    EXPECT_EQ(panels[1]->depth(), 11);
    EXPECT_EQ(panels[2]->depth(), 12);
    // With nothing to renumber, the starting depth comes back unchanged.
    EXPECT_EQ(Eval("a:BringUIPanelTopDepth(10)"), "10") << "no panels";
    // Near the integers' end the depths stop at the top: none wraps to the bottom of the order.
    EXPECT_EQ(Eval("x:BringUIPanelTopDepth(2^31 - 2)"), "2147483647");
    // Starting from 2147483646, the first panel takes 2147483647, which is INT32_MAX; the other
    // two have no room left and share that depth.
    EXPECT_EQ(panels[1]->depth(), INT32_MAX);
    EXPECT_EQ(panels[2]->depth(), INT32_MAX);
    EXPECT_EQ(panels[0]->depth(), INT32_MAX);
}

// An explicit false limits the change to the object itself. A missing flag, or the number 0, which
// is not a boolean, lets it reach the descendants; "c" is two levels below "a".
TEST_F(EngineScene, SetLayerTakesTheFlagOnlyWhenBoolean) {
    struct LayerCase {
        const char* call;
        int root;
        int child;
    } cases[] = {{"a:SetLayer(4)", 4, 4}, {"a:SetLayer(5, false)", 5, 4}, {"a:SetLayer(6, 0)", 6, 6}};
    // The cases share one scene and depend on their order: the child's 4 in the second case is
    // left over from the first.
    for (const LayerCase& k : cases) {
        Run(k.call);
        EXPECT_EQ(m_nodes["a"]->layer(), k.root) << k.call;
        EXPECT_EQ(m_nodes["c"]->layer(), k.child) << k.call;
    }
}

TEST_F(EngineScene, AudioFlagStandsAtIndexThreeAndRenderersSkipDisabled) {
    m_nodes["b"]->AddComponent<VornicEngine::AudioSource>();
    m_nodes["hidden"]->AddComponent<VornicEngine::AudioSource>();
    m_nodes["hidden"]->SetActive(false);
    // With root at index 1, this true lands at index 2 and has no effect, so the source on the
    // inactive "hidden" is left out and "b" alone counts. Below, nil fills index 2 and the flag
    // reaches index 3.
    EXPECT_EQ(Eval("#root:GetAudioSourceInChildren(true)"), "1");
    EXPECT_EQ(Eval("#root:GetAudioSourceInChildren(nil, true)"), "2");
    auto* on = m_nodes["b"]->AddComponent<VornicEngine::Renderer>();
    auto* off = m_nodes["c"]->AddComponent<VornicEngine::Renderer>();
    off->Setenabled(false);
    m_nodes["hidden"]->AddComponent<VornicEngine::Renderer>();
    // "b" and "hidden" make up the 2; the renderer on "c" is switched off and drops out.
    EXPECT_EQ(Eval("#root:GetRenderersInChildren()"), "2") << "inactive objects' renderers count, disabled ones not";
    Run("root:RenderHide(true)");
    EXPECT_FALSE(on->enabled());
}

TEST_F(EngineScene, ShortcutWritersAndSetParent) {
    // "c" hangs below "a" at (1, 2, 3), so this world position is stored as local (3, 3, 3). The
    // steps below build on these numbers.
    Run("c:set_position({x = 4, y = 5, z = 6})");
    EXPECT_EQ(Eval("table.concat({c:GetPosXYZ()}, ',')"), "4,5,6");
    // Without the flag the local position stays (3, 3, 3), which is also the world position once
    // there is no parent.
    Run("c:SetParent(nil)");
    EXPECT_EQ(m_nodes["c"]->transform()->parent(), nullptr);
    EXPECT_EQ(Eval("table.concat({c:GetPosXYZ()}, ',')"), "3,3,3") << "the world position is not kept";
    Run("c:SetParent(a)");
    EXPECT_EQ(Eval("table.concat({c:GetLocalPosXYZ()}, ',')"), "3,3,3");
    // Under "a" the world position is (1, 2, 3) + (3, 3, 3) = (4, 5, 6) again, and the flag
    // carries it over to the new parent.
    Run("c:SetParent(root, true)");
    EXPECT_EQ(Eval("table.concat({c:GetPosXYZ()}, ',')"), "4,5,6") << "with the flag the world position is kept";
    Run("c:set_parent(nil)");
    EXPECT_EQ(m_nodes["c"]->transform()->parent(), nullptr);
    Run("c:set_localRotation(nil)");
    EXPECT_EQ(Eval("c:get_localRotation():get_w()"), "1") << "a zero rotation is the identity";
    // Destroyed from C++, so the script's handle is still known while its object is dead. The
    // helper and the plain property then raise different errors.
    VornicEngine::Object::DestroyImmediate(m_nodes["c"]);
    EXPECT_NE(ErrorOf("c:GetPosXYZ()").find("System.NullReferenceException"), std::string::npos);
    EXPECT_EQ(ErrorOf("c:get_position()").rfind("nullobj call", 0), 0u);
}

TEST_F(EngineScene, StaticsAndTags) {
    m_nodes["b"]->Settag("Player");
    EXPECT_EQ(Eval("GO.FindWithTag('Player') == b"), "true");
    // No match gives an empty table, not nil, so scripts can take its length without a check.
    EXPECT_EQ(Eval("#GO.FindGameObjectsWithTag('Nobody')"), "0");
    // The constructor is a function in the class table that carries the class's own name.
    EXPECT_EQ(Eval("GO.GameObject('made'):get_name()"), "made");
    EXPECT_EQ(Eval("GO.GameObject(nil):get_name()"), "New Game Object");
    Run("b:set_isStatic(true)");
    EXPECT_TRUE(m_nodes["b"]->isStatic());
}

// Position getters build their result through the global _Vector3Ctor_, so replacing that global
// with a function that fails shows whether its error reaches the script.
TEST_F(EngineScene, VectorWriterRaisesAFailingConstructorsError) {
    Run("_saved = _Vector3Ctor_ _Vector3Ctor_ = function() error('no vectors today') end");
    // pcall turns the error into a returned value, so Eval succeeds and the line that restores the
    // constructor still runs before the check.
    const std::string result = Eval("select(2, pcall(function() return tostring(a:get_localPosition()) end))");
    Run("_Vector3Ctor_ = _saved");
    EXPECT_NE(result.find("no vectors today"), std::string::npos) << result;
}

}  // namespace
}  // namespace BindingTest
