/*
 * Checks the conversion of values between the VM's stack and boxed host objects, in both
 * directions. Read runs an expression and converts its result with GetObj; Added sends an object
 * the other way with AddObj and looks at its tostring text; Unboxed then checks the exact type in
 * a box. Later tests call LuaStatic directly for vectors, lists and hashtables. Tables are
 * recognised by a tag in their metatable, and a value with no Lua form of its own travels as
 * userdata backed by LuaStatic::luaObjs. Several tests end by checking that the stack is balanced.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BridgeFixture.h"
#include "bridge/BoxedKinds.h"
#include "bridge/Funcs.h"
#include "bridge/LuaException.h"
#include "bridge/LuaHashtable.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace BridgeTest {
namespace {

using VornicEngine::Rect;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

class FuncsTest : public BridgeFixture {
protected:
    // Evaluates `expression` and converts the result with GetObj.
    Ref<System::Object> Read(const std::string& expression) {
        EXPECT_EQ(LuaDLL::luaL_loadbuffer(L, "return " + expression, "read"), 0);
        EXPECT_TRUE(state->PCall(0, 1));
        // GetObj leaves the value where it is, so it is popped by hand afterwards; the Ref carries
        // the result past that pop.
        Ref<System::Object> obj = Funcs::GetObj(L, -1);
        LuaDLL::lua_pop(L, 1);
        return obj;
    }
    // GetObj inside a script call, so its argument errors become messages.
    std::string ReadError(const std::string& expression) {
        // The error text names the called function and the argument number, so GetObj has to run
        // inside a C function called by a script. The name registered here is the one the messages
        // show.
        LuaDLL::lua_register(L, "getobj", [](lua_State* L) -> int {
            Funcs::GetObj(L, 1);
            return 0;
        });
        return ErrorOf("getobj(" + expression + ")");
    }
    // Pushes `obj` with AddObj and returns tostring of the pushed value.
    std::string Added(const System::Object* obj) {
        Funcs::AddObj(L, obj);
        // Moving the value into a global empties the stack and lets a test inspect the same value
        // again through __added.
        LuaDLL::lua_setglobal(L, "__added");
        return Eval("__added");
    }
};

// The value behind a boxed object (a copy: the box may be a temporary).
template <typename T>
std::optional<T> Unboxed(const Ref<System::Object>& obj) {
    // The cast gives null for a box of another type as well as for a null object, so an empty
    // result covers both cases.
    auto* boxed = System::As<System::Boxed<T>>(obj.Get());
    if (boxed == nullptr) return std::nullopt;
    return boxed->Value;
}

TEST_F(FuncsTest, GetObjOfPlainValues) {
    EXPECT_EQ(Read("nil").Get(), nullptr);
    ASSERT_TRUE(Unboxed<bool>(Read("false")).has_value());
    // The star matters: without it the check would ask whether the optional is empty, not whether
    // the value is false.
    EXPECT_FALSE(*Unboxed<bool>(Read("false")));
    // A number is always a 64-bit float, integers included.
    ASSERT_TRUE(Unboxed<double>(Read("3")).has_value());
    EXPECT_EQ(*Unboxed<double>(Read("3")), 3.0);
    EXPECT_FALSE(Unboxed<int32_t>(Read("3")).has_value());
    ASSERT_TRUE(Unboxed<std::string>(Read("'a\\0b'")).has_value());
    // The doubled backslash leaves \0 for Lua to decode, giving three bytes. The expected string
    // needs its explicit length because a plain literal would end at the zero.
    EXPECT_EQ(*Unboxed<std::string>(Read("'a\\0b'")), std::string("a\0b", 3));
}

TEST_F(FuncsTest, GetObjOfTaggedTables) {
    const auto v2 = Unboxed<Vector3>(Read("_Vector2Ctor_(1, 2)"));
    ASSERT_TRUE(v2.has_value()) << "a Vector2 table reads as a 3-component vector";
    EXPECT_EQ(v2->x, 1.0f);
    EXPECT_EQ(v2->y, 2.0f);
    EXPECT_EQ(v2->z, 0.0f);
    const auto v3 = Unboxed<Vector3>(Read("_Vector3Ctor_(1, 2, 3)"));
    ASSERT_TRUE(v3.has_value());
    EXPECT_EQ(v3->z, 3.0f);
    const auto v4 = Unboxed<Vector4>(Read("_Vector4Ctor_(1, 2, 3, 4)"));
    ASSERT_TRUE(v4.has_value());
    EXPECT_EQ(v4->w, 4.0f);
    // The arguments are x, y, width and height, so 30 and 40 are sizes and not the far corner.
    const auto r = Unboxed<Rect>(Read("_RectCtor_(1, 2, 30, 40)"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->width, 30.0f);
    EXPECT_EQ(r->height, 40.0f);
    // Missing fields read as 0.
    const auto partial = Unboxed<Vector3>(Read("setmetatable({x = 5}, {__wlua_sp_type = 'Vector3'})"));
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->x, 5.0f);
    EXPECT_EQ(partial->y, 0.0f);
}

// One row: the suffix of the test's name, a Lua expression to convert, and the text expected in
// the parentheses of the argument error.
struct GetObjErrorCase {
    const char* name;
    const char* value;
    const char* message;
};

class GetObjErrors : public FuncsTest, public ::testing::WithParamInterface<GetObjErrorCase> {};

TEST_P(GetObjErrors, AreArgumentErrors) {
    EXPECT_EQ(ReadError(GetParam().value),
              std::string("test:1: bad argument #1 to 'getobj' (") + GetParam().message + ")");
}

// The tag counts when it sits in the metatable and is a string. A tag in the table itself, or the
// number 3, is treated as no tag, whereas an unknown string is quoted in the message. newproxy()
// makes a userdata that the bridge has no record of.
INSTANTIATE_TEST_SUITE_P(
    Values, GetObjErrors,
    ::testing::Values(
        GetObjErrorCase{"Function", "print", "GetObj: has wrong value type: function"},
        GetObjErrorCase{"Thread", "coroutine.create(function() end)", "GetObj: has wrong value type: thread"},
        GetObjErrorCase{"PlainTable", "{}", "GetObj: table with no wlua special type"},
        GetObjErrorCase{"OwnTagField", "{__wlua_sp_type = 'Vector3'}", "GetObj: table with no wlua special type"},
        GetObjErrorCase{"NonStringTag", "setmetatable({}, {__wlua_sp_type = 3})",
                        "GetObj: table with no wlua special type"},
        GetObjErrorCase{"UnknownTag", "setmetatable({}, {__wlua_sp_type = 'Quat'})",
                        "GetObj: table with invalid wlua special type: Quat"},
        GetObjErrorCase{"UnrecordedUserdata", "newproxy()", "GetObj: obj not exist"}),
    [](const auto& info) { return info.param.name; });

TEST_F(FuncsTest, AddObjByExactType) {
    EXPECT_EQ(Added(nullptr), "nil");
    EXPECT_EQ(Added(System::Box(int32_t{-5}).Get()), "-5");
    // 4000000000 is above the largest signed 32-bit value, so a detour through int32_t would show
    // up as a negative number.
    EXPECT_EQ(Added(System::Box(uint32_t{4000000000u}).Get()), "4000000000");
    EXPECT_EQ(Added(System::Box(uint8_t{200}).Get()), "200");
    // A character arrives as its code number: 0x4E2D is 20013.
    EXPECT_EQ(Added(System::Box(char16_t{0x4E2D}).Get()), "20013");
    EXPECT_EQ(Added(System::Box(1.5f).Get()), "1.5");
    EXPECT_EQ(Added(System::Box(true).Get()), "true");
    EXPECT_EQ(Added(System::Box(std::string("text")).Get()), "text");
    EXPECT_EQ(Added(System::Box(Vector2(1, 2)).Get()), "(1, 2)");
    EXPECT_EQ(Added(System::Box(Vector3(1, 2, 3)).Get()), "(1, 2, 3)");
    // The fourth component is dropped: the value arrives as a 3-component vector.
    EXPECT_EQ(Added(System::Box(Vector4(1, 2, 3, 4)).Get()), "(1, 2, 3)");
    EXPECT_EQ(Eval("getmetatable(__added).__wlua_sp_type"), "Vector3");
    EXPECT_EQ(Added(System::Box(Rect(1, 2, 3, 4)).Get()), "(x:1, y:2, width:3, height:4)");
    // No writer for 64-bit integers: they go through the object cache.
    EXPECT_EQ(Added(System::Box(int64_t{1}).Get()).rfind("userdata", 0), 0u);
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(FuncsTest, FailingVectorConstructorIsNotReportedAsSuccess) {
    // Level 0 keeps Lua from adding a position, so the message can be compared exactly. Replacing
    // the global is enough because the writer looks the constructor up when it is called.
    Run("_Vector3Ctor_ = function() error('no vectors today', 0) end");
    try {
        LuaStatic::WriteVector3ToLua(L, Vector3(1, 2, 3));
        FAIL() << "expected LuaException";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.Message(), "no vectors today");
    }
    // The error value must be gone from the stack too, not just turned into the exception's
    // message.
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
    // With no constructor at all the call itself fails, and this has to end in the same exception
    // type.
    Run("_RectCtor_ = nil");
    EXPECT_THROW(LuaStatic::WriteRectToLua(L, Rect()), LuaException);
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(FuncsTest, ModifyValueReplacesTheObjectBehindTheUserdata) {
    // A 64-bit integer has no direct Lua form, so this pushes a userdata whose object can be
    // swapped.
    Funcs::AddObj(L, System::Box(int64_t{1}).Get());
    auto replacement = System::Box(int64_t{2});
    Funcs::ModifyValue(L, -1, replacement);
    Ref<System::Object> now = Funcs::GetObj(L, -1);
    // Addresses are compared, not values: the userdata must now lead to this very object.
    EXPECT_EQ(now.Get(), replacement.Get());
    EXPECT_EQ(LuaStatic::luaObjs.count(replacement.Get()), 1u);
    EXPECT_EQ(LuaStatic::luaObjs.size(), 1u) << "the replaced value's entry is gone";
    LuaDLL::lua_pop(L, 1);
}

TEST_F(FuncsTest, ArrayListsKeepNilsInsideTheLength) {
    LuaDLL::luaL_loadbuffer(L, "return {1, nil, 'x', [5] = 9}", "t");
    ASSERT_TRUE(state->PCall(0, 1));
    // The table has a hole, so Lua may report more than one valid length. The list is compared
    // with the length the VM gives, and the check for at least 3 keeps the reads below in range.
    const size_t n = LuaDLL::lua_objlen(L, -1);
    auto list = LuaStatic::ReadArrayListFromLua(L, -1);
    LuaDLL::lua_pop(L, 1);
    ASSERT_EQ(list.size(), n);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(*Unboxed<double>(list[0]), 1.0);
    EXPECT_EQ(list[1].Get(), nullptr);
    EXPECT_EQ(*Unboxed<std::string>(list[2]), "x");

    LuaStatic::WriteArrayListToLua(L, {System::Box(1.0), nullptr, System::Box(std::string("y"))});
    LuaDLL::lua_setglobal(L, "written");
    // tostring is needed around the middle element, since joining nil with .. is an error in Lua.
    EXPECT_EQ(Eval("written[1] .. tostring(written[2]) .. written[3]"), "1nily");
}

TEST_F(FuncsTest, HashtablesBothWays) {
    LuaDLL::luaL_loadbuffer(L, "return {a = 1, [2] = 'two'}", "t");
    ASSERT_TRUE(state->PCall(0, 1));
    Ref<LuaHashtable> table = LuaStatic::ReadHashtableFromLua(L, -1);
    LuaDLL::lua_pop(L, 1);
    ASSERT_EQ(table->Count(), 2u);
    // This is a new box with equal content, so the lookup has to compare keys by value and not by
    // address.
    auto key = System::Box(std::string("a"));
    EXPECT_EQ(*Unboxed<double>(table->Get(key.Get())), 1.0);

    // A destroyed key object is left out.
    auto dead = MakeRef<VornicEngine::Object>("dead");
    // The Ref still points at the object after this, so it can be added as a key below; it is the
    // writer that skips it.
    VornicEngine::Object::DestroyImmediate(dead.Get());
    LuaHashtable host;
    host.Add(System::Box(std::string("k")), System::Box(3.0));
    host.Add(dead, System::Box(4.0));
    LuaStatic::WriteHashtableToLua(L, host);
    LuaDLL::lua_setglobal(L, "ht");
    EXPECT_EQ(Eval("ht.k"), "3");
    // Entries are counted with pairs because # ignores string keys. Of the two added, the one
    // under "k" remains.
    EXPECT_EQ(Eval("(function() local n = 0 for _ in pairs(ht) do n = n + 1 end return n end)()"), "1");
    // A duplicate key is refused even though it comes in a different box.
    EXPECT_THROW(host.Add(System::Box(std::string("k")), nullptr), System::ArgumentException);
}

}  // namespace
}  // namespace BridgeTest
