#pragma once
// UIPopupList: the drop-down list: which list is open (`current`, with its drop-down object
// `mChild`), whether one is open or still fading out (`isOpen`), the object that opened it
// (`source`), and its items with their data. A choice is reported as "UIPopupListChange" through
// the global hook, then the `onChange` list (or the legacy message); the chosen text is `value` only
// while those run, so outside them `value` reads empty and setting the same text again reports
// again. Building and showing the rows, which needs the label's layout, is not part of it yet.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIPopupList : public UIWidgetContainer {
    SYSTEM_TYPE(UIPopupList, UIWidgetContainer, "UIPopupList")
    COMPONENT_COPY(UIPopupList)
public:
    enum class Position : int32_t { Auto = 0, Above = 1, Below = 2 };
    enum class OpenOn : int32_t { ClickOrTap = 0, RightClick = 1, DoubleClick = 2, Manual = 3 };

    // The object that opened the list.
    Ref<VornicEngine::GameObject> source;
    Position position = Position::Auto;
    std::vector<std::string> items;
    // Per-row data beside `items`; the two lists may differ in length.
    std::vector<Ref<System::Object>> itemData;
    bool isLocalized = false;
    OpenOn openOn = OpenOn::ClickOrTap;
    VornicEngine::NotCopied<EventDelegate::List> onChange;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string functionName = "OnSelectionChange";

    // The chosen text while the change callbacks run; empty otherwise.
    const std::string& value() const { return mSelectedItem; }
    void Setvalue(const std::string& v) { Set(v, true); }
    const std::string& selection() const { return value(); }
    void Setselection(const std::string& v) { Setvalue(v); }
    // A different text is stored, reported with `notify`, and cleared again.
    void Set(const std::string& v, bool notify = true);
    int32_t selectIndex() const { return mSelectedIndex; }
    void SetselectIndex(int32_t index) { mSelectedIndex = index; }
    // The data of the row whose text is `value`; null when there is none.
    System::Object* data() const;
    void Clear();
    void AddItem(const std::string& text, Ref<System::Object> rowData = nullptr);
    void RemoveItem(const std::string& text);
    void RemoveItemByData(const System::Object* rowData);
    bool isColliderEnabled() const;
    const std::function<void(const std::string&)>& onSelectionChange() const { return mLegacyEvent.get(); }
    void SetonSelectionChange(std::function<void(const std::string&)> callback) { mLegacyEvent = std::move(callback); }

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

protected:
    void OnEnable() override;
    void OnDisable() override { CloseSelf(); }
    void OnDestroy() override;

private:
    void TriggerCallbacks();

    std::string mSelectedItem;
    int32_t mSelectedIndex = 0;
    VornicEngine::NotCopied<std::function<void(const std::string&)>> mLegacyEvent;
    VornicEngine::NotCopied<bool> mExecuting = false;
};
