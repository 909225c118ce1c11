#pragma once
// VornicEngine::HideFlags: how an object shows in the editor and whether it is saved with its scene.
// Kept on every object as data; nothing here hides or saves anything.
#include <cstdint>

namespace VornicEngine {

enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

}  // namespace VornicEngine
