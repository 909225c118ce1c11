/*
 * Drives a chain of nested routines by resuming the innermost one. One call may resume several:
 * the loop goes down into an awaited child and back up to its parent, and returns when a routine
 * pauses on something else or the outermost one ends.
 */
#include "app/tasks/RoutineStepper.h"

#include <exception>
#include <utility>

using VornicEngine::Routine;

RoutineStepper::RoutineStepper(Routine routine) : m_root(std::move(routine)), m_current(m_root.handle()) {
    if (m_current && m_current.done()) m_current = {};
}

bool RoutineStepper::Step() {
    while (m_current) {
        Routine::Handle h = m_current;
        auto& promise = h.promise();
        promise.waitKind = Routine::WaitKind::None;
        promise.waitOperation.Reset();
        h.resume();
        if (h.done()) {
            if (promise.parent) {
                m_current = promise.parent;  // the awaiting routine goes on and sees the result
                continue;
            }
            // Emptied before the throw below, so a later call returns false instead of resuming a
            // finished routine.
            m_current = {};
            if (promise.exception) std::rethrow_exception(std::exchange(promise.exception, nullptr));
            return false;
        }
        if (promise.waitKind == Routine::WaitKind::Nested && promise.child != nullptr) {
            m_current = promise.child->handle();
            continue;
        }
        return true;
    }
    return false;
}
