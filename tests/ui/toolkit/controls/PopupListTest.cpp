// The popup list's drop-down: rows and highlight, where it opens, how it fades in, the ways it opens
// and closes, and the keys that move the highlight.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../InputFixture.h"
#include "../text/FixtureFont.h"
#include "engine/render/Font.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/tweens/TweenPosition.h"

namespace ToolkitTests {
namespace {

using namespace VornicEngine;

// The fixture builds popups on demand and records what they report. The notify handler set in the
// constructor appends the value of the current list to chosen whenever a choice is announced. The
// drop-down lives in static members of UIPopupList, so one list is open at a time and the
// destructor has to reset that state for the next test.
class PopupListTest : public InputFixture {
protected:
    PopupListTest() {
        font.AddSprite("bg", 0, 220, 16, 16, 0, 0);
        font.AddSprite("hl", 20, 220, 16, 16, 0, 0);
        UICamera::onNotifyHandler = [this](GameObject*, const std::string& name, System::Object*, System::Object*) {
            if (name == "UIPopupListChange") chosen.push_back(UIPopupList::current->value().value_or("<none>"));
        };
    }
    ~PopupListTest() override {
        UICamera::onNotifyHandler = nullptr;
        // Close comes first, while current and mChild still refer to the open list. The pointers
        // and the fade-out time are cleared after it.
        UIPopupList::Close();
        UIPopupList::current = nullptr;
        UIPopupList::mChild = nullptr;
        UIPopupList::mFadeOutComplete = 0;
        // A failed ASSERT can leave a test while it has the time scale changed, so it is restored
        // here as well.
        Time::SettimeScale(1.0f);
    }

    // A 120 x 30 popup centred on screen point (x, y), three rows, settled.
    UIPopupList* Popup(float x = 400.0f, float y = 500.0f, UILabel* textLabel = nullptr) {
        // Camera and panel are made only when missing. A test can therefore prepare its own panel
        // first, and a loop can call Popup repeatedly on the same one.
        if (camera == nullptr) camera = MakeCamera();
        if (panel == nullptr) panel = MakePanel("panel");
        QuadWidget* q = Button(panel, "popup", x, y, 0, 120, 30);
        auto* p = q->gameObject()->AddComponent<UIPopupList>();
        p->atlas = Ref<UIAtlas>(font.atlas);
        p->bitmapFont = Ref<UIFont>(font.font);
        p->fontSize = 10;
        p->backgroundSprite = "bg";
        p->highlightSprite = "hl";
        p->items = {"One", "Two", "Three"};
        // The label has to be in place before the frame below: during it the list moves the label
        // to its change list and clears this field.
        p->textLabel = Ref<UILabel>(textLabel);
        Frames(1);
        return p;
    }
    // Dereferences the drop-down, so it may be called only while a list is open.
    static Vector3 ChildPosition() { return UIPopupList::mChild->transform()->localPosition(); }

    FixtureFont font;
    UICamera* camera = nullptr;
    UIPanel* panel = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(PopupListTest, OpensWithRowsAndChoosesTheHighlightedRowOnALaterClick) {
    UIPopupList* p = Popup();
    // Set before opening, as the list places its highlight on the row of this index when it opens.
    p->SetselectIndex(1);
    p->OnClick();
    ASSERT_TRUE(IsAlive(UIPopupList::mChild));
    EXPECT_EQ(UIPopupList::mChild->name(), "Drop-down List");
    EXPECT_EQ(UIPopupList::current, p);
    EXPECT_EQ(p->source.Get(), p->gameObject()) << "nothing hovered: the control is the source";
    ASSERT_EQ(p->rows().size(), 3u);
    EXPECT_EQ(p->rows()[0]->textUtf8(), "One");
    EXPECT_EQ(p->rows()[2]->gameObject()->name(), "2");
    EXPECT_EQ(p->highlightedLabel(), p->rows()[1].Get());
    EXPECT_EQ(p->rows()[0]->width(), p->rows()[1]->width()) << "every row as wide as the widest";
    // The background is at least 8 wider than the rows, which leaves room for a border around
    // them.
    EXPECT_GE(p->background()->width(), p->rows()[0]->width() + 8);

    p->OnClick();
    EXPECT_TRUE(chosen.empty()) << "a click in the opening frame chooses nothing";
    EXPECT_TRUE(IsAlive(UIPopupList::mChild));

    // Once a frame has passed since the opening, a click on the control means choosing the
    // highlighted row.
    Frames(1);
    p->OnClick();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Two"}));
    // The index outlives the choice although the value does not, so later code should ask for the
    // index.
    EXPECT_EQ(p->selectIndex(), 1);
    EXPECT_EQ(p->value(), std::nullopt) << "the choice is visible only while it is reported";
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    EXPECT_EQ(UIPopupList::current, nullptr);
}

TEST_F(PopupListTest, OpenModes) {
    UIPopupList* p = Popup();
    p->openOn = UIPopupList::OpenOn::RightClick;
    // The list tells the mouse buttons apart by the touch id: -1 is the left button and -2 the
    // right one.
    UICamera::currentTouchID = -1;
    p->OnClick();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild)) << "a left click does not open a right-click list";
    p->OnDoubleClick();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    UICamera::currentTouchID = -2;
    p->OnClick();
    EXPECT_TRUE(IsAlive(UIPopupList::mChild));
    UIPopupList::Close();
    // Gives the closed list time to finish fading before the same control opens again.
    Frames(20);

    p->openOn = UIPopupList::OpenOn::DoubleClick;
    p->OnClick();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    p->OnDoubleClick();
    EXPECT_TRUE(IsAlive(UIPopupList::mChild));
    UIPopupList::Close();
    Frames(20);

    // In manual mode neither kind of click opens the list, so Show is the one way left.
    p->openOn = UIPopupList::OpenOn::Manual;
    p->OnClick();
    p->OnDoubleClick();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    p->Show();
    EXPECT_TRUE(IsAlive(UIPopupList::mChild));
    UICamera::currentTouchID = -100;
}

TEST_F(PopupListTest, AnIndexOutsideTheRowsHighlightsNothing) {
    // The rows have the indices 0 to 2. The values tried are one below the range, the first one
    // past it and one far outside.
    for (int32_t index : {-1, 3, 99}) {
        SCOPED_TRACE(index);
        UIPopupList* p = Popup();
        p->SetselectIndex(index);
        p->isAnimated = false;  // the opening slide would move the highlight too
        p->Show();
        ASSERT_TRUE(IsAlive(UIPopupList::mChild));
        EXPECT_EQ(p->highlightedLabel(), nullptr);
        // Kept its first place: where the top-left pivot moved the new 100 x 100 part, on no row.
        EXPECT_EQ(p->highlight()->transform()->localPosition(), Vector3(-50.0f, 50.0f, 0.0f));
        // Closes the list and destroys its control, so that the next turn's popup at the same
        // point starts without leftovers.
        UIPopupList::Close();
        Frames(20);
        Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(PopupListTest, AutoOpensUpwardsInTheLowerHalfOfTheView) {
    struct Case {
        float y;
        UIPopupList::Position position;
        bool above;
    };
    // Auto looks at the control's height on the screen: at 100 it opens upwards and at 600
    // downwards. The last two cases ask for the opposite side at the same heights and so show that
    // an explicit position wins.
    const Case cases[] = {
        {100.0f, UIPopupList::Position::Auto, true},
        {600.0f, UIPopupList::Position::Auto, false},
        {100.0f, UIPopupList::Position::Below, false},
        {600.0f, UIPopupList::Position::Above, true},
    };
    // A clipping panel keeps the list where it opens (no shift to stay on screen).
    camera = MakeCamera();
    panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        UIPopupList* p = Popup(400.0f, c.y);
        p->position = c.position;
        // Without the opening animation the list stands at its final place at once, and the
        // position can be read with no frame in between.
        p->isAnimated = false;
        p->Show();
        ASSERT_TRUE(IsAlive(UIPopupList::mChild));
        // The control is 30 high, so at y = 100 its edges are 115 and 85.
        const float top = c.y + 15.0f;
        const float bottom = c.y - 15.0f;
        if (c.above) {
            // The drop-down's origin is its top-left corner. Opening upwards it must sit a full
            // background height above the control's top, so that its lower edge touches the
            // control.
            EXPECT_EQ(ChildPosition().y, top + static_cast<float>(p->background()->height()));
        } else {
            EXPECT_EQ(ChildPosition().y, bottom);
        }
        EXPECT_EQ(ChildPosition().x, 340.0f) << "the control's left edge";
        UIPopupList::Close();
        Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(PopupListTest, UnderATenthOfTheTimeScaleOnlyTheBackgroundFades) {
    struct Case {
        float timeScale;
        bool rowsAnimate;
    };
    // The row animation is skipped for a scale above zero but under a tenth, as with 0.05. A scale
    // of exactly 0 is not part of that range and animates like 1.
    for (const Case c : {Case{0.05f, false}, Case{0.0f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.timeScale);
        UIPopupList* p = Popup();
        // Changed only after Popup has settled, and before Show, which decides by the scale
        // whether the rows animate.
        Time::SettimeScale(c.timeScale);
        p->Show();
        ASSERT_TRUE(IsAlive(UIPopupList::mChild));
        // No frame has run since Show, so an alpha of 0 is the start of the fade and an alpha of 1
        // on a row means that it does not fade.
        EXPECT_EQ(p->background()->color().a, 0.0f) << "the background always fades in";
        const UILabel* row = p->rows()[0].Get();
        EXPECT_EQ(row->color().a, c.rowsAnimate ? 0.0f : 1.0f);
        EXPECT_EQ(row->GetComponent<TweenPosition>() != nullptr, c.rowsAnimate);
        // Back to normal before the frames below, which let the closing list finish.
        Time::SettimeScale(1.0f);
        UIPopupList::Close();
        Frames(20);
        Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(PopupListTest, NoItemsOrNoFontCloseInsteadOfOpening) {
    UIPopupList* p = Popup();
    // Popup sets no true-type font, so without the bitmap font the list has nothing to print its
    // rows with.
    p->bitmapFont = nullptr;
    p->Show();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    p->bitmapFont = Ref<UIFont>(font.font);
    p->Show();
    ASSERT_TRUE(IsAlive(UIPopupList::mChild));
    // Showing a list that has become empty closes the open drop-down, where a mere refusal would
    // leave stale rows on the screen.
    p->items.clear();
    p->Show();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild)) << "the open list closed";
    EXPECT_EQ(UIPopupList::current, nullptr);
    Frames(20);
    p->Show();
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
}

TEST_F(PopupListTest, KeysMoveTheHighlightAndCancelCloses) {
    UIPopupList* p = Popup();
    // With the animation off, the positions compared below are final and not on their way.
    p->isAnimated = false;
    p->Show();
    ASSERT_EQ(p->highlightedLabel(), p->rows()[0].Get());
    p->OnNavigate(KeyCode::UpArrow);
    EXPECT_EQ(p->highlightedLabel(), p->rows()[0].Get()) << "nothing above the first row";
    // Three steps from row 0 go to 1, then 2, then stay at 2: the highlight stops at the last row
    // and does not wrap round.
    p->OnNavigate(KeyCode::DownArrow);
    p->OnNavigate(KeyCode::DownArrow);
    p->OnNavigate(KeyCode::DownArrow);
    EXPECT_EQ(p->highlightedLabel(), p->rows()[2].Get());
    EXPECT_EQ(p->highlight()->transform()->localPosition().y, p->rows()[2]->transform()->localPosition().y);
    // Hovering moves the same highlight as the keys, so whichever came last decides the row.
    p->OnItemHover(p->rows()[1]->gameObject(), true);
    EXPECT_EQ(p->highlightedLabel(), p->rows()[1].Get());
    // Cancel reports nothing, even though the highlight has moved to another row by then.
    p->OnKey(KeyCode::Escape);
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PopupListTest, ClosesOnceTheSelectionMovesAway) {
    UIPopupList* p = Popup();
    auto elsewhere = Node("elsewhere");
    keep.push_back(elsewhere);
    p->Show();
    // The list checks the selection as frames pass, so it has to survive some of them before the
    // selection moves.
    Frames(2);
    ASSERT_TRUE(IsAlive(UIPopupList::mChild)) << "still selected: stays open";
    UICamera::SetselectedObject(elsewhere.Get());
    Frames(1);
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
    EXPECT_FALSE(UIPopupList::isOpen());
}

TEST_F(PopupListTest, PressingARowChoosesIt) {
    UIPopupList* p = Popup();
    std::vector<std::string> seen;
    // While onChange runs, current is the list that reports, so a callback needs no pointer of its
    // own to it.
    EventDelegate::Add(&p->onChange.get(), EventDelegate::Callback([&] {
        seen.push_back(UIPopupList::current->value().value_or("<none>"));
    }));
    p->Show();
    // The second argument tells a press from a release: with false the list stays open and nothing
    // is chosen.
    p->OnItemPress(p->rows()[2]->gameObject(), false);
    EXPECT_TRUE(seen.empty()) << "only a press chooses";
    p->OnItemPress(p->rows()[2]->gameObject(), true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Three"}));
    EXPECT_EQ(p->selectIndex(), 2);
    EXPECT_FALSE(IsAlive(UIPopupList::mChild));
}

TEST_F(PopupListTest, LabelsShowTheChoiceAndTheProgress) {
    auto shown = Node("shown");
    keep.push_back(shown);
    auto* label = shown->AddComponent<UILabel>();
    UIPopupList* p = Popup(400.0f, 500.0f, label);
    EXPECT_EQ(p->textLabel, nullptr) << "the legacy label joined the change list";
    p->Show();
    p->OnItemPress(p->rows()[1]->gameObject(), true);
    EXPECT_EQ(label->textUtf8(), "Two");

    auto barGo = Node("bar");
    keep.push_back(barGo);
    auto* bar = barGo->AddComponent<UIProgressBar>();
    // The bar reports its initial value in its first frame. Letting that pass before adding the
    // callback keeps the label's text unchanged until the value is set below.
    Frames(1);
    EventDelegate::Add(&bar->onChange.get(), EventDelegate::Callback::Of<&UILabel::SetCurrentPercent>(label));
    bar->Setvalue(0.425f);
    EXPECT_EQ(label->textUtf8(), "42%") << "halves round to even";
    EventDelegate::Set(&bar->onChange.get(), EventDelegate::Callback::Of<&UILabel::SetCurrentProgress>(label));
    // The other method prints the same kind of value as a fraction with two decimals.
    bar->Setvalue(0.5f);
    EXPECT_EQ(label->textUtf8(), "0.50");
}

// Which font the rows print with: the true-type font when set (also beside a bitmap font), else the
// bitmap font. Printed through the true-type font the rows have width even without a bitmap font.
TEST_F(PopupListTest, RowsPrintWithTheTrueTypeFontWhenOneIsSet) {
    Ref<Font> trueType = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(trueType) << "fonts-dejavu-core is needed (scripts/setup)";
    struct Case {
        const char* name;
        bool bitmap;
        bool dynamic;
    };
    for (const Case& c :
         {Case{"bitmap only", true, false}, Case{"true-type only", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        UIPopupList* p = Popup();
        p->bitmapFont = c.bitmap ? Ref<UIFont>(font.font) : nullptr;
        p->trueTypeFont = c.dynamic ? trueType : nullptr;
        p->fontSize = 18;
        p->isAnimated = false;
        EXPECT_TRUE(p->isValid());
        // A true-type font is asked for the wanted size directly, which makes the scale 1. A
        // bitmap font keeps its default size and the scale makes up the difference, 18 divided by
        // that size.
        EXPECT_EQ(p->activeFontSize(), c.dynamic ? 18 : font.font->defaultSize());
        EXPECT_FLOAT_EQ(p->activeFontSize() * p->activeFontScale(), 18.0f) << "rows are 18 high either way";
        p->Show();
        ASSERT_TRUE(IsAlive(UIPopupList::mChild));
        ASSERT_EQ(p->rows().size(), 3u);
        for (const Ref<UILabel>& row : p->rows()) {
            UIFont* used = row->bitmapFont();
            ASSERT_NE(used, nullptr);
            // A row prints through a UIFont in either case. For a true-type font that UIFont wraps
            // the font, so the wrapped font is compared, not the UIFont itself.
            if (c.dynamic) {
                EXPECT_EQ(used->dynamicFont(), trueType.Get());
                EXPECT_EQ(row->fontSize(), 18);
            } else {
                EXPECT_EQ(used, font.font);
            }
            // A printed width above zero shows that the font produced glyphs, which the checks on
            // the font pointers alone cannot tell.
            EXPECT_GT(row->printedSize().x, 0.0f) << row->textUtf8();
        }
        UIPopupList::Close();
        Frames(20);
        Object::DestroyImmediate(p->gameObject());
    }
}

// When the list is enabled the older font field and size factor move into the current fields; a
// bitmap font that prints through a true-type font hands that font over.
TEST_F(PopupListTest, EnablingTakesOverTheOlderFontSettings) {
    Ref<Font> trueType = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(trueType) << "fonts-dejavu-core is needed (scripts/setup)";
    auto dynamicGo = Node("dynamic font");
    keep.push_back(dynamicGo);
    // This UIFont prints through the true-type font and adds a bold style. The cases use it both
    // in the older field and in the bitmap field.
    auto* dynamicFont = dynamicGo->AddComponent<UIFont>();
    dynamicFont->SetdynamicFont(trueType.Get());
    dynamicFont->SetdynamicFontStyle(FontStyle::Bold);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t bitmapSize = font.font->defaultSize();
    // legacy and textScale are written to the older fields, bitmap to the current one. The wants
    // members are what the current fields should hold after enabling.
    struct Case {
        const char* name;
        UIFont* legacy;
        UIFont* bitmap;
        float textScale;
        bool wantsTrueType;
        UIFont* wantsBitmap;
        int32_t wantsSize;
    };
    // Popup leaves the size at 10, and a factor of 0 or NaN keeps it. A factor of 2 gives twice
    // the bitmap font's default size, rounded. With no bitmap font the factor of 3 gives 16. A
    // bitmap font beside an older true-type font is kept, but one that itself wraps a true-type
    // font is emptied.
    const Case cases[] = {
        {"older bitmap font", font.font, nullptr, 0.0f, false, font.font, 10},
        {"older true-type font beside a bitmap font", dynamicFont, font.font, 0.0f, true, font.font, 10},
        {"older true-type font", dynamicFont, nullptr, 0.0f, true, nullptr, 10},
        {"true-type bitmap font", nullptr, dynamicFont, 0.0f, true, nullptr, 10},
        {"size factor", nullptr, font.font, 2.0f, false, font.font,
         static_cast<int32_t>(std::lround(bitmapSize * 2.0f))},
        {"size factor without a bitmap font", nullptr, nullptr, 3.0f, false, nullptr, 16},
        {"size factor NaN", nullptr, font.font, nan, false, font.font, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIPopupList* p = Popup();
        // Popup has already enabled the list once with the older fields empty. The takeover runs
        // on enabling, so the list is switched off while the fields are filled.
        p->Setenabled(false);
        p->font = Ref<UIFont>(c.legacy);
        p->bitmapFont = Ref<UIFont>(c.bitmap);
        p->textScale = c.textScale;
        p->Setenabled(true);
        // The older fields are emptied by the takeover, so enabling the list again cannot apply
        // the font or the factor a second time.
        EXPECT_EQ(p->font, nullptr);
        EXPECT_EQ(p->textScale, 0.0f);
        EXPECT_EQ(p->trueTypeFont.Get(), c.wantsTrueType ? trueType.Get() : nullptr);
        EXPECT_EQ(p->bitmapFont.Get(), c.wantsBitmap);
        EXPECT_EQ(p->fontSize, c.wantsSize);
        // A true-type font from the older field brings its style along.
        if (c.legacy == dynamicFont) {
            EXPECT_EQ(p->fontStyle, static_cast<int32_t>(FontStyle::Bold));
        }
        Object::DestroyImmediate(p->gameObject());
    }
}

}  // namespace
}  // namespace ToolkitTests
