// The input camera's hit selection: a screen position is cast through the input cameras in list
// order (highest camera depth first); the first camera that yields a hit wins. UI kinds order
// several hits by the widgets' raycast depth and take the topmost one that its panels do not clip.

#include <cmath>
#include <climits>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIRect.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Ray;
using VornicEngine::RaycastHit;
using VornicEngine::Transform;

namespace {

// A UI object whose nearest rectangle's final alpha is below this cannot be hit.
constexpr float kMinHitAlpha = 0.001f;

// Greater depth first; made once and kept (the list's sort takes it by reference).
const BetterList<UICamera::DepthEntry>::CompareFunc& DepthOrder() {
    static const BetterList<UICamera::DepthEntry>::CompareFunc order = [](const UICamera::DepthEntry& a,
                                                                          const UICamera::DepthEntry& b) {
        // A positive result puts b in front: depths 3 and 7 give 1, so 7 is tried first. Equal
        // depths give 0 and have no order of their own here.
        return a.depth < b.depth ? 1 : (a.depth > b.depth ? -1 : 0);
    };
    return order;
}

}  // namespace

// Climbs from the hit object to the nearest one with a rigidbody. A panel on the way ends the
// search with null, even if it carries a body itself, because it is tested first. On null the
// callers keep the collider's own object.
GameObject* UICamera::RigidbodyOwner(GameObject* go, bool twoD) {
    for (Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        GameObject* at = t->gameObject();
        if (at == nullptr) break;
        if (at->GetComponent<UIPanel>() != nullptr) return nullptr;
        const bool hasBody = twoD ? at->GetComponent<VornicEngine::Rigidbody2D>() != nullptr
                                  : at->GetComponent<VornicEngine::Rigidbody>() != nullptr;
        if (hasBody) return at;
    }
    return nullptr;
}

// A widget on the object itself decides alone, by its visibility and its optional hitCheck.
// Without one, the nearest rectangle found through the parents decides by its final alpha, and an
// object with no rectangle passes.
bool UICamera::PassesUIFilter(GameObject* go, const Vector3& point) {
    if (UIWidget* w = go->GetComponent<UIWidget>()) {
        if (!w->isVisible()) return false;
        const auto& check = w->hitCheck.get();
        return !check || check(point);
    }
    UIRect* rect = FeskTools::FindInParents<UIRect>(go);
    return rect == nullptr || rect->finalAlpha >= kMinHitAlpha;
}

// The point must be visible in the nearest panel and in the whole chain of parent panels above it.
// An object under no panel counts as visible.
bool UICamera::IsVisible(const Vector3& worldPoint, GameObject* go) {
    for (UIPanel* panel = FeskTools::FindInParents<UIPanel>(go); panel != nullptr; panel = panel->parentPanel()) {
        if (!panel->IsVisible(worldPoint)) return false;
    }
    return true;
}

// The returned pointer leads into mHits, so it is good only until the list is cleared; callers
// copy what they need first. Null means that the list is empty or the panels clip every entry.
const UICamera::DepthEntry* UICamera::TopVisibleHit() {
    mHits.Sort(DepthOrder());
    for (int32_t b = 0; b < mHits.size; ++b) {
        const DepthEntry& e = mHits.buffer[static_cast<size_t>(b)];
        if (IsVisible(e.point, e.go.Get())) return &e;
    }
    return nullptr;
}

// Casts by this camera's event type and leaves the outcome in the shared mRayHitObject and
// lastWorldPosition. The 3D kinds also fill lastHit; the 2D kinds do not write it, so after a 2D
// hit it does not describe that hit.
bool UICamera::RaycastInto(const Ray& ray, float dist, int32_t mask, const Vector3& /*pos*/) {
    switch (eventType) {
        case EventType::World_3D: {
            if (!VornicEngine::Physics::Raycast(ray, lastHit, dist, mask)) return false;
            lastWorldPosition = lastHit.point;
            GameObject* go = lastHit.collider()->gameObject();
            if (!eventsGoToColliders) {
                if (GameObject* owner = RigidbodyOwner(go, false)) go = owner;
            }
            mRayHitObject = Ref<GameObject>(go);
            return true;
        }
        case EventType::UI_3D: {
            // The UI kind needs the full set of hits, because the widget depth picks the winner
            // and not the distance along the ray.
            std::vector<RaycastHit> hits = VornicEngine::Physics::RaycastAll(ray, dist, mask);
            if (hits.size() > 1) {
                for (auto& h : hits) {
                    GameObject* go = h.collider()->gameObject();
                    if (!PassesUIFilter(go, h.point)) continue;
                    const int32_t depth = FeskTools::CalculateRaycastDepth(go);
                    // The largest int32_t is treated as having no usable depth. It has to be
                    // dropped here, since it would otherwise sort in front of the real depths.
                    if (depth == std::numeric_limits<int32_t>::max()) continue;
                    mHit.depth = depth;
                    mHit.hit = h;
                    mHit.point = h.point;
                    mHit.go = Ref<GameObject>(go);
                    mHits.Add(mHit);
                }
                const DepthEntry* top = TopVisibleHit();
                if (top != nullptr) {
                    lastHit = top->hit;
                    mRayHitObject = top->go;
                    lastWorldPosition = top->point;
                }
                // top's fields are copied above because this ends their life; below, the pointer
                // is only compared with null. Resetting mHit also lets go of the last object it
                // referred to.
                mHits.Clear();
                mHit = DepthEntry{};
                return top != nullptr;
            }
            // A lone hit needs no ordering, so its depth is not computed, but it passes the same
            // filter and panel tests.
            if (hits.size() == 1) {
                GameObject* go = hits[0].collider()->gameObject();
                if (PassesUIFilter(go, hits[0].point) && IsVisible(hits[0].point, go)) {
                    lastHit = hits[0];
                    lastWorldPosition = hits[0].point;
                    mRayHitObject = Ref<GameObject>(go);
                    return true;
                }
            }
            return false;
        }
        case EventType::World_2D: {
            float enter = 0.0f;
            // The 2D query takes a point, not a ray, so the ray is first cut with m2DPlane; a ray
            // that misses the plane hits nothing.
            if (!m2DPlane.Raycast(ray, enter)) return false;
            const Vector3 point = ray.GetPoint(enter);
            VornicEngine::Collider2D* c = VornicEngine::Physics2D::OverlapPoint({point.x, point.y}, mask);
            if (c == nullptr) return false;
            lastWorldPosition = point;
            GameObject* go = c->gameObject();
            if (!eventsGoToColliders) {
                if (GameObject* owner = RigidbodyOwner(go, true)) go = owner;
            }
            mRayHitObject = Ref<GameObject>(go);
            return true;
        }
        case EventType::UI_2D: {
            float enter = 0.0f;
            if (!m2DPlane.Raycast(ray, enter)) return false;
            const Vector3 point = ray.GetPoint(enter);
            // Written before the query, so this kind moves lastWorldPosition even when no object
            // is hit.
            lastWorldPosition = point;
            std::vector<VornicEngine::Collider2D*> hits =
                VornicEngine::Physics2D::OverlapPointAll({point.x, point.y}, mask);
            if (hits.size() > 1) {
                for (VornicEngine::Collider2D* c : hits) {
                    GameObject* go = c->gameObject();
                    if (!PassesUIFilter(go, point)) continue;
                    const int32_t depth = FeskTools::CalculateRaycastDepth(go);
                    if (depth == std::numeric_limits<int32_t>::max()) continue;
                    mHit.depth = depth;
                    mHit.hit = {};
                    mHit.point = point;
                    mHit.go = Ref<GameObject>(go);
                    mHits.Add(mHit);
                }
                const DepthEntry* top = TopVisibleHit();
                if (top != nullptr) mRayHitObject = top->go;
                mHits.Clear();
                mHit = DepthEntry{};
                return top != nullptr;
            }
            if (hits.size() == 1) {
                GameObject* go = hits[0]->gameObject();
                if (PassesUIFilter(go, point) && IsVisible(point, go)) {
                    mRayHitObject = Ref<GameObject>(go);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

bool UICamera::Raycast(const Vector3& pos) {
    for (int32_t i = 0; i < list.size; ++i) {
        UICamera* cam = list.buffer[static_cast<size_t>(i)];
        if (cam == nullptr || !cam->enabled() || !FeskTools::GetActive(cam->gameObject())) continue;
        Camera* engineCam = cam->cachedCamera();
        // Set before the remaining tests, so when nothing is hit currentCamera stays at the last
        // active camera tried, and it may be null.
        currentCamera = Ref<VornicEngine::Camera>(engineCam);
        if (engineCam == nullptr || engineCam->targetDisplay() != 0) continue;

        const Vector3 vp = engineCam->ScreenToViewportPoint(pos);
        // Comparisons with NaN are false, so the range test below would let such a point through.
        if (std::isnan(vp.x) || std::isnan(vp.y)) continue;
        if (vp.x < 0.0f || vp.x > 1.0f || vp.y < 0.0f || vp.y > 1.0f) continue;

        const Ray ray = engineCam->ScreenPointToRay(pos);
        // An object's layer must be both drawn by the engine camera and accepted by
        // eventReceiverMask.
        const int32_t mask = engineCam->cullingMask() & cam->eventReceiverMask;
        // A range of zero or less means the depth between the clip planes: near 0.3 and far 1000
        // give 999.7.
        const float dist =
            cam->rangeDistance > 0.0f ? cam->rangeDistance : engineCam->farClipPlane() - engineCam->nearClipPlane();
        if (cam->RaycastInto(ray, dist, mask, pos)) return true;
    }
    return false;
}

// Falls back from the hit to fallThrough, then to the generic handler, then to an empty reference.
// last takes the old current before it is replaced, because ProcessPress compares the two to
// notice that the pointer changed objects. touch must not be null.
void UICamera::Raycast(MouseOrTouch* touch) {
    if (!Raycast(Vector3{touch->pos.x, touch->pos.y, 0.0f})) mRayHitObject = fallThrough;
    if (!IsAlive(mRayHitObject.Get())) mRayHitObject = mGenericHandler;
    touch->last = touch->current;
    touch->current = IsAlive(mRayHitObject.Get()) ? mRayHitObject : Ref<GameObject>();
    mLastPos = touch->pos;
}
