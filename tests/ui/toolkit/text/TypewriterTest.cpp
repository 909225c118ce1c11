// The typewriter effect over the fixture font, stepped with fixed real-time frames.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "FixtureFont.h"
#include "ui/toolkit/text/TypewriterEffect.h"

namespace ToolkitTests {
namespace {

class Typewriter : public ToolkitFixture {
protected:
    FixtureFont fixture;
    Ref<GameObject> go = MakeRef<GameObject>("typed");
    UILabel* label = nullptr;
    TypewriterEffect* effect = nullptr;
    int finished = 0;
    std::vector<TypewriterEffect*> currentInCallback;
    std::vector<Ref<GameObject>> made;

    void Make(const std::u16string& text, bool encoding = true) {
        label = go->AddComponent<UILabel>();
        label->SetbitmapFont(fixture.font);
        label->SetfontSize(10);
        label->SetDimensions(1000, 100);
        label->SetoverflowMethod(UILabel::Overflow::ClampContent);
        label->SetsupportEncoding(encoding);
        label->Settext(text);
        effect = go->AddComponent<TypewriterEffect>();
        made.push_back(go);
        EventDelegate::Add(&effect->onFinished.get(), EventDelegate::Callback([this] {
            ++finished;
            currentInCallback.push_back(TypewriterEffect::current);
        }));
    }
    void TearDown() override {
        // The callbacks count into this fixture: none may run once it is going.
        for (const Ref<GameObject>& m : made) {
            if (auto* e = m->GetComponent<TypewriterEffect>()) e->onFinished.get().clear();
        }
        made.clear();
        FeskTextScope::Reset();
        ToolkitFixture::TearDown();
    }
    // One frame of `dt` real seconds (a little over a twentieth, so that sums of float times never
    // fall just short of a due character); the label's text afterwards.
    std::u16string Step(float dt = 0.051f) {
        Frames(1, dt);
        return label->text();
    }
};

TEST_F(Typewriter, TwentyPerSecondShowsACharacterEachTwentiethOfASecond) {
    Make(u"abcdefghij");
    std::vector<std::u16string> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(Step());
    EXPECT_EQ(shown.front(), u"a");
    EXPECT_EQ(shown[4], u"abcde");
    EXPECT_EQ(shown.back(), u"abcdefghij");
    EXPECT_EQ(finished, 1);  // in the update that shows the last character
    EXPECT_FALSE(effect->isActive());
    ASSERT_EQ(currentInCallback.size(), 1u);
    EXPECT_EQ(currentInCallback[0], effect);
    EXPECT_EQ(TypewriterEffect::current, nullptr);
}

TEST_F(Typewriter, PeriodRules) {
    struct Case {
        std::u16string text;
        int framesToFinish;
    };
    // With a pause of 0.1 s after a sentence end: "a. b" pauses after ".", "1.5" does not, and a
    // period that ends the text pauses (after which the run is over anyway).
    for (const Case& c : {Case{u"a. b", 6}, Case{u"1.5x", 4}, Case{u"ab.", 3}}) {
        go = MakeRef<GameObject>("typed");
        finished = 0;
        Make(c.text);
        effect->delayOnPeriod = 0.1f;
        int frames = 0;
        while (finished == 0 && frames < 50) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToFinish) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(Typewriter, TagsAreRevealedWhole) {
    Make(u"[FF0000]ab");
    EXPECT_EQ(Step(), u"[FF0000]a");
    go = MakeRef<GameObject>("plain");
    Make(u"[FF0000]ab", false);
    EXPECT_EQ(Step(), u"[");
}

TEST_F(Typewriter, ZeroRateIsStoredAsOneAndDisableFinishes) {
    Make(u"abc");
    effect->charsPerSecond = 0;
    EXPECT_EQ(Step(), u"a");
    EXPECT_EQ(effect->charsPerSecond, 1);
    EXPECT_EQ(Step(0.5f), u"a");
    effect->Setenabled(false);
    EXPECT_EQ(label->text(), u"abc");
    EXPECT_EQ(finished, 1);
    // Enabled again: a new run from the label's text of that moment.
    label->Settext(u"xyz");
    effect->Setenabled(true);
    effect->charsPerSecond = 20;
    EXPECT_EQ(Step(), u"x");
}

TEST_F(Typewriter, FadeWritesAlphaTagsAndKeepFullDimensions) {
    Make(u"abcd");
    effect->fadeInTime = 0.2f;
    effect->keepFullDimensions = true;
    // First frame: "a" revealed at alpha 0, then faded by 0.051 / 0.2 (0x41 of 0xFF).
    EXPECT_EQ(Step(), u"[41]a[00]bcd");
    EXPECT_TRUE(label->alphaTags());
    EXPECT_EQ(Step(), u"[82]a[41]b[00]cd");
    // The label measures the hidden rest: its printed size is the whole text's.
    EXPECT_EQ(label->printedSize(), Vector2(24, 10));
    Frames(3, 0.051f);
    EXPECT_EQ(label->text(), u"abcd");
    EXPECT_FALSE(label->alphaTags());
}

}  // namespace
}  // namespace ToolkitTests
