/*
 * Holds passive data for the map editor: a base record with the pose and ids that spawns have in
 * common, three records derived from it, and separate records for controllers and their times.
 * Nothing here validates, links or converts a value. GeneratePropertyViewer keeps one record of
 * each spawn kind side by side and copies its object's pose into the NPC and mine ones on every
 * Update, while GenerateGroup holds the controllers by value in a vector. The text constants
 * belong to the base struct, so they are reachable through the derived records too and add nothing
 * to the size of an instance.
 */
#pragma once
// The spawn records of the map editor: what a level generates (NPCs, mines, scene objects, each
// with its generation settings) and the controllers that switch spawns on and off by time. Plain
// records, filled in by the level's scenes; GenProperty also holds the element and attribute names
// of the spawn data file (each its own name in lower case).
#include <string>

#include "engine/math/Vector3.h"

namespace MapEditor {

// The values are written out and the underlying type is fixed, so a stored integer such as 2 still
// means OneDirectionLoop if the entries are reordered in the source. Give a new entry an unused
// number instead of shifting these.
enum class NPC_PATROL_TYPE : int32_t { NoLoop = 0, BackAndForthLoop = 1, OneDirectionLoop = 2, BackAndForthOnce = 3 };

// Has no virtual functions, so a derived record must not be deleted through a GenProperty pointer,
// and assigning one to a plain GenProperty keeps the shared fields and drops the rest.
struct GenProperty {
    std::string m_Description;
    int32_t m_TemplateID = 0;
    // World position, and local Euler angles in degrees.
    VornicEngine::Vector3 m_Position;
    // Relative to the parent, unlike m_Position: an object with local y 30 under a parent turned
    // 90 about y stores 30 here, although it faces 120 in the world. In NPC and mine records a
    // value set by hand lasts until the viewer's next Update.
    VornicEngine::Vector3 m_LocalEuler;
    int32_t m_ScatterDiameter = 0;
    int32_t m_RandPosListID = 0;
    int32_t m_ControllerID = 0;

    // The strings are independent of the member names: renaming m_TemplateID leaves the file
    // format alone, while changing "tid" changes it.
    static constexpr const char* NPC_NODE = "npc_node";
    static constexpr const char* MINE_NODE = "mine_node";
    static constexpr const char* SCENE_OBJECT_NODE = "scene_object_node";
    static constexpr const char* CONTROLLER_NODE = "controller_node";
    static constexpr const char* DESC = "desc";
    static constexpr const char* TID = "tid";
    static constexpr const char* COUNT = "count";
    static constexpr const char* POS_TYPE = "pos_type";
    static constexpr const char* POS_X = "pos_x";
    static constexpr const char* POS_Y = "pos_y";
    static constexpr const char* POS_Z = "pos_z";
    static constexpr const char* DIR_X = "dir_x";
    static constexpr const char* DIR_Y = "dir_y";
    static constexpr const char* DIR_Z = "dir_z";
    static constexpr const char* HIERARCHY = "hierarchy";
    static constexpr const char* RADIUS = "radius";
    static constexpr const char* STRATEGY = "strategy";
    static constexpr const char* REBORN = "reborn";
    static constexpr const char* REBORN_TIMES = "reborn_times";
    static constexpr const char* REBORN_INTERVAL = "reborn_interval";
    static constexpr const char* CONTROLLER_INDEX = "controller_index";
    static constexpr const char* RAND_POS_LIST_ID = "rand_pos_list_id";
    static constexpr const char* AI_SCRIPT_PATH = "ai_script_path";
    static constexpr const char* BOARD_ID = "board_id";
    static constexpr const char* WAVE = "wave";
    static constexpr const char* INIT_STRATEGY = "init_strategy";
    static constexpr const char* INIT_BEHAVIOR = "init_behavior";
    static constexpr const char* INIT_ACTION = "init_action";
    static constexpr const char* INIT_POSTURE = "init_posture";
    static constexpr const char* INIT_LOCATOR = "init_locator";
    static constexpr const char* PATROL_ID = "patrol_id";
    static constexpr const char* IS_FAST_PATROL = "is_fast_patrol";
    static constexpr const char* PATROL_TYPE = "patrol_type";
    static constexpr const char* EVENT_REGION = "event_region";
    static constexpr const char* AUTO_REBORN = "auto_reborn";
    static constexpr const char* MAX_NUMBER = "max_number";
    static constexpr const char* REFRESH_INTERVAL = "refresh_interval";
    static constexpr const char* MODEL_SIZE = "model_size";
    static constexpr const char* INDEX = "index";
    static constexpr const char* CONTROLLER_ID = "controller_id";
    static constexpr const char* DEFAULT_ACTIVE = "default_active";
    static constexpr const char* WAIT_TIME = "wait_time";
    static constexpr const char* STOP_TIME = "stop_time";
    static constexpr const char* ACTIVE_TIME_RANGE = "active_time_range";
    static constexpr const char* REPEAT_ACTIVE = "repeat_active";
    static constexpr const char* IS_GLOBAL = "is_global";
    static constexpr const char* ONLY_MAIN_MIRROR = "only_main_mirror";
    static constexpr const char* TIME_VALID = "time_valid";
    static constexpr const char* TIME_TYPE = "time_type";
    static constexpr const char* TIME_MIN = "time_min";
    static constexpr const char* TIME_HOUR = "time_hour";
    static constexpr const char* TIME_DAY = "time_day";
    static constexpr const char* TIME_MONTH = "time_month";
    static constexpr const char* TIME_YEAR = "time_year";
    static constexpr const char* TIME_WEEKDAY = "time_weekday";
    static constexpr const char* RAND_POS_LIST_NODE = "rand_pos_list_node";
    static constexpr const char* ID = "id";
    static constexpr const char* POS_NODE = "pos_node";
    static constexpr const char* X = "x";
    static constexpr const char* Y = "y";
    static constexpr const char* Z = "z";
    static constexpr const char* WEIGHT = "weight";
};

struct NPCGenProperty : GenProperty {
    int32_t m_GenerateNum = 1;
    int32_t m_Strategy = 0;
    bool m_IsReborn = false;
    int32_t m_RebornTimes = 0;
    int32_t m_RebornInterval = 0;
    std::string m_AIScriptPath;
    int32_t m_BoardID = 0, m_Wave = 0, m_InitStrategy = 0, m_InitBehavior = 0, m_InitAction = 0, m_InitPosture = 0,
            m_InitLocator = 0, m_PatrolID = 0;
    bool m_IsFastPatrol = false;
    NPC_PATROL_TYPE m_PatrolType = NPC_PATROL_TYPE::NoLoop;
    int32_t m_EventRegion = 0;
};

struct MineGenProperty : GenProperty {
    bool m_AutoReborn = true;
    int32_t m_MaxNumber = 1;
    int32_t m_RefreshInterval = 0;
};

struct SceneObjGenProperty : GenProperty {
    float m_ModelSize = 1.0f;
};

// A default time has m_TimeValid false and zeros elsewhere. Zero can also be a real minute or
// hour, so a reader has to go by the flag and not by the numbers.
struct ControllerTime {
    bool m_TimeValid = false;
    int32_t m_TimeType = 0, m_TimeMin = 0, m_TimeHour = 0, m_TimeDay = 0, m_TimeMonth = 0, m_TimeYear = 0,
            m_TimeWeekday = 0;
};

// Not derived from GenProperty: a controller has no pose or template, and its description and id
// are fields of its own. Copying one copies both times with it, since they are held by value.
struct ControllerProperty {
    std::string m_Description;
    int32_t m_Index = 0;
    int32_t m_ControllerID = 0;
    bool m_DefaultActive = true;
    int32_t m_WaitTime = 0, m_StopTime = 0, m_ActiveTimeRange = 0, m_RepeatActive = 0;
    bool m_IsGlobal = false;
    bool m_OnlyMainMirror = false;
    ControllerTime m_Time1;
    ControllerTime m_Time2;
};

}  // namespace MapEditor
