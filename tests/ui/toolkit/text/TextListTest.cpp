// The scrolling text list over the fixture font: history, chat style, shared histories, colours on
// wrapped lines and re-wrapping on resize.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "FixtureFont.h"
#include "ui/toolkit/text/UITextList.h"

namespace ToolkitTests {
namespace {

class TextList : public ToolkitFixture {
protected:
    FixtureFont fixture;

    void TearDown() override {
        UITextList::ResetHistory();
        FeskTextScope::Reset();
        ToolkitFixture::TearDown();
    }
    // A list on an object of that name with a 30 x 20 label: five letters a line, two lines shown.
    UITextList* Make(const std::string& name, UITextList::Style style) {
        auto go = Node(name);
        keep.push_back(go);
        auto child = Node("label", go.Get());
        keep.push_back(child);
        UILabel* label = child->AddComponent<UILabel>();
        label->SetbitmapFont(fixture.font);
        label->SetfontSize(10);
        label->SetDimensions(30, 20);
        auto* list = go->AddComponent<UITextList>();
        list->style = style;
        Frames(1);
        return list;
    }
};

TEST_F(TextList, HistoryKeepsTheNewestParagraphs) {
    UITextList* list = Make("log", UITextList::Style::Text);
    for (int i = 0; i <= 100; ++i) list->Add("p" + std::to_string(i));
    ASSERT_EQ(list->paragraphs().size(), 100u);
    EXPECT_EQ(list->paragraphs().front().text, u"p1");
    EXPECT_EQ(list->paragraphs().back().text, u"p100");
    // Text style shows the oldest lines first, each in the tint it was wrapped with.
    EXPECT_EQ(list->textLabel->text(), u"[FFFFFF]p1[-]\n[FFFFFF]p2[-]");
    EXPECT_EQ(list->scrollHeight(), 98);
}

TEST_F(TextList, ChatStyleShowsTheNewestAtTheBottom) {
    UITextList* list = Make("chat", UITextList::Style::Chat);
    EXPECT_EQ(list->scrollValue(), 1.0f);
    EXPECT_EQ(list->textLabel->pivot(), UIWidget::Pivot::BottomLeft);
    for (const char* line : {"a", "b", "c"}) list->Add(std::string(line));
    EXPECT_EQ(list->textLabel->text(), u"[FFFFFF]b[-]\n[FFFFFF]c[-]");
    list->OnScroll(1.0f);  // one line up
    EXPECT_EQ(list->scrollValue(), 0.0f);
    EXPECT_EQ(list->textLabel->text(), u"[FFFFFF]a[-]\n[FFFFFF]b[-]");
    list->OnScroll(std::nanf(""));
    EXPECT_EQ(list->scrollValue(), 0.0f);

    // A second list on an object of the same name shows the same history.
    UITextList* twin = Make("chat", UITextList::Style::Chat);
    EXPECT_EQ(&twin->paragraphs(), &list->paragraphs());
    twin->Add(std::string("d"));
    EXPECT_EQ(list->paragraphs().size(), 4u);
}

TEST_F(TextList, ColoursOnEveryWrappedLineAndRewrapOnResize) {
    UITextList* list = Make("colours", UITextList::Style::Text);
    list->Add(std::string("[FF0000]abcdefgh[-]"));
    const auto& lines = list->paragraphs().front().lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"[FFFFFF][FF0000]abcde[-][-][-]");
    EXPECT_EQ(lines[1], u"[FFFFFF][FF0000]fgh[-][-]");
    list->textLabel->SetDimensions(60, 20);
    Frames(1);
    EXPECT_EQ(list->paragraphs().front().lines.size(), 1u);
}

// A line height a hair above zero (size 0 and a tiny float spacing, both a script's to set) makes the
// count of lines that fit huge: it saturates instead of overflowing the integer.
TEST_F(TextList, AnyLineHeightGivesACountOfVisibleLines) {
    for (const float spacing : {1e-30f, 1e-7f}) {
        SCOPED_TRACE(spacing);
        UITextList* list = Make("tiny", UITextList::Style::Text);
        list->textLabel->SetfontSize(0);
        list->textLabel->SetuseFloatSpacing(true);
        list->textLabel->SetfloatSpacingY(spacing);
        list->textLabel->SetDimensions(30, 100000);
        for (const char* line : {"a", "b", "c"}) list->Add(std::string(line));
        list->SetscrollValue(0.5f);
        EXPECT_EQ(list->scrollHeight(), 0);
        list->Clear();
        UITextList::ResetHistory();
    }
}

}  // namespace
}  // namespace ToolkitTests
