/*
 * Lends the script loader native pack buffers without copying them: Read passes the pointer on
 * even when it reports failure, and Release gives that pointer back to the pack system.
 */
#include "assets/AFileScriptSource.h"

#include "assets/AFileWrapper.h"
#include "bridge/ScriptLoader.h"

bool AFileScriptSource::Read(const std::string& path, const uint8_t*& data, int32_t& length) {
    uint8_t* buffer = nullptr;
    const bool ok = AFileWrapper::af_ReadFileAllBytes(path, buffer, length);
    data = buffer;
    return ok;
}

void AFileScriptSource::Release(const uint8_t* data) {
    AFileWrapper::exp_af_ReleaseFileBuffer(const_cast<uint8_t*>(data));
}

void AFileScriptSource::Install() {
    static AFileScriptSource s_source;
    LuaInterface::ScriptLoader::Install(&s_source);
}
