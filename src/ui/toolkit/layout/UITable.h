#pragma once
// UITable: lays the children of its object out in rows and columns whose cells take the size of
// their widgets, downwards or upwards, each child aligned within its cell and the block aligned
// by its pivot. Like the grid it lays out once before its first frame and then when asked
// (`repositionNow`), switching itself off after each layout.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/widgets/UIPanel.h"

class UITable : public UILayout {
    SYSTEM_TYPE(UITable, UILayout, "UITable")
    COMPONENT_COPY(UITable)
public:
    enum class Direction : int32_t { Down = 0, Up = 1 };
    enum class Sorting : int32_t {
        None = 0,
        Alphabetic = 1,
        Horizontal = 2,
        Vertical = 3,
        NumberSuffix = 4,
        Custom = 5
    };

    int32_t columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    UIWidgetPivot pivot = UIWidgetPivot::TopLeft;
    UIWidgetPivot cellAlignment = UIWidgetPivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    VornicEngine::Vector2 padding;
    bool center = false;
    // Handlers serve the original.
    VornicEngine::NotCopied<std::function<void()>> onReposition;
    VornicEngine::NotCopied<UIGrid::Comparison> onCustomSort;

    void Reposition() override;
    void SetrepositionNow(bool value) override;
    // The prefix may be none (a script's nil), which the number-suffix order refuses.
    const std::optional<std::string>& sortNamePrefix() const { return mSortPrefix; }
    void SetsortNamePrefix(std::optional<std::string> value) { mSortPrefix = std::move(value); }
    std::vector<VornicEngine::Transform*> GetChildList();
    // By the number after the name prefix when both names have one, else by name.
    int SortByNumberSuffix(VornicEngine::Transform* a, VornicEngine::Transform* b) const;

protected:
    virtual void Sort(std::vector<VornicEngine::Transform*>& list);
    void Start() override;
    virtual void Init();
    void LateUpdate() override;
    void RepositionVariableSize(const std::vector<VornicEngine::Transform*>& children);

private:
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<bool> mInitDone = false;
    VornicEngine::NotCopied<bool> mReposition = false;
    std::optional<std::string> mSortPrefix = std::string();
};
