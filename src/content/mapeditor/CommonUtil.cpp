/*
 * Supplies the ground raycast helpers of the map editor and the places where a level's map data is
 * stored. The path methods build on each other: the level name loses its extension, names a folder
 * under TerrainData beside the application's data folder, and names the data file inside it.
 */
#include "content/mapeditor/CommonUtil.h"

#include "engine/core/Application.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "system/Format.h"
#include "system/IO/SafePath.h"

namespace MapEditor {

using VornicEngine::Vector3;

int32_t CommonUtil::GroundMask() { return VornicEngine::LayerMask::GetMask({"Terrain", "Building"}); }

// Takes and returns world space. The ray starts above the point, so a point slightly under the
// ground is lifted onto it.
Vector3 CommonUtil::EnforceGrounded(const Vector3& point) {
    VornicEngine::RaycastHit hit;
    if (VornicEngine::Physics::Raycast(point + Vector3::up() * s_GroundOffset, Vector3::down(), hit,
                                       VornicEngine::Mathf::Infinity, GroundMask())) {
        return {point.x, point.y - hit.distance + s_GroundOffset, point.z};
    }
    return point;
}

std::string CommonUtil::LevelNameWithoutExtension(std::string_view levelName) {
    const size_t lastSeparator = levelName.find_last_of("/\\");
    const size_t dot = levelName.rfind('.');
    // The dot must lie inside the last path part and not begin it: "Maps/a.txt" becomes "Maps/a",
    // while "v1.2/a" and ".a" stay whole.
    const bool hasExtension = dot != std::string_view::npos && dot > 0 &&
                              (lastSeparator == std::string_view::npos || dot > lastSeparator + 1);
    return std::string(hasExtension ? levelName.substr(0, dot) : levelName);
}

std::filesystem::path CommonUtil::GetSavePath(std::string_view levelName) {
    const std::filesystem::path root =
        std::filesystem::path(VornicEngine::Application::dataPath()).parent_path() / "TerrainData";
    const std::filesystem::path folder = System::IO::SafePath::Join(root, LevelNameWithoutExtension(levelName));
    // Asking for the path also creates the folder; an existing one is no error, but a failure
    // throws.
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path CommonUtil::GetMapDataFileName(std::string_view levelName, bool binary) {
    const std::string name = LevelNameWithoutExtension(levelName);
    // "Forest.txt" with binary set gives Level_Forest_mapData.dat in the folder Forest.
    const std::string file = System::Format::String(binary ? "Level_{0}_mapData.dat" : "Level_{0}_mapData.xml", name);
    return System::IO::SafePath::Join(GetSavePath(levelName), file);
}

}  // namespace MapEditor
