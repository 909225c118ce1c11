// The makers' widgets, lists, toggles, grids, anchors, snaps, joystick and HUD follower from the
// scripts: lookup through the bound bases, receivers of another class or destroyed ("nullobj
// call"), class-wide values set with either call form, list setters keeping the entries before a
// bad one, the grid refusing a bad child list before parenting anything, and the extended
// toggle's groups and change guard beside the toolkit toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIBindingFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/HUDFollowTarget.h"
#include "ui/UIBetterGrid.h"
#include "ui/UIBoundsAnchor.h"
#include "ui/UIJoystick.h"
#include "ui/UIResizedSnap.h"
#include "ui/UIScaledSnap.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIToggleLabel.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/layout/UITable.h"
#include "ui/toolkit/models/UIModel.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace BindingTest {
namespace {

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::Object;

// Scaffolding for tests that build native widgets, expose them to the scripts as globals and
// compare what script expressions return with what the C++ side holds. SetUp adds a camera to the
// base fixture's scene. TearDown puts back the class-wide values changed by the tests, because
// those live outside the fixture object and would carry over into the next test. Expect runs a
// table of expressions in order, so native checks placed after it see the state that the last
// expression left behind.
class MakersBinding : public UIBindingFixture {
protected:
    // The base set-up has to come first, since Node and SetGlobal are used straight after it. The
    // camera is published as cam, the value that the class-wide camera setters are tested with.
    void SetUp() override {
        UIBindingFixture::SetUp();
        camera = Node("camera")->AddComponent<Camera>();
        SetGlobal("cam", camera);
    }
    // The static state is reset while the scene still exists, and the base fixture is torn down
    // last. A new test that touches another class-wide value needs its reset here too.
    void TearDown() override {
        UIModel::SetcameraDepth(0);
        UIModel::SetuiCamera(nullptr);
        HUDFollowTarget::ResetShared();
        UIToggleEx::list.Clear();
        // A live current toggle holds back change announcements, so one left over from a test
        // would silence the toggles of the next.
        UIToggleEx::current = nullptr;
        // The handler installed by the toggle test captures a local vector by reference. It must
        // be gone before the base tear-down, because the vector has already ended with the test
        // body and a late notification would write to it.
        UICamera::onNotifyHandler = nullptr;
        UIBindingFixture::TearDown();
    }
    // Each case's expression must give its text.
    void Expect(std::initializer_list<UICase> cases) {
        // The expressions share one script state, so a case sees what earlier cases stored and the
        // order within a table matters. EXPECT_EQ lets the remaining cases run after a mismatch,
        // and the case name and script log identify the one that failed.
        for (const UICase& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.name << "\n" << LogText();
    }
    Camera* camera = nullptr;
};

// Checks which functions a model and a particle share: particle functions accept a model, but
// model functions refuse a particle. In the layer query the third answer is false although the
// function is taken from the UIParticle table, so the result follows the object passed in and not
// the table the function was found in.
TEST_F(MakersBinding, ParticleAndModelWidgets) {
    SetGlobal("particle", Node("particle", panel->gameObject())->AddComponent<UIParticle>());
    auto* model = Node("model", panel->gameObject())->AddComponent<UIModel>();
    SetGlobal("model", model);
    SetGlobal("hosted", Node("hosted").Get());
    Expect({
        {"model functions",
         "model:get_mFov() .. ',' .. model:get_mOffsetZ() .. ',' .. model:get_mLookAtBone() .. ','"
         " .. model:get_mBoneOffY()",
         "60,3,,-10000"},
        {"particle functions on a model", "tostring(model:get_mModel())", "nil"},
        {"widget functions on a model", "(function() model:set_width(64) return model:get_width() end)()", "64"},
        {"layer query",
         "tostring(particle:get_IsLayerChanglable()) .. tostring(model:get_IsLayerChanglable()) .. "
         "tostring(UIParticle.get_IsLayerChanglable(model))",
         "truefalsefalse"},
        {"a particle is no model", "err(UIModel.get_mFov, particle):match('nullobj call')", "nullobj call"},
        {"a sprite is no particle", "err(UIParticle.get_mModel, s):match('nullobj call')", "nullobj call"},
        {"fx refuses a transform",
         "err(model.set_fx, model, tr):match('cast is not valid') .. tostring(model:get_fx())", "cast is not validnil"},
        {"model camera refuses a scene object", "err(model.set_modelCamera, model, go):match('cast is not valid')",
         "cast is not valid"},
    });
    // The hosted object: the property hands over and resets the bone heights; the field only stores.
    Run("model:set_mBoneOffY(3) model:set_mModel(hosted:get_transform())");
    // The bone height was set to 3 just before the object was stored through mModel, and it still
    // reads 3. Both accessors reach the same hosted object, which rawequal confirms by identity.
    Expect({{"field keeps the bone height", "model:get_mBoneOffY()", "3"},
            {"the field's object", "rawequal(model:get_modelGameObject(), hosted)", "true"}});
    // Assigning the same object through the property puts both the height and its destination back
    // to -10000, even though the hosted object does not change.
    Run("model:set_modelGameObject(hosted)");
    Expect({{"property resets the bone heights", "model:get_mBoneOffY() .. ',' .. model:get_mBoneOffY_Dest()",
             "-10000,-10000"}});
    // The hosted object is the last node this test created, which is why keep.back() finds it.
    // Creating another node after it would make this line destroy the wrong object.
    Object::DestroyImmediate(keep.back().Get());
    Expect({{"a destroyed hosted object reads nil",
             "tostring(model:get_modelGameObject()) .. "
             "tostring(model:get_mModel())",
             "nilnil"}});
}

// The class-wide setters take their value from the first argument, and a colon call puts the
// receiver there. For the depth that reads as 0, replacing the 5 stored before; for the camera the
// receiver fails the class check and the earlier cam stays.
TEST_F(MakersBinding, ModelClassWideValues) {
    SetGlobal("model", Node("first", panel->gameObject())->AddComponent<UIModel>());
    Expect({
        {"depth", "(function() UIModel.set_cameraDepth(5) return UIModel.get_cameraDepth() end)()", "5"},
        {"depth with a colon stores 0", "(function() UIModel:set_cameraDepth() return UIModel.get_cameraDepth() end)()",
         "0"},
        {"camera root", "UIModel.get_root2attachCamera():get_name()", "UIModel Cameras"},
        {"one camera root", "rawequal(UIModel.get_root2attachCamera(), UIModel.get_root2attachCamera())", "true"},
        {"ui camera", "(function() UIModel.set_uiCamera(cam) return rawequal(UIModel.get_uiCamera(), cam) end)()",
         "true"},
        {"ui camera with a colon is refused",
         "err(model.set_uiCamera, model):match('cast is not valid') .. "
         "tostring(rawequal(UIModel.get_uiCamera(), cam))",
         "cast is not validtrue"},
    });
    // The colon case above left the depth at 0, so it is set to 5 again before the new widget is
    // made. Without this the final comparison could not tell an inherited depth from a zero one.
    UIModel::SetcameraDepth(5);
    auto* model = Node("model", panel->gameObject())->AddComponent<UIModel>();
    Frames(1);
    // An assertion that ends the test is needed here, because the next line dereferences the
    // camera pointer.
    ASSERT_TRUE(VornicEngine::IsAlive(model->modelCamera.get()));
    EXPECT_EQ(model->modelCamera.get()->depth(), 5.0f) << "a new model widget's camera takes the depth";
}

// Follows a list from its template to generated items, then through the UILayout table, which
// accepts a list and a UITable but refuses the better grid. The item node is a child of the list
// and serves as the template.
TEST_F(MakersBinding, TemplateListAndLayout) {
    auto* listGo = Node("list", panel->gameObject()).Get();
    auto* list = listGo->AddComponent<UIList>();
    SetGlobal("list", list);
    SetGlobal("item", Node("item", listGo).Get());
    SetGlobal("grid", Node("grid")->AddComponent<UIBetterGrid>());
    SetGlobal("uitable", Node("uitable")->AddComponent<UITable>());
    Expect({{"no items before a resize", "keys(list:get_children())", ""},
            {"template refuses a transform",
             "err(list.set_template, list, tr):match('cast is not valid') .. "
             "tostring(list:get_template())",
             "cast is not validnil"}});
    Frames(1);
    // The result is held in the script global kept so that later cases can compare against it.
    // After the item count drops from 3 to 1, the list reports key 1 alone while kept still has
    // keys 1, 2 and 3, so the returned table is a snapshot.
    Run("list:set_template(item) list:set_itemCount(3) list:Reposition() kept = list:get_children()");
    // With three items, 3 and -1 lie just outside the zero-based range on either side. Script
    // tables count from 1, so kept[2] is the second item, named item_2.
    Expect({
        {"three items", "keys(kept)", "1,2,3"},
        {"named by number", "kept[2]:get_name()", "item_2"},
        {"drag outside the items does nothing",
         "err(function() list:DragToMakeVisible(3, 8) "
         "list:DragToMakeVisible(-1, 8) end)",
         "no error"},
        {"direction stored unchecked", "(function() list:set_direction(5) return list:get_direction() end)()", "5"},
        {"through the layout table",
         "(function() list:set_itemCount(1) UILayout.Reposition(list) "
         "return keys(list:get_children()) end)()",
         "1"},
        {"a copy stays", "keys(kept)", "1,2,3"},
        {"a table is a layout", "err(UILayout.Reposition, uitable)", "no error"},
        {"a grid is no layout", "err(UILayout.Reposition, grid):match('nullobj call')", "nullobj call"},
        {"false asks nothing", "err(UILayout.set_repositionNow, list, false)", "no error"},
    });
}

// Records the named event as an exclamation mark plus the object name, and the change list as the
// name plus a sign for the new value. Both go into one vector, so a single comparison checks the
// order across toggles as well as the order of the two channels.
TEST_F(MakersBinding, ExtendedTogglesBesideTheToolkitToggle) {
    std::vector<UIToggleEx*> toggles;
    std::vector<std::string> heard;
    for (const char* name : {"t1", "t2", "t3"}) {
        auto* t = Node(name)->AddComponent<UIToggleEx>();
        t->group = 1;
        t->instantTween = true;
        // The callback reads the value when it is called, so the recorded sign also proves that
        // the new value is in place before the change list runs.
        t->onChange.get().push_back(MakeRef<EventDelegate>(EventDelegate::Callback(
            [t, &heard] { heard.push_back(t->gameObject()->name() + (t->value() ? "+" : "-")); })));
        SetGlobal(name, t);
        toggles.push_back(t);
    }
    // The named event goes out through the input camera's global hook, before the change list runs.
    UICamera::onNotifyHandler = [&heard](GameObject* go, const std::string& name, System::Object*, System::Object*) {
        if (name == "UIToggleExChange") heard.push_back("!" + go->name());
    };
    // The toolkit toggle gets the same group number, 1, and starts active. If the two classes
    // shared their groups, switching t1 on would switch it off.
    auto* plainToggle = Node("plainToggle")->AddComponent<UIToggle>();
    plainToggle->group = 1;
    plainToggle->startsActive = true;
    Frames(1);
    // Drops whatever was announced while the toggles started, so that the expected lists hold only
    // the effects of the script calls.
    heard.clear();
    Run("t1:set_value(true)");
    EXPECT_EQ(heard, (std::vector<std::string>{"!t1", "t1+"}));
    EXPECT_TRUE(plainToggle->value()) << "the toolkit toggle keeps its own groups";
    Run("t2:set_isChecked(true)");
    // The vector was not cleared in between, so the first two entries are those of t1 going on.
    // Switching t2 on then announces t1 going off before t2 going on.
    EXPECT_EQ(heard, (std::vector<std::string>{"!t1", "t1+", "!t1", "t1-", "!t2", "t2+"}));
    // These cases start with t2 on and t1 off. Setting t2 to false leaves it on, because it is the
    // active toggle of a group, and the steps below rely on that.
    Expect({
        {"switched off by the group", "tostring(t1:get_value())", "false"},
        {"active of the group", "rawequal(UIToggleEx.GetActiveToggle(1), t2)", "true"},
        {"none in group 2", "tostring(UIToggleEx.GetActiveToggle(2))", "nil"},
        {"grouped stays on", "(function() t2:set_value(false) return tostring(t2:get_value()) end)()", "true"},
        {"list in enabling order",
         "(function() local l = UIToggleEx.get_list() return l[1]:get_name() .. "
         "l[2]:get_name() .. l[3]:get_name() end)()",
         "t1t2t3"},
    });
    heard.clear();
    // A live current holds every announcement back; a destroyed one does not.
    Run("UIToggleEx.set_current(t3) t1:set_value(true)");
    // Silence does not mean that nothing changed. The list expected further down contains t1-,
    // which can only be announced if t1 had really been switched on here.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Eval("rawequal(UIToggleEx.get_current(), t3)"), "true");
    // Destroys just the t3 component while it is still the current toggle. Announcements resume
    // without the script clearing current first, so the check must look at whether the toggle is
    // alive and not merely at whether the slot is filled.
    Object::DestroyImmediate(toggles[2]);
    Run("t2:set_value(true)");
    EXPECT_EQ(heard, (std::vector<std::string>{"!t1", "t1-", "!t2", "t2+"}));
    Run("UIToggleEx.set_current(nil)");
    EXPECT_EQ(Eval("err(UIToggleEx.set_current, go):match('cast is not valid')"), "cast is not valid");
}

// Covers whole-table assignment. In {t3, t1, t2, 5} the number is refused, yet the three toggles
// before it are kept, so a failed set still changes the list. A script cannot count on its old
// contents after such an error.
TEST_F(MakersBinding, ToggleListSetters) {
    for (const char* name : {"t1", "t2", "t3"}) SetGlobal(name, Node(name)->AddComponent<UIToggleEx>());
    Frames(1);
    Expect({
        {"a bad entry keeps those before it",
         "err(UIToggleEx.set_list, {t3, t1, t2, 5}):match('cast is not valid') .. "
         "#UIToggleEx.get_list()",
         "cast is not valid3"},
        {"list order as set", "UIToggleEx.get_list()[1]:get_name()", "t3"},
        {"nil empties it",
         "(function() UIToggleEx.set_list(nil) return #UIToggleEx.get_list() .. "
         "tostring(UIToggleEx.GetActiveToggle(0)) end)()",
         "0nil"},
        {"change list from an empty table", "(function() t1:set_onChange({}) return #t1:get_onChange() end)()", "0"},
        {"change list refuses other classes",
         "err(t1.set_onChange, t1, {go}):match('cast is not valid') .. "
         "#t1:get_onChange()",
         "cast is not valid0"},
        {"sprite slot takes any widget",
         "(function() t1:set_activeSprite(tex) return rawequal(t1:get_activeSprite(), "
         "tex) end)()",
         "true"},
        {"sprite slot refuses a panel",
         "err(t1.set_activeSprite, t1, panel):match('cast is not valid') .. "
         "tostring(rawequal(t1:get_activeSprite(), tex))",
         "cast is not validtrue"},
    });
    // A disabled toggle that a script listed stays listed when destroyed: its key is empty and the
    // ones after it keep theirs.
    Run("t2:set_enabled(false) UIToggleEx.set_list({t1, t2, t3})");
    // The toggles are the last three nodes created, so the second from the end belongs to t2. Its
    // removal leaves a hole at key 2, and the keys read 1,3 instead of closing up to 1,2.
    Object::DestroyImmediate(keep[keep.size() - 2].Get());
    EXPECT_EQ(Eval("keys(UIToggleEx.get_list())"), "1,3");
}

// The block's reference is the sole counted owner, so the toggle is freed at the closing brace. It
// is listed twice on purpose: removing just the first match would leave a dangling entry and a
// size of 1. The class-wide current must be emptied by the same release.
TEST_F(MakersBinding, AFreedToggleLeavesTheClassWideSlots) {
    {
        const Ref<UIToggleEx> loose = MakeRef<UIToggleEx>();
        UIToggleEx::list.Add(loose.Get());
        UIToggleEx::list.Add(loose.Get());
        UIToggleEx::current = loose.Get();
    }
    EXPECT_EQ(UIToggleEx::list.size, 0);
    EXPECT_EQ(UIToggleEx::current, nullptr);
    EXPECT_EQ(Eval("#UIToggleEx.get_list() .. tostring(UIToggleEx.get_current())"), "0nil");
}

TEST_F(MakersBinding, ToggleLabelAndButtonColours) {
    auto* labelGo = Node("label", panel->gameObject()).Get();
    auto* label = labelGo->AddComponent<UILabel>();
    auto* styled = Node("styled")->AddComponent<UIToggleLabel>();
    // A real label is attached so that an unwanted restyle would show up in its colour, which is
    // compared with white after SetToggleLabel has run without a toggle.
    styled->targetLabel = Ref<UILabel>(label);
    SetGlobal("styled", styled);
    auto* button = sprite->gameObject()->AddComponent<UIButtonColorExt>();
    SetGlobal("button", button);
    // The colour is set after the button component was added, yet the button reports 0.25 and 0.75
    // as its default. The default is therefore not fixed at the moment the component is added.
    sprite->Setcolor({0.25f, 0.5f, 0.75f, 1.0f});
    // The script number 0.1 is narrowed to a single-precision float, which prints as 0.1000000015
    // at ten decimals. In the target list {go, 5} the scene object stays and the number is
    // refused, giving a count of 1. Nil colours are stored as zero in the components read back,
    // including alpha.
    Expect({
        {"nil colour is all zero",
         "(function() styled:set_normalTextColor(nil) local c = styled:get_normalTextColor() "
         "return c.r .. c.g .. c.b .. c.a end)()",
         "0000"},
        {"distance keeps two components",
         "(function() styled:set_normalEffectDistance({x = 2, y = 3, z = 4}) "
         "local d = styled:get_normalEffectDistance() return d.x .. ',' .. d.y .. ','"
         " .. tostring(d.z) end)()",
         "2,3,nil"},
        {"style stored unchecked",
         "(function() styled:set_selectEffectStyle(9) return styled:get_selectEffectStyle() "
         "end)()",
         "9"},
        {"no toggle, nothing restyled", "err(styled.SetToggleLabel, styled)", "no error"},
        {"default colour from the widget",
         "(function() local c = button:get_defaultColor() return c.r .. ',' .. c.b "
         "end)()",
         "0.25,0.75"},
        {"duration as a float",
         "(function() button:set_duration(0.1) return string.format('%.10f', "
         "button:get_duration()) end)()",
         "0.1000000015"},
        {"targets keep those before a bad entry",
         "err(button.set_tweenTargets, button, {go, 5}):match('cast is not "
         "valid') .. #button:get_tweenTargets()",
         "cast is not valid1"},
        {"nil default colour",
         "(function() button:set_defaultColor(nil) local c = button:get_defaultColor() "
         "return c.r .. c.a end)()",
         "00"},
    });
    EXPECT_EQ(label->color(), VornicEngine::Color::white()) << "the label was not restyled";
    // The press and hover handlers are then called on a disabled button. The last check passes a
    // toggle label as the receiver, which is refused because it is not a button.
    button->Setenabled(false);
    Run("button:OnPress(true) button:OnHover(true)");
    EXPECT_EQ(Eval("err(UIButtonColorExt.OnPress, styled, true):match('nullobj call')"), "nullobj call");
}

// Adds a grid and three loose transforms to the makers' set-up. The nodes for a, b and c are
// created last and in that order, and the tests find them by counting back from the end of keep:
// third from the end is a, second is b.
class GridBinding : public MakersBinding {
protected:
    void SetUp() override {
        MakersBinding::SetUp();
        gridGo = Node("grid", panel->gameObject());
        grid = gridGo->AddComponent<UIBetterGrid>();
        SetGlobal("grid", grid);
        // The globals hold transforms and not scene objects, because the grid's child functions
        // accept transforms and refuse a scene object such as go.
        for (const char* name : {"a", "b", "c"}) SetGlobal(name, Node(name)->transform());
    }
    Ref<GameObject> gridGo;
    UIBetterGrid* grid = nullptr;
};

// Both failing lists begin with the valid transform a. If children were parented while the list
// was being read, a would already sit under the grid when the bad second entry was reached.
TEST_F(GridBinding, ABadChildListParentsNothing) {
    struct Case {
        const char* name;
        const char* table;
        const char* failure;  // empty: accepted
        int count;
    };
    const Case cases[] = {
        {"nil entry", "{a, nil, b}", "Object reference not set", 0},
        {"other class", "{a, go}", "cast is not valid", 0},
        {"empty", "{}", "", 0},
        {"no table", "nil", "", 0},
        {"two children", "{a, b}", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so it is emptied and both transforms are detached first.
        // Otherwise a parent left from an earlier case could make the last check pass or fail
        // wrongly.
        Run("grid:RemoveAll() a:SetParent(nil) b:SetParent(nil)");
        const std::string result = Eval("err(grid.AddChildList, grid, " + std::string(c.table) + ")");
        // A zero first character means an empty failure text, so the call must succeed. The other
        // branch searches for a fragment, since the full message may contain more than the
        // expected words.
        if (*c.failure == 0) {
            EXPECT_EQ(result, "no error");
        } else {
            EXPECT_NE(result.find(c.failure), std::string::npos) << result;
        }
        EXPECT_EQ(grid->GetChildListCount(), c.count);
        // The transform a comes first in the accepted list of two, so its parent is the grid
        // exactly when children are expected. After an empty or missing table it stays detached,
        // and the comparison with the grid is false.
        EXPECT_EQ(Eval("tostring(rawequal(a:get_parent(), grid:get_transform()))"), c.count > 0 ? "true" : "false");
    }
}

TEST_F(GridBinding, ChildrenByPositionAndDeadEntries) {
    Run("grid:AddChildList({a, b, c})");
    // Grid positions count from 0 and script tables from 1, so GetChild(0) matches entry 1 and the
    // valid positions here are 0 to 2. Positions -1 and 3 give nil, not an error. Both refused nil
    // children leave the count at 3.
    Expect({
        {"first child", "rawequal(grid:GetChild(0), grid:GetChildList()[1])", "true"},
        {"outside the list", "tostring(grid:GetChild(-1)) .. tostring(grid:GetChild(3))", "nilnil"},
        {"index of a stranger", "grid:GetIndex(tr)", "-1"},
        {"index of the last", "grid:GetIndex(c)", "2"},
        {"nil child is refused",
         "err(grid.AddChild, grid, nil, true):match('Object reference') .. "
         "err(grid.InsertChild, grid, nil, 0, true):match('Object reference') .. "
         "grid:GetChildListCount()",
         "Object referenceObject reference3"},
        {"transform only", "err(grid.Remove, grid, go):match('cast is not valid')", "cast is not valid"},
        {"culling switch only stores",
         "(function() grid:set_cullContent(true) return tostring(grid:get_cullContent()) "
         "end)()",
         "true"},
    });
    // Entries whose children a script destroyed are dropped by both removals.
    Object::DestroyImmediate(keep[keep.size() - 3].Get());
    // Destroying a does not shorten the list: its entry becomes a hole, and b and c keep keys 2
    // and 3. Position 0 therefore still refers to the dead entry, and RemoveAt(0) brings the count
    // down to 2.
    EXPECT_EQ(Eval("keys(grid:GetChildList())"), "2,3");
    Run("grid:RemoveAt(0, true)");
    EXPECT_EQ(grid->GetChildListCount(), 2);
    Object::DestroyImmediate(keep[keep.size() - 2].Get());
    // The script's b now refers to a destroyed transform, but Remove still takes its entry out,
    // leaving c as the one child.
    Run("grid:Remove(b)");
    EXPECT_EQ(grid->GetChildListCount(), 1);
    // Position 5 is beyond the single remaining entry. Position 9 is also past the end, but a is
    // dead, so the insertion must not bring it back whatever position is asked for.
    Run("grid:RemoveAt(5, true) grid:InsertChild(a, 9, false)");
    EXPECT_EQ(Eval("grid:GetIndex(a)"), "-1") << "a destroyed transform is not added back";
}

// Groups components with few functions of their own, looking at the stored values, the accepted
// classes and the calls that must do nothing. The shared camera and cull distances belong to the
// HUDFollowTarget class and not to this follower, which is why TearDown resets them.
TEST_F(MakersBinding, AnchorsSnapsJoystickAndFollower) {
    SetGlobal("anchor", Node("anchor")->AddComponent<UIBoundsAnchor>());
    SetGlobal("resized", Node("resized")->AddComponent<UIResizedSnap>());
    SetGlobal("scaled", Node("scaled")->AddComponent<UIScaledSnap>());
    SetGlobal("stick", Node("stick")->AddComponent<UIJoystick>());
    auto followerGo = Node("follower");
    // Gives the follower a child to act on. SetVisible switches the children, so without this node
    // the visibility check below would have no child at index 0.
    Node("child", followerGo.Get());
    auto* follower = followerGo->AddComponent<HUDFollowTarget>();
    SetGlobal("follower", follower);
    auto target = Node("target");
    SetGlobal("target", target->transform());
    // Joined results need reading in parts: 4true is the pivot 4 followed by the run-once switch,
    // and falseplain is the switch followed by the name of go. A colon call without a value puts
    // the follower in the value's place, which stores 0 over the distance of 50 but is refused for
    // the camera.
    Expect({
        {"side unchecked", "(function() anchor:set_side(12) return anchor:get_side() end)()", "12"},
        {"anchor defaults", "anchor:get_boundsPivot() .. tostring(anchor:get_runOnlyOnce())", "4true"},
        {"relative offset drops z",
         "(function() anchor:set_relativeOffset({x = 0.5, y = -1, z = 9}) "
         "local o = anchor:get_relativeOffset() return o.x .. ',' .. o.y end)()",
         "0.5,-1"},
        {"anchor camera only a camera", "err(anchor.set_uiCamera, anchor, go):match('cast is not valid')",
         "cast is not valid"},
        {"snap container only a scene object", "err(resized.set_container, resized, tr):match('cast is not valid')",
         "cast is not valid"},
        {"snap switches",
         "(function() scaled:set_runOnlyOnce(false) scaled:set_container(go) return "
         "tostring(scaled:get_runOnlyOnce()) .. scaled:get_container():get_name() end)()",
         "falseplain"},
        {"snaps without a widget do nothing", "err(function() resized:Reposition() scaled:Reposition() end)",
         "no error"},
        {"a snap is not the other snap", "err(UIScaledSnap.Reposition, resized):match('nullobj call')", "nullobj call"},
        {"stick value unchanged",
         "(function() stick:set_JoyStickValue({x = 3, y = 4, z = 0}) local v = "
         "stick:get_JoyStickValue() return v.x .. ',' .. v.y end)()",
         "3,4"},
        {"shared camera",
         "(function() HUDFollowTarget.set_gameCamera(cam) return rawequal(follower:get_gameCamera(1), "
         "cam) end)()",
         "true"},
        {"camera with a colon is refused",
         "err(follower.set_gameCamera, follower):match('cast is not valid') .. "
         "tostring(rawequal(HUDFollowTarget.get_gameCamera(), cam))",
         "cast is not validtrue"},
        {"distances with a colon store 0",
         "(function() HUDFollowTarget.set_cullDistance(50) "
         "follower:set_cullDistance() follower:set_cullZDepth() return "
         "HUDFollowTarget.get_cullDistance() .. ',' .. "
         "HUDFollowTarget.get_cullZDepth() end)()",
         "0,0"},
        {"target", "(function() follower:set_target(target) return rawequal(follower:get_target(), target) end)()",
         "true"},
        {"target refuses a scene object", "err(follower.set_target, follower, go):match('cast is not valid')",
         "cast is not valid"},
    });
    // Reads the static directly, to confirm that the script's zero reached the native value and is
    // not just what the getter returned.
    EXPECT_EQ(HUDFollowTarget::cullDistance, 0.0f);
    Run("follower:SetVisible(false)");
    EXPECT_FALSE(followerGo->transform()->GetChild(0)->gameObject()->activeSelf());
    // The local reference still holds the target object here, so the nil that follows comes from
    // the target being destroyed and not from its memory being released.
    Object::DestroyImmediate(target.Get());
    EXPECT_EQ(Eval("tostring(follower:get_target())"), "nil");
}

}  // namespace
}  // namespace BindingTest
