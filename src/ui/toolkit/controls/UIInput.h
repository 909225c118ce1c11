#pragma once
// UIInput: the editable text field. It owns a value (UTF-16 code units, as the character limit
// and the carets count them) and shows it through a label; it validates every entered character,
// keeps to `characterLimit` and `isFull`, scrolls a single-line field so the cursor stays in view,
// draws a caret ("Input Caret") and a selection highlight ("Input Highlight"), drives the device's
// on-screen keyboard or the desktop input method, can keep its value in the preference store under
// `savedAs` (never a Password field's), and announces submit and change: the named events
// "UIInputSubmit" and "UIInputChange" through the input camera's global notify hook, then the
// `onSubmit` and `onChange` lists. The field is selected through the input camera's selected
// object. While edited, the label's ellipsis is off. Main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Texture2D.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "ui/toolkit/text/UILabel.h"

class UICamera;

class UIInput : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIInput, VornicEngine::MonoBehaviour, "UIInput")
    COMPONENT_COPY(UIInput)
public:
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class Validation : int32_t {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
        Filename = 6
    };
    using KeyboardType = VornicEngine::TouchScreenKeyboardType;
    enum class OnReturnKey : int32_t { Default = 0, Submit = 1, NewLine = 2 };
    // (text, character index, added character) -> the character to add, 0 rejecting it.
    using OnValidate = std::function<char16_t(const std::u16string&, int32_t, char16_t)>;

    UIInput();
    ~UIInput() override;

    Ref<UILabel> label;
    InputType inputType = InputType::Standard;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    KeyboardType keyboardType = KeyboardType::Default;
    bool hideInput = false;
    bool selectAllTextOnFocus = true;
    Validation validation = Validation::None;
    int32_t characterLimit = 0;  // 0: none
    // The stored-settings key; missing or empty: the text is not stored.
    std::optional<std::string> savedAs;
    Ref<VornicEngine::GameObject> selectOnTab;
    VornicEngine::Color activeTextColor = VornicEngine::Color::white();
    VornicEngine::Color caretColor{1.0f, 1.0f, 1.0f, 0.8f};
    VornicEngine::Color selectionColor{1.0f, 223.0f / 255.0f, 141.0f / 255.0f, 0.5f};
    // Callbacks serve the original: a copy starts with empty lists.
    VornicEngine::NotCopied<EventDelegate::List> onSubmit;
    VornicEngine::NotCopied<EventDelegate::List> onChange;
    VornicEngine::NotCopied<OnValidate> onValidate;
    // Set from outside: no more characters are inserted (backspace still works).
    bool isFull = false;

    // The field whose events are being delivered.
    static inline UIInput* current = nullptr;
    // The selected field.
    static inline UIInput* selection = nullptr;

    // --- Value ---
    const std::u16string& value();
    void Setvalue(const std::u16string& v) { Set(v, true); }
    const std::u16string& text() { return value(); }
    void Settext(const std::u16string& v) { Set(v, true); }
    // An equal value does nothing; another is validated, stored, shown and (with notify) announced.
    void Set(const std::u16string& v, bool notify);
    const std::u16string& defaultText();
    void SetdefaultText(const std::u16string& v);
    // A missing default text (a script stored none): shown as the empty text, read as missing.
    void ClearDefaultText();
    bool hasDefaultText();
    const VornicEngine::Color& defaultColor() const { return mDefaultColor; }
    void SetdefaultColor(const VornicEngine::Color& c);

    // --- Selection ---
    bool isSelected() const { return selection == this; }
    // True makes this field's object the input camera's selected object; false clears the
    // selection when this field holds it.
    void SetisSelected(bool value);
    bool selected() const { return isSelected(); }
    void Setselected(bool value) { SetisSelected(value); }
    void RemoveFocus() { SetisSelected(false); }
    bool inputShouldBeHidden() const;
    int32_t cursorPosition();
    void SetcursorPosition(int32_t value);
    int32_t selectionStart();
    void SetselectionStart(int32_t value);
    int32_t selectionEnd();
    void SetselectionEnd(int32_t value);
    UITexture* caret() const;

    // --- Editing ---
    std::u16string Validate(std::u16string_view text);
    char16_t Validate(const std::u16string& text, int32_t pos, char16_t ch);
    virtual void Insert(std::u16string_view text);
    std::u16string GetLeftText();
    std::u16string GetRightText();
    std::u16string GetSelection();
    void DoBackspace();
    // Cancel keys and Tab end the editing (Tab passes on to the key navigation).
    bool OnKey(VornicEngine::KeyCode key);

    // Only for a field on an active object: announces and runs the submit list, then saves.
    void Submit();
    // Announces a change and runs the change list.
    void ExecuteOnChange();
    void UpdateLabel();
    void LoadValue();
    void SaveValue();
    virtual void Cleanup();

    // The on-screen keyboard a field opened, or null.
    static VornicEngine::TouchScreenKeyboard* keyboard() { return mKeyboard.Get(); }

protected:
    void Start() override;
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnSelect(bool isSelected);
    virtual void OnPress(bool isPressed);
    virtual void OnDrag(const VornicEngine::Vector2& delta);

private:
    void Init();
    void SaveToPlayerPrefs(const std::u16string& text);
    // False (with one warning) for a Password field that names a preference key.
    bool MaySave();
    int32_t GetCharUnderMouse();
    void UpdateOverlay(const std::u16string& shown);

    void OnKeyMessage(VornicEngine::KeyCode key) { OnKey(key); }

    std::u16string mValue;
    std::u16string mDefaultText;
    bool mDefaultTextMissing = false;
    VornicEngine::Color mDefaultColor = VornicEngine::Color::white();
    float mPosition = 0.0f;
    bool mDoInit = true;
    UILabel::Alignment mAlignment = UILabel::Alignment::Left;
    bool mLoadSavedValue = true;
    int32_t mSelectionStart = 0;
    int32_t mSelectionEnd = 0;
    VornicEngine::NotCopied<Ref<UITexture>> mHighlight;
    VornicEngine::NotCopied<Ref<UITexture>> mCaret;
    VornicEngine::NotCopied<Ref<VornicEngine::Texture2D>> mBlankTex;
    float mNextBlink = 0.0f;
    float mLastAlpha = 0.0f;
    std::u16string mCached;
    int32_t mSelectMe = -1;
    int32_t mSelectTime = -1;
    bool mStarted = false;
    bool mEllipsis = false;
    bool mWarnedPassword = false;

    static inline int32_t mDrawStart = 0;
    static inline std::u16string mLastIME;
    static inline Ref<VornicEngine::TouchScreenKeyboard> mKeyboard;
    static inline bool mWaitForKeyboard = false;
    static inline int32_t mIgnoreKey = -1;
};
