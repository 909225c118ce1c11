/*
 * Gathers the spellings used in the region file, so code that handles it can share them. The
 * values are what has to match the file; the C++ identifiers have no effect on it, as LEHGTH shows
 * by standing for "length". They are pointers to text, so == on two of them compares addresses:
 * compare the characters, for instance through std::string_view. Some strings, such as "radius",
 * "hierarchy" and "board_id", also occur in GenProperty, but the two sets are separate and a
 * change in one leaves the other as it is.
 */
#pragma once
// MapEditor::RegionXMLNodeName: the element and attribute names of the region data file, each its
// own name in lower case except HEADER ("REGION"), VERTEX_SPLITTER (","), LEHGTH ("length") and
// AMBIENT_SOUND_ID ("ambient_sount_id"), as the files written by the level editor spell them.

namespace MapEditor {

struct RegionXMLNodeName {
    static constexpr const char* HEADER = "REGION";
    static constexpr const char* VERTICES = "vertices";
    static constexpr const char* VERTEX = "vertex";
    static constexpr const char* X = "x";
    static constexpr const char* Y = "y";
    static constexpr const char* Z = "z";
    static constexpr const char* SHAPES = "shapes";
    static constexpr const char* RECT = "rect";
    static constexpr const char* CIRCLE = "circle";
    static constexpr const char* POLYGON = "polygon";
    static constexpr const char* SHAPE = "shape";
    static constexpr const char* VERTICES_INDEX = "vertices_index";
    // A separator and not a name: splitting "4,5,6" at it gives three pieces. It is a string of
    // one character, so code that needs a char has to take its first element.
    static constexpr const char* VERTEX_SPLITTER = ",";
    static constexpr const char* LEHGTH = "length";
    static constexpr const char* WIDTH = "width";
    static constexpr const char* HEIGHT = "height";
    // The centre has names for x and z alone; there is no y beside them.
    static constexpr const char* CENTER_X = "center_x";
    static constexpr const char* CENTER_Z = "center_z";
    static constexpr const char* RADIUS = "radius";
    static constexpr const char* REGIONS = "regions";
    // Precinct and sanctuary carry no "_region" ending, unlike the music, AI, buff, environment
    // and CG names, so the name cannot be built from the function type by one rule.
    static constexpr const char* PRECINCT = "precinct";
    static constexpr const char* MUSIC_REGION = "music_region";
    static constexpr const char* SANCTUARY = "sanctuary";
    static constexpr const char* AI_REGION = "ai_region";
    static constexpr const char* BUFF_REGION = "buff_region";
    static constexpr const char* ENVIRONMENT_REGION = "environment_region";
    static constexpr const char* CG_REGION = "cg_region";
    // Differs from HEADER in case alone. XML names are case-sensitive, so "region" and "REGION"
    // are two different names, and a case-insensitive comparison would mix them up.
    static constexpr const char* REGION = "region";
    static constexpr const char* REGION_ID = "region_id";
    static constexpr const char* NAME = "name";
    static constexpr const char* DISPLAY_NAME = "display_name";
    static constexpr const char* SHAPE_INDEX = "shape_index";
    static constexpr const char* HIERARCHY = "hierarchy";
    static constexpr const char* PRIORITY = "priority";
    static constexpr const char* REBORN = "reborn";
    // Two coordinates only, although RebornData::rebornPosition is a Vector3; the trans_pos names
    // further down cover all three.
    static constexpr const char* REBORN_X = "reborn_x";
    static constexpr const char* REBORN_Z = "reborn_z";
    static constexpr const char* SCENE_TAG = "scene_tag";
    static constexpr const char* IN_BOARD = "in_board";
    static constexpr const char* BGM_PATH_ID = "bgm_path_id";
    static constexpr const char* IS_BGM_LOOP = "is_bgm_loop";
    static constexpr const char* AMBIENT_SOUND_ID = "ambient_sount_id";
    static constexpr const char* IS_AMBIENT_SOUND_LOOP = "is_ambient_sound_loop";
    static constexpr const char* IS_PLAYER_VALID = "is_player_valid";
    static constexpr const char* IS_DIED_REGION = "is_died_region";
    static constexpr const char* SKILL_ENTER = "skill_enter";
    static constexpr const char* SKILL_LEVEL_ENTER = "skill_level_enter";
    static constexpr const char* SKILL_LEAVE = "skill_leave";
    static constexpr const char* SKILL_LEVEL_LEAVE = "skill_level_leave";
    static constexpr const char* MAX_NUM = "max_num";
    static constexpr const char* IS_NO_REPEAT = "is_no_repeat";
    static constexpr const char* TASK_ENTER = "task_enter";
    static constexpr const char* TASK_LEAVE = "task_leave";
    static constexpr const char* FACTION_MASK = "faction_mask";
    static constexpr const char* BOARD_TYPE = "board_type";
    static constexpr const char* BOARD_ID = "board_id";
    static constexpr const char* TRANS_SCENE = "trans_scene";
    static constexpr const char* IS_TRANS_CHANGE_POS = "is_trans_change_pos";
    static constexpr const char* TRANS_POS_X = "trans_pos_x";
    static constexpr const char* TRANS_POS_Y = "trans_pos_y";
    static constexpr const char* TRANS_POS_Z = "trans_pos_z";
    static constexpr const char* PHASE_INDEX = "phase_index";
    static constexpr const char* PHASE_COND = "phase_cond";
    static constexpr const char* IS_ENTER_PHASE = "is_enter_phase";
    static constexpr const char* SKYBOX_FOG_PATH = "skybox_fog_path";
    static constexpr const char* MAPPRESET_NAME = "mappreset_name";
    static constexpr const char* WEATHER_FX = "weather_fx";
    static constexpr const char* WEATHER_PATH = "weather_path";
    static constexpr const char* POSITION_TYPE = "position_type";
    static constexpr const char* SKYBOX_EFFECT_PATH = "skybox_effect_path";
    static constexpr const char* IS_PLAY_ONCE = "is_play_once";
    static constexpr const char* IS_LOOP = "is_loop";
    static constexpr const char* CG_PATH = "cg_path";
};

}  // namespace MapEditor
