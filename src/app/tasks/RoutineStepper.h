#pragma once
// Advances a routine one step at a time without reading what it yields: each Step resumes the
// innermost running routine until it pauses; a nested routine that is awaited starts at once, and
// the routine awaiting one that ended goes on at once. The budgeted task queues use it, since their
// routines move exactly one step per frame whatever they wait for.

#include "engine/core/Routine.h"

class RoutineStepper {
public:
    explicit RoutineStepper(VornicEngine::Routine routine);

    // One step; false once the routine has no further step. What the routine throws passes on
    // (the routine is then finished).
    bool Step();
    bool done() const { return !m_current; }

private:
    VornicEngine::Routine m_root;
    VornicEngine::Routine::Handle m_current;
};
