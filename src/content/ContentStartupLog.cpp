/*
 * Loads three groups of content one after another just to log their sizes. A group is tried only
 * if its probe file exists, and runs inside Guarded, so a standard exception in one does not keep
 * the next from being tried. The loaded objects are locals of the lambdas and are gone once their
 * line is logged.
 */
#include "content/ContentStartupLog.h"

#include <exception>
#include <string>

#include "assets/AFileWrapper.h"
#include "content/maps/MaterialLayerSetting.h"
#include "content/tables/ECMall.h"
#include "content/tables/ECSkillManager.h"
#include "engine/core/Debug.h"

namespace {

using VornicEngine::Debug;

// Turns a std::exception from `load` into an error line that starts with `what`; an exception of
// another kind would pass through.
template <typename Load>
void Guarded(const char* what, Load load) {
    try {
        load();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("# ") + what + " not loaded: " + e.what());
    }
}

}  // namespace

void ContentStartupLog::LoadAndLog() {
    if (AFileWrapper::exp_af_IsFileExist("Configs/SkillData_1.xml")) {
        Guarded("Skill tables", [] {
            ECSkillManager skills;
            // A false result ends this group without a count line from here, and the shops are
            // still tried.
            if (!skills.Init()) return;
            Debug::Log("# Skill tables: " + std::to_string(skills.SkillMap.size()) + " skills, " +
                       std::to_string(skills.PerformMap.size()) + " performs, " +
                       std::to_string(skills.SkillGfxMap.size()) + " skill effects, " +
                       std::to_string(skills.SubObjectSkillMap.size()) + " sub-object skills");
        });
    }
    if (AFileWrapper::exp_af_IsFileExist("Configs/malldata_Gold.xml")) {
        Guarded("Shop tables", [] {
            ECMall mall;
            mall.Init();
            Debug::Log("# Shop tables: " + std::to_string(mall.ItemMap.size()) + " items in " +
                       std::to_string(mall.CatalogList.size()) + " tabs, " + std::to_string(mall.ItemMap_Gold.size()) +
                       " gold items in " + std::to_string(mall.CatalogList_Gold.size()) + " tabs");
        });
    }
    if (AFileWrapper::exp_af_IsFileExist(kMaterialLayerMap)) {
        Guarded("Material-layer map", [] {
            auto map = MaterialLayer::MaterialLayerSetting::TryDeserialize(kMaterialLayerMap);
            // A null map has no sizes to read, so the group ends without a count line.
            if (!map) return;
            Debug::Log(std::string("# Material-layer map ") + kMaterialLayerMap + ": " +
                       std::to_string(map->MapWidth()) + " x " + std::to_string(map->MapLength()) + " cells, " +
                       std::to_string(map->LayerNames().size()) + " layers");
        });
    }
}
