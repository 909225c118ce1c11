#pragma once
// VornicEngine::ObjectExtra: what few objects use, kept apart from them so that every object stays
// small: the name of an object that is not a GameObject (a GameObject keeps its own), the message
// handlers a component registered, the tag of a tagged GameObject, and a behaviour's routines and
// delayed calls. An object makes its record the first time one of these is set; until then it reads
// the defaults (no name, no handlers, "Untagged", no routines or delayed calls).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/BehaviourPool.h"
#include "engine/core/MessageHandlers.h"
#include "engine/core/ObjectName.h"

namespace VornicEngine {

class Coroutine;

struct ObjectExtra {
    // From the engine's pool: a behaviour's record is read with it whenever it starts or stops
    // routines and delayed calls.
    static void* operator new(std::size_t size) { return BehaviourPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Give(memory, size); }

    ObjectName name;
    MessageHandlers messages;
    // A GameObject's tag (its one stored copy); null for "Untagged".
    const std::string* tag = nullptr;
    // A MonoBehaviour's running routines, oldest first, linked through the routines.
    Coroutine* firstRoutine = nullptr;
    Coroutine* lastRoutine = nullptr;
    int32_t routineCount = 0;
    // A MonoBehaviour's pending delayed calls, and the latest of them in the Player's list of calls.
    int32_t invokeCount = 0;
    uint32_t lastInvoke = UINT32_MAX;
};

}  // namespace VornicEngine
