/*
 * Mirrors the region components below the group into one list per function type and edits them for
 * the editor. The scene is the source: each Update empties and refills the lists, so an iterator
 * into them is good only until the next rebuild, and a change to the lists alone does not last.
 * CheckIfNeedInit builds them if that has not happened yet. A region is made in two steps,
 * CreateRegionShape and then AddRegionData2Shape, and it enters the lists with the second.
 */
#include "content/mapeditor/RegionGroup.h"

#include <algorithm>

#include "content/mapeditor/CommonUtil.h"
#include "engine/core/GameObject.h"

namespace MapEditor {

SYSTEM_TYPE_CREATABLE(RegionGroup);

// Does not build the lists itself: before the first build the result is empty.
std::vector<Ref<RegionData>> RegionGroup::regionDatas() const {
    std::vector<Ref<RegionData>> all;
    for (const auto& [type, list] : regionDataDict.get()) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<Shape*> RegionGroup::GetShapesWithType(REGION_SHAPE_TYPE type) const {
    std::vector<Shape*> shapes;
    for (Shape* shape : gameObject()->GetComponentsInChildren<Shape>(true)) {
        if (shape->shapeType == type) shapes.push_back(shape);
    }
    return shapes;
}

// Gaps are not filled: ids 1 and 4 give 5.
int32_t RegionGroup::GetNextRegionID(REGION_FUNCTION_TYPE type) {
    CheckIfNeedInit();
    int32_t highest = 0;
    for (const Ref<RegionData>& data : regionDataDict.get()[type]) highest = std::max(highest, data->m_RegionID);
    return highest + 1;
}

void RegionGroup::CheckIfNeedInit() {
    if (!m_listsBuilt) UpdateRegionDataList();
}

Shape* RegionGroup::CreateRegionShape(REGION_SHAPE_TYPE shapeType) {
    CheckIfNeedInit();
    auto go = MakeRef<VornicEngine::GameObject>("New Region");
    go->transform()->SetParent(transform(), false);
    go->SethideFlags(m_RegionHideFlags);
    switch (shapeType) {
        case REGION_SHAPE_TYPE::Rect:
            return go->AddComponent<Rect>();
        case REGION_SHAPE_TYPE::Circle:
            return go->AddComponent<Circle>();
        case REGION_SHAPE_TYPE::Polygon:
            return go->AddComponent<Polygon>();
    }
    return nullptr;
}

RegionData* RegionGroup::AddRegionData2Shape(Shape* shape, REGION_FUNCTION_TYPE type) {
    if (!VornicEngine::IsAlive(shape)) return nullptr;
    VornicEngine::GameObject* go = shape->gameObject();
    RegionData* data = nullptr;
    switch (type) {
        case REGION_FUNCTION_TYPE::Precinct:
            data = go->AddComponent<PrecinctRegionData>();
            break;
        case REGION_FUNCTION_TYPE::Sanctuary:
            data = go->AddComponent<SanctuaryRegionData>();
            break;
        case REGION_FUNCTION_TYPE::Music:
            data = go->AddComponent<MusicRegionData>();
            break;
        case REGION_FUNCTION_TYPE::AI:
            data = go->AddComponent<AIRegionData>();
            break;
        case REGION_FUNCTION_TYPE::Buff:
            data = go->AddComponent<BuffRegionData>();
            break;
        case REGION_FUNCTION_TYPE::CG:
            data = go->AddComponent<CGRegionData>();
            break;
        // Environment ends here too, before anything is attached, listed or counted.
        default:
            return nullptr;
    }
    data->m_Shape = Ref<Shape>(shape);
    data->m_RegionID = GetNextRegionID(type);
    data->m_DataType = type;
    regionDataDict.get()[type].emplace_back(data);
    ++regionNum;
    return data;
}

void RegionGroup::RegenerateRegionID() {
    CheckIfNeedInit();
    for (int32_t t = 0; t < kRegionFunctionTypeCount; ++t) {
        auto& list = regionDataDict.get()[static_cast<REGION_FUNCTION_TYPE>(t)];
        // The last id stands for the whole list: 1, 2, 3 is skipped, whereas 1, 3, left after a
        // removal, ends in 3 with two entries and becomes 1, 2. The empty test comes first because
        // back() needs an element.
        if (list.empty() || list.back()->m_RegionID == static_cast<int32_t>(list.size())) continue;
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->m_RegionID = static_cast<int32_t>(i + 1);
            list[i]->UpdateGameObjectName();
        }
    }
}

void RegionGroup::Reset() {
    regionNum = 0;
    if (!m_listsBuilt) {
        regionDataDict.get().clear();
        for (int32_t t = 0; t < kRegionFunctionTypeCount; ++t)
            regionDataDict.get()[static_cast<REGION_FUNCTION_TYPE>(t)];
        m_listsBuilt = true;
    }
    // Empties the lists but keeps their map entries, so the types keep their keys between
    // rebuilds.
    for (auto& [type, list] : regionDataDict.get()) list.clear();
}

void RegionGroup::UpdateRegionDataList() {
    Reset();
    // The group's own object is not searched, so region data placed directly on it stays out of
    // the lists.
    for (RegionData* data : CommonUtil::GetAllChildComponent<RegionData>(transform())) {
        regionDataDict.get()[data->m_DataType].emplace_back(data);
        ++regionNum;
    }
}

}  // namespace MapEditor
