/*
 * Registers the region components, builds their object names and passes their references through
 * the map when a copy is made.
 */
#include "content/mapeditor/RegionData.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "system/Format.h"

namespace MapEditor {

SYSTEM_TYPE_CREATABLE(RegionData);
SYSTEM_TYPE_CREATABLE(PrecinctRegionData);
SYSTEM_TYPE_CREATABLE(SanctuaryRegionData);
SYSTEM_TYPE_CREATABLE(MusicRegionData);
SYSTEM_TYPE_CREATABLE(AIRegionData);
SYSTEM_TYPE_CREATABLE(BuffRegionData);
SYSTEM_TYPE_CREATABLE(CGRegionData);

void RegionData::UpdateGameObjectName() {
    gameObject()->Setname(
        System::Format::String("{0}{1}: {2}", RegionFunctionTypeName(m_DataType), m_RegionID, m_RegionName));
}

void RegionData::RemapReferences(const VornicEngine::InstantiateMap& map) { m_Shape = map.Map(m_Shape); }

void CGRegionData::RemapReferences(const VornicEngine::InstantiateMap& map) {
    // The override replaces the base version, so without this call m_Shape would not go through
    // the map.
    RegionData::RemapReferences(map);
    m_CGDrama = map.Map(m_CGDrama);
}

}  // namespace MapEditor
