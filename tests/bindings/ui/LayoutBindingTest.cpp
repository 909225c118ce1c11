// The UI root, anchors, stretches, viewports, follow targets, springs, scroll bars, drag hand-over,
// scroll helpers and the engine-sprite widget from the scripts: fields stored as given, object
// fields refusing other classes, broadcasts reaching the named handlers, and the viewport and the
// follow target going on over frames after a script clears their cameras and targets.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/placement/UIFollowTarget.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/placement/UIStretch.h"
#include "ui/toolkit/placement/UIViewport.h"
#include "ui/toolkit/widgets/UI2DSprite.h"

namespace BindingTest {
namespace {

// SetUp builds one object for each component type and hands the components to the scripts by name,
// so the field cases need no scene of their own. The members are plain pointers that keep nothing
// alive, which matters in the tests that destroy objects.
class LayoutBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        auto* rootGo = Node("root").Get();
        root = rootGo->AddComponent<UIRoot>();
        // This is the script's cam, which the follow target later takes as its UI camera; the game
        // camera is made separately in the test that needs one.
        camera = Node("camera", rootGo)->AddComponent<VornicEngine::Camera>();
        SetGlobal("root", root);
        SetGlobal("cam", camera);
        SetGlobal("anchor", Node("anchor")->AddComponent<UIAnchor>());
        SetGlobal("stretch", Node("stretch")->AddComponent<UIStretch>());
        viewport = Node("viewport")->AddComponent<UIViewport>();
        follow = Node("follow")->AddComponent<UIFollowTarget>();
        SetGlobal("viewport", viewport);
        SetGlobal("follow", follow);
        SetGlobal("spring", Node("spring")->AddComponent<SpringPanel>());
        SetGlobal("bar", Node("bar")->AddComponent<UIScrollBar>());
        SetGlobal("drag", Node("drag")->AddComponent<UIDragScrollView>());
        SetGlobal("view", Node("view")->AddComponent<UIScrollView>());
        SetGlobal("wrap", Node("wrap")->AddComponent<UIWrapContent>());
        SetGlobal("center", Node("center")->AddComponent<UICenterOnChild>());
        // A widget belongs to a panel, so this node is made below the fixture's panel and not on
        // its own like those above.
        SetGlobal("sprite2D", Node("sprite2D", panel->gameObject())->AddComponent<UI2DSprite>());
        // Builds a vector for the setters: the pivot offset is read just to get a value of the
        // right type, and both its numbers are replaced. It relies on the global s, which this
        // SetUp does not set itself.
        Run("function v2(x, y) local t = s:get_pivotOffset() t.x, t.y = x, y return t end");
    }
    UIRoot* root = nullptr;
    VornicEngine::Camera* camera = nullptr;
    UIViewport* viewport = nullptr;
    UIFollowTarget* follow = nullptr;
};

TEST_P(LayoutBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// SpringFields gives 30nil: strength 3, target z 0, no current spring. WrapFields gives 40-5true:
// item size 40, lowest index -5, cullContent true. FollowZeroIsTrue keeps Lua's rule that 0 counts
// as true. A refused object leaves the old one in place: FollowTargetRefusesAnObject still finds
// tr. FollowCameraCleared calls the setter with no argument, which clears the field as nil does.
// RootPixelSizeForAHeight passes the active height itself and so gets 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutBinding,
    ::testing::Values(
        UICase{"RootScalingUnchecked", "(function() root:set_scalingStyle(9) return root:get_scalingStyle() end)()",
               "9"},
        UICase{
            "RootHeights",
            "(function() root:set_manualHeight(1000) return root:get_manualHeight() .. ',' .. root:get_minimumHeight() "
            ".. ',' .. root:get_maximumHeight() end)()",
            "1000,320,1536"},
        UICase{"RootPixelSizeForAHeight", "root:GetPixelSizeAdjustment_int(root:get_activeHeight())", "1"},
        UICase{"RootPixelSizeOfAnObjectWithoutRoot", "UIRoot.GetPixelSizeAdjustment_GameObject(go)", "1"},
        UICase{"RootPixelSizeOfNil", "UIRoot.GetPixelSizeAdjustment_GameObject(nil)", "1"},
        UICase{"AnchorSideUnchecked", "(function() anchor:set_side(42) return anchor:get_side() end)()", "42"},
        UICase{"AnchorOffsets",
               "(function() anchor:set_pixelOffset(v2(3, -4)) local p = anchor:get_pixelOffset() "
               "return p.x .. ',' .. p.y .. tostring(anchor:get_runOnlyOnce()) end)()",
               "3,-4true"},
        UICase{"AnchorContainerRefusesATransform", "err(anchor.set_container, anchor, tr):match('cast is not valid')",
               "cast is not valid"},
        UICase{"StretchSizes",
               "(function() stretch:set_relativeSize(v2(0.5, 2)) return stretch:get_relativeSize().x .. ',' .. "
               "stretch:get_initialSize().y .. ',' .. stretch:get_style() end)()",
               "0.5,1,0"},
        UICase{"StretchCameraRefusesAnObject", "err(stretch.set_uiCamera, stretch, go):match('cast is not valid')",
               "cast is not valid"},
        UICase{"ViewportFields",
               "(function() viewport:set_fullSize(0.1) viewport:set_topLeft(tr) return viewport:get_fullSize() .. "
               "tostring(viewport:get_topLeft() == tr) .. tostring(viewport:get_sourceCamera()) end)()",
               "0.10000000149012truenil"},
        UICase{"FollowDefaults",
               "tostring(follow:get_disableIfInvisible()) .. tostring(follow:get_target()) .. "
               "tostring(follow:get_gameCamera()) .. tostring(follow:get_uiCamera())",
               "truenilnilnil"},
        UICase{"FollowTargetRefusesAnObject",
               "(function() follow:set_target(tr) local e = err(follow.set_target, follow, go) "
               "return e:match('cast is not valid') .. tostring(follow:get_target() == tr) end)()",
               "cast is not validtrue"},
        UICase{
            "FollowCameraCleared",
            "(function() follow:set_gameCamera(cam) follow:set_gameCamera() return tostring(follow:get_gameCamera()) "
            "end)()",
            "nil"},
        UICase{"FollowZeroIsTrue",
               "(function() follow:set_disableIfInvisible(0) local a = follow:get_disableIfInvisible() "
               "follow:set_disableIfInvisible(false) return tostring(a) .. tostring(follow:get_disableIfInvisible()) "
               "end)()",
               "truefalse"},
        UICase{
            "SpringFields",
            "(function() spring:set_strength(3) spring:set_target(s:get_worldCenter()) return spring:get_strength() .. "
            "spring:get_target().z .. tostring(SpringPanel.get_current()) end)()",
            "30nil"},
        UICase{"SpringBeginNil", "err(SpringPanel.Begin, nil, s:get_worldCenter(), 5):match('no object to spring')",
               "no object to spring"},
        UICase{"SpringBeginAddsOne", "SpringPanel.Begin(go, s:get_worldCenter(), 5):get_strength()", "5"},
        UICase{"SpringCurrentSet",
               "(function() SpringPanel.set_current(spring) return SpringPanel.get_current() == spring "
               "end)()",
               "true"},
        UICase{"ScrollBarSize", "(function() bar:set_barSize(0.25) return bar:get_barSize() end)()", "0.25"},
        UICase{
            "DragScrollView",
            "(function() drag:set_scrollView(view) local a = drag:get_scrollView() == view "
            "local e = err(drag.set_scrollView, drag, panel) return tostring(a) .. e:match('cast is not valid') end)()",
            "truecast is not valid"},
        UICase{"DragPanWithoutView", "(function() drag:set_scrollView(nil) drag:OnPan(v2(1, 1)) return 'ok' end)()",
               "ok"},
        UICase{
            "WrapFields",
            "(function() wrap:set_itemSize(40) wrap:set_minIndex(-5) return wrap:get_itemSize() .. wrap:get_minIndex() "
            ".. tostring(wrap:get_cullContent()) end)()",
            "40-5true"},
        UICase{"WrapWithoutScrollView", "(function() wrap:WrapContent() wrap:SortAlphabetically() return 'ok' end)()",
               "ok"},
        UICase{"CenterDefaults", "center:get_springStrength() .. tostring(center:get_centeredObject())", "8nil"},
        UICase{"CenterOnNil", "(function() center:CenterOn(nil) center:Recenter() return 'ok' end)()", "ok"},
        UICase{"Sprite2DWidgetChain", "sprite2D:get_width() .. tostring(sprite2D:get_sprite2D())", "100nil"},
        UICase{"Sprite2DBorder",
               "(function() sprite2D:set_border(s:get_drawRegion()) return sprite2D:get_border().z end)()", "1"},
        UICase{"Sprite2DOnASprite", "err(UI2DSprite.get_sprite2D, s):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// A broadcast reaches the named handlers below every root, with its parameter when one is given.
TEST_F(LayoutBinding, BroadcastReachesNamedHandlers) {
    std::vector<std::string> heard;
    // UIAnchor is just a component to hang the handler on; it sits below the root because that is
    // where the broadcast looks for handlers.
    auto* listener = Node("listener", root->gameObject())->AddComponent<UIAnchor>();
    // arg is null when the broadcast carries no parameter, so it is tested before its type is
    // asked for.
    listener->RegisterMessage("OnRefresh", [&](System::Object* arg) {
        heard.push_back(arg == nullptr ? "none" : "with " + arg->GetType().FullName());
    });
    // One frame passes so that the root and the new listener are past their first frame when the
    // broadcast starts.
    Frames(1);
    Run("UIRoot.Broadcast_string('OnRefresh') UIRoot.Broadcast_string_object('OnRefresh', 'hello') "
        "UIRoot.Broadcast_string('Unknown')");
    // The comparison covers order and number at once: if the call for Unknown reached this
    // handler, there would be a third entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"none", "with System.String"}));
}

// A handler that destroys the root it is reached through: the walk goes on over what it holds.
TEST_F(LayoutBinding, BroadcastHandlerDestroysARoot) {
    auto* listener = Node("listener", root->gameObject())->AddComponent<UIAnchor>();
    listener->RegisterMessage("OnRefresh", [this](System::Object*) {
        // Called from within the broadcast, so the root and the listener whose handler is running
        // are destroyed while the walk is under way.
        Run("package.loaded['VornicEngine.Object'].DestroyImmediate(root:get_gameObject())");
    });
    Frames(1);
    // pcall takes an error from this broadcast, whose outcome is left open; what counts is that
    // the test gets past it.
    Run("pcall(UIRoot.Broadcast_string, 'OnRefresh')");
    // Sees to it that the root is destroyed before the second broadcast, however far the handler
    // came.
    VornicEngine::Object::DestroyImmediate(root->gameObject());
    // Runs without pcall, since a broadcast after the root is destroyed has to be an ordinary call
    // that raises nothing.
    Run("UIRoot.Broadcast_string('OnRefresh')");
    Frames(1);
}

// A spring that goes away stops being the current one.
TEST_F(LayoutBinding, DestroyedSpringIsNotCurrent) {
    Run("SpringPanel.set_current(spring)");
    // The object is found through the static field, so the script's write must have arrived there
    // first.
    VornicEngine::Object::DestroyImmediate(SpringPanel::current->gameObject());
    // Lets go of what the fixture still holds, so that the spring can be freed and not just
    // destroyed; current must read nil in that state too.
    keep.clear();
    EXPECT_EQ(Eval("tostring(SpringPanel.get_current())"), "nil");
}

// The viewport and the follow target go on over frames after the scripts clear or destroy their
// cameras and targets; the follow target hides its children on such frames.
TEST_F(LayoutBinding, ViewportAndFollowTargetSurviveClearedObjects) {
    // Sits below the follow target as the visible sign: its activeSelf tells whether the follow
    // target has hidden its children.
    auto* child = Node("label", follow->gameObject()).Get();
    auto* world = Node("world").Get();
    auto* gameCam = Node("gameCam")->AddComponent<VornicEngine::Camera>();
    SetGlobal("world", world->transform());
    SetGlobal("gameCam", gameCam);
    // Starts from a full set-up: follow has its target and both cameras, viewport its source
    // camera and both corners. The steps below then take objects away in turn, with two frames
    // after each so that the updates meet the gap.
    Run("follow:set_target(world) follow:set_gameCamera(gameCam) follow:set_uiCamera(cam) "
        "follow:set_disableIfInvisible(false) "
        "viewport:set_sourceCamera(gameCam) viewport:set_topLeft(tr) viewport:set_bottomRight(world)");
    Node("vcam", viewport->gameObject())->AddComponent<VornicEngine::Camera>();
    Frames(2);
    Run("follow:set_gameCamera(nil) viewport:set_sourceCamera(nil)");
    Frames(2);
    EXPECT_FALSE(child->activeSelf());
    // The game camera comes back before the UI camera is cleared, so for the follow target this
    // step tests the missing UI camera alone.
    Run("follow:set_gameCamera(gameCam) follow:set_uiCamera(nil)");
    Frames(2);
    Run("follow:set_target(nil) viewport:set_topLeft(nil)");
    Frames(2);
    // Differs from the steps above in that follow's game camera is not set to nil: the field was
    // last given this camera, and now the camera's object is destroyed.
    VornicEngine::Object::DestroyImmediate(gameCam->gameObject());
    Frames(2);
    // By now the target and the UI camera are nil and the game camera is destroyed, so the label
    // has to be hidden still.
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace BindingTest
