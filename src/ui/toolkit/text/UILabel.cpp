#include "ui/toolkit/text/UILabel.h"

#include <algorithm>
#include <cctype>

SYSTEM_TYPE_CREATABLE(UILabel);

namespace {

std::vector<UILabel*>& Labels() {
    static std::vector<UILabel*> labels;
    return labels;
}

std::string MapCase(std::string text, int (*map)(int)) {
    for (char& c : text) c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

UILabel::UILabel() = default;
UILabel::~UILabel() { std::erase(Labels(), this); }

const std::vector<UILabel*>& UILabel::List() { return Labels(); }

void UILabel::Mark() {
    mShouldBeProcessed = true;
    UIWidget::MarkAsChanged();
}

void UILabel::MarkAsChanged() { Mark(); }

void UILabel::ProcessAndRequest() {
    if (isValid()) ProcessText();
}

void UILabel::ProcessText() {
    if (!isValid()) return;
    UIWidget::MarkAsChanged();
    mShouldBeProcessed = false;
    mProcessedText = printedText();
    mLastWidth = mWidth;
    mLastHeight = mHeight;
}

const std::string& UILabel::processedText() {
    if (mShouldBeProcessed || mLastWidth != mWidth || mLastHeight != mHeight) ProcessText();
    return mProcessedText;
}

void UILabel::Settext(const std::string& value) {
    if (mText == value) return;
    mText = value;
    Mark();
    ProcessAndRequest();
}

void UILabel::SetsupportEncoding(bool value) {
    if (mEncoding == value) return;
    mEncoding = value;
    Mark();
}

void UILabel::SetbitmapFont(UIFont* value) {
    if (mFont.Get() == value) return;
    RemoveFromPanel();
    mFont = Ref<UIFont>(value);
    Mark();
}

void UILabel::SettextColor(const VornicEngine::Color& value) {
    if (mTextColor == value) return;
    mTextColor = value;
    Mark();
}

void UILabel::SetfontSize(int32_t value) {
    value = std::clamp(value, 0, 256);
    if (mFontSize == value) return;
    mFontSize = value;
    mShouldBeProcessed = true;
    ProcessAndRequest();
}

void UILabel::Setalignment(Alignment value) {
    if (mAlignment == value) return;
    mAlignment = value;
    Mark();
}

void UILabel::SetoverflowMethod(Overflow value) {
    if (mOverflow == value) return;
    mOverflow = value;
    Mark();
}

void UILabel::SetmaxLineCount(int32_t value) {
    if (mMaxLineCount == value) return;
    mMaxLineCount = std::max(value, 0);
    Mark();
    ProcessAndRequest();
}

void UILabel::SetmultiLine(bool value) {
    if ((mMaxLineCount != 1) == value) return;
    mMaxLineCount = value ? 0 : 1;
    Mark();
}

void UILabel::SeteffectStyle(Effect value) {
    if (mEffectStyle == value) return;
    mEffectStyle = value;
    Mark();
}

void UILabel::Setmodifier(Modifier value) {
    if (mModifier == value) return;
    mModifier = value;
    Mark();
    ProcessAndRequest();
}

std::string UILabel::printedText() const {
    if (mText.empty()) return mText;
    switch (mModifier) {
        case Modifier::ToUppercase: return MapCase(mText, [](int c) { return std::toupper(c); });
        case Modifier::ToLowercase: return MapCase(mText, [](int c) { return std::tolower(c); });
        case Modifier::Custom: return customModifier.get() ? customModifier.get()(mText) : mText;
        case Modifier::None: break;
    }
    return mText;
}

int32_t UILabel::defaultFontSize() const {
    UIFont* f = bitmapFont();
    return f != nullptr ? f->defaultSize() : 16;
}

VornicEngine::Material* UILabel::material() const {
    UIFont* f = bitmapFont();
    return f != nullptr ? f->material() : nullptr;
}

void UILabel::OnInit() {
    UIWidget::OnInit();
    if (!mListed.get()) {
        Labels().push_back(this);
        mListed = true;
    }
}

void UILabel::OnDisable() {
    std::erase(Labels(), this);
    mListed = false;
    UIWidget::OnDisable();
}
