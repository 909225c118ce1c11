#pragma once
// MapEditor::Shape and its three kinds: the outline of a region (a rectangle, a circle or a
// polygon), carried as settings only; the level's scenes fill them in.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace MapEditor {

enum class REGION_FUNCTION_TYPE : int32_t {
    Precinct = 0,
    Sanctuary = 1,
    Music = 2,
    AI = 3,
    Buff = 4,
    Environment = 5,
    CG = 6
};
constexpr int32_t kRegionFunctionTypeCount = 7;
// The function type's name ("Precinct", ...), or its number for a value outside the enumeration.
std::string RegionFunctionTypeName(REGION_FUNCTION_TYPE type);

enum class REGION_SHAPE_TYPE : int32_t { Rect = 0, Circle = 1, Polygon = 2 };

class Shape : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Shape, VornicEngine::MonoBehaviour, "MapEditor.Shape")
    COMPONENT_COPY(Shape)
public:
    int32_t shapeIndex = 0;
    REGION_SHAPE_TYPE shapeType = REGION_SHAPE_TYPE::Rect;
};

class Rect : public Shape {
    SYSTEM_TYPE(Rect, Shape, "MapEditor.Rect")
    COMPONENT_COPY(Rect)
public:
    Rect() { shapeType = REGION_SHAPE_TYPE::Rect; }
    float length = 5.0f;
    float width = 5.0f;
    float height = 1.0f;
};

class Circle : public Shape {
    SYSTEM_TYPE(Circle, Shape, "MapEditor.Circle")
    COMPONENT_COPY(Circle)
public:
    Circle() { shapeType = REGION_SHAPE_TYPE::Circle; }
    float radius = 5.0f;
    float height = 1.0f;
};

class Polygon : public Shape {
    SYSTEM_TYPE(Polygon, Shape, "MapEditor.Polygon")
    COMPONENT_COPY(Polygon)
public:
    Polygon() { shapeType = REGION_SHAPE_TYPE::Polygon; }
    std::vector<VornicEngine::Vector3> vertices{
        {-2.5f, 0.0f, -2.5f}, {2.5f, 0.0f, -2.5f}, {2.5f, 0.0f, 2.5f}, {-2.5f, 0.0f, 2.5f}};
    float height = 1.0f;
    int32_t precision = 1;
};

}  // namespace MapEditor
