#pragma once
// How sound instances hold script callbacks: a registry reference in a field, called at most once.
// Both operations take the reference out of its field first, so a callback that stores a new
// reference in the same field (it starts another sound on this instance) keeps it, and nothing is
// released twice. With no script VM the reference is dropped: the registry went with the VM.

#include <optional>

#include "bridge/LuaRegistryRef.h"
#include "system/Ref.h"

class SoundScriptCallback {
public:
    // Releases the reference in `slot` without calling it; `slot` is empty afterwards.
    static void Release(Ref<LuaInterface::LuaRegistryRef>& slot);
    // Calls the function in `slot` once under the VM's protected call (a failure is logged), with
    // `argument` as its one boolean argument when given, and releases the reference; `slot` is empty
    // afterwards. A nil value is released without a call.
    static void CallOnce(Ref<LuaInterface::LuaRegistryRef>& slot, std::optional<bool> argument);
};
