/*
 * Drives the cool-down component with a clock under the tests' control and checks what it does to
 * its sprites. With isCD set the component reads a slot of the clock; otherwise it compares an end
 * time stamp with the server time. Either way the share of time left becomes the fill amount of
 * the button sprite, and the overlay's colour is back at full brightness once the time is over.
 * Tests set the clock first, then call Refresh or step a frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/CoolDownComponet.h"
#include "support/SceneFixture.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace {

using namespace VornicEngine;

class FakeClock : public CoolDownClock {
public:
    std::map<int32_t, Ref<CoolDownItem>> slots;
    int32_t now = 1000;

    // An unknown slot gives an empty reference, which the component must take as finished.
    Ref<CoolDownItem> GetCoolDownData(int32_t idx) const override {
        auto it = slots.find(idx);
        return it != slots.end() ? it->second : Ref<CoolDownItem>();
    }
    int32_t GetServerGMTTime() const override { return now; }
    void Set(int32_t idx, float cur, float max) {
        auto item = MakeRef<CoolDownItem>();
        item->CurTime = cur;
        item->MaxTime = max;
        // Puts a new item into the slot; a test that wants to change the current item edits it
        // through `slots`.
        slots[idx] = item;
    }
};

class CoolDownTest : public RestTest::SceneFixture {
protected:
    // The clock is installed before Make adds a component, since a component needs one when it is
    // enabled. The destructor removes it before the member `clock` is destroyed.
    CoolDownTest() { CoolDownClock::Install(&clock); }
    ~CoolDownTest() override { CoolDownClock::Install(nullptr); }

    // A button sprite with a grey overlay and the cool-down component.
    CoolDownComponet* Make(bool isCD, bool forward) {
        auto go = Node("skill");
        keep.push_back(go);
        sprite = go->AddComponent<UISprite>();
        auto grayGo = Node("gray", go.Get());
        keep.push_back(grayGo);
        gray = grayGo->AddComponent<UISprite>();
        auto* cd = go->AddComponent<CoolDownComponet>();
        cd->isCD = isCD;
        cd->SetIsForward(forward);
        cd->SetGraySprite(gray);
        return cd;
    }

    FakeClock clock;
    // Both pointers refer to the button made last; `keep` holds the earlier ones alive.
    UISprite* sprite = nullptr;
    UISprite* gray = nullptr;
    std::vector<Ref<GameObject>> keep;
};

TEST_F(CoolDownTest, SlotModeFillsByTheTimeLeft) {
    struct Case {
        float cur;
        float max;
        bool forward;
        bool running;
        float fill;
    };
    // With 3 of 10 left, forward fills to 1 - 0.3 = 0.7 and backward to 0.3.
    const Case cases[] = {
        {3, 10, true, true, 0.7f}, {3, 10, false, true, 0.3f},
        {0, 10, true, false, 0},   {5, 0, true, false, 0},  // no full length: finished, no division by zero
        {5, -2, false, false, 0},
    };
    for (const Case& c : cases) {
        CoolDownComponet* cd = Make(true, c.forward);
        cd->SetCDIndex(7);
        clock.Set(7, c.cur, c.max);
        // 0.5 is no expected running fill, so finding it afterwards proves that a finished
        // cool-down left the fill alone.
        sprite->SetfillAmount(0.5f);
        cd->Refresh();
        EXPECT_EQ(sprite->type(), UIBasicSprite::Type::Filled);
        EXPECT_EQ(sprite->fillDirection(), UIBasicSprite::FillDirection::Radial360);
        if (c.running) {
            EXPECT_NEAR(sprite->fillAmount(), c.fill, 1e-5f) << c.cur << "/" << c.max;
            EXPECT_EQ(gray->color().r, CoolDownComponet::grayColor.r);
        } else {
            EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.5f) << c.cur << "/" << c.max;
            EXPECT_EQ(gray->color().r, 1.0f);
            // When the time is over, a forward button stays active and a backward one is hidden.
            EXPECT_EQ(cd->gameObject()->activeSelf(), c.forward);
        }
    }
}

TEST_F(CoolDownTest, UnknownSlotCountsAsFinished) {
    CoolDownComponet* cd = Make(true, false);
    cd->SetCDIndex(99);
    // The overlay starts out grey, so full brightness afterwards must come from Refresh.
    gray->Setcolor(CoolDownComponet::grayColor);
    cd->Refresh();
    EXPECT_EQ(gray->color().g, 1.0f);
    EXPECT_FALSE(cd->gameObject()->activeSelf());
}

TEST_F(CoolDownTest, TimeStampModeCountsDownToTheStamp) {
    struct Case {
        int32_t total;
        int32_t end;
        bool forward;
        bool running;
        float fill;
    };
    // The clock stands at 1000. An end at 1004 leaves 4 of 10, so forward gives 0.6 and backward
    // 0.4. An end at 1030 would give -2 and 3, clamped to 0 and 1.
    const Case cases[] = {
        {10, 1004, true, true, 0.6f},                                 // 4 of 10 s left
        {10, 1004, false, true, 0.4f}, {10, 1030, true, true, 0.0f},  // ends more than the total ahead: clamped
        {10, 1030, false, true, 1.0f},                                // 1000 + 10 - 1030 < 0: clamped at the other end
        {0, 1004, true, false, 0},                                    // no length: never a fill
        {10, 0, true, false, 0},       {10, 1000, true, false, 0},    // the stamp is now: over
    };
    for (const Case& c : cases) {
        CoolDownComponet* cd = Make(false, c.forward);
        cd->SetTotalTime(c.total);
        cd->SetEndTimeStamp(c.end);
        sprite->SetfillAmount(0.5f);
        cd->Refresh();
        if (c.running) {
            EXPECT_NEAR(sprite->fillAmount(), c.fill, 1e-5f) << c.total << " " << c.end;
        } else {
            EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.5f) << c.total << " " << c.end;
            EXPECT_EQ(gray->color().b, 1.0f);
        }
    }
}

TEST_F(CoolDownTest, FollowsTheClockEveryFrameAndNeedsOne) {
    CoolDownComponet* cd = Make(true, true);
    cd->SetCDIndex(1);
    clock.Set(1, 8, 10);
    // No Refresh is called here: the frame step alone must update the fill, 1 - 8/10 = 0.2.
    Frames(1);
    EXPECT_NEAR(sprite->fillAmount(), 0.2f, 1e-5f);
    clock.slots[1]->CurTime = 2;
    Frames(1);
    EXPECT_NEAR(sprite->fillAmount(), 0.8f, 1e-5f);

    // Without a time manager (none installed when it is enabled) nothing changes.
    CoolDownClock::Install(nullptr);
    // The clock is picked up on enabling, so the component is switched off and on to notice that
    // none is installed. Had it still followed the old one, 5 of 10 would give 0.5 instead of 0.8.
    cd->Setenabled(false);
    cd->Setenabled(true);
    clock.slots[1]->CurTime = 5;
    Frames(1);
    EXPECT_NEAR(sprite->fillAmount(), 0.8f, 1e-5f);
}

}  // namespace
