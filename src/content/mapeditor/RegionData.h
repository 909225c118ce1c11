/*
 * Describes regions as components: a common base with type, id, name and shape, and one subclass
 * for each supported function. RegionGroup attaches a subclass to a shape's object, fills in the
 * shape and id, and later finds the components again through the base class. It sorts them by
 * m_DataType and not by C++ class, so the field and the class have to agree.
 */
#pragma once
// MapEditor::RegionData and its kinds: the settings of a region of one function, on its shape's
// scene object. No data class exists for the Environment function.
#include <string>
#include <vector>

#include "content/drama/CGLuaDrama.h"
#include "content/mapeditor/Shape.h"
#include "engine/core/MonoBehaviour.h"

namespace MapEditor {

class RegionData : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RegionData, VornicEngine::MonoBehaviour, "MapEditor.RegionData")
    COMPONENT_COPY(RegionData)
public:
    REGION_FUNCTION_TYPE m_DataType = REGION_FUNCTION_TYPE::Precinct;
    Ref<Shape> m_Shape;
    // Numbered per function type from 1, so Precinct 1 and Music 1 can exist together; 0 is the
    // value before a number is given.
    int32_t m_RegionID = 0;
    std::string m_RegionName = "New Region";

    // Names the scene object "{type}{id}: {name}", e.g. "Precinct3: New Region".
    void UpdateGameObjectName();

protected:
    // A subclass that adds a Ref needing the same remapping overrides this and calls the base
    // version, as CGRegionData does.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

class PrecinctRegionData : public RegionData {
    SYSTEM_TYPE(PrecinctRegionData, RegionData, "MapEditor.PrecinctRegionData")
    COMPONENT_COPY(PrecinctRegionData)
public:
    struct RebornData {
        VornicEngine::Vector3 rebornPosition;
        int32_t sceneTag = 0;
        int32_t factionMask = 0;
        bool inBoard = false;
    };
    PrecinctRegionData() { m_DataType = REGION_FUNCTION_TYPE::Precinct; }
    std::string m_DisplayName = "未知区域";
    int32_t m_Priority = 0;
    std::vector<RebornData> m_RebornDatas;
};

class SanctuaryRegionData : public RegionData {
    SYSTEM_TYPE(SanctuaryRegionData, RegionData, "MapEditor.SanctuaryRegionData")
    COMPONENT_COPY(SanctuaryRegionData)
public:
    // Replaces the Precinct tag that the base gives to all kinds; a new subclass that left this
    // out would be listed among the precincts.
    SanctuaryRegionData() { m_DataType = REGION_FUNCTION_TYPE::Sanctuary; }
};

class MusicRegionData : public RegionData {
    SYSTEM_TYPE(MusicRegionData, RegionData, "MapEditor.MusicRegionData")
    COMPONENT_COPY(MusicRegionData)
public:
    MusicRegionData() { m_DataType = REGION_FUNCTION_TYPE::Music; }
    int32_t m_BGMPathID = 0;
    bool m_IsBGMLoop = true;
    int32_t m_AmbientSoundID = 0;
    bool m_IsAmbientSoundLoop = true;
};

class AIRegionData : public RegionData {
    SYSTEM_TYPE(AIRegionData, RegionData, "MapEditor.AIRegionData")
    COMPONENT_COPY(AIRegionData)
public:
    AIRegionData() { m_DataType = REGION_FUNCTION_TYPE::AI; }
};

class BuffRegionData : public RegionData {
    SYSTEM_TYPE(BuffRegionData, RegionData, "MapEditor.BuffRegionData")
    COMPONENT_COPY(BuffRegionData)
public:
    // The numbers run against bool: True is 0 and False is 1, so casting true to this type gives
    // False. Convert by comparison, not by cast.
    enum class PhaseCondition : int32_t { True = 0, False = 1 };
    BuffRegionData() { m_DataType = REGION_FUNCTION_TYPE::Buff; }
    bool m_IsDiedRegion = false;
    int32_t m_SkillEnter = 0, m_SkillLevelEnter = 0, m_SkillLeave = 0, m_SkillLevelLeave = 0, m_MaxNum = 0;
    bool m_IsNoRepeat = false;
    int32_t m_TaskEnter = 0, m_TaskLeave = 0, m_FactionMask = 0, m_BoardType = 0, m_BoardID = 0, m_TransScene = 0;
    bool m_IsTransChangePos = false;
    VornicEngine::Vector3 m_TransPos;
    int32_t m_PhaseIndex = 0;
    bool m_IsEnterPhase = false;
    PhaseCondition m_PhaseCond = PhaseCondition::True;
};

class CGRegionData : public RegionData {
    SYSTEM_TYPE(CGRegionData, RegionData, "MapEditor.CGRegionData")
    COMPONENT_COPY(CGRegionData)
public:
    CGRegionData() { m_DataType = REGION_FUNCTION_TYPE::CG; }
    bool m_isPlayOnce = false;
    bool m_isLoop = false;
    Ref<CGLuaDrama> m_CGDrama;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

}  // namespace MapEditor
