#pragma once
// ECSkillManager: the skill tables, read from four XML files of the pack files into maps by id: the
// skills and their performs ("Configs/SkillData_1.xml", "Configs/SkillData_2.xml"), the skill
// effects ("Configs/SkillGfxData.xml") and the sub-object skills with their performs
// ("Configs/SubObjectSkillData_1.xml"). Performs of the skill files are shared by id (the first
// definition wins). A duplicate id stops the load of its table with an error line and false; a file
// that cannot be read, an XML error or a value that breaks the tables' rules throws to the caller of
// Init. What was read before a failure stays in the maps.
#include <map>

#include <pugixml.hpp>

#include "content/tables/ECPerform.h"
#include "content/tables/ECSkill.h"
#include "content/tables/ECSkillGfx.h"
#include "content/tables/ECSubObjSkill.h"
#include "system/Object.h"
#include "system/Ref.h"

class ECSkillManager : public System::Object {
    SYSTEM_TYPE(ECSkillManager, System::Object, "ECSkillManager")
public:
    std::map<int32_t, Ref<ECSkill>> SkillMap;
    std::map<int32_t, Ref<ECPerform>> PerformMap;
    std::map<int32_t, Ref<ECSkillGfx>> SkillGfxMap;
    std::map<int32_t, Ref<ECSubObjSkill>> SubObjectSkillMap;
    std::map<int32_t, Ref<ECPerform>> SubObjectPerformMap;

    // Skills, then effects, then sub-object skills; a table that fails stops the rest.
    bool Init();
    bool LoadSkillData();
    bool LoadSkillGfxData();
    bool LoadSubObjectSkillData();

    Ref<ECSkill> GetSkill(int32_t iSkillID) const;
    // Null for 0; an unknown id also logs a warning with the script traceback.
    Ref<ECPerform> GetPerform(int32_t iPerfromID) const;
    bool HasSkillGfx(int32_t iGfxID) const { return SkillGfxMap.count(iGfxID) != 0; }
    Ref<ECSkillGfx> GetSkillGfx(int32_t iGfxID) const;
    Ref<ECSubObjSkill> GetSubObjectSkill(int32_t id) const;
    Ref<ECPerform> GetSubObjectPerform(int32_t iPerfromID) const;

private:
    bool LoadSkillFile(const char* path);
    Ref<ECPerform> ReadSkillPerform(const pugi::xml_node& element) const;
    static Ref<ECPerform> ReadSubObjectPerform(const pugi::xml_node& element);
};
