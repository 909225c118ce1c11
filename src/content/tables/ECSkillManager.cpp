/*
 * Fills five maps keyed by id from four XML files and answers lookups in them. Init runs the three
 * table loads in order; each clears its own maps first, so a load can be repeated, and then turns
 * the element children of the document root into objects. Performs of the skill files are shared
 * through PerformMap, while each sub-object skill gets performs of its own. The loads return false
 * for a duplicate id, but a bad value leaves as an exception from the TableXml readers.
 */
#include "content/tables/ECSkillManager.h"

#include <string>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "content/tables/ECCtrlInfo.h"
#include "content/tables/TableXml.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

// The skill tables' classes, registered by name for the scripts, which create the manager.
SYSTEM_TYPE_CREATABLE(ECSkillManager);
SYSTEM_TYPE_CREATABLE(ECSkill);
SYSTEM_TYPE_CREATABLE(ECPerform);
SYSTEM_TYPE_CREATABLE(ECSkillGfx);
SYSTEM_TYPE_CREATABLE(ECSkillMoveJumpInfo);
SYSTEM_TYPE_CREATABLE(ECSubObjSkill);
SYSTEM_TYPE_CREATABLE(ECCtrlInfo);

namespace {

using VornicEngine::Debug;

// Both files feed the same maps in this order, so a skill id may appear in only one of them, and a
// perform defined in both keeps the data from the first.
const char* const kSkillFiles[] = {"Configs/SkillData_1.xml", "Configs/SkillData_2.xml"};
const char* const kSkillGfxFile = "Configs/SkillGfxData.xml";
const char* const kSubObjectSkillFile = "Configs/SubObjectSkillData_1.xml";

// Present, not empty and non-zero.
bool Flag(const pugi::xml_node& e, const char* name) {
    // HasValue has to come first because TableXml::Int throws on an empty value. So "" gives
    // false, "2" gives true, and "yes" still throws.
    return TableXml::HasValue(e, name) && TableXml::Int(e, name) != 0;
}

// Falls back to the bare heading when there is no Lua state, so a warning can be logged before
// scripts run.
std::string ScriptTraceback() {
    lua_State* L = LuaInterface::wLua::L != nullptr ? LuaInterface::wLua::L->L() : nullptr;
    return L != nullptr ? LuaInterface::LuaStatic::GetTraceBack(L, "Lua traceback:") : "Lua traceback:";
}

// Looks up with find, since operator[] would insert an empty entry for an unknown id. A missing id
// gives a default-constructed value, which is a null Ref for these maps.
template <typename Map>
typename Map::mapped_type Find(const Map& map, int32_t id) {
    auto it = map.find(id);
    return it != map.end() ? it->second : typename Map::mapped_type();
}

}  // namespace

// Only a false result is logged here; an exception thrown by a load passes straight through
// without these lines.
bool ECSkillManager::Init() {
    if (!LoadSkillData()) {
        Debug::LogWarning("Failed to load skill data");
        return false;
    }
    if (!LoadSkillGfxData()) {
        Debug::LogError("Failed to load skill gfx data");
        return false;
    }
    if (!LoadSubObjectSkillData()) {
        Debug::LogError("Failed to load subobject skill data");
        return false;
    }
    return true;
}

bool ECSkillManager::LoadSkillData() {
    // The two maps are cleared together: a perform left over from an earlier load would be found
    // by id and reused with its old data.
    SkillMap.clear();
    PerformMap.clear();
    for (const char* path : kSkillFiles) {
        if (!LoadSkillFile(path)) return false;
    }
    return true;
}

bool ECSkillManager::LoadSkillFile(const char* path) {
    // The node handles in the loop point into this document, so it must outlive them.
    const pugi::xml_document doc = TableXml::Load(path);
    for (const pugi::xml_node& record : doc.document_element().children()) {
        // children() can also yield nodes that are not elements, such as stray text, which would
        // otherwise be read as a record with id 0.
        if (record.type() != pugi::node_element) continue;
        const int32_t id = TableXml::Int(record, "ID");
        // SkillMap is not cleared between the two files, so this also catches an id repeated
        // across them. A missing ID counts as 0.
        if (SkillMap.count(id) != 0) {
            Debug::LogError("Failed to add skill, ID: " + std::to_string(id));
            return false;
        }
        auto skill = MakeRef<ECSkill>();
        // The enum casts accept any number: a value with no enumerator is stored as it is, and a
        // missing attribute becomes 0, which e_Skill_Type does not name.
        skill->Type = static_cast<e_Skill_Type>(TableXml::Int(record, "Type"));
        skill->ID = id;
        skill->Name = TableXml::Text(record, "Name");
        skill->Rank = TableXml::Int(record, "Rank");
        skill->CtrlRank = TableXml::Int(record, "CtrlRank");
        // A missing or empty attribute leaves the default set by ECSkill, so only an explicit
        // number changes these two flags.
        if (TableXml::HasValue(record, "Move")) skill->CanPushMove = TableXml::Int(record, "Move") != 0;
        if (TableXml::HasValue(record, "CastInCtrl")) skill->CastInCtrl = TableXml::Int(record, "CastInCtrl") != 0;
        // A ChangeSelfPosInfo child replaces both limits later. With MinDistance "2" and a child
        // that has no MinDisplace, the skill ends with 0.
        skill->MinDisplace = TableXml::Float(record, "MinDistance");
        skill->MaxDisplace = TableXml::Float(record, "MaxDistance");
        // The skill is stored before its children are read, so a child that throws leaves a partly
        // filled skill in the map.
        SkillMap[id] = skill;

        for (const pugi::xml_node& child : record.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string tag = child.name();
            if (tag == "Perform") {
                // Force belongs to this use of the perform, not to the shared perform, so it is
                // required even when the id is already known. It may be empty.
                const pugi::xml_attribute force = child.attribute("Force");
                if (!force) TableXml::Fail(child, "Force", "is missing");
                const int32_t pid = TableXml::Int(child, "ID");
                // For a known id the element's other attributes are not read at all, so differing
                // or malformed values in a repeated definition have no effect.
                Ref<ECPerform> perform = Find(PerformMap, pid);
                if (!perform) {
                    perform = ReadSkillPerform(child);
                    PerformMap[pid] = perform;
                }
                skill->PerformList.push_back(perform);
                skill->PerformCount = static_cast<int32_t>(skill->PerformList.size());
                const std::string forceText = force.value();
                // Shorter texts add no entry, so indexes in ForceParams need not match
                // PerformList: forces "", "0" and "1,5" give three performs but one force entry.
                if (forceText.size() >= 2) skill->ForceParams.push_back(forceText);
                // Each listed perform adds its time, a repeated one again: 0.5, 1.0 and 0.5 add
                // 2.0.
                skill->TTL += perform->TTL;
            } else if (tag == "ChangeSelfPosInfo") {
                // These are single fields of the skill, so with several such children the last one
                // wins.
                skill->ChangeSelfPos = true;
                skill->ChangeSelfPosType = static_cast<e_ChangeSelfPos_Type>(TableXml::Int(child, "Type"));
                skill->ChangeSelfPosPerformIdx = TableXml::Int(child, "PerformIdx");
                skill->DistToDestRatio = TableXml::Float(child, "DistToDestRatio");
                skill->MinDisplace = TableXml::Float(child, "MinDisplace");
                skill->MaxDisplace = TableXml::Float(child, "MaxDisplace");
                // Only 1 switches these three on; a 2 gives false, unlike Move and CastInCtrl
                // above, where a non-zero number is true.
                skill->Passable = TableXml::Int(child, "Pass") == 1;
                skill->ServerMove = TableXml::Int(child, "ServerMove") == 1;
                skill->MultiMove = TableXml::Int(child, "MultiMove") == 1;
            } else if (tag == "MoveJumpInfo") {
                auto info = MakeRef<ECSkillMoveJumpInfo>();
                info->Type = static_cast<e_SkillMoveJumpInfo_Type>(TableXml::Int(child, "Type"));
                info->PerformIdx = TableXml::Int(child, "PerformIdx");
                info->BeginTime = TableXml::Float(child, "BeginTime");
                info->EndTime = TableXml::Float(child, "EndTime");
                info->UpTimeRatio = TableXml::Float(child, "UpTimeRatio");
                // The table calls this attribute UpAcceleration, although the field has another
                // name.
                info->UpDisplace = TableXml::Float(child, "UpAcceleration");
                skill->SkillMoveJumpInfoList.push_back(info);
            }
        }
    }
    return true;
}

Ref<ECPerform> ECSkillManager::ReadSkillPerform(const pugi::xml_node& e) const {
    auto p = MakeRef<ECPerform>();
    for (int i = 0; i < ECPerform::FxIDNum; ++i) {
        // The attributes count from 1 and the arrays from 0, so SkillGfxID1 goes to slot 0. A
        // missing attribute stores 0, the id for which GetSkillGfx returns null.
        p->SkillGfxIDs[i] = TableXml::Int(e, ("SkillGfxID" + std::to_string(i + 1)).c_str());
        p->SkillSfxIDs[i] = TableXml::Int(e, ("SkillSfxID" + std::to_string(i + 1)).c_str());
    }
    p->ID = TableXml::Int(e, "ID");
    p->TTL = TableXml::Float(e, "Time");
    // Text keeps a missing attribute apart from an empty one; the TextOrEmpty calls below give ""
    // for both.
    p->AnmName = TableXml::Text(e, "AnmName");
    p->AnmDamage = TableXml::TextOrEmpty(e, "AnmDamage");
    p->AnmDamageOnPlayer = TableXml::TextOrEmpty(e, "AnmDamageOnPlayer");
    p->AnmVehicle = TableXml::TextOrEmpty(e, "VehiAnim");
    p->CtrlType = static_cast<e_Ctrl_Type>(TableXml::Int(e, "CtrlType1"));
    p->CtrlArg = static_cast<e_Ctrl_Arg>(TableXml::Int(e, "CtrlType2"));
    p->AttackType = static_cast<EXP_ATTACK_TYPE>(TableXml::Int(e, "AttackType"));
    p->Att = TableXml::Int(e, "Att");
    p->HitGfxID = TableXml::Int(e, "HitGfx");
    p->HitSfxID = TableXml::Int(e, "HitSfx");
    p->ShoutOdds = TableXml::Float(e, "ShoutOdds");
    // These four are tested for presence only, so a missing one keeps the default of ECPerform,
    // while an empty one reaches Float and throws.
    if (e.attribute("FrozenDur")) p->FrozenDur = TableXml::Float(e, "FrozenDur");
    if (e.attribute("FrozenSpeed")) p->FrozenSpeed = TableXml::Float(e, "FrozenSpeed");
    if (e.attribute("RagdollMagMin")) p->RagdollMagMin = TableXml::Float(e, "RagdollMagMin");
    if (e.attribute("RagdollMagMax")) p->RagdollMagMax = TableXml::Float(e, "RagdollMagMax");
    p->Type = static_cast<e_Perform_Type>(TableXml::Int(e, "Type"));
    p->Type2 = static_cast<e_Perform_Type2>(TableXml::Int(e, "PerformType"));
    // Read with Int, so an empty IsGrab or IsWeak throws, whereas the flags read through Flag
    // accept an empty value as false.
    p->Grab = TableXml::Int(e, "IsGrab") != 0;
    p->bHideWeapon = Flag(e, "HideWeapon");
    p->Weak = TableXml::Int(e, "IsWeak") != 0;
    p->bHidePlayer = Flag(e, "HidePlayer");
    p->WeaponModel = TableXml::IntOrEmpty(e, "WeaponModel");
    p->WeaponModelChangeTime = TableXml::FloatOrEmpty(e, "WeaponModelChangeTime");
    p->PlayerModelHideTime = TableXml::FloatOrEmpty(e, "PlayerHideTime");
    p->OffHandWeaponShow = Flag(e, "OffHandWeaponShow");
    p->OffHandWeaponShowTime = TableXml::FloatOrEmpty(e, "OffHandWeaponShowTime");
    p->HideWing = Flag(e, "HideWing");
    p->HideWingBeginTime = TableXml::FloatOrEmpty(e, "HideWingBeginTime");
    p->HideWingEndTime = TableXml::FloatOrEmpty(e, "HideWingEndTime");
    return p;
}

bool ECSkillManager::LoadSkillGfxData() {
    SkillGfxMap.clear();
    const pugi::xml_document doc = TableXml::Load(kSkillGfxFile);
    for (const pugi::xml_node& e : doc.document_element().children()) {
        if (e.type() != pugi::node_element) continue;
        const int32_t id = TableXml::Int(e, "ID");
        if (SkillGfxMap.count(id) != 0) {
            Debug::LogError("Failed to add existed skill gfx");
            return false;
        }
        auto gfx = MakeRef<ECSkillGfx>();
        gfx->ID = id;
        gfx->FilePath = TableXml::TextOrEmpty(e, "FilePath");
        gfx->BornTime = TableXml::Float(e, "Time");
        gfx->RefBone = TableXml::TextOrEmpty(e, "RefBone");
        gfx->Pos = {TableXml::Float(e, "Pos_x"), TableXml::Float(e, "Pos_y"), TableXml::Float(e, "Pos_z")};
        gfx->Rot = {TableXml::Float(e, "Rot_x"), TableXml::Float(e, "Rot_y"), TableXml::Float(e, "Rot_z")};
        gfx->AutoPosRot = static_cast<e_SkillGfxAutoPosRot>(TableXml::Int(e, "AutoPosRot"));
        // These booleans must be spelled "true" or "false"; a "1", as the skill files use for
        // their flags, throws here.
        gfx->AsChild = TableXml::Bool(e, "AsChild");
        gfx->SkillTargetPos = TableXml::Bool(e, "SkillTargetPos");
        gfx->AnmScope = TableXml::Bool(e, "AnmScope");
        // The offsets must be present but may be empty. FloatOrEmpty alone would take a missing
        // one for 0, so presence is checked first.
        for (const char* name : {"MaleYOff", "FemaleYOff", "LuoliYOff", "ShotaYOff"}) {
            if (!e.attribute(name)) TableXml::Fail(e, name, "is missing");
        }
        gfx->MaleYOff = TableXml::FloatOrEmpty(e, "MaleYOff");
        gfx->FemaleYOff = TableXml::FloatOrEmpty(e, "FemaleYOff");
        gfx->LuoliYOff = TableXml::FloatOrEmpty(e, "LuoliYOff");
        gfx->ShotaYOff = TableXml::FloatOrEmpty(e, "ShotaYOff");
        // Stored only when complete, so an effect with a bad value never enters the map.
        SkillGfxMap[id] = gfx;
    }
    return true;
}

// Fills only the first effect slot, from GfxID; the other slots and the fields not read here keep
// the defaults of ECPerform.
Ref<ECPerform> ECSkillManager::ReadSubObjectPerform(const pugi::xml_node& e) {
    auto p = MakeRef<ECPerform>();
    p->SkillGfxIDs[0] = TableXml::Int(e, "GfxID");
    p->ID = TableXml::Int(e, "ID");
    p->HitGfxID = TableXml::Int(e, "HitGfx");
    p->HitSfxID = TableXml::Int(e, "HitSfx");
    p->GfxDelay = TableXml::Float(e, "GfxDelay");
    p->Type = static_cast<e_Perform_Type>(TableXml::Int(e, "Type"));
    p->GfxModel = TableXml::Int(e, "GfxModel");
    p->GfxModel_MonsterTempl = TableXml::Int(e, "GfxModel_MonsterTempl");
    p->GfxModel_PlayerTempl = TableXml::Int(e, "GfxModel_PlayerTempl");
    p->GfxModelShader = TableXml::Int(e, "GfxModelShader");
    const float scale = TableXml::Float(e, "GfxModelScale");
    // A missing or zero scale means unscaled: 0 becomes 1, while 0.5 stays 0.5.
    p->GfxModelScale = scale == 0.0f ? 1.0f : scale;
    p->GfxModelAnm = TableXml::TextOrEmpty(e, "GfxModelAnm");
    p->GfxModelAnmLoop = TableXml::TextOrEmpty(e, "GfxModelAnmLoop");
    return p;
}

bool ECSkillManager::LoadSubObjectSkillData() {
    SubObjectSkillMap.clear();
    SubObjectPerformMap.clear();
    const pugi::xml_document doc = TableXml::Load(kSubObjectSkillFile);
    for (const pugi::xml_node& record : doc.document_element().children()) {
        if (record.type() != pugi::node_element) continue;
        const int32_t id = TableXml::Int(record, "ID");
        if (SubObjectSkillMap.count(id) != 0) {
            Debug::LogError("Failed to add subobject skill, ID: " + std::to_string(id));
            return false;
        }
        auto skill = MakeRef<ECSubObjSkill>();
        skill->ID = id;
        for (const pugi::xml_node& child : record.children("Perform")) {
            Ref<ECPerform> perform = ReadSubObjectPerform(child);
            skill->PerformList.push_back(perform);
            // Nothing is shared here. If two skills both define perform 7, each list keeps its own
            // object and the map returns the one read last.
            SubObjectPerformMap[perform->ID] = perform;
        }
        // Stored after its performs, so if one of them throws, the skill is absent while the
        // performs read before it remain in SubObjectPerformMap.
        SubObjectSkillMap[id] = skill;
    }
    return true;
}

// An unknown id gives null without a log line, unlike GetPerform.
Ref<ECSkill> ECSkillManager::GetSkill(int32_t iSkillID) const {
    return iSkillID == 0 ? Ref<ECSkill>() : Find(SkillMap, iSkillID);
}

Ref<ECPerform> ECSkillManager::GetPerform(int32_t iPerfromID) const {
    if (iPerfromID == 0) return {};
    Ref<ECPerform> perform = Find(PerformMap, iPerfromID);
    // The warning does not replace the result: null is still returned, so callers must test it.
    if (!perform)
        Debug::LogWarning("Failed to get perform, ID: " + std::to_string(iPerfromID) + "\n" + ScriptTraceback());
    return perform;
}

Ref<ECSkillGfx> ECSkillManager::GetSkillGfx(int32_t iGfxID) const {
    return iGfxID == 0 ? Ref<ECSkillGfx>() : Find(SkillGfxMap, iGfxID);
}

Ref<ECSubObjSkill> ECSkillManager::GetSubObjectSkill(int32_t id) const {
    if (id == 0) return {};
    Ref<ECSubObjSkill> skill = Find(SubObjectSkillMap, id);
    if (!skill) Debug::LogWarning("Failed to get subobject skill, ID: " + std::to_string(id));
    return skill;
}

// Sub-object performs have their own id space: the same number may name a different perform in
// PerformMap.
Ref<ECPerform> ECSkillManager::GetSubObjectPerform(int32_t iPerfromID) const {
    if (iPerfromID == 0) return {};
    Ref<ECPerform> perform = Find(SubObjectPerformMap, iPerfromID);
    if (!perform)
        Debug::LogWarning("Failed to get subobject perform, ID: " + std::to_string(iPerfromID) + "\n" +
                          ScriptTraceback());
    return perform;
}
