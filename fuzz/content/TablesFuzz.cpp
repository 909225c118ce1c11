// Any bytes as one of the game's data tables, read from a loose file of a pack-system layer: the
// first byte picks the skill file, the skill-effect file, the sub-object skill file, the normal shop
// or the gold shop, and the rest is its text. A table either loads, every entry it holds a live
// record under its own id, or fails with the class library's exception or false.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "content/tables/ECMall.h"
#include "content/tables/ECSkillManager.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace {

const std::string& Layer() {
    static const std::string layer = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        char folder[] = "/tmp/gc_fuzz_tables_XXXXXX";
        if (mkdtemp(folder) == nullptr) __builtin_trap();
        const std::string root = folder;
        std::filesystem::create_directories(root + "/Configs");
        ANativeRuntime::InitEncodingConvertor();
        AFileWrapper::exp_af_SetAlgorithmID(161);
        if (!AFileWrapper::af_InitPackageLayer(0, root, true)) __builtin_trap();
        return root;
    }();
    return layer;
}

void Put(const char* name, const char* data, size_t size) {
    std::ofstream out(Layer() + "/Configs/" + name, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

template <typename Map>
void CheckIds(const Map& map) {
    for (const auto& [id, record] : map)
        if (!record) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Layer();
    const char* text = reinterpret_cast<const char*>(data) + 1;
    const size_t length = size - 1;
    const uint8_t pick = data[0] % 5;
    try {
        if (pick < 3) {
            static const char kEmptySkills[] = "<Skills/>";
            Put("SkillData_1.xml", pick == 0 ? text : kEmptySkills, pick == 0 ? length : sizeof kEmptySkills - 1);
            Put("SkillData_2.xml", kEmptySkills, sizeof kEmptySkills - 1);
            if (pick == 1) Put("SkillGfxData.xml", text, length);
            if (pick == 2) Put("SubObjectSkillData_1.xml", text, length);
            ECSkillManager skills;
            const bool loaded = pick == 0   ? skills.LoadSkillData()
                                : pick == 1 ? skills.LoadSkillGfxData()
                                            : skills.LoadSubObjectSkillData();
            (void)loaded;
            CheckIds(skills.SkillMap);
            CheckIds(skills.PerformMap);
            CheckIds(skills.SkillGfxMap);
            CheckIds(skills.SubObjectSkillMap);
            CheckIds(skills.SubObjectPerformMap);
        } else {
            const bool gold = pick == 4;
            Put(gold ? "malldata_Gold.xml" : "malldata.xml", text, length);
            ECMall mall;
            if (mall.LoadMallData(gold)) {
                CheckIds(gold ? mall.ItemMap_Gold : mall.ItemMap);
                for (const auto& catalog : gold ? mall.CatalogList_Gold : mall.CatalogList)
                    if (!catalog) __builtin_trap();
            }
        }
    } catch (const System::Exception&) {
        // A refused table.
    }
    return 0;
}
