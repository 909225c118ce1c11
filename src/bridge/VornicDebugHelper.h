#pragma once
// The debug-build flag, and texts of scene-object paths and trees for log messages.

#include <string>

#include "engine/core/GameObject.h"

class VornicDebugHelper {
public:
    // True in a debug build; the bootstrap sets it while it wakes.
    static inline bool DebugBuildFlag = false;

    // The names from the root down to the object, joined with ".".
    static std::string FormatGameObjectPath(const VornicEngine::GameObject* obj);
    static void AppendGameObjectPath(std::string& builder, const VornicEngine::GameObject* obj);
    // One line per object, "name (x.x, y.y, z.z)", children indented by two blanks per level;
    // a negative depth means no limit, 0 the object alone.
    static std::string FormatObjectTree(const VornicEngine::GameObject* obj, int32_t maxDepth = -1);
    static void FormatObject(std::string& builder, const VornicEngine::GameObject* obj);

private:
    static void FormatObjectTree_internal(std::string& builder, const VornicEngine::GameObject* obj, int32_t maxDepth,
                                          int32_t curDepth);
};
