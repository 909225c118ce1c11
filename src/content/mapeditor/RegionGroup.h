#pragma once
// MapEditor::RegionGroup: collects the region data below it into one list per function type, when it
// wakes and every frame, and carries the level editor's operations: creating shapes, adding region
// data with the next id of its type, and renumbering.
#include <map>
#include <vector>

#include "content/mapeditor/RegionData.h"
#include "content/mapeditor/Shape.h"
#include "engine/core/HideFlags.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

namespace MapEditor {

class RegionGroup : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RegionGroup, VornicEngine::MonoBehaviour, "MapEditor.RegionGroup")
    COMPONENT_COPY(RegionGroup)
public:
    using Lists = std::map<REGION_FUNCTION_TYPE, std::vector<Ref<RegionData>>>;

    // Given to the region objects it creates: not saved with the scene.
    VornicEngine::HideFlags m_RegionHideFlags = VornicEngine::HideFlags::DontSave;
    // Built on first need; mirrors the scene (see UpdateRegionDataList).
    VornicEngine::NotCopied<Lists> regionDataDict;
    VornicEngine::NotCopied<int32_t> regionNum{0};

    // Editor settings nothing in the application reads.
    static inline bool m_bIsGlobalMap = true;
    static inline REGION_SHAPE_TYPE m_RegionShapeType = REGION_SHAPE_TYPE::Rect;
    static inline int32_t m_mapIndex = 0;
    static inline int32_t m_submapIndex = 0;
    static inline std::vector<REGION_FUNCTION_TYPE> m_saveRegionTypes{REGION_FUNCTION_TYPE::Precinct,
                                                                      REGION_FUNCTION_TYPE::Buff};
    static inline REGION_SHAPE_TYPE m_ArtRegionShapeType = REGION_SHAPE_TYPE::Rect;
    static inline int32_t m_artMapIndex = 0;
    static inline int32_t m_artSubmapIndex = 0;
    static inline std::vector<REGION_FUNCTION_TYPE> m_artSaveRegionTypes{REGION_FUNCTION_TYPE::Environment,
                                                                         REGION_FUNCTION_TYPE::CG};

    // All region data in one new list, the per-type lists joined in type order.
    std::vector<Ref<RegionData>> regionDatas() const;
    // Every shape of the type on this object and below it, inactive ones included.
    std::vector<Shape*> GetShapesWithType(REGION_SHAPE_TYPE type) const;
    // The highest id of the type plus 1, or 1 for an empty list.
    int32_t GetNextRegionID(REGION_FUNCTION_TYPE type);
    void CheckIfNeedInit();
    // A new "New Region" object below the group with the shape of the type (none for another value).
    Shape* CreateRegionShape(REGION_SHAPE_TYPE shapeType);
    // The type's data on the shape's object, with the next id of its type; none for Environment or a
    // value outside the enumeration.
    RegionData* AddRegionData2Shape(Shape* shape, REGION_FUNCTION_TYPE type);
    // Renumbers 1, 2, 3, ... each list whose last id differs from its length, renaming the objects.
    void RegenerateRegionID();
    void Reset();
    void UpdateRegionDataList();

protected:
    void Awake() override { UpdateRegionDataList(); }
    void Update() override { UpdateRegionDataList(); }

private:
    VornicEngine::NotCopied<bool> m_listsBuilt{false};
};

}  // namespace MapEditor
