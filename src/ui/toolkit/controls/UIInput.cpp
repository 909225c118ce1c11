/*
 * Runs the editing of a text field from frame to frame. Selecting a field only notes the frame; a
 * later Update opens the on-screen keyboard or turns on the input method, and from then on Update
 * hands incoming text to Insert or Set, which store mValue, refresh the label and announce the
 * change. Selection ends are code unit indices into mValue, and mDrawStart is the index of the
 * first character shown. The keyboard, mDrawStart and the composition text are static, so they
 * belong to whichever field is selected. Init captures the label's authored look and has to run
 * before the label is overwritten. Listeners may destroy the field, hence the IsAlive checks after
 * announcements.
 */
#include "ui/toolkit/controls/UIInput.h"

#include <algorithm>

#include "engine/core/InstantiateMap.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/input/UIKeyNavigation.h"
#include "ui/toolkit/widgets/UITexture.h"

SYSTEM_TYPE_CREATABLE(UIInput);

using namespace VornicEngine;
using System::Text::Utf;

namespace {

// Every two-character backslash-n sequence turned into a line feed.
std::u16string UnescapeNewlines(std::u16string text) {
    // The search resumes one past the replaced spot, so the new line feed is not scanned again.
    // With a, backslash, n, b the match is at 1, the text becomes a, line feed, b, and the search
    // goes on at 2.
    for (size_t at = text.find(u"\\n"); at != std::u16string::npos; at = text.find(u"\\n", at + 1))
        text.replace(at, 2, u"\n");
    return text;
}

bool IsPhone() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

// A key function set on UICamera takes precedence; the engine's input is only the fallback.
// KeyHeld follows the same rule.
bool KeyDown(KeyCode key) { return UICamera::GetKeyDown ? UICamera::GetKeyDown(key) : Input::GetKeyDown(key); }
bool KeyHeld(KeyCode key) { return UICamera::GetKey ? UICamera::GetKey(key) : Input::GetKey(key); }

}  // namespace

UIInput::UIInput() {
    RegisterMessage<&UIInput::OnSelect>("OnSelect");
    RegisterMessage<&UIInput::OnPress>("OnPress");
    RegisterMessage<&UIInput::OnDrag>("OnDrag");
    // The message goes to a void wrapper that drops the bool result of OnKey.
    RegisterMessage<&UIInput::OnKeyMessage>("OnKey");
}

// Both statics are raw pointers, so they are cleared here to avoid dangling once the field is
// gone.
UIInput::~UIInput() {
    if (selection == this) selection = nullptr;
    if (current == this) current = nullptr;
}

// ---- value ----

void UIInput::Init() {
    // Without a live label mDoInit stays true, so the next caller tries again. Once it has run,
    // later calls return here.
    if (!mDoInit || !IsAlive(label)) return;
    mDoInit = false;
    // The label's authored text and colour become the placeholder, so they must be read before
    // UpdateLabel writes to the label.
    mDefaultText = label->text();
    mDefaultColor = label->color();
    label->SetsupportEncoding(false);
    mEllipsis = label->overflowEllipsis();
    // Done before mAlignment is stored; otherwise UpdateLabel and OnSelect would put the justified
    // alignment back.
    if (label->alignment() == UILabel::Alignment::Justified) {
        label->Setalignment(UILabel::Alignment::Left);
        Debug::LogWarning("Input fields using labels with justified alignment are not supported at this time");
    }
    mAlignment = label->alignment();
    mPosition = label->cachedTransform()->localPosition().x;
}

const std::u16string& UIInput::value() {
    if (mDoInit) Init();
    return mValue;
}

// The raw text is compared first and the validated text again further down, so input that
// validation reduces to the present value announces nothing.
void UIInput::Set(const std::u16string& v, bool notify) {
    if (mDoInit) Init();
    if (v == mValue) return;
    mDrawStart = 0;
    const std::u16string validated = Validate(v);
    // Pushes the corrected text back to the open keyboard. With Integer validation and value "12",
    // a keyboard text of "12a" arrives with mCached "12a"; validation gives "12", the keyboard is
    // reset to it, and the method then returns because the value is unchanged. Updating mCached
    // keeps Update from taking this write for a user edit.
    if (isSelected() && static_cast<bool>(mKeyboard) && mCached != validated) {
        mKeyboard->Settext(Utf::ToUtf8(validated));
        mCached = validated;
    }
    if (validated == mValue) return;
    mValue = validated;
    // A value set before Start wins over the stored one, since Start loads only while this flag is
    // true.
    mLoadSavedValue = false;
    // While the field is selected the cursor moves to the end and nothing is stored; Submit does
    // the saving then. Before Start has finished nothing is stored either.
    if (isSelected()) {
        mSelectionStart = mSelectionEnd = static_cast<int32_t>(mValue.size());
    } else if (mStarted) {
        SaveToPlayerPrefs(mValue);
    }
    UpdateLabel();
    if (notify) ExecuteOnChange();
}

const std::u16string& UIInput::defaultText() {
    if (mDoInit) Init();
    return mDefaultText;
}

void UIInput::SetdefaultText(const std::u16string& v) {
    if (mDoInit) Init();
    mDefaultText = v;
    mDefaultTextMissing = false;
    UpdateLabel();
}

void UIInput::ClearDefaultText() {
    if (mDoInit) Init();
    mDefaultText.clear();
    mDefaultTextMissing = true;
    UpdateLabel();
}

bool UIInput::hasDefaultText() {
    if (mDoInit) Init();
    return !mDefaultTextMissing;
}

void UIInput::SetdefaultColor(const Color& c) {
    mDefaultColor = c;
    if (!isSelected()) UpdateLabel();
}

// ---- selection ----

void UIInput::SetisSelected(bool value) {
    if (value) {
        if (!isSelected()) UICamera::SetselectedObject(gameObject());
    } else if (isSelected() && UICamera::selectedObject() == gameObject()) {
        // Deselecting goes through the camera while it still points at this object. If the camera
        // has moved on but this field still holds the selection, OnSelect is called directly in
        // the last branch.
        UICamera::SetselectedObject(nullptr);
    } else if (isSelected()) {
        OnSelect(false);
    }
}

// When this is true the keyboard holds only a "|" placeholder and the field does its own cursor
// editing; when false an open keyboard holds the whole text. Multi-line and Password fields
// therefore get the second mode even with hideInput set.
bool UIInput::inputShouldBeHidden() const {
    return hideInput && IsAlive(label) && label->maxLineCount() == 1 && inputType != InputType::Password;
}

int32_t UIInput::cursorPosition() {
    // With the text in a visible on-screen keyboard, the field does not follow a cursor of its own
    // and reports the end of the text.
    if (static_cast<bool>(mKeyboard) && !inputShouldBeHidden()) return static_cast<int32_t>(value().size());
    return isSelected() ? mSelectionEnd : static_cast<int32_t>(value().size());
}

// Moves only mSelectionEnd, so the other end stays as an anchor: with mSelectionStart at 2,
// setting 5 selects characters 2 to 4. To move a bare cursor, set the selection start as well.
void UIInput::SetcursorPosition(int32_t v) {
    if (!isSelected() || (static_cast<bool>(mKeyboard) && !inputShouldBeHidden())) return;
    mSelectionEnd = std::clamp(v, 0, static_cast<int32_t>(mValue.size()));
    UpdateLabel();
}

int32_t UIInput::selectionStart() {
    if (static_cast<bool>(mKeyboard) && !inputShouldBeHidden()) return 0;
    return isSelected() ? mSelectionStart : static_cast<int32_t>(value().size());
}

void UIInput::SetselectionStart(int32_t v) {
    if (!isSelected() || (static_cast<bool>(mKeyboard) && !inputShouldBeHidden())) return;
    mSelectionStart = std::clamp(v, 0, static_cast<int32_t>(mValue.size()));
    UpdateLabel();
}

int32_t UIInput::selectionEnd() {
    if (static_cast<bool>(mKeyboard) && !inputShouldBeHidden()) return static_cast<int32_t>(value().size());
    return isSelected() ? mSelectionEnd : static_cast<int32_t>(value().size());
}

void UIInput::SetselectionEnd(int32_t v) { SetcursorPosition(v); }

UITexture* UIInput::caret() const { return IsAlive(mCaret.get()) ? mCaret.get().Get() : nullptr; }

void UIInput::OnSelect(bool isSelected_) {
    if (isSelected_) {
        mSelectTime = Time::frameCount();
        selection = this;
        if (mDoInit) Init();
        if (IsAlive(label)) {
            // Read again at each selection, as the label may have changed since Init; the
            // deselecting branch restores this value.
            mEllipsis = label->overflowEllipsis();
            if (mEllipsis) {
                label->SetoverflowEllipsis(false);
                label->MarkAsChanged();
            }
        }
        // The keyboard or input method is not opened here but in Update, in a later frame.
        if (FeskTools::GetActive(this)) mSelectMe = Time::frameCount();
        return;
    }
    // A late deselect for a field that has already lost the selection must not close the keyboard
    // of the field now being edited.
    if (selection != this) return;
    if (mDoInit) Init();
    if (IsAlive(label)) {
        if (label->overflowEllipsis() != mEllipsis) {
            label->SetoverflowEllipsis(mEllipsis);
            label->MarkAsChanged();
        }
    }
    if (FeskTools::GetActive(this)) {
        if (static_cast<bool>(mKeyboard)) mKeyboard->Setactive(false);
        mKeyboard = Ref<TouchScreenKeyboard>();
    }
    if (IsAlive(label)) {
        if (mValue.empty()) {
            label->Settext(mDefaultText);
            label->Setcolor(mDefaultColor);
        } else {
            label->Settext(mValue);
        }
        // Scrolling in UpdateLabel may have switched the label to Left or Right, so the authored
        // alignment is restored.
        label->Setalignment(mAlignment);
    }
    Input::SetimeCompositionMode(IMECompositionMode::Auto);
    // Cleared before UpdateLabel, which then takes its unselected path: placeholder if empty, no
    // caret and no highlight.
    selection = nullptr;
    UpdateLabel();
}

// ---- editing ----

std::u16string UIInput::Validate(std::u16string_view text) {
    if (text.empty()) return {};
    std::u16string out;
    out.reserve(text.size());
    // Each character is checked against the text accepted so far, not the raw input. With Integer,
    // "1-2" becomes "12": the minus arrives at position 1 and is dropped. A set onValidate
    // replaces the built-in rules instead of adding to them.
    for (char16_t c : text) {
        if (onValidate.get())
            c = onValidate.get()(out, static_cast<int32_t>(out.size()), c);
        else if (validation != Validation::None)
            c = Validate(out, static_cast<int32_t>(out.size()), c);
        if (c != 0) out += c;
    }
    // The limit is applied after filtering, so rejected characters use up no room: "a1b2c3" with
    // Integer and a limit of 3 gives "123".
    if (characterLimit > 0 && out.size() > static_cast<size_t>(characterLimit))
        out.resize(static_cast<size_t>(characterLimit));
    return out;
}

char16_t UIInput::Validate(const std::u16string& text, int32_t pos, char16_t ch) {
    // A disabled component lets characters through unfiltered.
    if (validation == Validation::None || !enabled()) return ch;
    const bool isDigit = ch >= u'0' && ch <= u'9';
    const bool isLower = ch >= u'a' && ch <= u'z';
    const bool isUpper = ch >= u'A' && ch <= u'Z';
    switch (validation) {
        case Validation::Integer:
        case Validation::Float:
            if (isDigit) return ch;
            // A minus is accepted only as the first character, and only if the text has none yet.
            if (ch == u'-' && pos == 0 && text.find(u'-') == std::u16string::npos) return ch;
            if (validation == Validation::Float && ch == u'.' && text.find(u'.') == std::u16string::npos) return ch;
            return 0;
        case Validation::Alphanumeric:
            return isDigit || isLower || isUpper ? ch : 0;
        case Validation::Username:
            if (isUpper) return static_cast<char16_t>(ch - u'A' + u'a');
            return isLower || isDigit ? ch : 0;
        // Capitalises words and lowers stray capitals: "ann LEE" becomes "Ann Lee", and "O'NEIL"
        // becomes "O'Neil" because a capital may also follow an apostrophe. The callers here
        // append, so pos equals the length and both last and next clamp to the final character.
        case Validation::Name: {
            const int32_t length = static_cast<int32_t>(text.size());
            // Empty text counts as following a space, which capitalises the first letter and
            // rejects a leading space or apostrophe.
            const char16_t last = length > 0 ? text[static_cast<size_t>(std::clamp(pos, 0, length - 1))] : u' ';
            const char16_t next = length > 0 ? text[static_cast<size_t>(std::clamp(pos + 1, 0, length - 1))] : u'\n';
            if (isLower) return last == u' ' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
            if (isUpper) {
                if (last != u' ' && last != u'\'') return static_cast<char16_t>(ch - u'A' + u'a');
                return ch;
            }
            // At most one apostrophe is accepted, and only after something other than a space or
            // apostrophe.
            if (ch == u'\'') {
                if (last != u' ' && last != u'\'' && next != u'\'' && text.find(u'\'') == std::u16string::npos)
                    return ch;
                return 0;
            }
            if (ch == u' ') {
                if (last != u' ' && last != u'\'' && next != u' ' && next != u'\'') return ch;
                return 0;
            }
            return 0;
        }
        case Validation::Filename:
            return std::u16string_view(u"\t\n\"*/:;<>\\^`|").find(ch) == std::u16string_view::npos ? ch : 0;
        case Validation::None:
            break;
    }
    return ch;
}

std::u16string UIInput::GetLeftText() {
    // The start can lie after the end when the selection was made leftwards, hence the min. The
    // clamp matters too, because Update moves mSelectionEnd past mValue while text is being
    // composed.
    const int32_t i = std::clamp(std::min(mSelectionStart, mSelectionEnd), 0, static_cast<int32_t>(mValue.size()));
    return mValue.substr(0, static_cast<size_t>(i));
}

std::u16string UIInput::GetRightText() {
    const int32_t i = std::clamp(std::max(mSelectionStart, mSelectionEnd), 0, static_cast<int32_t>(mValue.size()));
    return mValue.substr(static_cast<size_t>(i));
}

std::u16string UIInput::GetSelection() {
    const int32_t size = static_cast<int32_t>(mValue.size());
    const int32_t a = std::clamp(std::min(mSelectionStart, mSelectionEnd), 0, size);
    const int32_t b = std::clamp(std::max(mSelectionStart, mSelectionEnd), 0, size);
    return mValue.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// Replaces the selection with the text by rebuilding the value as left part, accepted new
// characters and right part. An empty text thus deletes the selection, which DoBackspace relies
// on.
void UIInput::Insert(std::u16string_view text) {
    const std::u16string left = GetLeftText();
    const std::u16string right = GetRightText();
    const size_t rightLength = right.size();
    std::u16string out = left;
    const auto validated = [this, &out](char16_t c) -> char16_t {
        if (onValidate.get()) return onValidate.get()(out, static_cast<int32_t>(out.size()), c);
        if (validation != Validation::None) return Validate(out, static_cast<int32_t>(out.size()), c);
        return c;
    };
    for (char16_t c : text) {
        if (c == u'\b') {
            // Deletes the character before the insertion point (a surrogate pair whole).
            if (!out.empty()) out.pop_back();
            if (!out.empty() && Utf::IsHighSurrogate(out.back())) out.pop_back();
            continue;
        }
        // The part after the cursor counts towards the limit. With a limit of 5, inserting "xyz"
        // between "ab" and "cd" takes x (2 + 2 is below 5), then stops at 3 + 2, giving "abxcd".
        if (characterLimit > 0 && out.size() + rightLength >= static_cast<size_t>(characterLimit)) break;
        if (isFull) break;
        c = validated(c);
        if (c != 0) out += c;
    }
    // Taken before the right part is appended, so the cursor lands just after the inserted text.
    mSelectionStart = mSelectionEnd = static_cast<int32_t>(out.size());
    // The right part is validated again because its context has changed: with Name, a space typed
    // after the A of "Ann" gives "A Nn".
    for (char16_t c : right) {
        c = validated(c);
        if (c != 0) out += c;
    }
    mValue = out;
    UpdateLabel();
    ExecuteOnChange();
}

void UIInput::DoBackspace() {
    if (mValue.empty()) return;
    // With no selection, one is made over the character before the cursor for Insert to drop. In
    // "abc" with the cursor at 2, the ends become 2 and 1, leaving "a" and "c" with the cursor at
    // 1.
    if (mSelectionStart == mSelectionEnd) {
        if (mSelectionStart < 1) return;
        --mSelectionEnd;
    }
    Insert(u"");
}

bool UIInput::OnKey(KeyCode key) {
    const int32_t frame = Time::frameCount();
    // mIgnoreKey is shared by all fields, so a Tab that moves the selection on is not handled a
    // second time in the same frame by the field that receives it.
    if (mIgnoreKey == frame) return false;
    UICamera* cam = UICamera::current != nullptr ? UICamera::current : UICamera::first();
    if (cam != nullptr && (key == cam->cancelKey0 || key == cam->cancelKey1)) {
        mIgnoreKey = frame;
        SetisSelected(false);
        return true;
    }
    if (key == KeyCode::Tab) {
        mIgnoreKey = frame;
        // This field is deselected first; the navigation may then select another without having it
        // undone here.
        SetisSelected(false);
        if (UIKeyNavigation* nav = GetComponent<UIKeyNavigation>()) nav->OnKey(KeyCode::Tab);
        return true;
    }
    return false;
}

// ---- announcements ----

void UIInput::Submit() {
    if (!FeskTools::GetActive(this)) return;
    if (mDoInit) Init();
    // If a field's events are already being delivered, the announcement is skipped to avoid
    // nesting, but the value is still saved below.
    if (current == nullptr) {
        Ref<UIInput> keep(this);
        current = this;
        // Resets current on leaving the block, even if a listener throws; otherwise all later
        // announcements would be blocked.
        struct Clear {
            ~Clear() { UIInput::current = nullptr; }
        } clear;
        if (UICamera::useGlobalNotify()) UICamera::SimulateNotify(gameObject(), "UIInputSubmit", this, nullptr);
        EventDelegate::Execute(&onSubmit.get());
    }
    if (IsAlive(this)) SaveToPlayerPrefs(mValue);
}

void UIInput::ExecuteOnChange() {
    // A change made by a listener is stored and shown but not announced, which stops a listener
    // that sets the value from recursing without end.
    if (current != nullptr) return;
    Ref<UIInput> keep(this);
    if (UICamera::useGlobalNotify()) {
        current = this;
        UICamera::SimulateNotify(gameObject(), "UIInputChange", this, nullptr);
        current = nullptr;
    }
    // The notify hook may have destroyed the field, so it is checked before the list runs.
    if (IsAlive(this) && EventDelegate::IsValid(&onChange.get())) {
        current = this;
        struct Clear {
            ~Clear() { UIInput::current = nullptr; }
        } clear;
        EventDelegate::Execute(&onChange.get());
    }
}

// ---- saved values ----

bool UIInput::MaySave() {
    if (!savedAs || savedAs->empty()) return false;
    if (inputType != InputType::Password) return true;
    if (!mWarnedPassword) {
        mWarnedPassword = true;
        Debug::LogWarning("UIInput: a Password field is never saved; savedAs \"" + *savedAs + "\" is ignored");
    }
    return false;
}

void UIInput::SaveToPlayerPrefs(const std::u16string& text) {
    if (!MaySave()) return;
    // Empty text removes the key, so the next LoadValue falls back to the field's own text instead
    // of reading an empty one.
    if (text.empty())
        PlayerPrefs::DeleteKey(*savedAs);
    else
        PlayerPrefs::SetString(*savedAs, Utf::ToUtf8(text));
}

void UIInput::SaveValue() { SaveToPlayerPrefs(mValue); }

void UIInput::LoadValue() {
    if (!MaySave()) return;
    const std::u16string fallback = UnescapeNewlines(mValue);
    // Cleared after the fallback is taken, because Set ignores an equal value: a stored text
    // matching the current one would be neither validated nor announced.
    mValue.clear();
    Set(PlayerPrefs::HasKey(*savedAs) ? Utf::ToUtf16(PlayerPrefs::GetString(*savedAs)) : fallback, true);
}

// ---- life cycle ----

void UIInput::Start() {
    // The Tab target is handed to a navigation component, to which OnKey passes Tab. An existing
    // component keeps its own settings, and selectOnTab is dropped in both cases.
    if (IsAlive(selectOnTab) && GetComponent<UIKeyNavigation>() == nullptr) {
        UIKeyNavigation* nav = gameObject()->AddComponent<UIKeyNavigation>();
        nav->onDown = selectOnTab;
    }
    selectOnTab = Ref<GameObject>();
    if (mDoInit) Init();
    if (mLoadSavedValue && savedAs && !savedAs->empty() && inputType != InputType::Password) {
        LoadValue();
    } else {
        // Called only for its warning; a Password field then keeps its authored value.
        if (inputType == InputType::Password && savedAs && !savedAs->empty()) MaySave();
        Set(UnescapeNewlines(mValue), true);
    }
    // Set last, so that the initial Set does not write the value straight back to the preference
    // store.
    mStarted = true;
}

void UIInput::OnDisable() {
    Cleanup();
    if (selection == this) OnSelect(false);
}

void UIInput::OnDestroy() {
    if (selection == this) selection = nullptr;
    if (current == this) current = nullptr;
}

// The caret and highlight widgets are only hidden, for reuse; the texture is destroyed, and
// UpdateOverlay makes a new one and assigns it to both.
void UIInput::Cleanup() {
    if (IsAlive(mHighlight.get())) mHighlight.get()->Setenabled(false);
    if (IsAlive(mCaret.get())) mCaret.get()->Setenabled(false);
    if (IsAlive(mBlankTex.get())) Object::Destroy(mBlankTex.get().Get());
    mBlankTex = Ref<Texture2D>();
}

void UIInput::Update() {
    // The frame of the selection is skipped, so a key pressed in that frame is not also read as
    // input to the field.
    if (!isSelected() || mSelectTime == Time::frameCount()) return;
    if (mDoInit) Init();
    if (mWaitForKeyboard) {
        // Waits until the opened keyboard reports itself active. Without this, the closing test
        // further down would see an inactive keyboard, submit and deselect at once.
        if (static_cast<bool>(mKeyboard) && !mKeyboard->active()) return;
        mWaitForKeyboard = false;
    }

    // The delayed half of OnSelect; -1 means that nothing is pending, so this runs once per
    // selection.
    if (mSelectMe != -1 && mSelectMe != Time::frameCount()) {
        mSelectMe = -1;
        mSelectionEnd = static_cast<int32_t>(mValue.size());
        mDrawStart = 0;
        mSelectionStart = selectAllTextOnFocus ? 0 : mSelectionEnd;
        if (IsAlive(label)) label->Setcolor(activeTextColor);
        if (IsPhone()) {
            const bool hidden = inputShouldBeHidden();
            TouchScreenKeyboard::SethideInput(hidden);
            // A hidden keyboard gets a one-character placeholder so that a backspace can be
            // noticed: deleting it leaves an empty text.
            const std::string shown = hidden ? std::string("|") : Utf::ToUtf8(mValue);
            if (inputType == InputType::Password) {
                mKeyboard = TouchScreenKeyboard::Open(shown, keyboardType, false, false, true, false, "");
            } else {
                const bool multiline = !hideInput && IsAlive(label) && label->multiLine();
                mKeyboard =
                    TouchScreenKeyboard::Open(shown, keyboardType, !hidden && inputType == InputType::AutoCorrect,
                                              multiline, false, false, Utf::ToUtf8(mDefaultText));
            }
            if (!hidden) mSelectionStart = mSelectionEnd;
            // Matches what the keyboard was opened with, so its first reading does not count as a
            // change.
            mCached = Utf::ToUtf16(shown);
            mWaitForKeyboard = true;
        } else {
            Input::SetimeCompositionMode(IMECompositionMode::On);
        }
        UpdateLabel();
        if (Input::inputString().empty()) return;
    }

    if (!static_cast<bool>(mKeyboard)) {
        // Desktop typing.
        const std::u16string typed = Utf::ToUtf16(Input::inputString());
        std::u16string accepted;
        for (char16_t c : typed) {
            // Control characters such as a line feed are dropped; Return is handled below through
            // the key state.
            if (c < u' ' || (c >= 0xF700 && c <= 0xF703)) continue;
            accepted += c;
        }
        if (!accepted.empty()) Insert(accepted);
        const std::u16string composition = Utf::ToUtf16(Input::compositionString());
        // Composed text is not part of mValue; UpdateLabel only inserts it into what is shown.
        // With "ab", the cursor at 2 and "ni" being composed, mSelectionEnd becomes 4, and it
        // returns to mSelectionStart when the composition ends.
        if (mLastIME != composition) {
            mSelectionEnd =
                composition.empty() ? mSelectionStart : static_cast<int32_t>(mValue.size() + composition.size());
            mLastIME = composition;
            UpdateLabel();
            ExecuteOnChange();
            if (!IsAlive(this)) return;
        }
    } else {
        // The on-screen keyboard.
        Ref<TouchScreenKeyboard> kb = mKeyboard;
        // Once the keyboard is done or closed, the last cached text stands in for its own.
        const std::u16string text = kb->active() && !kb->done() ? Utf::ToUtf16(kb->text()) : mCached;
        if (!inputShouldBeHidden()) {
            if (mCached != text) {
                mCached = text;
                if (kb->active()) Set(text, true);
            }
        } else if (text != u"|") {
            // The text is compared with the placeholder: "|x" inserts "x", an empty text means a
            // backspace. The keyboard is then reset to "|" for the next reading.
            if (!text.empty())
                Insert(std::u16string_view(text).substr(1));
            else
                DoBackspace();
            if (!IsAlive(this)) return;
            kb->Settext("|");
        }
        if (kb->done() || !kb->active()) {
            if (!kb->wasCanceled()) Submit();
            if (!IsAlive(this)) return;
            // Dropped before deselecting, so OnSelect finds no keyboard left to close.
            mKeyboard = Ref<TouchScreenKeyboard>();
            SetisSelected(false);
            mCached.clear();
            return;
        }
    }

    // The caret blinks; a change of the label's alpha shows the overlay again.
    if (IsAlive(mCaret.get()) && mNextBlink < RealTime::time()) {
        mNextBlink = RealTime::time() + 0.5f;
        mCaret.get()->Setenabled(!mCaret.get()->enabled());
    }
    if (IsAlive(label) && label->finalAlpha != mLastAlpha) UpdateLabel();

    // Return: a new line for a multi-line field when asked, else a submit.
    UICamera* cam = UICamera::current != nullptr ? UICamera::current : UICamera::first();
    const KeyCode submit0 = cam != nullptr ? cam->submitKey0 : KeyCode::Return;
    const KeyCode submit1 = cam != nullptr ? cam->submitKey1 : KeyCode::JoystickButton0;
    // The keypad's Enter counts as Return whenever either submit key is Return.
    const bool returnDown =
        KeyDown(submit0) || KeyDown(submit1) ||
        ((submit0 == KeyCode::Return || submit1 == KeyCode::Return) && KeyDown(KeyCode::KeypadEnter));
    if (returnDown) {
        const bool control = KeyHeld(KeyCode::LeftControl) || KeyHeld(KeyCode::RightControl);
        // In a multi-line field with Default or NewLine, plain Return adds a line and Control with
        // Return submits; with Submit it is the other way round. A single-line field submits in
        // both cases.
        const bool wantsNewLine =
            IsAlive(label) && label->multiLine() && ((onReturnKey == OnReturnKey::Submit) == control);
        if (wantsNewLine) {
            Insert(u"\n");
        } else {
            UICamera::ControllerRecord().current = Ref<GameObject>();
            // Listeners see submitKey0 as the current key, whichever submit key was pressed.
            UICamera::SetcurrentKey(submit0);
            Submit();
        }
    }
    if (cam != nullptr && !cam->useKeyboard && Input::GetKeyUp(KeyCode::Tab)) OnKey(KeyCode::Tab);
}

// ---- pointer ----

int32_t UIInput::GetCharUnderMouse() {
    if (!IsAlive(label)) return 0;
    const UIRect::Sides& corners = label->worldCorners();
    const Ray ray = UICamera::currentRay();
    const Plane plane(corners[0], corners[1], corners[2]);
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) return 0;
    // The label holds only the text from mDrawStart on, so a hit on its character 3 with
    // mDrawStart at 5 means index 8 in the value.
    return mDrawStart + label->GetCharacterIndexAtPosition(ray.GetPoint(distance), false);
}

void UIInput::OnPress(bool isPressed) {
    if (!isPressed || !isSelected() || !IsAlive(label)) return;
    const UICamera::ControlScheme scheme = UICamera::currentScheme();
    if (scheme != UICamera::ControlScheme::Mouse && scheme != UICamera::ControlScheme::Touch) return;
    mSelectionEnd = GetCharUnderMouse();
    // Holding Shift keeps the old start as the anchor, so the click extends the selection.
    if (!KeyHeld(KeyCode::LeftShift) && !KeyHeld(KeyCode::RightShift)) mSelectionStart = mSelectionEnd;
    UpdateLabel();
}

void UIInput::OnDrag(const Vector2& /*delta*/) {
    if (!isSelected() || !IsAlive(label)) return;
    const UICamera::ControlScheme scheme = UICamera::currentScheme();
    if (scheme != UICamera::ControlScheme::Mouse && scheme != UICamera::ControlScheme::Touch) return;
    // Only the end follows the pointer; the start stays where OnPress put it.
    mSelectionEnd = GetCharUnderMouse();
    UpdateLabel();
}

// ---- display ----

void UIInput::UpdateLabel() {
    if (!IsAlive(label)) return;
    if (mDoInit) Init();
    const bool selected = isSelected();
    std::u16string shown;
    if (mValue.empty() && (!selected || mLastIME.empty())) {
        label->Settext(selected ? std::u16string() : mDefaultText);
        label->Setcolor(mDefaultColor);
        shown = label->text();
    } else {
        if (inputType == InputType::Password) {
            UIFont* font = label->bitmapFont();
            // Falls back to x only when a bitmap font is in use that has no asterisk glyph.
            const char16_t mask =
                font == nullptr || font->bmFont() == nullptr || font->bmFont()->GetGlyph('*') != nullptr ? u'*' : u'x';
            shown.assign(mValue.size(), mask);
        } else {
            shown = mValue;
        }
        const int32_t cursor = std::clamp(mSelectionEnd, 0, static_cast<int32_t>(shown.size()));
        if (selected && !mLastIME.empty()) shown.insert(static_cast<size_t>(cursor), mLastIME);
        if (selected && label->overflowMethod() == UILabel::Overflow::ClampContent && label->maxLineCount() == 1) {
            // An offset of 0 means the whole text fits. Otherwise the view moves only as needed:
            // take room for 10 equal characters. With 15 typed and the cursor at the end, the
            // start goes from 0 to 5; deleting two pulls it back to 3, so no room is wasted;
            // moving the cursor to 1 scrolls to 1.
            const int32_t offset = label->CalculateOffsetToFit(shown);
            if (offset == 0) {
                mDrawStart = 0;
                label->Setalignment(mAlignment);
            } else if (cursor < mDrawStart) {
                mDrawStart = cursor;
                label->Setalignment(UILabel::Alignment::Left);
            } else if (offset < mDrawStart) {
                mDrawStart = offset;
                label->Setalignment(UILabel::Alignment::Left);
            } else {
                const int32_t fit = label->CalculateOffsetToFit(std::u16string_view(shown).substr(0, cursor));
                if (fit > mDrawStart) {
                    mDrawStart = fit;
                    label->Setalignment(UILabel::Alignment::Right);
                }
            }
            shown = shown.substr(static_cast<size_t>(std::clamp(mDrawStart, 0, static_cast<int32_t>(shown.size()))));
        } else {
            mDrawStart = 0;
            label->Setalignment(mAlignment);
        }
        label->Settext(shown);
        label->Setcolor(activeTextColor);
    }
    // A visible on-screen keyboard shows the editing itself, so the field draws no caret or
    // highlight then.
    if (selected && (!static_cast<bool>(mKeyboard) || inputShouldBeHidden()))
        UpdateOverlay(shown);
    else
        Cleanup();
}

void UIInput::UpdateOverlay(const std::u16string& /*shown*/) {
    if (!IsAlive(mBlankTex.get())) {
        mBlankTex = MakeRef<Texture2D>("Input Blank", 2, 2, std::vector<uint8_t>(16, 255));
    }
    const auto make = [this](const char* name) {
        UITexture* w =
            FeskTools::AddWidget<UITexture>(label->gameObject(), FeskTools::CalculateNextDepth(label->gameObject()));
        w->gameObject()->Setname(name);
        w->SetmainTexture(mBlankTex.get().Get());
        // The quads are written by PrintOverlay below rather than by the widget's own fill.
        w->fillGeometry = false;
        w->Setpivot(label->pivot());
        w->SetAnchor(label->cachedTransform());
        return Ref<UITexture>(w);
    };
    // Converts value indices to indices in the shown text: a start of 7 with mDrawStart at 5
    // becomes 2.
    const int32_t start = mSelectionStart - mDrawStart;
    const int32_t end = mSelectionEnd - mDrawStart;
    if (start != end && !IsAlive(mHighlight.get())) mHighlight = make("Input Highlight");
    if (!IsAlive(mCaret.get())) mCaret = make("Input Caret");
    UITexture* highlight = IsAlive(mHighlight.get()) ? mHighlight.get().Get() : nullptr;
    UITexture* caretWidget = mCaret.get().Get();
    // Reassigned on each call, since Cleanup may have destroyed the texture these widgets last
    // used.
    if (highlight != nullptr) highlight->SetmainTexture(mBlankTex.get().Get());
    caretWidget->SetmainTexture(mBlankTex.get().Get());
    label->PrintOverlay(start, end, &caretWidget->geometry.get(),
                        highlight != nullptr ? &highlight->geometry.get() : nullptr, caretColor, selectionColor);
    if (highlight != nullptr) highlight->Setenabled(highlight->geometry.get().verts.size > 0);
    caretWidget->Setenabled(true);
    // Restarts the blink, so the caret stays lit for half a second after each edit or cursor move.
    mNextBlink = RealTime::time() + 0.5f;
    mLastAlpha = label->finalAlpha;
}

void UIInput::RemapReferences(const VornicEngine::InstantiateMap& map) {
    label = map.Map(label);
    selectOnTab = map.Map(selectOnTab);
}
