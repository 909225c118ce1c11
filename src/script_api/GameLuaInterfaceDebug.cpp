// Debug, profiling and memory: the bootstrap's statistics overlay and switches, the allocator's
// figures, a census of the objects the scripts hold, and the skill-effect check.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "assets/AFileWrapper.h"
#include "assets/ResourceManager.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/VornicDebugHelper.h"
#include "engine/core/Debug.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/Format.h"
#include "system/IO/AtomicFile.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Debug;

// One line of the census: a short type name and how many held objects have it.
struct TypeNameCount {
    std::string name;
    int32_t count = 0;
};

// The checked paths and the last line of the skill-effect check go to one file, written as it goes:
// the report so far is written whole through the atomic writer after each line, so a link planted at
// its name is replaced, never written through. A report that cannot be written is logged.
void WriteReport(const std::string& file, const std::string& text) {
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(file, text, error, System::IO::AtomicFile::Flush::No)) {
        Debug::LogWarning("CheckSkillGfx: " + error);
    }
}

// Loads every "SkillGfx" element's "FilePath" of the skill-effect table, one at a time, each on the
// frame after the previous one reported back; the bundles are released again after each load.
VornicEngine::Routine CheckSkillGfxRoutine(std::string reportFile) {
    std::string report;
    WriteReport(reportFile, report);
    pugi::xml_document doc;
    const std::string text = AFileWrapper::af_ReadAllText("Configs/SkillGfxData.xml");
    if (!doc.load_buffer(text.data(), text.size())) {
        throw System::FormatException("Configs/SkillGfxData.xml is no XML document");
    }
    int32_t count = 0;
    for (const pugi::xml_node& node : doc.document_element().children()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "SkillGfx") continue;
        const std::string path = node.attribute("FilePath").as_string();
        if (path.empty()) continue;
        ++count;
        Debug::LogWarning("gfx load: " + path);
        report += path + "\n";
        WriteReport(reportFile, report);
        auto reported = std::make_shared<bool>(false);
        AssetUtility::ResourceManager::AsyncLoadResourceAndCleanUp(
            path, false, false, [reported](const AssetUtility::ResourceManager::Asset& asset) {
                if (!asset) Debug::LogWarning("load failed");
                *reported = true;
            });
        do {
            co_yield nullptr;
        } while (!*reported);
    }
    const std::string finished = "Check skill gfx finished, count = " + std::to_string(count);
    Debug::LogWarning(finished);
    WriteReport(reportFile, report + finished);
}

}  // namespace

std::optional<std::string> GameLuaInterface::AssetsFile(std::string_view name) {
    const std::string root = LuaInterface::ScriptFileRoots::AssetsPath();
    if (root.empty()) {
        Debug::LogWarning("GameUtil: no assets path is set, so " + std::string(name) + " is not written");
        return std::nullopt;
    }
    return root + "/" + std::string(name);
}

int GameLuaInterface::ShowFPS(lua_State* L) {
    GameUtilHost::Current().ShowFPS(LuaDLL::lua_toboolean(L, 1));
    return 0;
}

int GameLuaInterface::ShowStat(lua_State* L) {
    GameUtilHost::Current().ShowStat(LuaDLL::lua_toboolean(L, 1));
    return 0;
}

// Always shows the display, whatever the arguments.
int GameLuaInterface::ShowMemAlloc(lua_State*) {
    GameUtilHost::Current().ShowMemAlloc(true);
    return 0;
}

int GameLuaInterface::AddStatInfo(lua_State* L) {
    const std::string text = LuaDLL::lua_tostring(L, 5).value_or(std::string());
    GameUtilHost::Current().AddStatInfo(LuaDLL::lua_tofloat(L, 1), LuaDLL::lua_tofloat(L, 2), LuaDLL::lua_tofloat(L, 3),
                                        LuaDLL::lua_tofloat(L, 4), text);
    return 0;
}

int GameLuaInterface::RemoveAllStatInfo(lua_State*) {
    GameUtilHost::Current().RemoveAllStatInfo();
    return 0;
}

int GameLuaInterface::ToggleUIDebug(lua_State*) {
    GameUtilHost::Current().ToggleUIDebug();
    return 0;
}

int GameLuaInterface::EnableLuaLog(lua_State* L) {
    GameUtilHost::Current().SetEnableLuaPrint(LuaDLL::lua_toboolean(L, 1));
    return 0;
}

// The number truncated toward zero; NaN counts as 0.
int GameLuaInterface::SetWriteLogLevel(lua_State* L) {
    const double level = LuaDLL::lua_tonumber(L, 1);
    GameUtilHost::Current().SetWriteLogLevel(std::isnan(level) ? 0
                                                               : static_cast<int32_t>(std::clamp(level, -1.0, 6.0)));
    return 0;
}

int GameLuaInterface::GetTotalTimerCount(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().TotalTimerCount());
    return 1;
}

// There is no collected heap beside the script VM's; a full collection hands the allocator's free
// memory back to the system.
int GameLuaInterface::GC(lua_State*) {
    malloc_trim(0);
    return 0;
}

// Bytes the allocator has handed out and not got back, without any trimming first.
int GameLuaInterface::GetMonoTotalMemory(lua_State* L) {
    LuaDLL::lua_pushnumber(L, static_cast<double>(mallinfo2().uordblks));
    return 1;
}

// The used heap: the allocator's bytes in use, with its directly mapped blocks.
int GameLuaInterface::GetUsedHeap(lua_State* L) {
    const struct mallinfo2 info = mallinfo2();
    LuaDLL::lua_pushnumber(L, static_cast<double>(info.uordblks + info.hblkhd));
    return 1;
}

// A profiling mark that records nothing: the name is read in debug builds only.
int GameLuaInterface::BeginSamp(lua_State* L) {
    if (VornicDebugHelper::DebugBuildFlag) (void)LuaDLL::lua_tostring(L, 1);
    return 0;
}

// Nothing to do.
int GameLuaInterface::EndSamp(lua_State*) { return 0; }

int GameLuaInterface::LuaProfilerStart(lua_State*) {
    GameUtilHost::Current().SetLuaProfilerState(true);
    return 0;
}

int GameLuaInterface::LuaProfilerStop(lua_State*) {
    GameUtilHost::Current().SetLuaProfilerState(false);
    return 0;
}

int GameLuaInterface::GetObjMapCount(lua_State* L) {
    LuaDLL::lua_pushnumber(L, static_cast<double>(LuaInterface::LuaStatic::objs.size()));
    return 1;
}

std::string GameLuaInterface::ObjMapTypesInfo() {
    std::unordered_map<std::string, int32_t> counts;
    LuaInterface::LuaStatic::objs.ForEach([&](int64_t, const Ref<System::Object>& obj) {
        if (obj) ++counts[obj->GetType().Name()];
    });
    std::vector<TypeNameCount> census;
    census.reserve(counts.size());
    for (const auto& [name, count] : counts) census.push_back({name, count});
    // Most frequent first; equal counts in ordinal name order, so one map gives one text.
    std::sort(census.begin(), census.end(), [](const TypeNameCount& a, const TypeNameCount& b) {
        return a.count != b.count ? a.count > b.count : a.name < b.name;
    });
    std::string text = "objcount: " + std::to_string(LuaInterface::LuaStatic::objs.size()) + "\n";
    for (const TypeNameCount& entry : census) {
        text += System::Format::String("Type: {0}, count: {1}", entry.name, entry.count) + "\n";
    }
    return text;
}

int GameLuaInterface::PrintObjMapTypesInfo(lua_State*) {
    const std::optional<std::string> file = AssetsFile("typecount.txt");
    if (!file) return 0;
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(*file, ObjMapTypesInfo(), error, System::IO::AtomicFile::Flush::No)) {
        throw System::IO::IOException("typecount.txt could not be written: " + error);
    }
    Debug::LogWarning("save to typecount.txt");
    return 0;
}

// Nothing to do.
int GameLuaInterface::PrintObjTraceInfo(lua_State*) { return 0; }

int GameLuaInterface::UnbindUserData(lua_State* L) {
    LuaInterface::LuaStatic::RemoveGameObject(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    return 0;
}

int GameLuaInterface::CheckSkillGfx(lua_State*) {
    const std::optional<std::string> file = AssetsFile("checkskillgfx.txt");
    if (!file) return 0;
    GameUtilHost::Current().StartRoutine(CheckSkillGfxRoutine(*file));
    return 0;
}
