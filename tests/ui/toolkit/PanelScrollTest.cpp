// What a panel asks of a scroll view on its object, through the toolkit's links: whether one of
// its views is dragging (cullWhileDragging), the scroll-bar refresh after a widget was added, the
// position refresh after the clip region changed; and the kinematic body a 3D-event panel gets.
#include "ToolkitFixture.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"

namespace ToolkitTests {
namespace {

// Stands in for the scroll view: the panel's object itself is "its scroll view".
class ScrollLinks : public UIToolkitLinks {
public:
    // Handing back the panel itself lets a test compare the recorded pointers with the panel
    // directly, with no scroll view component to build.
    VornicEngine::Component* ScrollViewOfPanel(UIPanel* panel) const override { return panel; }
    bool PanelIsDragged(UIPanel* panel) const override { return panel == dragged; }
    // The call is recorded before the hook runs, so the hook may destroy the panel: `sv` is not
    // touched afterwards.
    void ScrollViewUpdateScrollbars(VornicEngine::Component* sv) const override {
        bars.push_back(sv);
        if (onBars) onBars();
    }
    void ScrollViewUpdatePosition(VornicEngine::Component* sv) const override { positions.push_back(sv); }

    UIPanel* dragged = nullptr;
    // Empty unless a test sets it; then it runs inside the panel's own pass.
    std::function<void()> onBars;
    // The two lists are mutable because the link methods that fill them are const.
    mutable std::vector<VornicEngine::Component*> bars;
    mutable std::vector<VornicEngine::Component*> positions;
};

class PanelScrollTest : public ToolkitFixture {
protected:
    // The body runs once `links` is constructed, and the destructor uninstalls it before the
    // member is destroyed, so the installed pointer stays valid throughout.
    PanelScrollTest() { UIToolkitLinks::Install(&links); }
    ~PanelScrollTest() override { UIToolkitLinks::Install(nullptr); }
    ScrollLinks links;
};

TEST_F(PanelScrollTest, WhileItsScrollViewIsDraggedAPanelThatDoesNotCullShowsEveryWidget) {
    for (const bool cull : {false, true}) {
        SCOPED_TRACE(cull ? "culls while dragging" : "does not cull while dragging");
        UIPanel* panel = MakePanel("panel");
        panel->cullWhileDragging = cull;
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion({0, 0, 200, 200});
        auto x = Atlas("X");
        QuadWidget* outside = MakeQuad(panel, "out", 1, x.Get());
        outside->transform()->SetlocalPosition({500, 0, 0});
        Frames(1);
        // The widget must start out culled, otherwise its being visible during the drag would
        // prove nothing.
        ASSERT_FALSE(outside->isVisibleByPanel());
        links.dragged = panel;
        Frames(1);
        // With cull false the drag shows the widget at x 500 although the region is 200 wide; with
        // cull true it stays hidden.
        EXPECT_EQ(outside->isVisibleByPanel(), !cull);
        links.dragged = nullptr;
        Frames(1);
        EXPECT_FALSE(outside->isVisibleByPanel()) << "tested again once the drag ended";
        // Removes this round's panel so that it takes no part in the next round's frames.
        Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(PanelScrollTest, AnAddedWidgetRefreshesTheBarsOnceAndAClipRegionChangeThePosition) {
    UIPanel* panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    Frames(1);
    // Drops the refreshes recorded while the empty panel settled, so that what follows comes from
    // the added widget alone.
    links.bars.clear();
    auto x = Atlas("X");
    MakeQuad(panel, "w", 1, x.Get());
    // A second frame would add a second entry if the refresh were repeated on every pass.
    Frames(2);
    EXPECT_EQ(links.bars, std::vector<VornicEngine::Component*>{panel});

    int moves = 0;
    panel->onClipMove = [&](UIPanel*) { ++moves; };
    panel->SetbaseClipRegion({0, 0, 300, 100});
    panel->SetclipRange({0, 0, 300, 100.0005f});  // within 0.001: no change
    // The second real change: x goes from 0 to 10. With the first SetbaseClipRegion that makes two
    // refreshes and two onClipMove calls, as the call in between differs by only 0.0005.
    panel->SetclipRange({10, 0, 300, 100});
    EXPECT_EQ(panel->baseClipRegion(), (Vector4{10, 0, 300, 100}));
    EXPECT_EQ(links.positions, (std::vector<VornicEngine::Component*>{panel, panel}));
    EXPECT_EQ(moves, 2);
}

TEST_F(PanelScrollTest, ATopPanelSeenByA3DEventCameraGetsAKinematicBodyWithoutGravity) {
    struct Case {
        UICamera::EventType type;
        bool body;
    };
    for (const Case& c : {Case{UICamera::EventType::UI_3D, true}, Case{UICamera::EventType::World_3D, true},
                          Case{UICamera::EventType::UI_2D, false}, Case{UICamera::EventType::World_2D, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto camGo = Node("cam");
        keep.push_back(camGo);
        auto* cam = camGo->AddComponent<Camera>();
        // 1 << 5 is the bit of layer 5, the layer the top panel is made on, so this camera sees
        // it.
        cam->SetcullingMask(1 << 5);
        camGo->AddComponent<UICamera>()->eventType = c.type;
        UIPanel* top = MakePanel("top", 0, 5);
        auto childGo = Node("child", top->gameObject());
        // The same layer as the parent, so a missing body on the child comes from the nesting and
        // not from the camera mask.
        childGo->Setlayer(5);
        keep.push_back(childGo);
        auto* child = childGo->AddComponent<UIPanel>();
        Frames(1);
        auto* body = top->GetComponent<Rigidbody>();
        ASSERT_EQ(body != nullptr, c.body);
        if (body != nullptr) {
            EXPECT_TRUE(body->isKinematic());
            EXPECT_FALSE(body->useGravity());
        }
        EXPECT_EQ(child->GetComponent<Rigidbody>(), nullptr) << "a panel inside a panel gets none";
        Object::DestroyImmediate(top->gameObject());
        // The camera goes too, or its event type could still decide the outcome of the next case.
        Object::DestroyImmediate(camGo.Get());
    }
}

}  // namespace
}  // namespace ToolkitTests

namespace ToolkitTests {
namespace {

// From the callbacks of the panels' one late-frame pass (a widget's onChange, the geometry report,
// the scroll-bar refresh) a script destroys the panel, another panel or the widget: the pass goes
// on over what is left, with nothing used after it was freed (address sanitizer).
TEST_F(PanelScrollTest, ACallbackOfTheFramePassThatDestroysAPanelOrAWidget) {
    enum class Hook { Geometry, WidgetChange, ScrollBars };
    enum class Victim { OwnPanel, OtherPanel, Widget };
    for (const Hook hook : {Hook::Geometry, Hook::WidgetChange, Hook::ScrollBars}) {
        for (const Victim victim : {Victim::OwnPanel, Victim::OtherPanel, Victim::Widget}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(hook)) + "/" + std::to_string(static_cast<int>(victim)));
            UIPanel* first = MakePanel("first", 0);
            UIPanel* second = MakePanel("second", 1);
            auto x = Atlas("X");
            QuadWidget* w = MakeQuad(first, "w", 1, x.Get());
            MakeQuad(first, "w2", 2, x.Get());
            MakeQuad(second, "v", 1, x.Get());
            // The objects are looked up now because the hook may have destroyed the components by
            // the time they are needed.
            GameObject* firstGo = first->gameObject();
            GameObject* secondGo = second->gameObject();
            GameObject* widgetGo = w->gameObject();
            bool done = false;
            const auto act = [&] {
                if (done) return;
                // Set before the destruction, so a callback raised during it, or later in the
                // pass, returns at once and the victim is destroyed once.
                done = true;
                // OwnPanel means `first`, which carries the geometry hook and owns `w`. The
                // scroll-bar hook does not look at which panel it was called for.
                GameObject* target = victim == Victim::OwnPanel     ? firstGo
                                     : victim == Victim::OtherPanel ? secondGo
                                                                    : widgetGo;
                Object::DestroyImmediate(target);
            };
            if (hook == Hook::Geometry) first->onGeometryUpdated = [&] { act(); };
            if (hook == Hook::WidgetChange) w->onChange = [&] { act(); };
            ScrollLinks bars;
            bars.onBars = [&] { act(); };
            if (hook == Hook::ScrollBars) UIToolkitLinks::Install(&bars);
            w->transform()->SetlocalPosition({5, 0, 0});
            Frames(2);
            // `bars` dies at the end of this round, so the fixture's links must be back in place
            // before that.
            UIToolkitLinks::Install(&links);
            // Without this a hook that was never called would let the round pass with nothing
            // destroyed.
            EXPECT_TRUE(done);
            // One panel is left when a panel was the victim and both when it was the widget;
            // IsAlive skips the one already gone.
            for (GameObject* go : {firstGo, secondGo}) {
                if (IsAlive(go)) Object::DestroyImmediate(go);
            }
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
