/*
 * Forwards each call to a named entry of the native library, passing the handle through unchanged.
 */
#include "bridge/CoroutineAction.h"

#include <cstdint>

#include "system/NativeLibrary.h"

namespace LuaInterface {
namespace {
const NativeEntry<int32_t (*)(void*)> s_runStep{"exp_RunCoroutineActionStep"};
const NativeEntry<void (*)(void*)> s_delete{"exp_DeleteCoroutineAction"};
}  // namespace

// A result of 1 or -1 gives true; only 0 gives false.
bool CoroutineAction::RunCoroutineActionStep(void* pAction) { return s_runStep(pAction) != 0; }

void CoroutineAction::DeleteCoroutineAction(void* pAction) { s_delete(pAction); }

}  // namespace LuaInterface
