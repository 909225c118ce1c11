#pragma once
// MapEditor::CommonUtil: what the map-editor classes share: putting a point on the ground, the folder
// and file names of a level's map data, and the components of a subtree in the editor's order.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace MapEditor {

class CommonUtil {
public:
    static constexpr float s_GroundOffset = 0.5f;

    // The layers ground rays hit: "Terrain" and "Building".
    static int32_t GroundMask();
    // The point moved onto the first "Terrain" or "Building" surface below 0.5 above it; unchanged
    // without a hit.
    static VornicEngine::Vector3 EnforceGrounded(const VornicEngine::Vector3& point);
    // The level name without its extension: the text before the last "." of its last component.
    static std::string LevelNameWithoutExtension(std::string_view levelName);
    // "TerrainData/<level name without extension>" inside the parent of the application data folder,
    // created when missing. The name is joined with the safe path join: a name with ".." or an
    // absolute name is refused (System::UnauthorizedAccessException) rather than leaving the folder.
    static std::filesystem::path GetSavePath(std::string_view levelName);
    // That folder joined with "Level_{0}_mapData.dat" (binary) or "Level_{0}_mapData.xml".
    static std::filesystem::path GetMapDataFileName(std::string_view levelName, bool binary);

    // The T components of `node`'s subtree, `node` excluded: children in order, each child's own
    // subtree before the child's own components; inactive objects included.
    template <typename T>
    static std::vector<T*> GetAllChildComponent(const VornicEngine::Transform* node) {
        std::vector<T*> found;
        Collect(node, found);
        return found;
    }

private:
    template <typename T>
    static void Collect(const VornicEngine::Transform* node, std::vector<T*>& found) {
        for (int32_t i = 0; i < node->childCount(); ++i) {
            const VornicEngine::Transform* child = node->GetChild(i);
            Collect(child, found);
            for (T* c : child->gameObject()->GetComponents<T>()) found.push_back(c);
        }
    }
};

}  // namespace MapEditor
