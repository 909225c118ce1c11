#pragma once
// The cutscene kinds that create the actors: the host player, players by resource, NPCs by template
// id, team members, the master-and-apprentice pair, and a player riding a mount. The first four are
// the drama's pre-events wherever they sit below it (by exact class). Each only hands its settings
// to the scripts, which create the actors.
#include <string>
#include <vector>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/core/Transform.h"

class CGLuaEventCreateHostPlayer : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCreateHostPlayer, CGLuaEvent)
public:
    std::string id = "hostplayer";
    float scale = 1.0f;
    bool hide = false;
    bool sexSchool = false;
    bool hideShadow = false;
    bool wingShow = false;
    // Left out of the table while unset.
    Ref<VornicEngine::Transform> initPos;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

class CGLuaEventCreateNPCByTID : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCreateNPCByTID, CGLuaEvent)
public:
    std::string id;
    int32_t TID = 0;
    float scale = 1.0f;
    bool hide = false;
    Ref<VornicEngine::Transform> initPos;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

class CGLuaEventCreatePlayer : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCreatePlayer, CGLuaEvent)
public:
    std::string id;
    int32_t resourceID = 0;
    float scale = 1.0f;
    bool hide = false;
    Ref<VornicEngine::Transform> initPos;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

class CGLuaEventCreateTeamMember : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCreateTeamMember, CGLuaEvent)
public:
    std::string id;
    int32_t m_posInTeam = 0;
    float scale = 1.0f;
    bool hide = false;
    Ref<VornicEngine::Transform> initPos;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

// A player on a mount: the player's keys, then the mount's driver and the shadow flag. A derived
// class, so a pre-event only directly below the drama.
class CGLuaEventRideOn : public CGLuaEventCreatePlayer {
    CUTSCENE_KIND(CGLuaEventRideOn, CGLuaEventCreatePlayer)
public:
    std::string driverid;
    bool shadow = true;
};

// The master and the apprentice: five lists of two entries each, numbered from 1.
class CGLuaEventCreateGamePlayer : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCreateGamePlayer, CGLuaEvent)
public:
    enum class DISPLAY_TYPE : int32_t { MASTER_APPRENTICE = 1 };

    DISPLAY_TYPE displayType = DISPLAY_TYPE::MASTER_APPRENTICE;
    std::vector<std::string> ids;
    std::vector<Ref<VornicEngine::Transform>> initPoses;
    std::vector<float> scales;
    std::vector<bool> wingShows;
    std::vector<bool> hides;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};
