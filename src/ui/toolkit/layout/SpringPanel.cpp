/*
 * Moves a panel's object toward a goal by one step per update and moves the clip offset the
 * opposite way. Begin sets the goal and enables the component, each update then takes a step
 * through AdvanceTowardsPosition, and both send their progress through Report. The step that
 * arrives disables the spring before it runs the handlers.
 */
#include "ui/toolkit/layout/SpringPanel.h"

#include "engine/core/Transform.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(SpringPanel);

using namespace VornicEngine;

SpringPanel* SpringPanel::Begin(GameObject* go, const Vector3& pos, float strength) {
    if (go == nullptr) return nullptr;
    SpringPanel* sp = go->GetComponent<SpringPanel>();
    if (sp == nullptr) sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // A handler left from an earlier run is dropped here, so a caller sets its own on the returned
    // spring.
    sp->onFinished = nullptr;
    sp->Setenabled(true);
    sp->Report(0, pos);
    return sp;
}

void SpringPanel::Report(int32_t type, const Vector3& pos) {
    const Ref<SpringPanel> self(this);  // a handler may destroy the spring
    if (UICamera::useGlobalNotify()) {
        current = this;
        UICamera::SimulateNotify(gameObject(), "SpringPanelFinishedEx", System::Box(type).Get(),
                                 System::Box(pos).Get());
        current = nullptr;
    }
    if (!onFinishedEx.get()) return;
    current = this;
    // A copy: the handler may replace itself.
    const OnFinishedEx handler = onFinishedEx.get();
    handler(type, pos);
    current = nullptr;
}

void SpringPanel::AdvanceTowardsPosition() {
    Transform* t = transform();
    const Vector3 before = t->localPosition();
    Vector3 after = FeskMath::SpringLerp(before, target, strength, RealTime::deltaTime());
    const bool finished = (after - target).sqrMagnitude() < 0.01f;
    if (finished) {
        after = target;
        // Disabling comes before the handlers, so a handler that calls Begin again leaves the
        // spring enabled.
        Setenabled(false);
    }
    t->SetlocalPosition(after);
    const Vector3 offset = after - before;
    if (auto* panel = GetComponent<UIPanel>()) {
        Vector2 co = panel->clipOffset();
        // When the object moves from x 0 to 3, the clip offset goes from 0 to -3, and the two
        // cancel out.
        co.x -= offset.x;
        co.y -= offset.y;
        panel->SetclipOffset(co);
    }
    if (auto* sv = GetComponent<UIScrollView>()) sv->UpdateScrollbars(false);
    if (finished && onFinished.get()) {
        current = this;
        const std::function<void()> handler = onFinished.get();
        handler();
        current = nullptr;
    }
    Report(finished ? 2 : 1, after);
}
