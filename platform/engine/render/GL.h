#pragma once
// VornicEngine::GL: the low-level drawing state the client sets. Only the culling switch is kept:
// `invertCulling` makes the cameras that render while it is on draw back faces (a mirrored view);
// each recorded camera render keeps the value it rendered with.

namespace VornicEngine {

class GL {
public:
    static bool invertCulling() { return s_invertCulling; }
    static void SetinvertCulling(bool invert) { s_invertCulling = invert; }
    static void Reset() { s_invertCulling = false; }

private:
    static inline bool s_invertCulling = false;
};

}  // namespace VornicEngine
