#pragma once
// AutoMove: the walk map's queries. The map lives in the native library (Velmora), which loads the
// game's map when the "AutoMove" pack is opened; each query is a call into the library, bound by its
// entry name on first use (a missing entry point throws System::EntryPointNotFoundException).
// Positions are world x and z. Main thread only.

class AutoMove {
public:
    AutoMove() = delete;

    // True when the movable map (where walking is allowed) allows the cell at (x, z).
    static bool exp_GetPixel_Movable(float x, float z);
    // True when the real-reachable map (where the host can actually get) allows the cell at (x, z).
    static bool exp_GetPixel_Reachable(float x, float z);
    // True when the cell at (x, z) is blocked on the chosen map (true: real-reachable, false: movable).
    static bool exp_GetPixel_Block(bool bRealReachable, float x, float z);
    // True when the straight line from (sx, sz) to (ex, ez) can be walked on the chosen map; the stop
    // point of the walk is written to stopX and stopZ (the end when the whole line can be walked).
    static bool exp_CheckLinePointAvailable(bool bRealReachable, float sx, float sz, float ex, float ez, float& stopX,
                                            float& stopZ);
    // True when a map is loaded; w and h are the movable map's world extent (0 without a map).
    static bool exp_GetMovableMapSize(float& w, float& h);
};
