/*
 * Checks how interface rectangles follow the targets their four sides are anchored to. The tests
 * build widgets under a panel, anchor them, run frames and compare the positions and sizes that
 * come out. They cover the order of updates within a frame, layouts that have left the per-frame
 * passes, and targets that refer to each other. The others look at the anchor points themselves:
 * their rounding, their values before and after writing, and their independence between copies.
 */
#include <functional>

#include "ToolkitFixture.h"
#include "engine/core/Time.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace ToolkitTests {
namespace {

class AnchorTest : public ToolkitFixture {};

// The target changes after the layout has settled, and a single frame must be enough for the
// follower to catch up. Had the follower used the target's old rectangle, it would lag one frame
// behind.
TEST_F(AnchorTest, TargetUpdatedLaterInTheFrameIsBroughtUpToDateFirst) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* follower = MakeQuad(panel, "follower", 1, mat.Get());
    QuadWidget* target = MakeQuad(panel, "target", 2, mat.Get());
    // Four zero offsets lay each side of the follower on the same side of the target, so it takes
    // over position and size.
    follower->SetAnchor(target->gameObject(), 0, 0, 0, 0);
    // One frame settles the anchors before the target changes.
    Frames(1);
    target->transform()->SetlocalPosition({100, 40, 0});
    target->SetDimensions(60, 30);
    Frames(1);
    // The follower runs first, pulls the target, and the target's own call returns at once.
    EXPECT_EQ(target->updateFrame(), VornicEngine::Time::frameCount());
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(100, 40, 0));
    EXPECT_EQ(follower->width(), 60);
    EXPECT_EQ(follower->height(), 30);
}

// A layout that stood still for some frames (its rectangles left the per-frame passes) still
// follows every change of what its anchors read: the target's placement (its own, its parent's or
// that of the target's own target), size and pivot, the follower's own placement, the anchor's
// offsets and target written through the shared point, and a new target.
TEST_F(AnchorTest, StillLayoutFollowsEveryChangeOfWhatItsAnchorsRead) {
    // The follower's position and size one frame after the change.
    struct Expect {
        Vector3 position;
        int32_t width, height;
    };
    // What a change may touch. The target sits under the holder, so moving the holder moves the
    // target without writing to the target's own transform.
    struct Setup {
        QuadWidget* target;
        QuadWidget* other;
        QuadWidget* follower;
        GameObject* holder;
    };
    struct Case {
        const char* what;
        std::function<void(Setup&)> change;
        Expect expect;
    };
    // Both rectangles start centred on the origin, 40 x 20, so the sides lie at -20, 20, -10 and
    // 10. Moving the left offset to -10 puts the left side at -30: width 50, centre -5. A right
    // side at relative 0.5 lies at the target's middle, 0: width 20, centre -10. With its pivot at
    // the bottom left the target spans 0 to 40 and 0 to 20, hence the centre (20, 10).
    const Case cases[] = {
        {"target moved",
         [](Setup& s) {
             s.target->transform()->SetlocalPosition({30, -20, 0});
         },
         {{30, -20, 0}, 40, 20}},
        {"target's parent moved",
         [](Setup& s) {
             s.holder->transform()->SetlocalPosition({7, 9, 0});
         },
         {{7, 9, 0}, 40, 20}},
        {"target resized", [](Setup& s) { s.target->SetDimensions(60, 30); }, {{0, 0, 0}, 60, 30}},
        {"target's pivot", [](Setup& s) { s.target->SetrawPivot(UIWidget::Pivot::BottomLeft); }, {{20, 10, 0}, 40, 20}},
        {"follower moved by hand",
         [](Setup& s) {
             // A placement set by hand does not last on an anchored rectangle: the next frame puts
             // it back on its target.
             s.follower->transform()->SetlocalPosition({5, 5, 0});
         },
         {{0, 0, 0}, 40, 20}},
        {"follower resized by hand", [](Setup& s) { s.follower->SetDimensions(8, 8); }, {{0, 0, 0}, 40, 20}},
        {"offset through the point",
         [](Setup& s) { s.follower->leftAnchor.edit().absolute = -10; },
         {{-5, 0, 0}, 50, 20}},
        {"relative through the point",
         [](Setup& s) { s.follower->rightAnchor.edit().relative = 0.5f; },
         {{-10, 0, 0}, 20, 20}},
        {"new target",
         [](Setup& s) { s.follower->SetAnchor(s.other->gameObject(), 0, 0, 0, 0); },
         {{-100, 50, 0}, 10, 6}},
        {"new target through the point",
         [](Setup& s) {
             // Writes the target into each point directly instead of going through SetAnchor;
             // ResetAnchors follows once all four are written.
             for (UIRect::AnchorPoint* ap : {&s.follower->leftAnchor.edit(), &s.follower->rightAnchor.edit(),
                                             &s.follower->bottomAnchor.edit(), &s.follower->topAnchor.edit()})
                 ap->target = Ref<Transform>(s.other->transform());
             s.follower->ResetAnchors();
         },
         {{-100, 50, 0}, 10, 6}},
        {"the target's own target moved",
         [](Setup& s) {
             // The offsets go left, bottom, right, top. The right side lands at -55 + 30 = -25 and
             // the top at 13 + 14 = 27, so with -65 and 7 the target keeps its 40 x 20 and its
             // centre is (-45, 17).
             s.target->SetAnchor(s.other->gameObject(), 0, 0, 30, 14);
             s.other->transform()->SetlocalPosition({-60, 10, 0});
         },
         // other (10 x 6 at -60, 10) spans -65 .. -55 and 7 .. 13: the target 40 x 20 from its
         // bottom left corner.
         {{-45, 17, 0}, 40, 20}},
        {"target disabled and moved",
         [](Setup& s) {
             // A disabled target still counts as a target: the follower moves to 12 with it and
             // keeps the size 40 x 20.
             s.target->Setenabled(false);
             s.target->transform()->SetlocalPosition({12, 0, 0});
         },
         {{12, 0, 0}, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* panel = MakePanel("panel");
        auto holder = Node("holder", panel->gameObject());
        // The setup holds only a raw pointer to the holder, so the reference is kept here.
        keep.push_back(holder);
        Setup s{MakeQuad(panel, "target", 1, nullptr), MakeQuad(panel, "other", 2, nullptr),
                MakeQuad(panel, "follower", 3, nullptr), holder.Get()};
        s.target->transform()->SetParent(holder->transform(), false);
        s.target->SetDimensions(40, 20);
        s.other->SetDimensions(10, 6);
        s.other->transform()->SetlocalPosition({-100, 50, 0});
        s.follower->SetAnchor(s.target->gameObject(), 0, 0, 0, 0);
        // Several frames without any change let the follower drop out of the per-frame passes.
        Frames(4);
        ASSERT_EQ(s.follower->transform()->localPosition(), Vector3(0, 0, 0));
        // Without this check a row could pass merely because the follower was still being updated
        // each frame, and would say nothing about waking it.
        ASSERT_FALSE(s.follower->updatesEnabled()) << "a still layout leaves the per-frame passes";
        c.change(s);
        // One frame only: the change has to bring the follower back in time for the very next
        // pass.
        Frames(1);
        EXPECT_EQ(s.follower->transform()->localPosition(), c.expect.position);
        EXPECT_EQ(s.follower->width(), c.expect.width);
        EXPECT_EQ(s.follower->height(), c.expect.height);
    }
}

// Each rectangle asks the other to update first, so without a stop the two would call each other
// endlessly. Reaching the checks shows that the frames ended, and the frame numbers show that both
// were updated; the resulting rectangles are not compared.
TEST_F(AnchorTest, RectanglesAnchoredToEachOtherDoNotRecurse) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* a = MakeQuad(panel, "a", 1, mat.Get());
    QuadWidget* b = MakeQuad(panel, "b", 2, mat.Get());
    a->SetAnchor(b->gameObject(), 0, 0, 0, 0);
    b->SetAnchor(a->gameObject(), 0, 0, 0, 0);
    Frames(2);
    EXPECT_EQ(a->updateFrame(), VornicEngine::Time::frameCount());
    EXPECT_EQ(b->updateFrame(), VornicEngine::Time::frameCount());
}

// The arguments are x, y, width and height, with y counted downward. The left side is at 10 and
// the right at 10 + 100 = 110, both from relative 0. The top is at -20 and the bottom at -(20 +
// 50) = -70, both from relative 1, the parent's upper edge.
TEST_F(AnchorTest, SetScreenRectCountsFromTheParentsTopLeft) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetScreenRect(10, 20, 100, 50);
    struct Case {
        const UIRect::AnchorPoint& ap;
        float relative;
        int absolute;
    };
    for (const Case& c : {Case{*w->leftAnchor, 0, 10}, Case{*w->rightAnchor, 0, 110}, Case{*w->bottomAnchor, 1, -70},
                          Case{*w->topAnchor, 1, -20}}) {
        EXPECT_EQ(c.ap.relative, c.relative);
        EXPECT_EQ(c.ap.absolute, c.absolute);
        // All four sides take the parent as their target although SetAnchor was not called.
        EXPECT_EQ(c.ap.targetTransform(), panel->transform());
    }
}

TEST_F(AnchorTest, AnchorPointSetAndNearest) {
    UIRect::AnchorPoint ap;
    // Halves round upward, not away from zero: 2.5 becomes 3 and -2.5 becomes -2.
    ap.Set(0.5f, 2.5f);
    EXPECT_EQ(ap.absolute, 3);
    ap.Set(0.5f, -2.5f);
    EXPECT_EQ(ap.absolute, -2);
    // The three distances belong to relative 0, 0.5 and 1. The first or second is chosen only when
    // its size is strictly the smallest; otherwise the third is. In the first row 0.4 and -0.4
    // tie, so the result is relative 1 with absolute 3, although 3 is the largest.
    struct Case {
        float a0, a1, a2, relative;
        int absolute;
    };
    for (const Case& c :
         {Case{0.4f, -0.4f, 3, 1, 3}, Case{1, 5, 3, 0, 1}, Case{5, 1, 3, 0.5f, 1}, Case{2, 2, 2, 1, 2}}) {
        ap.SetToNearest(c.a0, c.a1, c.a2);
        EXPECT_EQ(ap.relative, c.relative) << c.a0 << " " << c.a1 << " " << c.a2;
        EXPECT_EQ(ap.absolute, c.absolute);
    }
}

// A side reads as a fresh rectangle's until something is written to it, however it was read by the
// passes, asked for by the scripts, emptied or copied; what is written afterwards reaches that
// rectangle's own point only (the original of a copy, the copy and a fresh rectangle each read their
// own), and a side anchored and let go keeps what was written.
TEST_F(AnchorTest, SidesReadAsAFreshRectanglesUntilWritten) {
    struct Expect {
        float relative[4];  // left, bottom, right, top
        int32_t absolute[4];
        bool anchored;
    };
    // Without offsets, left and bottom sit at relative 0 and right and top at relative 1, so each
    // side would lie on the same side of a target.
    const Expect fresh{{0, 0, 1, 1}, {0, 0, 0, 0}, false};
    struct Case {
        const char* name;
        std::function<void(UIWidget*, UIPanel*)> act;
        bool copy;  // the checks read a copy of the widget made after `act`
        Expect expect;
    };
    // Makes the calls that read the anchors of a rectangle without a target; none of them may
    // leave a trace in the values.
    const auto readByThePasses = [](UIWidget* w, UIPanel*) {
        EXPECT_FALSE(w->isAnchored());
        EXPECT_FALSE(w->isFullyAnchored());
        w->ResetAndUpdateAnchors();
        w->Update();
    };
    // Each side must hand out a real point, and handing it out must not count as a write.
    const auto askedForByTheScripts = [](UIWidget* w, UIPanel*) {
        for (UIRect::AnchorSlot* slot : {&w->leftAnchor, &w->bottomAnchor, &w->rightAnchor, &w->topAnchor})
            EXPECT_NE(slot->get(), nullptr);
    };
    const auto anchoredThenLetGo = [](UIWidget* w, UIPanel* p) {
        w->SetAnchor(p->gameObject(), 1, 2, 3, 4);
        // The cast selects the GameObject overload. Letting go clears the target but leaves the
        // offsets 1, 2, 3 and 4 in place.
        w->SetAnchor(static_cast<GameObject*>(nullptr));
    };
    const auto anchored = [](UIWidget* w, UIPanel* p) { w->SetAnchor(p->gameObject(), 1, 2, 3, 4); };
    // Writes a single side, so the row shows that the other three still read as fresh.
    const auto oneSideWritten = [](UIWidget* w, UIPanel*) { w->rightAnchor.edit().absolute = 5; };
    // The numbers given to SetAnchor appear here in the same order: left, bottom, right, top.
    const Expect keptOffsets{{0, 0, 1, 1}, {1, 2, 3, 4}, false};
    const Expect anchoredOffsets{{0, 0, 1, 1}, {1, 2, 3, 4}, true};
    const Expect rightWritten{{0, 0, 1, 1}, {0, 0, 5, 0}, false};
    const std::vector<Case> cases = {
        {"untouched", [](UIWidget*, UIPanel*) {}, false, fresh},
        {"untouched, copied", [](UIWidget*, UIPanel*) {}, true, fresh},
        {"read by the passes", readByThePasses, false, fresh},
        {"read by the passes, copied", readByThePasses, true, fresh},
        {"asked for by the scripts", askedForByTheScripts, false, fresh},
        {"asked for by the scripts, copied", askedForByTheScripts, true, fresh},
        {"emptied on the left", [](UIWidget* w, UIPanel*) { w->leftAnchor.reset(nullptr); }, false, fresh},
        {"anchored, then let go", anchoredThenLetGo, false, keptOffsets},
        {"anchored, then let go, copied", anchoredThenLetGo, true, keptOffsets},
        {"anchored", anchored, false, anchoredOffsets},
        {"anchored, copied", anchored, true, anchoredOffsets},
        {"one side written", oneSideWritten, false, rightWritten},
        {"one side written, copied", oneSideWritten, true, rightWritten},
    };
    UIPanel* panel = MakePanel("panel");
    // Sprites: a kind that copies itself.
    const auto make = [&](const char* name) {
        auto go = Node(name, panel->gameObject());
        keep.push_back(go);
        return static_cast<UIWidget*>(go->AddComponent<UISprite>());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWidget* original = make("w");
        // The action comes before the copy, so a copied row shows what the copy takes over from
        // the original.
        c.act(original, panel);
        Ref<GameObject> copy;
        UIWidget* w = original;
        if (c.copy) {
            copy = Object::Instantiate(original->gameObject(), panel->transform());
            w = copy->GetComponent<UIWidget>();
            ASSERT_NE(w, nullptr);
        }
        // A frame passes before the checks, so the values must also survive the regular passes.
        Frames(1);
        // Same order as the arrays in Expect, so one index serves both.
        const UIRect::AnchorSlot* sides[4] = {&w->leftAnchor, &w->bottomAnchor, &w->rightAnchor, &w->topAnchor};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ((*sides[i])->relative, c.expect.relative[i]);
            EXPECT_EQ((*sides[i])->absolute, c.expect.absolute[i]);
            EXPECT_EQ((*sides[i])->targetTransform(), c.expect.anchored ? panel->transform() : nullptr);
            EXPECT_EQ((*sides[i])->targetCam.Get(), nullptr);
        }
        EXPECT_EQ(w->isAnchored(), c.expect.anchored);
        EXPECT_EQ(w->isFullyAnchored(), c.expect.anchored);

        // Written through the point the scripts get: this widget only.
        UIRect::AnchorPoint* left = w->leftAnchor.get();
        if (left == nullptr) {
            EXPECT_STREQ(c.name, "emptied on the left") << "only an emptied side has no point";
            // edit() must remain callable on an emptied side even though there is no point to keep
            // the value.
            w->leftAnchor.edit().absolute = 9;
            EXPECT_EQ(w->leftAnchor->absolute, 0) << "a write to an emptied side is dropped";
        } else {
            // From here on the point is written through the raw pointer, as a holder of it would
            // do; the slot must read the new value and still return the same point.
            left->absolute = 9;
            left->relative = 0.25f;
            EXPECT_EQ(w->leftAnchor->absolute, 9);
            EXPECT_EQ(w->leftAnchor.get(), left) << "the side keeps the point it handed out";
            if (c.copy) {
                // For the anchored copy the original still reads 1 on the left while the copy
                // reads 9.
                EXPECT_EQ(original->leftAnchor->absolute, c.expect.absolute[0]) << "the original is apart";
            }
        }
        // Made after the writes above: if they had reached a point shared by unwritten sides, this
        // widget would read 9 on its left instead of 0.
        UIWidget* other = make("fresh");
        for (size_t i = 0; i < 4; ++i) {
            const UIRect::AnchorSlot* side[4] = {&other->leftAnchor, &other->bottomAnchor, &other->rightAnchor,
                                                 &other->topAnchor};
            EXPECT_EQ((*side[i])->relative, fresh.relative[i]) << "a fresh widget, side " << i;
            EXPECT_EQ((*side[i])->absolute, 0) << "a fresh widget, side " << i;
        }
        Frames(1);
        // Only the copied rows have a copy to destroy. The frame after the removals lets them take
        // effect before the next row.
        if (copy) Object::DestroyImmediate(copy.Get());
        Object::DestroyImmediate(original->gameObject());
        Object::DestroyImmediate(other->gameObject());
        Frames(1);
    }
}

// Being able to take anchors and having a target are separate answers; a widget just made gives
// yes to the first and no to the second.
TEST_F(AnchorTest, UnanchoredRectangleIsNotAnchoredEvenWhenItCouldBe) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    EXPECT_TRUE(w->canBeAnchored());
    EXPECT_FALSE(w->isAnchored());
}

}  // namespace
}  // namespace ToolkitTests
