#pragma once
// ScriptFileSource: where the script loader reads whole script files from. The bridge declares it;
// the pack-file access (src/assets) implements it, so the bridge never depends on the subsystems
// above it.

#include <cstdint>
#include <string>

namespace LuaInterface {

class ScriptFileSource {
public:
    virtual ~ScriptFileSource() = default;
    // Reads the whole file at `path` into a buffer the source owns. After every call, successful or
    // not, the caller gives `data` back with Release exactly once (null after a failed read).
    virtual bool Read(const std::string& path, const uint8_t*& data, int32_t& length) = 0;
    virtual void Release(const uint8_t* data) = 0;
};

}  // namespace LuaInterface
