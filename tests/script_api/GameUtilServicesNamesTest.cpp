// The services half of the GameUtil library is registered: every name of each of its domains is a
// function of "GameUtil", at its position in the name table.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameUtilServicesFixture.h"
#include "GameUtilNames.h"

namespace ScriptApiTest {
namespace {

// Checks that script names and native registration agree for two groups of GameUtil functions.
// Each Domain becomes one parameterised test, and its name becomes the test's suffix. For each
// function the test asks the script VM for the type of the global, then compares the native entry
// list with the shared name table. The table may hold names that are not registered, so positions
// are compared after leaving those out.
struct Domain {
    const char* name;
    std::vector<const char*> functions;
};

class ServicesNames : public ServicesFixture, public ::testing::WithParamInterface<Domain> {};

TEST_P(ServicesNames, EachIsRegisteredAtItsPosition) {
    // These are the native registration entries; their order is what the rest of the loop checks
    // against the table.
    const auto& entries = GameLuaInterface::Lua_funcs();
    for (const char* fn : GetParam().functions) {
        EXPECT_EQ(Eval("type(GameUtil." + std::string(fn) + ")"), "function") << fn;
        const auto at = std::find(kGameUtilNames.begin(), kGameUtilNames.end(), fn);
        // A name missing from the table ends this domain's test here, because the index taken
        // below would have no meaning.
        ASSERT_NE(at, kGameUtilNames.end()) << fn;
        // The entries before it are exactly the registered names that precede it in the table.
        const auto index = static_cast<size_t>(at - kGameUtilNames.begin());
        // Counts the earlier table names that are registered. With a table of A, B, C where B is
        // not registered, C has index 2 but before is 1, so C must be entries[1].
        size_t before = 0;
        for (size_t i = 0; i < index; ++i) {
            before +=
                std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == kGameUtilNames[i]; });
        }
        // Guards the subscript below: if fn and all names after it were unregistered, before could
        // equal the size of the list.
        ASSERT_LT(before, entries.size());
        // An entry that is swapped, repeated or absent from the table shifts the list and shows up
        // here as a different name.
        EXPECT_EQ(entries[before].name, fn);
    }
}

// The last argument builds the test suffix from the domain's name, so names must be unique and
// made of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Domains, ServicesNames,
                         ::testing::Values(Domain{"Files",
                                                  {"GetAssetsPath", "Utf8ToUnicode", "UnicodeToUtf8",
                                                   "CreateDirectoryForFile", "DeleteDirectory", "NewGUID",
                                                   "GenRandomSeed", "md5", "Base64Encode", "Base64Decode",
                                                   "OctetsBase64Encode", "OctetsBase64Decode", "GetFileLastAccessTime",
                                                   "SetFileLastAccessTime", "IsFileExist", "ReadFileAllContent",
                                                   "GetFileInfoInRealPckFile", "DeleteFile", "HasDebugPath"}},
                                           Domain{"Debug",
                                                  {"ShowFPS",
                                                   "ShowStat",
                                                   "ShowMemAlloc",
                                                   "AddStatInfo",
                                                   "GetTotalTimerCount",
                                                   "RemoveAllStatInfo",
                                                   "GC",
                                                   "GetMonoTotalMemory",
                                                   "EnableLuaLog",
                                                   "SetWriteLogLevel",
                                                   "ToggleUIDebug",
                                                   "BeginSamp",
                                                   "EndSamp",
                                                   "LuaProfilerStart",
                                                   "LuaProfilerStop",
                                                   "PrintObjMapTypesInfo",
                                                   "PrintObjTraceInfo",
                                                   "GetObjMapCount",
                                                   "UnbindUserData",
                                                   "GetUsedHeap",
                                                   "CheckSkillGfx"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ScriptApiTest
