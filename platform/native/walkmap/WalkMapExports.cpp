// The walk map's entry points. The map is loaded by exp_LoadWalkMap from a file in the layout of
// WalkMap.h; before that (or after exp_UnloadWalkMap) every cell is blocked and the map size is
// unknown. Booleans cross as 32-bit 0 or 1; true on the real-reachable flag chooses that map, false
// the movable map.
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "native/Export.h"
#include "native/PackSystem.h"
#include "native/Runtime.h"
#include "native/walkmap/PackedWalkMap.h"
#include "native/walkmap/WalkMap.h"

namespace {

using Velmora::kLogError;
using Velmora::kLogMessage;

std::mutex s_mapLock;
std::shared_ptr<const Velmora::WalkMap> s_map;
// Where the current map came from when it came from the packs (empty otherwise): the file found
// through the layers, the entry's place in it and the file's write time. The game opens each pack on
// its main layer and again on the backup layer; the backup's copy is shadowed by the main one, so the
// second open finds the same source and the map is not read again.
std::string s_packedSource;

std::shared_ptr<const Velmora::WalkMap> CurrentMap() {
    std::lock_guard<std::mutex> lock(s_mapLock);
    return s_map;
}

uint8_t LayerFlag(int32_t bRealReachable) {
    return bRealReachable != 0 ? Velmora::WalkMap::kReachable : Velmora::WalkMap::kMovable;
}

int32_t Allows(uint8_t flag, float x, float z) {
    const auto map = CurrentMap();
    return map && map->Allows(flag, x, z) ? 1 : 0;
}

void Replace(std::shared_ptr<const Velmora::WalkMap> map, std::string packedSource = {}) {
    std::lock_guard<std::mutex> lock(s_mapLock);
    s_map = std::move(map);
    s_packedSource = std::move(packedSource);
}

// The source of kPackedWalkMapPath as the layers resolve it now; empty when it cannot be told.
std::string PackedSource(Velmora::PackSystem& packs) {
    std::string fileName;
    int64_t offset = 0, length = 0;
    bool compressed = false;
    if (!packs.GetFileInfo(Velmora::kPackedWalkMapPath, fileName, offset, length, compressed)) return {};
    std::error_code error;
    const auto written = std::filesystem::last_write_time(fileName, error);
    if (error) return {};
    return fileName + "|" + std::to_string(offset) + "|" + std::to_string(length) + "|" +
           std::to_string(written.time_since_epoch().count());
}

bool IsCurrentSource(const std::string& source) {
    std::lock_guard<std::mutex> lock(s_mapLock);
    return s_map && !source.empty() && source == s_packedSource;
}

}  // namespace

bool Velmora::LoadPackedWalkMap() {
    PackSystem& packs = PackSystem::Instance();
    if (!packs.IsFileExist(kPackedWalkMapPath)) return false;
    // The layers still give the file the current map was read from: it is loaded already.
    std::string source = PackedSource(packs);
    if (IsCurrentSource(source)) return true;
    uint8_t* data = nullptr;
    int32_t length = 0;
    if (!packs.ReadFileAllBytes(kPackedWalkMapPath, &data, &length)) {
        Log(kLogError, std::string("walk map ") + kPackedWalkMapPath + ": cannot be read");
        return false;
    }
    struct Release {
        uint8_t* data;
        ~Release() { PackSystem::ReleaseFileBuffer(data); }
    } release{data};
    try {
        auto map = std::make_shared<const WalkMap>(WalkMap::Parse(data, static_cast<size_t>(length)));
        Log(kLogMessage, std::string("walk map ") + kPackedWalkMapPath + ": " + std::to_string(map->Width()) + " x " +
                             std::to_string(map->Height()) + " cells");
        Replace(std::move(map), std::move(source));
        return true;
    } catch (const std::exception& e) {
        Log(kLogError, std::string(kPackedWalkMapPath) + ": " + e.what());
        return false;
    }
}

// Loads the walk map file at `path`, replacing the current map. 1 on success; on failure the
// current map stays, the reason is logged and the result is 0.
VELMORA_API int32_t exp_LoadWalkMap(const char* path) {
    if (path == nullptr) {
        Velmora::Log(kLogError, "exp_LoadWalkMap: no path");
        return 0;
    }
    try {
        Replace(std::make_shared<const Velmora::WalkMap>(Velmora::WalkMap::Load(path)));
        return 1;
    } catch (const std::exception& e) {
        Velmora::Log(kLogError, std::string("exp_LoadWalkMap: ") + e.what());
        return 0;
    }
}

VELMORA_API void exp_UnloadWalkMap() { Replace(nullptr); }

VELMORA_API int32_t exp_GetPixel_Movable(float x, float z) { return Allows(Velmora::WalkMap::kMovable, x, z); }

VELMORA_API int32_t exp_GetPixel_Reachable(float x, float z) { return Allows(Velmora::WalkMap::kReachable, x, z); }

VELMORA_API int32_t exp_GetPixel_Block(int32_t bRealReachable, float x, float z) {
    return Allows(LayerFlag(bRealReachable), x, z) != 0 ? 0 : 1;
}

VELMORA_API int32_t exp_CheckLinePointAvailable(int32_t bRealReachable, float sx, float sz, float ex, float ez,
                                                float* stopX, float* stopZ) {
    const auto map = CurrentMap();
    Velmora::WalkMap::LineResult result{false, sx, sz};
    if (map) result = map->WalkLine(LayerFlag(bRealReachable), sx, sz, ex, ez);
    if (stopX != nullptr) *stopX = result.stopX;
    if (stopZ != nullptr) *stopZ = result.stopZ;
    return result.available ? 1 : 0;
}

VELMORA_API int32_t exp_GetMovableMapSize(float* w, float* h) {
    const auto map = CurrentMap();
    if (w != nullptr) *w = map ? map->ExtentX() : 0.0f;
    if (h != nullptr) *h = map ? map->ExtentZ() : 0.0f;
    return map ? 1 : 0;
}
