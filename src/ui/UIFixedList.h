#pragma once
// UIFixedList: items on a fixed grid of equal cells (itemWidth x itemHeight, colCount a row), made
// from the list's first child, which is also item 0. Counts beyond the items made so far clone the
// template; smaller counts only hide items (none is ever destroyed). Item clicks, presses and
// double-clicks reach onClick, onPress and onDoubleClick through UIFixedListEventListener.
// colCount 0 or less places one item a row; a negative count counts as 0.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/events/UIEventListener.h"

class UIFixedList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIFixedList, VornicEngine::MonoBehaviour, "UIFixedList")
    COMPONENT_COPY(UIFixedList)
public:
    using GameObject = VornicEngine::GameObject;
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;

    // On every item: its index in the list.
    class UIFixedListItem : public VornicEngine::MonoBehaviour {
        SYSTEM_TYPE(UIFixedListItem, VornicEngine::MonoBehaviour, "UIFixedList+UIFixedListItem")
        COMPONENT_COPY(UIFixedListItem)
    public:
        int32_t mItemIndex = 0;
    };

    // Placed on item templates: before its first frame it forwards its clicks, presses and
    // double-clicks to the list (after its own handlers).
    class UIFixedListEventListener : public UIEventListener {
        SYSTEM_TYPE(UIFixedListEventListener, UIEventListener, "UIFixedList+UIFixedListEventListener")
        COMPONENT_COPY(UIFixedListEventListener)
    public:
        Ref<UIFixedList> mUIFixedList;
        void RemapReferences(const VornicEngine::InstantiateMap& map) override { mUIFixedList = map.Map(mUIFixedList); }

    protected:
        void Start() override;
    };

    int32_t itemWidth = 30;
    int32_t itemHeight = 20;
    int32_t rowCount = 4;
    int32_t colCount = 3;
    int32_t rowGap = 0;
    int32_t colGap = 0;

    // Multicast, run in order; they serve the code that set them.
    VornicEngine::NotCopied<std::vector<VoidDelegate>> onClick;
    VornicEngine::NotCopied<std::vector<BoolDelegate>> onPress;
    VornicEngine::NotCopied<std::vector<VoidDelegate>> onDoubleClick;

    void setItemCount(int32_t count);
    void setCount(int32_t count) { setItemCount(count); }
    int32_t getCount() const { return mItemCount; }
    // The list object's child at that index, or null.
    GameObject* getItem(int32_t index) const;

    void _onClick(GameObject* go);
    void _onPress(GameObject* go, bool state);
    void _onDoubleClick(GameObject* go);

protected:
    void Awake() override;

private:
    void Init();

    VornicEngine::NotCopied<bool> bInit = false;
    VornicEngine::NotCopied<int32_t> mItemCount = 0;
    VornicEngine::NotCopied<Ref<GameObject>> mTemplate;
};
