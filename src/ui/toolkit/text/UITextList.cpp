/*
 * Turns a history of paragraphs into the run of wrapped lines that a label shows. Rebuild wraps
 * each paragraph at the label's present width, caches the lines in the history and counts them;
 * UpdateVisibleText then uses mScroll to pick the window of lines that becomes the label's text.
 * The second relies on the first's cached lines and total, so a new paragraph or a resize goes
 * through Rebuild, while a scroll needs only UpdateVisibleText. Histories sit in a process-wide
 * map keyed by object name.
 */
#include "ui/toolkit/text/UITextList.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/layout/UIScrollViewBar.h"
#include "ui/toolkit/text/FeskText.h"

SYSTEM_TYPE_CREATABLE(UITextList);

using VornicEngine::IsAlive;

namespace {

std::map<std::string, std::shared_ptr<UITextList::History>>& Histories() {
    static std::map<std::string, std::shared_ptr<UITextList::History>> histories;
    return histories;
}

// The whole lines of `lh` that fit the label; a line height a hair above zero (a size of 0 and a tiny
// spacing) gives the integers' end, never an undefined conversion.
int32_t VisibleLines(const UILabel& label, float lh) {
    return lh > 0.0f ? VornicEngine::Mathf::FloorToInt(static_cast<float>(label.height()) / lh) : 0;
}

}  // namespace

UITextList::UITextList() {
    RegisterMessage<&UITextList::OnScroll>("OnScroll");
    RegisterMessage<&UITextList::OnDrag>("OnDrag");
}

// Only the map lets go here: a list that already fetched its history still holds it through its
// own pointer.
void UITextList::ResetHistory() { Histories().clear(); }

UITextList::History& UITextList::paragraphs() {
    // Looked up on first use and then kept, so an object renamed later stays with the history of
    // its earlier name.
    if (!mParagraphs.get()) {
        std::shared_ptr<History>& shared = Histories()[gameObject() != nullptr ? gameObject()->name() : std::string()];
        if (!shared) shared = std::make_shared<History>();
        mParagraphs = shared;
    }
    return *mParagraphs.get();
}

float UITextList::lineHeight() const {
    if (!isValid()) return 20.0f;
    return static_cast<float>(textLabel->fontSize()) + textLabel->effectiveSpacingY();
}

int32_t UITextList::scrollHeight() const {
    if (!isValid()) return 0;
    const float lh = lineHeight();
    const int32_t visible = VisibleLines(*textLabel, lh);
    // With 30 lines and 5 visible, 25 can be scrolled; 0 means all fit, which OnScroll and OnDrag
    // test before dividing.
    return std::max(0, mTotalLines - visible);
}

void UITextList::SetscrollValue(float value) {
    // std::clamp would let NaN through, so any non-finite value becomes 0 first.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (!isValid() || mScroll == value) return;
    if (IsAlive(scrollBar)) {
        // mScroll is not written here: the bar's notification brings the value back through
        // OnScrollBar.
        scrollBar->Set(value, true);
    } else {
        mScroll = value;
        UpdateVisibleText();
    }
}

void UITextList::Clear() {
    paragraphs().clear();
    UpdateVisibleText();
}

void UITextList::Add(std::string_view utf8) { Add(System::Text::Utf::ToUtf16(utf8)); }

void UITextList::Add(const std::u16string& text) {
    History& history = paragraphs();
    Paragraph paragraph;
    // The limit is at least 1, so front() is never asked of an empty history. One paragraph leaves
    // per call, so lowering paragraphHistory later does not shorten the list.
    if (static_cast<int32_t>(history.size()) >= std::max(paragraphHistory, 1)) {
        paragraph = std::move(history.front());
        history.erase(history.begin());
    }
    paragraph.text = text;
    history.push_back(std::move(paragraph));
    Rebuild();
}

void UITextList::Start() {
    if (!isValid()) {
        if (UILabel* child = gameObject()->GetComponentInChildren<UILabel>()) textLabel = Ref<UILabel>(child);
    }
    if (IsAlive(scrollBar)) {
        // Remembers which bar got the entry, as scrollBar may be reassigned before OnDestroy.
        // Subscribing precedes the SetscrollValue calls below, which reach mScroll through this
        // callback.
        mBarWithEntry = VornicEngine::WeakObject<UIProgressBar>(scrollBar.Get());
        EventDelegate::Add(&scrollBar->onChange.get(), EventDelegate::Callback::Of<&UITextList::OnScrollBar>(this));
    }
    if (!isValid()) return;
    textLabel->SetoverflowMethod(UILabel::Overflow::ClampContent);
    if (style == Style::Chat) {
        textLabel->Setpivot(UIWidget::Pivot::BottomLeft);
        SetscrollValue(1.0f);
    } else {
        textLabel->Setpivot(UIWidget::Pivot::TopLeft);
        SetscrollValue(0.0f);
    }
}

void UITextList::OnDestroy() {
    // The bar may outlive the list: its entry leaves it.
    if (UIProgressBar* bar = mBarWithEntry.get().Get()) {
        EventDelegate::Remove(&bar->onChange.get(), EventDelegate::Callback::Of<&UITextList::OnScrollBar>(this));
    }
    mBarWithEntry = VornicEngine::WeakObject<UIProgressBar>();
}

void UITextList::Update() {
    // The last sizes start at 0, so the first Update with a sized, valid label also wraps what the
    // shared history already holds.
    if (isValid() && (textLabel->width() != mLastWidth || textLabel->height() != mLastHeight)) Rebuild();
}

void UITextList::Rebuild() {
    if (!isValid()) return;
    mLastWidth = textLabel->width();
    mLastHeight = textLabel->height();
    textLabel->UpdateFeskText();
    // Lifted after UpdateFeskText has copied the label's settings, so that paragraphs are wrapped
    // in full and not cut at the label's height.
    FeskText::rectHeight = FeskText::kNoLimit;
    FeskText::regionHeight = FeskText::kNoLimit;
    mTotalLines = 0;
    std::u16string wrapped;
    for (Paragraph& p : paragraphs()) {
        FeskText::WrapText(p.text, wrapped, false, true, false);
        p.lines.clear();
        // "ab\ncd" gives "ab" (break at 2, next start 3) and then the rest, "cd". An empty
        // paragraph still counts as one empty line.
        size_t start = 0;
        for (size_t at = wrapped.find(u'\n'); at != std::u16string::npos; at = wrapped.find(u'\n', start)) {
            p.lines.push_back(wrapped.substr(start, at - start));
            start = at + 1;
        }
        p.lines.push_back(wrapped.substr(start));
        mTotalLines += static_cast<int32_t>(p.lines.size());
    }
    FeskText::bitmapFont = nullptr;
    FeskText::dynamicFont = nullptr;
    if (IsAlive(scrollBar)) {
        if (auto* bar = dynamic_cast<UIScrollViewBar*>(scrollBar.Get())) {
            // The visible share: 30 lines with 25 to scroll give 1 - 25/30, about 0.17. No lines
            // give a full bar instead of a division by zero.
            bar->SetBarSize(
                mTotalLines == 0 ? 1.0f : 1.0f - static_cast<float>(scrollHeight()) / static_cast<float>(mTotalLines));
        }
    }
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText() {
    if (!isValid()) return;
    // Clear empties the history without recounting mTotalLines, so both are tested.
    if (mTotalLines == 0 || paragraphs().empty()) {
        textLabel->Settext(std::u16string());
        return;
    }
    const float lh = lineHeight();
    const int32_t visible = VisibleLines(*textLabel, lh);
    // At scroll 0.4 with 30 lines and 5 visible, 0.4 * 25 skips 10 lines; at 1 it skips 25 and the
    // last five show.
    int32_t skip = std::max(0, FeskText::Round(mScroll * static_cast<float>(std::max(0, mTotalLines - visible))));
    std::u16string out;
    int32_t taken = 0;
    for (const Paragraph& p : paragraphs()) {
        for (const std::u16string& line : p.lines) {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (taken >= visible) break;
            // Tests the count and not `out`, so an empty first line still gets its line break.
            if (taken > 0) out += u'\n';
            out += line;
            ++taken;
        }
        if (taken >= visible) break;
    }
    textLabel->Settext(out);
}

void UITextList::OnScroll(float delta) {
    const int32_t sh = scrollHeight();
    // A delta of 0.1 at line height 20 moves 2 lines, which is 0.08 of a scroll height of 25. A
    // positive delta goes towards older lines.
    if (sh != 0) SetscrollValue(mScroll - delta * lineHeight() / static_cast<float>(sh));
}

void UITextList::OnDrag(const VornicEngine::Vector2& delta) {
    const int32_t sh = scrollHeight();
    if (sh != 0) SetscrollValue(mScroll + delta.y / lineHeight() / static_cast<float>(sh));
}

void UITextList::OnScrollBar() {
    if (UIProgressBar::current == nullptr) return;
    // Stored directly, since SetscrollValue would send the value back to the bar.
    mScroll = UIProgressBar::current->value();
    UpdateVisibleText();
}
