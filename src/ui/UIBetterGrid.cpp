/*
 * Lays a list of children end to end along one axis and, with cullContent on, switches them active
 * or inactive by their distance from the panel's visible region. Reposition is the full pass: it
 * looks up the panel and scroll view again, places the children, measures the margins and culls.
 * WrapContent is the culling step alone, run when the panel's clip region moves, and relies on the
 * axis and margins left by the last full pass. List changes made with fresh false need a
 * Reposition afterwards. Destroyed entries may stay in the list, so the passes skip them.
 */
#include "ui/UIBetterGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "ui/toolkit/input/UIScrollViewInput.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIBetterGrid);

using namespace VornicEngine;

namespace {

// No child at all is the caller's fault, reported before the grid changes; a destroyed one is
// passed over as the layout passes over dead entries.
void RefuseMissing(const VornicEngine::Transform* child) {
    if (child == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
}

// The transform and its object are tested separately; an entry counts only while both exist.
bool Live(const Ref<Transform>& t) { return IsAlive(t) && IsAlive(t->gameObject()); }

}  // namespace

// Both culling passes in here run while mFirstTime is still true, so with culling on and a scroll
// view found, UpdateItem can reach a child twice. Once the flag drops, later passes no longer call
// it.
void UIBetterGrid::Awake() {
    Reposition();
    WrapContent();
    if (IsAlive(mScroll) && IsAlive(mPanel)) {
        // The panel may outlive the grid and still hold this callback, so the shared token is
        // tested before the grid is touched.
        const auto alive = mAlive.Share();
        mPanel->onClipMove = [alive, this](UIPanel* panel) {
            if (*alive) OnMove(panel);
        };
        mScroll->restrictWithinPanel = true;
    }
    mFirstTime = false;
}

void UIBetterGrid::OnDestroy() {
    // From here on the callback left on the panel does nothing.
    mAlive.Clear();
    mChildren.get().clear();
}

void UIBetterGrid::OnMove(UIPanel* /*panel*/) { WrapContent(); }

// False stops the layout: there is no panel, no scroll view on the panel's own object, or a
// movement that is neither horizontal nor vertical. In the last case the references are already
// set and mHorizontal keeps its former value.
bool UIBetterGrid::CacheScrollView() {
    mTrans = Ref<Transform>(transform());
    mPanel = Ref<UIPanel>(FeskTools::FindInParents<UIPanel>(gameObject()));
    if (!IsAlive(mPanel)) return false;
    mScroll = Ref<UIScrollView>(mPanel->GetComponent<UIScrollView>());
    if (!IsAlive(mScroll)) return false;
    if (mScroll->movement == UIScrollView::Movement::Horizontal) {
        mHorizontal = true;
    } else if (mScroll->movement == UIScrollView::Movement::Vertical) {
        mHorizontal = false;
    } else {
        return false;
    }
    return true;
}

int32_t UIBetterGrid::SizeOf(const Transform* child) const {
    const auto* widget = child->gameObject()->GetComponent<UIWidget>();
    if (widget == nullptr) return 0;
    return mHorizontal ? widget->width() : widget->height();
}

Transform* UIBetterGrid::LastLive() const {
    for (auto it = mChildren.get().rbegin(); it != mChildren.get().rend(); ++it) {
        if (Live(*it)) return it->Get();
    }
    return nullptr;
}

Transform* UIBetterGrid::FirstLive() const {
    for (const Ref<Transform>& t : mChildren.get()) {
        if (Live(t)) return t.Get();
    }
    return nullptr;
}

// The order matters: the axis must be known before children are placed, and the margins measured
// before WrapContent uses them. A failed lookup leaves positions and margins as they were.
void UIBetterGrid::Reposition() {
    if (!CacheScrollView()) return;
    ResetChildPositions();
    if (cullContent) ComputeMargins();
    WrapContent();
}

// Each live child is placed from the live one before it, and inactive children are not skipped, so
// a culled child still takes up its space. Vertical sizes 30, 50 and 20 give y = 0, -30 and -80.
void UIBetterGrid::ResetChildPositions() {
    const Transform* previous = nullptr;
    for (const Ref<Transform>& t : mChildren.get()) {
        if (!Live(t)) continue;
        if (previous == nullptr) {
            t->SetlocalPosition(Vector3::zero());
        } else {
            const Vector3 at = previous->localPosition();
            const float size = static_cast<float>(SizeOf(previous));
            t->SetlocalPosition(mHorizontal ? Vector3(at.x + size, 0, 0) : Vector3(0, at.y - size, 0));
        }
        previous = t.Get();
    }
}

void UIBetterGrid::ComputeMargins() {
    // smallest starts at 20 and can only go lower: sizes 50 and 30 give sum 80, largest 50 and
    // smallest 20, while a size of 12 would bring smallest to 12. With no live child the results
    // are 0, 0 and 20.
    int32_t sum = 0, largest = 0, smallest = 20;
    for (const Ref<Transform>& t : mChildren.get()) {
        if (!Live(t)) continue;
        const int32_t size = SizeOf(t.Get());
        sum += size;
        largest = std::max(largest, size);
        smallest = std::min(smallest, size);
    }
    // Only the current axis is written; the fields of the other keep their last values.
    if (mHorizontal) {
        mWidth = sum;
        mHorMax = largest;
        mHorMin = smallest;
    } else {
        mHeight = sum;
        mVerMax = largest;
        mVerMin = smallest;
    }
}

void UIBetterGrid::WrapContent() {
    if (!cullContent || !IsAlive(mPanel) || !IsAlive(OwnTransform(mTrans, *this))) return;
    const Ref<UIBetterGrid> self(this);
    const int axis = mHorizontal ? 0 : 1;
    const UIRect::Sides& world = mPanel->worldCorners();
    // Corners 0 and 2 are taken into the grid's own space, the one the children's local positions
    // use, and serve as the low and high ends of the visible span.
    const Vector3 c0 = mTrans->InverseTransformPoint(world[0]);
    const Vector3 c2 = mTrans->InverseTransformPoint(world[2]);
    const float lo = c0[axis], hi = c2[axis];
    const float centre = (c0[axis] + c2[axis]) * 0.5f;
    const float shift = mPanel->clipOffset()[axis] - mTrans->localPosition()[axis];
    const float minMargin = static_cast<float>(mHorizontal ? mHorMin : mVerMin);
    const float maxMargin = static_cast<float>(mHorizontal ? mHorMax : mVerMax);
    const UIScrollViewInput* input = UIScrollViewInput::Current();
    for (size_t i = 0; i < mChildren.get().size(); ++i) {
        // The loop goes by index and copies the Ref because UpdateItem and SetActive may run code
        // that changes the list, which would leave an iterator or a reference into it dangling.
        const Ref<Transform> child = mChildren.get()[i];
        if (!Live(child)) continue;
        if (mFirstTime) {
            UpdateItem(child.Get(), static_cast<int32_t>(i));
            if (!IsAlive(self)) return;
            if (!Live(child)) continue;
        }
        GameObject* go = child->gameObject();
        if (input != nullptr && input->IsPressed(go)) continue;
        const float q = child->localPosition()[axis] - centre + shift;
        // Both ends are strict: with lo -100, hi 100, minMargin 20 and maxMargin 50, a child is
        // active for q between -120 and 150, but not at 150 itself.
        go->SetActive(lo - minMargin < q && q < hi + maxMargin);
        if (!IsAlive(self)) return;
    }
}

void UIBetterGrid::AddChild(Transform* child, bool fresh) {
    RefuseMissing(child);
    if (!IsAlive(child)) return;
    child->SetParent(transform(), false);
    // The last child is looked up before the new one joins the list, or the new one would find
    // itself. Vertically, a last child at y -40 with size 30 puts the new one at -70, so a batch
    // added without fresh is already in line.
    if (const Transform* last = LastLive()) {
        const Vector3 at = last->localPosition();
        const float size = static_cast<float>(SizeOf(last));
        child->SetlocalPosition(mHorizontal ? Vector3(at.x + size, at.y, 0) : Vector3(at.x, at.y - size, 0));
    }
    mChildren.get().emplace_back(child);
    if (fresh) Reposition();
}

void UIBetterGrid::InsertChild(Transform* child, int32_t pos, bool fresh) {
    RefuseMissing(child);
    if (!IsAlive(child)) return;
    child->SetParent(transform(), false);
    // Until the next Reposition the child sits in front of the first live one, whatever pos is;
    // its own size sets the distance, as it has to fit before that child. Reposition then goes by
    // list order.
    if (const Transform* first = FirstLive()) {
        const Vector3 at = first->localPosition();
        const float size = static_cast<float>(SizeOf(child));
        child->SetlocalPosition(mHorizontal ? Vector3(at.x - size, at.y, 0) : Vector3(at.x, at.y + size, 0));
    }
    auto& list = mChildren.get();
    // Any pos is accepted: in a list of 5, -3 inserts at 0 and 99 appends at 5.
    const size_t at = static_cast<size_t>(std::clamp<int64_t>(pos, 0, static_cast<int64_t>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), Ref<Transform>(child));
    if (fresh) Reposition();
}

void UIBetterGrid::AddChildList(const std::vector<Transform*>& childs) {
    for (Transform* child : childs) AddChild(child, false);
    Reposition();
}

void UIBetterGrid::Remove(Transform* trans) {
    auto& list = mChildren.get();
    const auto found =
        std::find_if(list.begin(), list.end(), [trans](const Ref<Transform>& t) { return t.Get() == trans; });
    if (found == list.end()) return;
    // Read before the erase, which invalidates found.
    const bool live = Live(*found);
    list.erase(found);
    if (live) Object::Destroy(trans->gameObject());
    Reposition();
}

void UIBetterGrid::RemoveAt(int32_t index, bool fresh) {
    auto& list = mChildren.get();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    // Copied out because the erase drops the list's own Ref; the object is destroyed only after
    // its entry is gone.
    const Ref<Transform> child = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    if (Live(child)) Object::Destroy(child->gameObject());
    if (fresh) Reposition();
}

void UIBetterGrid::RemoveAll() {
    std::vector<Ref<Transform>> old;
    // The list is emptied first, so code that runs during the destruction finds no entries, and
    // the loop walks a vector nobody else can change.
    old.swap(mChildren.get());
    for (const Ref<Transform>& t : old) {
        if (Live(t)) Object::Destroy(t->gameObject());
    }
    Reposition();
}

Transform* UIBetterGrid::GetChild(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= mChildren.get().size()) return nullptr;
    return mChildren.get()[static_cast<size_t>(index)].Get();
}

int32_t UIBetterGrid::GetIndex(const Transform* trans) const {
    const auto& list = mChildren.get();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == trans) return static_cast<int32_t>(i);
    }
    return -1;
}

void UIBetterGrid::DragToMakeVisible(int32_t index, float strength) {
    Transform* child = GetChild(index);
    // GetChild has already checked the range, so the index is valid by the time the list is read.
    if (child == nullptr || !IsAlive(mScroll) || !Live(mChildren.get()[static_cast<size_t>(index)])) return;
    mScroll->DragToMakeVisible(child, strength);
}

void UIBetterGrid::AutoScrollDown() {
    if (!IsAlive(mScroll) || !gameObject()->activeSelf()) return;
    StartCoroutine(AutoScrollRoutine());
}

// The scroll view may be destroyed during either wait, so it is tested after both. The position is
// reset twice, one frame end apart.
Routine UIBetterGrid::AutoScrollRoutine() {
    co_yield WaitForEndOfFrame{};
    if (!IsAlive(mScroll)) co_return;
    mScroll->contentPivot = UIWidgetPivot::BottomLeft;
    mScroll->ResetPosition();
    co_yield WaitForEndOfFrame{};
    if (IsAlive(mScroll)) mScroll->ResetPosition();
}
