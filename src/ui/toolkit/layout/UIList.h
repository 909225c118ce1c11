#pragma once
// UIList: the makers' template list: it clones its template child up to `itemCount` times and
// lays the clones out in rows and columns whose cells take the size of their content, downwards
// or upwards. The children it finds at its first resize are hidden for good (renamed "_hidden",
// the template excepted); clones are named "item_<n>" (or after the template, with every
// descendant suffixed, under `renameControl`) and destroyed from the end when fewer are wanted.
// Like the table it lays out before its first frame and when asked (`repositionNow`).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/widgets/UIPanel.h"

class UIList : public UILayout {
    SYSTEM_TYPE(UIList, UILayout, "UIList")
    COMPONENT_COPY(UIList)
public:
    enum class Direction : int32_t { Down = 0, Up = 1 };

    int32_t columns = 0;
    Direction direction = Direction::Down;
    // The item template, a child of the list ("template" in the scripts).
    Ref<VornicEngine::GameObject> template_;
    int32_t itemCount = 1;
    bool renameControl = false;
    bool keepWithinPanel = false;
    VornicEngine::Vector2 padding;
    // Handlers serve the original.
    VornicEngine::NotCopied<std::function<void()>> onReposition;

    // Makes the items and lays them out.
    void Reposition() override;
    void SetrepositionNow(bool value) override;
    // Before initialisation of an active list only makes and shows the items; else Reposition.
    void Resize();
    // The active items in order.
    // Held: a script may destroy an item between layouts.
    const std::vector<Ref<VornicEngine::GameObject>>& children() const { return mChildren.get(); }
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    // Springs the panel's scroll view until item `itemIndex` is visible; nothing without a scroll
    // view or for an index outside the items.
    void DragToMakeVisible(int32_t itemIndex, float strength);

protected:
    void Start() override;
    void LateUpdate() override;
    virtual void Init();
    virtual void ResizeInternal();
    void RepositionVariableSize(const std::vector<Ref<VornicEngine::GameObject>>& items);

private:
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<bool> mInitDone = false;
    VornicEngine::NotCopied<bool> mReposition = false;
    VornicEngine::NotCopied<std::vector<Ref<VornicEngine::GameObject>>> mChildren;
    VornicEngine::NotCopied<int32_t> mResizeHiddenItems = -1;
};
