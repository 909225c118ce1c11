/*
 * Checks references held in the Lua registry, the mapper from class names to types, and the enum
 * tables published as Lua globals. The reference and enum tests share the fixture's VM and its
 * stack, so the values they push are popped or taken by CreateRef before the next step. The mapper
 * tests run without a VM and collect log texts through a sink of their own. Log texts are compared
 * word for word, so rewording a message in the bridge breaks a test here.
 */
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "bridge/LuaEnum.h"
#include "bridge/LuaException.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BridgeTest {
namespace {

class RegistryRefTest : public BridgeFixture {};

TEST_F(RegistryRefTest, NilReferenceAndPushBack) {
    LuaDLL::lua_pushnil(L);
    auto nilRef = LuaRegistryRef::CreateRef(L);
    // A stored nil still counts as a reference: hasRef tells whether something was recorded,
    // hasNonNilRef whether it is a usable value.
    EXPECT_TRUE(nilRef->hasRef());
    EXPECT_FALSE(nilRef->hasNonNilRef());
    nilRef->PushValue(L);
    EXPECT_TRUE(LuaDLL::lua_isnil(L, -1));
    LuaDLL::lua_pop(L, 1);
    EXPECT_TRUE(log.empty()) << LogText();

    LuaDLL::lua_pushstring(L, "kept");
    auto ref = LuaRegistryRef::CreateRef(L);
    // CreateRef takes the value off the stack, so the caller must not pop it as well.
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
    EXPECT_TRUE(ref->hasNonNilRef());
    ref->PushValue(L);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "kept");
    LuaDLL::lua_pop(L, 1);

    ref->Unref(L);
    EXPECT_FALSE(ref->hasRef());
    ref->Unref(L);  // a second Unref only resets
    // Pushing a released reference still leaves one value, nil, so the caller's pop stays
    // balanced. The single log entry below comes from this push; the second Unref adds none.
    ref->PushValue(L);
    EXPECT_TRUE(LuaDLL::lua_isnil(L, -1));
    LuaDLL::lua_pop(L, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "try to pushValue when refValue is invalid");
}

TEST_F(RegistryRefTest, MixedStatesAndLostHolders) {
    LuaDLL::lua_pushstring(L, "x");
    auto ref = LuaRegistryRef::CreateRef(L);
    // No VM lives at this address. It only has to differ from L, and the reference must reject it
    // by comparison without reading through it.
    lua_State* other = reinterpret_cast<lua_State*>(0x1);
    try {
        ref->PushValue(other);
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_EQ(e.Message(), "try to pushValue after LuaState changed");
    }
    // On a foreign state Unref logs where PushValue throws, and the reference is dropped all the
    // same.
    ref->Unref(other);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "try to dispose after LuaState changed");
    EXPECT_FALSE(ref->hasRef());
    log.clear();

    // The only holder goes out of scope without an Unref, which is logged once. The log was
    // cleared just before, so the count covers this loss alone.
    LuaDLL::lua_pushstring(L, "lost");
    { auto lost = LuaRegistryRef::CreateRef(L); }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "lua registry ref not disposed properly");
}

// A reference outliving its VM: once another VM is published (a VM made after the first was closed
// may sit at the same address, so the states alone cannot tell them apart), the reference neither
// pushes nor releases anything, and the registry slot of its own VM is left as it was.
TEST_F(RegistryRefTest, AReferenceOfAnEarlierVmReachesNothingOfTheNextOne) {
    LuaDLL::lua_pushstring(L, "mine");
    auto ref = LuaRegistryRef::CreateRef(L);
    // The slot number is read now because the reference is reset later, while the registry has to
    // be inspected after that.
    const int32_t slot = ref->refValue();
    {
        LuaState next;
        // Only the published VM changes here. The calls below still pass the reference's own L, so
        // comparing the states would find no difference.
        wLua::L = &next;
        try {
            ref->PushValue(L);
            // ADD_FAILURE lets the test run on. FAIL would return at once and leave wLua::L
            // pointing at the destroyed `next`.
            ADD_FAILURE() << "a reference of an earlier VM was pushed";
        } catch (const LuaException& e) {
            EXPECT_EQ(e.Message(), "try to pushValue after LuaState changed");
        }
        ref->Unref(L);
        // The fixture's VM is published again before `next` is destroyed at the end of the block.
        wLua::L = state.get();
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "try to dispose after LuaState changed");
    EXPECT_FALSE(ref->hasRef());
    // Reads the slot by its number, past the reference, to show that Unref left the registry entry
    // in place.
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "mine") << "the slot was released";
    LuaDLL::lua_pop(L, 1);

    // Made while its own VM is published, a reference works as before.
    LuaDLL::lua_pushstring(L, "again");
    auto again = LuaRegistryRef::CreateRef(L);
    again->PushValue(L);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "again");
    LuaDLL::lua_pop(L, 1);
    again->Unref(L);
    EXPECT_EQ(log.size(), 1u);
}

// Diverts the log into `log` during a test and hands the earlier sink back afterwards. The sink
// captures `this`, so it must not stay installed longer than the fixture lives.
class MapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = LuaLog::SetSink([this](LuaLogKind, const std::string& text) { log.push_back(text); });
    }
    void TearDown() override {
        mapper.Clear();
        LuaLog::SetSink(std::move(m_previous));
    }
    LuaStringToTypeMapper mapper;
    std::vector<std::string> log;

private:
    LuaLog::Sink m_previous;
};

// NsA and NsB differ in their namespace but share the last part of their registered name, which is
// what makes the short name "Shared" ambiguous.
class NsA : public System::Object {
    SYSTEM_TYPE(NsA, System::Object, "First.Shared")
};
class NsB : public System::Object {
    SYSTEM_TYPE(NsB, System::Object, "Second.Shared")
};
// For a nested class the short name is the part after the plus sign: "Third.Outer+Lonely" is found
// as "Lonely".
class Lonely : public System::Object {
    SYSTEM_TYPE(Lonely, System::Object, "Third.Outer+Lonely")
};

TEST_F(MapperTest, SharedShortNamesResolveOnlyByFullName) {
    mapper.AddClassType(NsA::StaticType());
    mapper.AddClassType(NsB::StaticType());
    EXPECT_FALSE(mapper.IsValidTypeShortName("Shared"));
    EXPECT_EQ(mapper.GetTypeByName("Shared"), nullptr);
    // Two lookups by short name, one entry: IsValidTypeShortName answers silently, and
    // GetTypeByName reports the clash.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(
        log[0],
        "LuaStringToTypeMapper::GetTypeByName\nThe class name is duplicated in different namespaces!\nIncluding:\n"
        "First.Shared\nSecond.Shared");
    EXPECT_EQ(mapper.GetTypeByName("First.Shared"), &NsA::StaticType());
    EXPECT_EQ(mapper.GetTypeByName("Second.Shared"), &NsB::StaticType());
}

TEST_F(MapperTest, UniqueShortNamesAndUnknownNames) {
    mapper.AddClassType(Lonely::StaticType());
    EXPECT_TRUE(mapper.IsValidTypeShortName("Lonely"));
    EXPECT_EQ(mapper.GetTypeByName("Lonely"), &Lonely::StaticType());
    EXPECT_EQ(mapper.GetTypeByName("Third.Outer+Lonely"), &Lonely::StaticType());
    EXPECT_EQ(mapper.GetTypeByName("Nobody"), nullptr);
    EXPECT_TRUE(log.empty());
    // Both lookups return null for an unknown name, but only RequireTypeByName logs it, hence the
    // empty log just before.
    EXPECT_EQ(mapper.RequireTypeByName("Nobody"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "LuaStringToTypeMapper::RequireTypeByName\nThe class name Nobody is not found!");
    // A class recorded twice is listed twice, and its short name is no longer unique.
    mapper.AddClassType(Lonely::StaticType());
    EXPECT_FALSE(mapper.IsValidTypeShortName("Lonely"));
}

TEST_F(MapperTest, FullNameListsByShortName) {
    mapper.AddClassType(NsA::StaticType());
    mapper.AddClassType(NsB::StaticType());
    const auto* byFull = mapper.GetClassFullNameList("First.Shared");
    const auto* byShort = mapper.GetClassFullNameList("Shared");
    ASSERT_NE(byFull, nullptr);
    // The pointers are equal, not just the contents: "First.Shared" is reduced to "Shared" and
    // leads to the one list that holds both classes.
    EXPECT_EQ(byFull, byShort);
    EXPECT_EQ(byFull->size(), 2u);
    EXPECT_EQ(mapper.GetClassFullNameList(".Shared"), nullptr) << "a leading dot is taken whole";
    EXPECT_EQ(mapper.GetClassFullNameList("Missing"), nullptr);
}

class EnumTablesTest : public BridgeFixture {};

TEST_F(EnumTablesTest, EveryTableHoldsExactlyItsMembers) {
    const int top = LuaDLL::lua_gettop(L);
    LuaEnum::Register(L);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    int32_t count = 0;
    const LuaEnum::Enumeration* enums = LuaEnum::Enumerations(count);
    ASSERT_GT(count, 0);
    for (int32_t e = 0; e < count; ++e) {
        LuaDLL::lua_getglobal(L, enums[e].name);
        ASSERT_TRUE(LuaDLL::lua_istable(L, -1)) << enums[e].name;
        // lua_getmetatable pushes nothing when there is no metatable, so the enum table is still
        // at -1 for the walk below.
        EXPECT_FALSE(LuaDLL::lua_getmetatable(L, -1)) << enums[e].name;
        int fields = 0;
        LuaDLL::lua_pushnil(L);
        // lua_next takes the key and pushes the next key and its value. Popping only the value
        // leaves the key in place for the following round.
        while (LuaDLL::lua_next(L, -2)) {
            ++fields;
            LuaDLL::lua_pop(L, 1);
        }
        // A repeated name would overwrite its earlier field: three members with two names alike
        // give 2 fields against a count of 3.
        EXPECT_EQ(fields, enums[e].count) << enums[e].name << " has a duplicate member name";
        for (int32_t m = 0; m < enums[e].count; ++m) {
            LuaDLL::lua_getfield(L, -1, enums[e].members[m].name);
            EXPECT_EQ(LuaDLL::lua_tonumber(L, -1), enums[e].members[m].value) << enums[e].name;
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
    }
}

TEST_F(EnumTablesTest, FullSetAndAliases) {
    int32_t count = 0;
    const LuaEnum::Enumeration* enums = LuaEnum::Enumerations(count);
    int32_t members = 0;
    for (int32_t e = 0; e < count; ++e) members += enums[e].count;
    // These totals pin the whole set. Adding an enumeration of three members, for instance, means
    // raising them to 114 and 1117.
    EXPECT_EQ(count, 113);
    EXPECT_EQ(members, 1114);
    LuaEnum::Register(L);
    // Named for the scripts: the texture-size support; codes that cross as bare integers have no table.
    EXPECT_EQ(Eval("NPOTSupport.None .. NPOTSupport.Restricted .. NPOTSupport.Full"), "012");
    for (const char* bare : {"OperatingSystemFamily", "ShadowQuality", "ShadowResolution", "QueryTriggerInteraction"}) {
        EXPECT_EQ(Eval(std::string("type(") + bare + ")"), "nil") << bare;
    }
    // Two names may carry the same value, and each has a field of its own.
    EXPECT_EQ(Eval("tostring(KeyCode.LeftCommand == KeyCode.LeftApple and WrapMode.Once == WrapMode.Clamp)"), "true");
    EXPECT_EQ(Eval("TextureFormat.PVRTC_2BPP_RGB .. ' ' .. DeviceGeneration.iPodTouchUnknown"), "-127 10003");
}

TEST_F(EnumTablesTest, LogKindsAndRebuild) {
    LuaEnum::Register(L);
    EXPECT_EQ(Eval("LogType.Error .. LogType.Assert .. LogType.Warning .. LogType.Log .. LogType.Exception"), "01234");
    Run("LogType.Error = 99");
    LuaEnum::Register(L);
    EXPECT_EQ(Eval("LogType.Error"), "0") << "every build replaces the tables";
}

}  // namespace
}  // namespace BridgeTest
