#pragma once
// CoroutineAction: one step of, and the deletion of, a step-wise action owned by the native
// library and known only by its handle.
namespace LuaInterface {

class CoroutineAction {
public:
    static constexpr const char* IMPORT_NAME = "Velmora";

    // True while the action has more steps (the library's non-zero result).
    static bool RunCoroutineActionStep(void* pAction);
    // The handle is invalid afterwards.
    static void DeleteCoroutineAction(void* pAction);
};

}  // namespace LuaInterface
