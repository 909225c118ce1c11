#include "ToolkitFixture.h"
#include "engine/render/GUI.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/input/UIShowControlScheme.h"
#include "ui/toolkit/input/FeskDebug.h"
#include "ui/toolkit/debug/UISnapshotPoint.h"

namespace ToolkitTests {
namespace {

// Clears the static log, raycast flag and recorded labels on both sides of a test. The destructor
// also puts back the input camera's scheme, hover object and controller flag, since the tests
// below change them.
class DebugOverlayTest : public ToolkitFixture {
protected:
    DebugOverlayTest() {
        FeskDebug::Clear();
        FeskDebug::SetdebugRaycast(false);
        GUI::Clear();
    }
    ~DebugOverlayTest() override {
        FeskDebug::Clear();
        FeskDebug::SetdebugRaycast(false);
        GUI::Clear();
        UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
        UICamera::mHover = nullptr;
        UICamera::ignoreControllerInput = false;
    }
};

TEST_F(DebugOverlayTest, LogKeepsTheLastLinesAndSplitsText) {
    for (int i = 0; i < 25; ++i) FeskDebug::LogString("line " + std::to_string(i));
    ASSERT_EQ(FeskDebug::lines().size(), 21u);
    EXPECT_EQ(FeskDebug::lines().front(), "line 4");
    EXPECT_EQ(FeskDebug::lines().back(), "line 24");
    FeskDebug::Clear();
    // A line break splits the text into two entries, several arguments are joined with a comma and
    // a space, and an empty text adds no entry.
    FeskDebug::Log("a\nb");
    FeskDebug::Log(1, 2, 3);
    FeskDebug::Log(0.5f);
    FeskDebug::Log("");
    EXPECT_EQ(FeskDebug::lines(), (std::vector<std::string>{"a", "b", "1, 2, 3", "0.5"}));
    // The first line made the overlay object, once.
    ASSERT_NE(FeskDebug::instance(), nullptr);
    EXPECT_EQ(FeskDebug::instance()->gameObject()->name(), "_Fesk Debug");
    FeskDebug* first = FeskDebug::instance();
    FeskDebug::Log("more");
    EXPECT_EQ(FeskDebug::instance(), first);
}

TEST_F(DebugOverlayTest, OverlayDrawsTheInputStateThenTheLines) {
    auto a = Node("a");
    // The quotes in the name are there to be removed: the hover row shows the path from the root,
    // joined with a backslash, as a\bquoted.
    auto b = Node("b\"quoted\"", a.Get());
    keep.push_back(a);
    UICamera::mHover = b;
    UICamera::ignoreControllerInput = true;
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Touch);
    FeskDebug::SetdebugRaycast(true);
    FeskDebug::LogString("hello");
    ASSERT_NE(FeskDebug::instance(), nullptr);
    FeskDebug::instance()->OnGUI();
    const auto& labels = GUI::labels();
    // Five state rows and one logged line make six rows, and each is drawn twice. The assertion
    // stops the test before the loop can index past the end.
    ASSERT_EQ(labels.size(), 12u);
    const std::vector<std::string> expected{
        "Scheme: Touch", "Hover: a\\bquoted", "Selection: ", "Controller: ", "Active events: 0, ignore controller",
        "hello"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Black first, then white one unit up and left; lines 17 units apart.
        EXPECT_EQ(labels[2 * i].text, expected[i]);
        EXPECT_EQ(labels[2 * i].color, Color::black());
        EXPECT_EQ(labels[2 * i].rect.y, 5.0f + 17.0f * static_cast<float>(i));
        EXPECT_EQ(labels[2 * i + 1].text, expected[i]);
        EXPECT_EQ(labels[2 * i + 1].color, Color::white());
        EXPECT_EQ(labels[2 * i + 1].rect.x, 4.0f);
        // For the logged line, row 5, the white copy is at 4 + 85 = 89 and the black one at 90.
        EXPECT_EQ(labels[2 * i + 1].rect.y, 4.0f + 17.0f * static_cast<float>(i));
    }
}

TEST_F(DebugOverlayTest, SnapshotPointTagsItsObjectEditorOnly) {
    auto go = Node("thumb");
    keep.push_back(go);
    auto* point = go->AddComponent<UISnapshotPoint>();
    EXPECT_TRUE(point->isOrthographic);
    EXPECT_EQ(point->fieldOfView, 35);
    // The tag is checked only after a frame has run, so the component has had its start-up
    // callbacks.
    Frames(1);
    EXPECT_EQ(go->tag(), "EditorOnly");
}

TEST_F(DebugOverlayTest, ControlSchemeDisplay) {
    auto targetA = Node("hint a");
    auto targetB = Node("hint b");
    auto host = Node("host");
    keep.insert(keep.end(), {targetA, targetB, host});
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Touch);
    auto* a = host->AddComponent<UIShowControlScheme>();
    a->target = targetA;
    // Called by hand because the scheme was set before the component existed, so no change is left
    // to announce it.
    a->OnScheme();
    auto* b = host->AddComponent<UIShowControlScheme>();
    b->target = targetB;
    // Reverses the default: this target shows for touch and hides for a controller, so the two
    // hints should swap whenever the scheme moves between those two.
    b->touch = true;
    b->controller = false;
    b->OnScheme();
    // Default flags show the target in the controller scheme only.
    EXPECT_FALSE(targetA->activeSelf());
    EXPECT_TRUE(targetB->activeSelf());
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_TRUE(targetA->activeSelf());
    EXPECT_FALSE(targetB->activeSelf());
    // Disabling one leaves the other subscribed.
    a->Setenabled(false);
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Touch);
    // The disabled component no longer reacts, so its target keeps the active state from the
    // controller scheme although touch is now current.
    EXPECT_TRUE(targetA->activeSelf());
    EXPECT_TRUE(targetB->activeSelf());
    // Enabling applies the scheme at once.
    a->Setenabled(true);
    EXPECT_FALSE(targetA->activeSelf());
}

}  // namespace
}  // namespace ToolkitTests
