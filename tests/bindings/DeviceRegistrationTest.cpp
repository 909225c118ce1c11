// The engine's application and device bindings stand in the registration list: each records its
// full name (pass 2), fills its class table with every function (pass 0) and gets its package entry,
// global and object metatable (pass 1); each class table chains to its nearest bound base.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "BindingFixture.h"
#include "bindings/engine/EngineBindings.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {
namespace {

namespace Engine = LuaGenerated::LuaVornicEngine;

struct DeviceLine {
    const char* global;
    const char* packageKey;
    const LuaClassBinding& (*binding)();
    int functions;
    // A name the class table lacks and finds along its chain: the root's or the engine object's.
    const char* inherited;
};

class DeviceRegistration : public BindingFixture, public ::testing::WithParamInterface<DeviceLine> {};

TEST_P(DeviceRegistration, NamesTablesPackageGlobalAndChain) {
    const DeviceLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string g = line.global;
    const std::string key = line.packageKey;
    EXPECT_EQ(b.dottedFullName, key);
    EXPECT_EQ(b.type().Name(), g);
    EXPECT_EQ(static_cast<int>(b.functions.size()), line.functions);

    // Pass 2: the full name is recorded under the short name, once, so the global is made.
    const auto* names = LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(g);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::count(names->begin(), names->end(), b.type().FullName()), 1);
    EXPECT_TRUE(LuaInterface::LuaStringToTypeMapper::Instance().IsValidTypeShortName(g));

    // Pass 0: every function in the class table and in the function table "<short name>_".
    EXPECT_EQ(ClassTableNames(b.type()), line.functions);
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(" + g +
                   "_) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end return n end)()"),
              std::to_string(line.functions));

    // Pass 1: the package entry is the global, named by the short name, with the collection hook.
    EXPECT_EQ(Eval(g + " == package.loaded['" + key + "']"), "true");
    EXPECT_EQ(Eval("package.loaded['" + key + "'].name"), g);
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + key + "'], '__gc'))"), "function");

    // The chain: a name of the base's class table answers through this class's table.
    const std::string inherited = line.inherited;
    LuaInterface::LuaStatic::GetClassTable(L, b.type());
    LuaDLL::lua_setglobal(L, "classTable");
    EXPECT_EQ(Eval("rawget(classTable, '" + inherited + "') == nil and classTable." + inherited + " ~= nil"), "true");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeviceRegistration,
    ::testing::Values(
        DeviceLine{"Application", "VornicEngine.Application", &Engine::LuaApplication::Binding, 37, "ReferenceEquals"},
        DeviceLine{"Resources", "VornicEngine.Resources", &Engine::LuaResources::Binding, 3, "ReferenceEquals"},
        DeviceLine{"Screen", "VornicEngine.Screen", &Engine::LuaScreen::Binding, 22, "ReferenceEquals"},
        DeviceLine{"Resolution", "VornicEngine.Resolution", &Engine::LuaResolution::Binding, 6, "ReferenceEquals"},
        DeviceLine{"TextAsset", "VornicEngine.TextAsset", &Engine::LuaTextAsset::Binding, 2, "GetInstanceID"},
        DeviceLine{"QualitySettings", "VornicEngine.QualitySettings", &Engine::LuaQualitySettings::Binding, 60,
                   "GetInstanceID"},
        DeviceLine{"SystemInfo", "VornicEngine.SystemInfo", &Engine::LuaSystemInfo::Binding, 47, "ReferenceEquals"},
        DeviceLine{"Time", "VornicEngine.Time", &Engine::LuaTime::Binding, 20, "ReferenceEquals"},
        DeviceLine{"Input", "VornicEngine.Input", &Engine::LuaInput::Binding, 52, "ReferenceEquals"},
        DeviceLine{"WWW", "VornicEngine.WWW", &Engine::LuaWWW::Binding, 2, "ReferenceEquals"},
        DeviceLine{"AsyncOperation", "VornicEngine.AsyncOperation", &Engine::LuaAsyncOperation::Binding, 6,
                   "ReferenceEquals"}),
    [](const auto& info) { return std::string(info.param.global); });

// Taken together the eleven classes add 257 script functions; of them the resource loader brings the
// two unload functions beside its load.
TEST_F(BindingFixture, DeviceClassesAddTheirFunctions) {
    const LuaClassBinding* classes[] = {
        &Engine::LuaApplication::Binding(),    &Engine::LuaResources::Binding(),
        &Engine::LuaScreen::Binding(),         &Engine::LuaResolution::Binding(),
        &Engine::LuaTextAsset::Binding(),      &Engine::LuaQualitySettings::Binding(),
        &Engine::LuaSystemInfo::Binding(),     &Engine::LuaTime::Binding(),
        &Engine::LuaInput::Binding(),          &Engine::LuaWWW::Binding(),
        &Engine::LuaAsyncOperation::Binding(),
    };
    size_t functions = 0;
    for (const LuaClassBinding* b : classes) functions += b->functions.size();
    EXPECT_EQ(std::size(classes), 11u);
    EXPECT_EQ(functions, 257u);
    EXPECT_EQ(Eval("type(Resources.Load) .. type(Resources.UnloadAsset) .. type(Resources.UnloadUnusedAssets)"),
              "functionfunctionfunction");
}

}  // namespace
}  // namespace BindingTest
