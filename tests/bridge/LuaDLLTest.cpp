/*
 * Exercises the wrappers around the Lua C API against a real VM: text and integer conversion,
 * library registration, error reporting, loading and dumping of chunks, allocators, and access to
 * locals and upvalues. Small C functions and callback structs placed next to the tests supply what
 * the VM calls back into. Values pass through the VM's stack, so the tests pop what they leave
 * there and compare lua_gettop to pin down the stack effect of a wrapper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "BridgeFixture.h"
#include "bridge/LuaL_Reg.h"
#include "system/Exception.h"

namespace BridgeTest {
namespace {

class LuaDLLTest : public BridgeFixture {};

// Shared sample function: it pushes one value, and the returned 1 tells the VM how many results to
// take.
int ReturnsSeven(lua_State* L) {
    LuaDLL::lua_pushinteger(L, 7);
    return 1;
}

TEST_F(LuaDLLTest, TextsCrossWhole) {
    const std::string withZero("a\0b", 3);
    LuaDLL::lua_pushstring(L, withZero);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), withZero);
    auto bytes = LuaDLL::lua_tolstring(L, -1);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 3u);
    LuaDLL::lua_pop(L, 1);

    LuaDLL::lua_newtable(L);
    EXPECT_FALSE(LuaDLL::lua_tostring(L, -1).has_value());
    EXPECT_FALSE(LuaDLL::lua_tolstring(L, -1).has_value());
    // Starts at 99 so that the 0 written on failure can be seen.
    size_t len = 99;
    EXPECT_EQ(LuaDLL::lua_tolstring(L, -1, &len), nullptr);
    EXPECT_EQ(len, 0u);
    LuaDLL::lua_pop(L, 1);

    LuaDLL::lua_pushnumber(L, 12.5);
    // For a number, lua_tolstring converts the stack slot itself into a string, so the value
    // should not be used as a number afterwards.
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "12.5");
    LuaDLL::lua_pop(L, 1);

    const char* missing = nullptr;
    EXPECT_THROW(LuaDLL::lua_pushstring(L, missing), System::ArgumentNullException);
    // The null text is refused before anything is pushed.
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(LuaDLLTest, IntegersCrossAsThirtyTwoBits) {
    struct Case {
        double in;
        int32_t out;
    };
    // The fraction is cut toward zero and the low 32 bits are kept: 4294967298 is 2 to the power
    // 32 plus 2, which leaves 2, and 2147483648 wraps to the smallest int32_t. That value is
    // written as a subtraction because 2147483648 does not fit an int literal.
    for (const Case& c : {Case{2.7, 2}, Case{-2.7, -2}, Case{4294967298.0, 2}, Case{2147483648.0, -2147483647 - 1}}) {
        LuaDLL::lua_pushnumber(L, c.in);
        EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), c.out) << c.in;
        LuaDLL::lua_pop(L, 1);
    }
}

TEST_F(LuaDLLTest, SetFuncsCreatesOrExtendsTheLibrary) {
    const int top = LuaDLL::lua_gettop(L);
    LuaL_Reg::LuaL_SetFuncs(L, "NewLib", {{"seven", &ReturnsSeven}});
    // The library table is not left on the stack, in contrast to luaL_register further down.
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(Eval("NewLib.seven()"), "7");
    Run("Existing = {kept = 1}");
    LuaL_Reg::LuaL_SetFuncs(L, "Existing", {{"seven", &ReturnsSeven}});
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(Eval("Existing.seven() + Existing.kept"), "8");
}

TEST_F(LuaDLLTest, SetCFuncFieldMakesTheRawFunctionAndTheStub) {
    // This replacement puts a marker before its arguments, so the output shows that the stub sends
    // the results through csstripParam.
    Run("csstripParam = function(...) return 'stripped', ... end");
    // Names the global table that receives the raw functions, so it has to be set before
    // wlua_setcfuncfield runs.
    LuaDLL::setCurrentMtName("Sample_");
    LuaDLL::lua_newtable(L);
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    // With the C function on top, -2 is the class table. The raw function goes to Sample_ under
    // the name plus an underscore, f_, and the class table gets a Lua stub under f.
    LuaDLL::wlua_setcfuncfield(L, -2, "f");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top) << "only the C function is popped";
    LuaDLL::lua_setglobal(L, "classTable");
    EXPECT_EQ(Eval("debug.getinfo(Sample_.f_).what"), "C");
    // Lua reports "main" for the function of a loaded chunk, which shows that the stub is compiled
    // from source text.
    EXPECT_EQ(Eval("debug.getinfo(classTable.f).what"), "main");
    EXPECT_EQ(Eval("table.concat({classTable.f()}, ',')"), "stripped,7");
    // A second function reuses the global function table.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    LuaDLL::wlua_setcfuncfield(L, -2, "g");
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(Eval("type(Sample_.f_) .. type(Sample_.g_)"), "functionfunction");
    // A name that is not an identifier leaves the compiler's message in the class-table field.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    LuaDLL::wlua_setcfuncfield(L, -2, "not valid");
    LuaDLL::lua_getfield(L, -1, "not valid");
    // A string here is the compile error; a working stub would be a function.
    EXPECT_EQ(LuaDLL::lua_type(L, -1), LuaTypes::LUA_TSTRING);
    LuaDLL::lua_settop(L, 0);
}

TEST_F(LuaDLLTest, WluaErrorPushesTheSentinelAndTheMessage) {
    const int top = LuaDLL::lua_gettop(L);
    System::IO::IOException e("broken pipe");
    // The result 2 is the number of values pushed, ready to be returned from a C function. With a
    // null message the exception's own text is used.
    EXPECT_EQ(LuaDLL::wlua_error(L, e, nullptr), 2);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 2);
    LuaDLL::lua_getglobal(L, "_wluaerror_t_");
    // After lua_getglobal the global is at -1, the message at -2 and the pushed sentinel at -3.
    // The sentinel is recognised by identity, so it must be the very same table.
    EXPECT_TRUE(LuaDLL::lua_rawequal(L, -1, -3));
    EXPECT_EQ(LuaDLL::lua_tostring(L, -2), "broken pipe");
    LuaDLL::lua_settop(L, top);
    EXPECT_EQ(LuaDLL::wlua_error(L, e, "given"), 2);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "given");
    LuaDLL::lua_settop(L, top);
}

TEST_F(LuaDLLTest, ErrorWithHostFormatCarriesThePosition) {
    LuaDLL::lua_register(L, "failfmt", [](lua_State* L) -> int {
        LuaDLL::luaL_error_vexmoor(L, "value {0} of {1}", {"3", "4"});
    });
    EXPECT_EQ(ErrorOf("failfmt()"), "test:1: value 3 of 4");
    EXPECT_EQ(FormatVexmoor("{0}\ncallback: {1}", {"m", "d"}), "m\ncallback: d");
    // Doubled braces stand for literal ones, so no argument is consumed here.
    EXPECT_EQ(FormatVexmoor("{{0}}", {}), "{0}");
    // Index 1 asks for a second argument, and one was given.
    EXPECT_THROW(FormatVexmoor("{1}", {"only one"}), System::FormatException);
}

TEST_F(LuaDLLTest, BufferAppendersAreNotOffered) {
    // A null buffer will do, since the call throws without touching it.
    EXPECT_THROW(LuaDLL::luaL_addchar(nullptr, 'x'), System::NotImplementedException);
    EXPECT_THROW(LuaDLL::luaL_addvalue(nullptr), System::NotImplementedException);
}

TEST_F(LuaDLLTest, LoadFromNativeMemory) {
    const char chunk[] = "return 40 + 2";
    // The subtraction leaves out the literal's closing zero byte, which is not part of the chunk.
    ASSERT_EQ(LuaDLL::luaL_loadbufferPtr(L, chunk, sizeof(chunk) - 1, "=native"), 0);
    ASSERT_TRUE(state->PCall(0, 1));
    EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), 42);
    LuaDLL::lua_pop(L, 1);
}

// A state on its own allocator: every block goes through it, and the allocator can be read back
// and replaced.
struct CountingAllocator {
    int64_t calls = 0;
    // Follows Lua's allocator contract: size 0 frees the block and returns null, and other sizes
    // go to realloc, which allocates when the old pointer is null.
    static void* Alloc(void* ud, void* ptr, size_t, size_t nsize) {
        ++static_cast<CountingAllocator*>(ud)->calls;
        if (nsize == 0) {
            std::free(ptr);
            return nullptr;
        }
        return std::realloc(ptr, nsize);
    }
};

TEST_F(LuaDLLTest, StateOnItsOwnAllocator) {
    // The state keeps raw pointers to these, so both must live until lua_close has returned.
    CountingAllocator counter, second;
    lua_State* own = LuaDLL::lua_newstate(&CountingAllocator::Alloc, &counter);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(counter.calls, 0);
    void* ud = nullptr;
    EXPECT_EQ(LuaDLL::lua_getallocf(own, &ud), &CountingAllocator::Alloc);
    EXPECT_EQ(ud, &counter);
    EXPECT_EQ(LuaDLL::lua_getallocf(own, nullptr), &CountingAllocator::Alloc);
    // The same function on other user data: later blocks are counted there.
    LuaDLL::lua_setallocf(own, &CountingAllocator::Alloc, &second);
    LuaDLL::lua_getallocf(own, &ud);
    EXPECT_EQ(ud, &second);
    // Room for 64 array slots forces a new block, which has to be counted by the second allocator.
    LuaDLL::lua_createtable(own, 64, 0);
    EXPECT_GT(second.calls, 0);
    // Blocks obtained under the first counter are now freed through the second. This works because
    // both share the same realloc and free.
    LuaDLL::lua_close(own);
}

// lua_dump's writer collects a binary chunk; lua_load reads it back in pieces of three bytes.
struct ChunkPieces {
    std::string bytes;
    size_t at = 0;
    // lua_dump may call this several times, so the bytes are appended; returning 0 tells it to go
    // on.
    static int Write(lua_State*, const void* p, size_t size, void* ud) {
        static_cast<ChunkPieces*>(ud)->bytes.append(static_cast<const char*>(p), size);
        return 0;
    }
    static const char* Read(lua_State*, void* ud, size_t* size) {
        auto* self = static_cast<ChunkPieces*>(ud);
        *size = std::min<size_t>(3, self->bytes.size() - self->at);
        // The VM reads straight from this memory until the next call, so bytes must not change
        // during a load.
        const char* piece = self->bytes.data() + self->at;
        self->at += *size;
        // A null piece with size 0 marks the end of the input.
        return *size > 0 ? piece : nullptr;
    }
    // A nonzero result stops the dump and becomes its return value.
    static int Refuse(lua_State*, const void*, size_t, void*) { return 7; }
};

TEST_F(LuaDLLTest, DumpAndLoadRoundTrip) {
    ASSERT_EQ(LuaDLL::luaL_loadstring(L, "local a, b = ... return a * b"), 0);
    ChunkPieces chunk;
    // Dumping does not pop the function, which is why the next line can dump it again.
    EXPECT_EQ(LuaDLL::lua_dump(L, &ChunkPieces::Write, &chunk), 0);
    EXPECT_EQ(LuaDLL::lua_dump(L, &ChunkPieces::Refuse, nullptr), 7) << "the writer's failure comes back";
    LuaDLL::lua_pop(L, 1);
    ASSERT_GT(chunk.bytes.size(), 4u);
    EXPECT_EQ(chunk.bytes[0], '\x1b') << "a binary chunk (\"\\x1bLua\", or \"\\x1bLJ\" with LuaJIT)";

    ASSERT_EQ(LuaDLL::lua_load(L, &ChunkPieces::Read, &chunk, "=dumped"), 0);
    // The two integers arrive as the chunk's varargs a and b, so the product is 42.
    LuaDLL::lua_pushinteger(L, 6);
    LuaDLL::lua_pushinteger(L, 7);
    ASSERT_TRUE(state->PCall(2, 1));
    EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), 42);
    LuaDLL::lua_pop(L, 1);

    // Source text goes through the same reader, arriving as "ret", "urn" and " (". The open
    // bracket makes it a syntax error.
    ChunkPieces broken{"return (", 0};
    EXPECT_EQ(LuaDLL::lua_load(L, &ChunkPieces::Read, &broken, "=broken"),
              static_cast<int32_t>(LuaThreadStatus::LUA_ERRSYNTAX));
    EXPECT_NE(LuaDLL::lua_tostring(L, -1)->find("broken:"), std::string::npos) << "the chunk name is used";
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(LuaDLLTest, RegisterPublishesOrExtendsALibrary) {
    const size_t kept = LuaDLL::CFunctionRefList().size();
    LuaDLL::luaL_register(L, std::string("reglib"), {{"seven", &ReturnsSeven}});
    EXPECT_EQ(LuaDLL::lua_gettop(L), 1) << "the library table stays on top";
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(Eval("reglib.seven()"), "7");
    EXPECT_EQ(Eval("package.loaded.reglib == reglib"), "true");
    // The list grows by one entry for the one function registered so far.
    EXPECT_EQ(LuaDLL::CFunctionRefList().size(), kept + 1);
    // With no name: into the table on top.
    LuaDLL::lua_newtable(L);
    LuaDLL::luaL_register(L, std::nullopt, {{"again", &ReturnsSeven}});
    LuaDLL::lua_setglobal(L, "plain");
    EXPECT_EQ(Eval("plain.again()"), "7");
    // The native array form.
    const luaL_Reg native[] = {{"eight", &ReturnsSeven}, {nullptr, nullptr}};
    // The array ends at the pair of nulls. The library already exists, so it is extended and seven
    // stays callable: 7 + 7 is 14.
    LuaDLL::luaL_register(L, "reglib", native);
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(Eval("reglib.eight() + reglib.seven()"), "14");
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

// Sets the first local of its caller to 42 and reports the name through a global.
int SetCallersFirstLocal(lua_State* L) {
    lua_Debug ar;
    // Level 0 is this C function itself; level 1 is the script function that called it.
    if (!LuaDLL::lua_getstack(L, 1, &ar)) return 0;
    LuaDLL::lua_pushinteger(L, 42);
    // The 42 on top is consumed as the local's new value before the name is pushed.
    LuaDLL::lua_pushstring(L, LuaDLL::lua_setlocal(L, &ar, 1).value_or("<none>"));
    LuaDLL::lua_pushinteger(L, 0);
    LuaDLL::lua_pushstring(L, LuaDLL::lua_setlocal(L, &ar, 99).value_or("<none>"));
    // Hands the two topmost values, the names, to the script.
    return 2;
}

TEST_F(LuaDLLTest, SetLocalAndUpvalue) {
    LuaDLL::lua_register(L, "setfirst", &SetCallersFirstLocal);
    // x is the first local of the inner function, so it reads 42 afterwards although the script
    // set it to 1.
    Run("r = (function() local x = 1 local n, missing = setfirst() return x .. ' ' .. n .. ' ' .. missing end)()");
    EXPECT_EQ(Eval("r"), "42 x <none>");

    Run("local u = 1 getu = function() return u end");
    LuaDLL::lua_getglobal(L, "getu");
    LuaDLL::lua_pushinteger(L, 9);
    // On success the value is popped, leaving just the function on the stack.
    EXPECT_EQ(LuaDLL::lua_setupvalue(L, -2, 1), "u");
    EXPECT_EQ(LuaDLL::lua_gettop(L), 1);
    LuaDLL::lua_pushinteger(L, 10);
    // getu has a single upvalue, so index 2 finds nothing.
    EXPECT_FALSE(LuaDLL::lua_setupvalue(L, -2, 2).has_value());
    EXPECT_EQ(LuaDLL::lua_gettop(L), 2) << "no such upvalue: the value stays";
    LuaDLL::lua_settop(L, 0);
    // The 9 was stored, and the failed attempt with 10 changed nothing.
    EXPECT_EQ(Eval("getu()"), "9");
}

}  // namespace
}  // namespace BridgeTest
