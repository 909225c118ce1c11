#pragma once
// AFileScriptSource: the script loader's file source over the pack files (AFileWrapper). Install()
// makes the one instance the loader of the VM reads through.

#include "bridge/ScriptFileSource.h"

class AFileScriptSource : public LuaInterface::ScriptFileSource {
public:
    bool Read(const std::string& path, const uint8_t*& data, int32_t& length) override;
    void Release(const uint8_t* data) override;

    // Hands the process-wide source to LuaInterface::ScriptLoader (before the VM is created).
    static void Install();
};
