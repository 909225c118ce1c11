#pragma once
// UIPopupList: the drop-down list: which list is open (`current`, with its drop-down object
// `mChild`), whether one is open or still fading out (`isOpen`), the object that opened it
// (`source`), and its items with their data. A choice is reported as "UIPopupListChange" through
// the global hook, then the `onChange` list (or the legacy message); the chosen text is `value` only
// while those run, so outside them `value` reads empty and setting the same text again reports
// again. Show builds the drop-down ("Drop-down List", in a panel of its own with `separatePanel`):
// a background, a highlight and one label a row, placed above or below the control (`Auto`: above
// in the lower half of the view), fading and sliding in when animated; while open, the selection
// leaving the object that opened it closes the list. Rows print with the true-type font when one is
// set, otherwise with the bitmap font; without either the list does not open.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Sprite.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIPopupList : public UIWidgetContainer {
    SYSTEM_TYPE(UIPopupList, UIWidgetContainer, "UIPopupList")
    COMPONENT_COPY(UIPopupList)
public:
    enum class Position : int32_t { Auto = 0, Above = 1, Below = 2 };
    enum class OpenOn : int32_t { ClickOrTap = 0, RightClick = 1, DoubleClick = 2, Manual = 3 };

    // The row record each row's event listener carries.
    class Param : public System::Object {
        SYSTEM_TYPE(Param, System::Object, "UIPopupList.Param")
    public:
        Param(std::optional<std::string> text, int32_t row) : s(std::move(text)), index(row) {}
        std::optional<std::string> s;
        int32_t index = 0;
    };

    UIPopupList();
    ~UIPopupList() override;

    // Duration in seconds of every opening and closing animation.
    static constexpr float animSpeed = 0.15f;

    Ref<UIAtlas> atlas;
    Ref<UIFont> bitmapFont;
    // Used for the rows instead of the bitmap font when set.
    Ref<VornicEngine::Font> trueTypeFont;
    // The older font field and size factor, taken over into the fields above when enabled.
    Ref<UIFont> font;
    float textScale = 0.0f;
    int32_t fontSize = 16;
    int32_t fontStyle = 0;
    // Sprite names in the atlas; none (not the empty name) draws no sprite.
    std::optional<std::string> backgroundSprite;
    std::optional<std::string> highlightSprite;
    Ref<VornicEngine::Sprite> background2DSprite;
    Ref<VornicEngine::Sprite> highlight2DSprite;
    FeskText::Alignment alignment = FeskText::Alignment::Left;
    VornicEngine::Vector2 padding{4.0f, 4.0f};
    VornicEngine::Color textColor = VornicEngine::Color::white();
    VornicEngine::Color backgroundColor = VornicEngine::Color::white();
    VornicEngine::Color highlightColor{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    bool isAnimated = true;
    bool separatePanel = true;
    int32_t overlap = 0;
    // Legacy label that shows the choice; bound to the change list at start.
    Ref<UILabel> textLabel;
    // World position of the open list's origin.
    VornicEngine::Vector3 startingPosition;

    // The object that opened the list.
    Ref<VornicEngine::GameObject> source;
    Position position = Position::Auto;
    // Row texts; a row may hold no text (a script's table entry that was no string or number).
    std::vector<std::optional<std::string>> items;
    // Per-row data beside `items`; the two lists may differ in length.
    std::vector<Ref<System::Object>> itemData;
    bool isLocalized = false;
    OpenOn openOn = OpenOn::ClickOrTap;
    VornicEngine::NotCopied<EventDelegate::List> onChange;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string functionName = "OnSelectionChange";

    // The font the rows would use: the dynamic font, else the bitmap font, else the older one.
    // Writing a dynamic font or a bitmap font selects it and clears the others; anything else is ignored.
    VornicEngine::Object* ambigiousFont() const;
    void SetambigiousFont(VornicEngine::Object* value);

    // The chosen text while the change callbacks run; none otherwise.
    const std::optional<std::string>& value() const { return mSelectedItem; }
    void Setvalue(const std::optional<std::string>& v) { Set(v, true); }
    const std::optional<std::string>& selection() const { return value(); }
    void Setselection(const std::optional<std::string>& v) { Setvalue(v); }
    // A different text is stored, reported with `notify`, and cleared again; none is only stored.
    void Set(const std::optional<std::string>& v, bool notify = true);
    int32_t selectIndex() const { return mSelectedIndex; }
    void SetselectIndex(int32_t index) { mSelectedIndex = index; }
    // The data of the row whose text is `value`; null when there is none.
    System::Object* data() const;
    void Clear();
    void AddItem(const std::optional<std::string>& text, Ref<System::Object> rowData = nullptr);
    void RemoveItem(const std::optional<std::string>& text);
    void RemoveItemByData(const System::Object* rowData);
    bool isColliderEnabled() const;
    const std::function<void(const std::string&)>& onSelectionChange() const { return mLegacyEvent.get(); }
    void SetonSelectionChange(std::function<void(const std::string&)> callback) { mLegacyEvent = std::move(callback); }
    bool isValid() const;
    int32_t activeFontSize() const;
    float activeFontScale() const;

    // Opens the list; without items, a font, a panel or a source object it closes instead.
    void Show();
    // The rows of the open list, in order.
    const std::vector<Ref<UILabel>>& rows() const { return mLabelList; }
    UILabel* highlightedLabel() const;
    UIWidget* background() const;
    UIWidget* highlight() const;
    void Select(UILabel* lbl, bool instant) { Highlight(lbl, instant); }

    // Input events, called by name on the control's object.
    void OnClick();
    void OnDoubleClick();
    void OnNavigate(VornicEngine::KeyCode key);
    void OnKey(VornicEngine::KeyCode key);
    void OnSelect(bool isSelected);
    void OnItemHover(VornicEngine::GameObject* go, bool isOver);
    void OnItemPress(VornicEngine::GameObject* go, bool isPressed);
    // The language changed: a localised list reports its value again.
    void OnLocalize();

    // The list that is open (and whose callbacks run), or none.
    static inline UIPopupList* current = nullptr;
    // The open drop-down object, or none.
    static inline Ref<VornicEngine::GameObject> mChild;
    // Unscaled time at which the last closed drop-down has faded out.
    static inline float mFadeOutComplete = 0.0f;

    // A list is open: its drop-down exists or is still fading out.
    static bool isOpen();
    // Closes the open list, if any.
    static void Close();
    // Destroys this list's drop-down when this list is the open one (it fades for 0.1 s).
    void CloseSelf();
    // Runs once: binds the older text label to the change list.
    void Start() override;

protected:
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void OnEnable() override;
    void OnDisable() override { CloseSelf(); }
    void OnDestroy() override;

private:
    void TriggerCallbacks();
    void Highlight(UILabel* lbl, bool instant);
    VornicEngine::Vector3 GetHighlightPosition() const;
    VornicEngine::Routine UpdateTweenPosition();
    VornicEngine::Routine CloseIfUnselected();
    // The font the rows print with (a new one on the drop-down for a true-type font).
    UIFont* RowFont();
    // A background or highlight widget under the drop-down, from the stand-alone sprite or the atlas.
    UIWidget* AddPart(const Ref<VornicEngine::Sprite>& image, const std::optional<std::string>& spriteName,
                      int32_t depth);
    static void AnimateColor(UIWidget* widget);
    static void AnimatePosition(UIWidget* widget, bool placeAbove, float bottom);
    void AnimateScale(UIWidget* widget, bool placeAbove, float bottom);

    Ref<UIPanel> mPanel;
    Ref<UIWidget> mBackground;
    Ref<UIWidget> mHighlight;
    Ref<UILabel> mHighlightedLabel;
    std::vector<Ref<UILabel>> mLabelList;
    float mBgBorder = 0.0f;
    Ref<VornicEngine::GameObject> mSelection;
    int32_t mOpenFrame = 0;
    VornicEngine::NotCopied<bool> mTweening = false;

    std::optional<std::string> mSelectedItem;
    int32_t mSelectedIndex = 0;
    VornicEngine::NotCopied<std::function<void(const std::string&)>> mLegacyEvent;
    VornicEngine::NotCopied<bool> mExecuting = false;
};
