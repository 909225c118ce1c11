/*
 * Forwards each walk map query to a native function through a NativeEntry, turning C++ booleans
 * and references into the 32-bit integers and pointers of the library's interface. No map data or
 * result is kept on this side.
 */
#include "world/AutoMove.h"

#include <cstdint>

#include "system/NativeLibrary.h"

namespace {

// A boolean crosses as a 32-bit 0 or 1; a non-zero result means true.
NativeEntry<int32_t (*)(float, float)> s_getPixelMovable{"exp_GetPixel_Movable"};
NativeEntry<int32_t (*)(float, float)> s_getPixelReachable{"exp_GetPixel_Reachable"};
NativeEntry<int32_t (*)(int32_t, float, float)> s_getPixelBlock{"exp_GetPixel_Block"};
// Binding goes by name alone, so the compiler cannot compare this signature with the library's;
// both must change together.
NativeEntry<int32_t (*)(int32_t, float, float, float, float, float*, float*)> s_checkLinePointAvailable{
    "exp_CheckLinePointAvailable"};
NativeEntry<int32_t (*)(float*, float*)> s_getMovableMapSize{"exp_GetMovableMapSize"};

}  // namespace

bool AutoMove::exp_GetPixel_Movable(float x, float z) { return s_getPixelMovable(x, z) != 0; }

bool AutoMove::exp_GetPixel_Reachable(float x, float z) { return s_getPixelReachable(x, z) != 0; }

bool AutoMove::exp_GetPixel_Block(bool bRealReachable, float x, float z) {
    return s_getPixelBlock(bRealReachable ? 1 : 0, x, z) != 0;
}

bool AutoMove::exp_CheckLinePointAvailable(bool bRealReachable, float sx, float sz, float ex, float ez, float& stopX,
                                           float& stopZ) {
    // The library writes straight into the caller's variables; no default is set here.
    return s_checkLinePointAvailable(bRealReachable ? 1 : 0, sx, sz, ex, ez, &stopX, &stopZ) != 0;
}

bool AutoMove::exp_GetMovableMapSize(float& w, float& h) { return s_getMovableMapSize(&w, &h) != 0; }
