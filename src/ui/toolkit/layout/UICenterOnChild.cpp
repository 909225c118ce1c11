/*
 * Picks one child of the content object and gives SpringPanel a goal that brings it to the middle
 * of the scroll view's panel. Recenter gets the scroll view through FindScrollView, chooses the
 * nearest active child or, after a long enough drag, a neighbour, and passes it to CenterOn.
 * FindScrollView leaves handlers on the view and its bars that call Recenter when a drag ends; the
 * shared alive flag keeps them from touching a component that is gone. CenterOn records the
 * centred object, which the next Recenter compares with the nearest child.
 */
#include "ui/toolkit/layout/UICenterOnChild.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UICenterOnChild);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

UICenterOnChild::UICenterOnChild() = default;

// The handlers, the scroll view and the centred object start empty in the copy, and it gets an
// alive flag of its own, so destroying one component doesn't silence the other's handlers.
UICenterOnChild::UICenterOnChild(const UICenterOnChild& other)
    : VornicEngine::MonoBehaviour(other),
      springStrength(other.springStrength),
      nextPageThreshold(std::fabs(other.nextPageThreshold)) {}

GameObject* UICenterOnChild::centeredObject() const {
    return IsAlive(mCenteredObject.get()) ? mCenteredObject.get().Get() : nullptr;
}

void UICenterOnChild::OnEnable() {
    // Until FindScrollView has run there is no view and nothing happens here; Start does the first
    // centring. Later enablings take back the view's reference, which OnDisable cleared.
    if (UIScrollView* sv = mScrollView.get().Get(); IsAlive(sv)) {
        sv->centerOnChild = Ref<UICenterOnChild>(this);
        Recenter();
    }
}

void UICenterOnChild::OnDisable() {
    // The scroll view's reference goes first: it and this component would otherwise hold each other.
    if (UIScrollView* sv = mScrollView.get().Get(); IsAlive(sv) && sv->centerOnChild.Get() == this) {
        sv->centerOnChild = nullptr;
    }
}

void UICenterOnChild::OnDestroy() {
    *mAlive.get() = false;
    mScrollView = Ref<UIScrollView>();
}

bool UICenterOnChild::FindScrollView() {
    if (IsAlive(mScrollView.get())) return true;
    UIScrollView* sv = FeskTools::FindInParents<UIScrollView>(gameObject());
    if (sv == nullptr) {
        VornicEngine::Debug::LogWarning(GetType().FullName() + " requires " + UIScrollView::StaticType().FullName() +
                                        " on a parent object in order to work");
        Setenabled(false);
        return false;
    }
    mScrollView = Ref<UIScrollView>(sv);
    sv->centerOnChild = Ref<UICenterOnChild>(this);
    const std::weak_ptr<bool> alive = mAlive.get();
    sv->onDragFinished.get().push_back([this, alive](bool) {
        // The flag is tested before enabled(), because the handler stays in the view's list and
        // may run after this component is destroyed.
        if (const auto a = alive.lock(); a && *a && enabled()) Recenter();
    });
    for (const Ref<UIWidgetContainer>& bar : {sv->horizontalScrollBar, sv->verticalScrollBar}) {
        if (auto* pb = System::As<UIProgressBar>(static_cast<System::Object*>(bar.Get())); IsAlive(pb)) {
            // A bar has a single handler slot, so the handler already there is wrapped and still
            // runs first, even when this component is disabled or gone.
            std::function<void()> before = pb->onDragFinished.get();
            pb->onDragFinished = [this, alive, before] {
                if (before) before();
                if (const auto a = alive.lock(); a && *a && enabled()) Recenter();
            };
        }
    }
    return true;
}

void UICenterOnChild::Recenter() {
    if (!FindScrollView()) return;
    UIScrollView* sv = mScrollView.get().Get();
    UIPanel* panel = sv->panel();
    Transform* trans = transform();
    if (panel == nullptr || trans->childCount() == 0) return;
    const Ref<UICenterOnChild> self(this);  // the spring's report may reach scripts

    const UIPanel::Sides& corners = panel->worldCorners();
    const Vector3 panelCenter = (corners[2] + corners[0]) * 0.5f;
    Vector3 velocity = sv->currentMomentum() * sv->momentumAmount;
    const Vector3 moveDelta = FeskMath::SpringDampen(velocity, 9.0f, 2.0f);
    // The search point is shifted a little against the momentum, so of two children about equally
    // near, the one that the movement is bringing to the centre wins.
    const Vector3 pickingPoint = panelCenter - moveDelta * 0.01f;

    std::vector<Transform*> candidates;
    if (auto* grid = GetComponent<UIGrid>()) {
        candidates = grid->GetChildList();
    } else {
        for (int32_t i = 0; i < trans->childCount(); ++i) candidates.push_back(trans->GetChild(i));
    }
    float min = std::numeric_limits<float>::max();
    Transform* closest = nullptr;
    int32_t index = 0;
    int32_t ignored = 0;
    int32_t activeCount = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(candidates.size()); ++i) {
        Transform* t = candidates[static_cast<size_t>(i)];
        if (!t->gameObject()->activeInHierarchy()) {
            ++ignored;
            continue;
        }
        ++activeCount;
        const float d = (t->position() - pickingPoint).sqrMagnitude();
        if (d < min) {
            min = d;
            closest = t;
            index = i;
            ignored = 0;  // the rank below counts the active ones before it
        }
    }
    // The rank of the closest among the active candidates.
    int32_t rank = 0;
    for (int32_t i = 0; i < index; ++i) {
        if (candidates[static_cast<size_t>(i)]->gameObject()->activeInHierarchy()) ++rank;
    }
    (void)ignored;

    GameObject* centred = centeredObject();
    // Paging applies only while the nearest child is still the centred one; when the drag has
    // already brought another child nearer, that one is taken as it is.
    if (nextPageThreshold > 0.0f && UICamera::currentTouch != nullptr && centred != nullptr && closest != nullptr &&
        centred->transform() == candidates[static_cast<size_t>(index)]) {
        const VornicEngine::Vector2 total = UICamera::currentTouch->totalDelta;
        const Vector3 turned = trans->rotation() * Vector3(total.x, total.y, 0.0f);
        float delta;
        switch (sv->movement) {
            case UIScrollView::Movement::Horizontal:
                delta = turned.x;
                break;
            case UIScrollView::Movement::Vertical:
                delta = turned.y;
                break;
            default:
                delta = std::sqrt(turned.x * turned.x + turned.y * turned.y);
                break;
        }
        if (std::fabs(delta) > nextPageThreshold) {
            const bool wraps = GetComponent<UIWrapContent>() != nullptr;
            const int32_t last = static_cast<int32_t>(candidates.size()) - 1;
            int32_t pick = rank;
            // With five active children, a threshold of 50 and rank 2, a turned drag of 80 picks 1
            // and one of -80 picks 3. At rank 0 a drag of 80 stays at 0, or goes round to 4 with a
            // wrap content.
            if (delta > nextPageThreshold) {
                pick = rank > 0 ? rank - 1 : (wraps ? last : 0);
            } else if (delta < -nextPageThreshold) {
                pick = rank < activeCount - 1 ? rank + 1 : (wraps ? 0 : last);
            }
            if (pick >= 0 && pick <= last) closest = candidates[static_cast<size_t>(pick)];
        }
    }
    // With no active child closest is null, and CenterOn then clears the centred object and
    // reports null to onCenter.
    CenterOn(closest, panelCenter);
}

void UICenterOnChild::CenterOn(Transform* target, const Vector3& panelCenter) {
    UIScrollView* sv = mScrollView.get().Get();
    UIPanel* panel = IsAlive(sv) ? sv->panel() : nullptr;
    if (target != nullptr && panel != nullptr) {
        Transform* panelTrans = panel->transform();
        mCenteredObject = Ref<GameObject>(target->gameObject());
        Vector3 offset =
            panelTrans->InverseTransformPoint(target->position()) - panelTrans->InverseTransformPoint(panelCenter);
        if (!sv->canMoveHorizontally()) offset.x = 0.0f;
        if (!sv->canMoveVertically()) offset.y = 0.0f;
        offset.z = 0.0f;
        // A child at 300 and a centre at 100 along the panel's local x give an offset of 200, so a
        // panel at x 0 springs to -200. An axis zeroed above keeps the panel's present position.
        SpringPanel* spring =
            SpringPanel::Begin(panel->gameObject(), panelTrans->localPosition() - offset, springStrength);
        if (spring != nullptr) spring->onFinished = onFinished.get();
    } else {
        mCenteredObject = Ref<GameObject>();
    }
    if (onCenter.get()) {
        // A copy, so that the handler may replace onCenter while it runs.
        const auto handler = onCenter.get();
        handler(centeredObject());
    }
}

void UICenterOnChild::CenterOn(Transform* target) {
    UIScrollView* sv = mScrollView.get().Get();
    UIPanel* panel = IsAlive(sv) ? sv->panel() : nullptr;
    // Without a panel onCenter isn't called either, unlike in the other overload.
    if (panel == nullptr) return;
    const UIPanel::Sides& corners = panel->worldCorners();
    CenterOn(target, (corners[2] + corners[0]) * 0.5f);
}
