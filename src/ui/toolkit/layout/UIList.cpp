/*
 * Keeps a pool of clones of one template child in step with the wanted count and lays them out as
 * a grid. A request only sets a flag and enables the component; LateUpdate then runs Reposition
 * and disables it again, so an idle list costs no frame work. Reposition first lets ResizeInternal
 * add, show or remove clones and refill mChildren, then places those items, constrains the panel
 * and calls the handler last.
 */
#include "ui/toolkit/layout/UIList.h"

#include <string>

#include "engine/math/Bounds.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIList);

using namespace VornicEngine;

namespace {

// Appends the suffix to the name of every descendant of `t` (not `t` itself), depth first.
void SuffixDescendants(Transform* t, const std::string& suffix) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        child->gameObject()->Setname(child->gameObject()->name() + suffix);
        SuffixDescendants(child, suffix);
    }
}

}  // namespace

void UIList::SetrepositionNow(bool value) {
    if (!value) return;
    mReposition = true;
    Setenabled(true);
}

void UIList::DragToMakeVisible(int32_t itemIndex, float strength) {
    if (!IsAlive(mPanel) || itemIndex < 0 || static_cast<size_t>(itemIndex) >= mChildren.get().size()) return;
    GameObject* item = mChildren.get()[static_cast<size_t>(itemIndex)].Get();
    auto* scroll = mPanel->GetComponent<UIScrollView>();
    if (scroll != nullptr && IsAlive(item)) scroll->DragToMakeVisible(item->transform(), strength);
}

void UIList::RemapReferences(const InstantiateMap& map) { template_ = map.Map(template_); }

void UIList::Init() {
    mInitDone = true;
    mPanel = Ref<UIPanel>(FeskTools::FindInParents<UIPanel>(gameObject()));
}

void UIList::Start() {
    Init();
    Reposition();
    Setenabled(false);
}

void UIList::LateUpdate() {
    if (mReposition) Reposition();
    Setenabled(false);
}

void UIList::Resize() {
    if (!mInitDone && FeskTools::GetActive(gameObject())) {
        ResizeInternal();
    } else {
        Reposition();
    }
}

// Children below index mResizeHiddenItems are the originals and those from it on are the clones.
// With 3 originals and itemCount 5, the clones sit at 3 to 7; a later itemCount of 2 keeps 3 and 4
// and removes the other three from the end.
void UIList::ResizeInternal() {
    mChildren.get().clear();
    Transform* me = transform();
    // -1 marks the first resize. The count is taken once, before any clone exists, and includes
    // the template when it is a child of the list.
    if (mResizeHiddenItems < 0) {
        for (int32_t i = 0; i < me->childCount(); ++i) {
            GameObject* child = me->GetChild(i)->gameObject();
            child->SetActive(false);
            if (child != template_.Get()) child->Setname("_hidden");
        }
        mResizeHiddenItems = me->childCount();
    }
    if (!IsAlive(template_)) return;
    template_->SetActive(false);
    Transform* model = template_->transform();
    int32_t made = me->childCount() - mResizeHiddenItems;
    while (made < itemCount) {
        Ref<GameObject> clone = Object::Instantiate(template_.Get(), model->position(), model->rotation());
        ++made;
        const std::string suffix = "_" + std::to_string(made);
        clone->Setname(renameControl ? template_->name() + suffix : "item" + suffix);
        Transform* t = clone->transform();
        t->SetParent(model->parent(), true);
        t->SetlocalPosition(model->localPosition());
        t->SetlocalScale(model->localScale());
        if (renameControl) SuffixDescendants(t, suffix);
    }
    const int32_t first = mResizeHiddenItems;
    // The childCount test matters when the template hangs under another parent: the clones join
    // that parent, and this range may then reach past the list's own children.
    for (int32_t i = first; i < first + itemCount && i < me->childCount(); ++i) {
        GameObject* item = me->GetChild(i)->gameObject();
        item->SetActive(true);
        mChildren.get().emplace_back(item);
    }
    while (me->childCount() - mResizeHiddenItems > itemCount) {
        Transform* last = me->GetChild(me->childCount() - 1);
        Ref<GameObject> surplus(last->gameObject());
        surplus->SetActive(false);
        // Detaching lowers childCount, which lets the loop end without depending on when Destroy
        // takes effect.
        last->SetParent(nullptr, true);
        Object::Destroy(surplus.Get());
    }
}

// An active list that is not initialised yet only notes the request, since Start will lay it out.
// An inactive one is initialised and laid out here at once.
void UIList::Reposition() {
    if (!mInitDone && FeskTools::GetActive(gameObject())) {
        mReposition = true;
        return;
    }
    if (!mInitDone) Init();
    ResizeInternal();
    mReposition = false;
    if (!mChildren.get().empty()) {
        gameObject()->SetActive(true);
        RepositionVariableSize(mChildren.get());
    }
    if (keepWithinPanel) ConstrainToPanel(mPanel.get().Get(), transform());
    if (onReposition.get()) onReposition.get()();
}

void UIList::RepositionVariableSize(const std::vector<Ref<GameObject>>& items) {
    std::vector<Transform*> transforms;
    for (const Ref<GameObject>& item : items) {
        // Destroyed items are left out before measuring, so the later ones close the gap.
        if (IsAlive(item)) transforms.push_back(item->transform());
    }
    const Cells cells = MeasureCells(transforms, columns, false);
    PlaceCells(transforms, cells, columns, padding,
               [&](const Bounds& b, const Bounds& col, const Bounds& row, float xOffset, float yOffset) {
                   // The height difference centres the item in its row. For an item 40 high around
                   // its origin, a row of 60 and padding 2, the gap is -10 - 2 = -12; downwards
                   // from offset 0 that gives y = -20 - 12 = -32, the middle of a row from -2 to
                   // -62.
                   const float heightGap = (b.size().y - row.size().y) * 0.5f - padding.y;
                   // This reduces to xOffset + padding.x - col.min().x, so items in a column keep
                   // their origins in line rather than their left edges.
                   const float x = xOffset + b.extents.x - b.center.x + (b.min().x - col.min().x + padding.x);
                   const float y = direction == Direction::Down ? -yOffset - b.extents.y - b.center.y + heightGap
                                                                : yOffset + (b.extents.y - b.center.y) - heightGap;
                   return Vector2(x, y);
               });
}
