/*
 * Holds the type-system entries of the outline components and the lookup of a region function's
 * name.
 */
#include "content/mapeditor/Shape.h"

#include <string>

namespace MapEditor {

SYSTEM_TYPE_CREATABLE(Shape);
SYSTEM_TYPE_CREATABLE(Rect);
SYSTEM_TYPE_CREATABLE(Circle);
SYSTEM_TYPE_CREATABLE(Polygon);

std::string RegionFunctionTypeName(REGION_FUNCTION_TYPE type) {
    // Order must follow the enumerators: 3 gives "AI", 7 gives "7".
    static const char* const kNames[] = {"Precinct", "Sanctuary", "Music", "AI", "Buff", "Environment", "CG"};
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kRegionFunctionTypeCount ? kNames[index] : std::to_string(index);
}

}  // namespace MapEditor
