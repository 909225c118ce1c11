/*
 * Checks how host objects and the userdata standing for them in scripts are kept in step. Pushing
 * an object records it in `objs` under the userdata's address and in `luaObjs` under the object,
 * while a weak table in the registry leads from the address to the live userdata, so a second push
 * can find it. Collection or an explicit drop takes the entries out again. The later tests cover
 * what a pushed object gets from its type: the metatable or class table of the nearest registered
 * base, and typed reads that fail with an argument error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BridgeFixture.h"
#include "bridge/Funcs.h"
#include "engine/core/Object.h"
#include "system/Boxed.h"

namespace BridgeTest {
namespace {

// A class whose own equality says every instance is equal.
class AllEqual : public System::Object {
    SYSTEM_TYPE(AllEqual, System::Object, "BridgeTest.AllEqual")
public:
    // Equality goes by type alone, so a cache that compared objects with Equals would give two
    // instances the same userdata.
    bool Equals(const System::Object* other) const override { return System::As<AllEqual>(other) != nullptr; }
    // Equal objects must have equal hash codes, so all instances share one value.
    int32_t GetHashCode() const override { return 1; }
};

// Three levels below the root let a test leave Middle unregistered, so that the search from Leaf
// has to go past a gap to reach Base.
class Base : public System::Object {
    SYSTEM_TYPE(Base, System::Object, "BridgeTest.Base")
};
class Middle : public Base {
    SYSTEM_TYPE(Middle, Base, "BridgeTest.Middle")
};
class Leaf : public Middle {
    SYSTEM_TYPE(Leaf, Middle, "BridgeTest.Leaf")
};

class ObjectCacheTest : public BridgeFixture {
protected:
    // Pushes `obj` and stores it as global `name`.
    void Push(const char* name, const System::Object* obj) {
        LuaStatic::AddGameObject2Lua(L, obj);
        // lua_setglobal pops the userdata, so the helper leaves the stack as it found it.
        LuaDLL::lua_setglobal(L, name);
    }
    void FullCollect() { LuaDLL::lua_gc(L, LuaGCOptions::LUA_GCCOLLECT, 0); }
    // Gives every userdata the collection handler, as the bindings do for every class.
    void InstallGcMetatable() {
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushcfunction(L, &LuaStatic::GameObjectGC);
        LuaDLL::lua_setfield(L, -2, "__gc");
        // Registered for the root type, so it serves every class with no nearer registration. A
        // userdata gets its metatable when pushed, so this must run before the Push calls it is
        // meant for. The table stays on the stack and is popped afterwards.
        LuaStatic::RegisterUserdataMetatable(L, System::Object::StaticType());
        LuaDLL::lua_pop(L, 1);
    }
};

TEST_F(ObjectCacheTest, SameObjectTwiceIsTheSameUserdataAndOneEntry) {
    auto obj = MakeRef<System::Object>();
    Push("a", obj.Get());
    Push("b", obj.Get());
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    EXPECT_EQ(LuaStatic::objs.size(), 1u);
    EXPECT_EQ(LuaStatic::luaObjs.size(), 1u);
    EXPECT_EQ(Eval("Debug.GetObjectCount()"), "1");
    // The comma expression pushes the global and then yields index -1 for GetObj; the value stays
    // on the stack, hence the pop below.
    EXPECT_EQ(Funcs::GetObj(L, (LuaDLL::lua_getglobal(L, "a"), -1)).Get(), obj.Get());
    LuaDLL::lua_pop(L, 1);
}

TEST_F(ObjectCacheTest, EqualButDistinctObjectsAndBoxedValuesGetTheirOwnUserdata) {
    auto x = MakeRef<AllEqual>();
    auto y = MakeRef<AllEqual>();
    // Confirms the premise: the objects are equal by their own rule, so different userdata can
    // only come from identity.
    ASSERT_TRUE(x->Equals(y.Get()));
    Push("x", x.Get());
    Push("y", y.Get());
    EXPECT_EQ(Eval("rawequal(x, y)"), "false");
    // Each boxing is a new object, so each push a new userdata.
    Push("b1", System::Box(int64_t{7}).Get());
    Push("b2", System::Box(int64_t{7}).Get());
    EXPECT_EQ(Eval("rawequal(b1, b2)"), "false");
    // Two instances and two boxes. The temporary references to the boxes are gone, so only the
    // cache keeps those objects.
    EXPECT_EQ(LuaStatic::objs.size(), 4u);
}

TEST_F(ObjectCacheTest, NullAndDestroyedObjectsPushNil) {
    Push("n", nullptr);
    EXPECT_EQ(Eval("n"), "nil");
    auto engineObject = MakeRef<VornicEngine::Object>("thing");
    Push("e", engineObject.Get());
    EXPECT_EQ(Eval("type(e)"), "userdata");
    // `engineObject` still holds a reference, so the pointer stays valid; the push gives nil
    // because the object counts as destroyed, not because its memory is gone.
    VornicEngine::Object::DestroyImmediate(engineObject.Get());
    Push("e2", engineObject.Get());
    EXPECT_EQ(Eval("e2"), "nil");
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

// A result pushed by the reference its caller holds: a sole reference makes a new userdata without
// the cache look-up, and every later push (held or not) still finds that one userdata; an object the
// cache already holds, or a destroyed or missing one, is pushed as any other push would.
TEST_F(ObjectCacheTest, HeldResultsKeepOneUserdataPerObject) {
    // Taking the reference by value lets the caller choose: a moved one arrives as the sole
    // reference, a copied one leaves another holder behind.
    auto pushHeld = [&](const char* name, Ref<System::Object> held) {
        LuaStatic::AddHeldGameObject2Lua(L, held.Get());
        LuaDLL::lua_setglobal(L, name);
    };
    // A bare pointer, used after `made` has gone; it stays valid only through the reference the
    // cache holds.
    System::Object* fresh = nullptr;
    {
        auto made = MakeRef<System::Object>();
        fresh = made.Get();
        pushHeld("fresh", std::move(made));
    }
    ASSERT_EQ(fresh->RefCount(), 1) << "the cache alone holds the result";
    EXPECT_EQ(LuaStatic::luaObjs.size(), 1u);
    // Wrapping the pointer adds a reference to the cache's own, so this push does not come with a
    // sole reference and must find the existing userdata.
    pushHeld("heldAgain", Ref<System::Object>(fresh));
    Push("pushedAgain", fresh);
    EXPECT_EQ(Eval("rawequal(fresh, heldAgain) and rawequal(fresh, pushedAgain)"), "true");
    EXPECT_EQ(LuaStatic::objs.size(), 1u);

    auto cached = MakeRef<System::Object>();
    Push("cached", cached.Get());
    // Passed as a copy, so `cached` keeps its reference throughout the call.
    pushHeld("cachedHeld", cached);
    EXPECT_EQ(Eval("rawequal(cached, cachedHeld)"), "true");

    pushHeld("none", nullptr);
    EXPECT_EQ(Eval("none"), "nil");
    {
        auto doomed = MakeRef<VornicEngine::Object>("doomed");
        VornicEngine::Object::DestroyImmediate(doomed.Get());
        pushHeld("destroyed", std::move(doomed));
    }
    EXPECT_EQ(Eval("destroyed"), "nil");
    // Only `fresh` and `cached` are recorded; the missing and the destroyed object left no entry.
    EXPECT_EQ(LuaStatic::objs.size(), 2u);
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(ObjectCacheTest, FullCollectionDropsBothEntries) {
    InstallGcMetatable();
    auto obj = MakeRef<System::Object>();
    Push("held", obj.Get());
    ASSERT_EQ(Eval("Debug.GetObjectCount()"), "1");
    // Taken while the userdata is alive, so it includes the cache's reference, the one expected to
    // go.
    const int32_t before = obj->RefCount();
    // The global was the last thing in the VM referring to the userdata; without clearing it, the
    // full collection would have to keep it.
    Run("held = nil");
    FullCollect();
    EXPECT_EQ(Eval("Debug.GetObjectCount()"), "0");
    EXPECT_TRUE(LuaStatic::luaObjs.empty());
    EXPECT_EQ(obj->RefCount(), before - 1) << "the cache no longer keeps the object alive";
    // A later push makes a fresh userdata.
    Push("again", obj.Get());
    EXPECT_EQ(LuaStatic::objs.size(), 1u);
}

// The userdata left the weak table before its __gc ran; the object was pushed again in between.
TEST_F(ObjectCacheTest, LateGcOfAnOldUserdataKeepsTheNewerOne) {
    auto obj = MakeRef<System::Object>();
    InstallGcMetatable();

    Push("old", obj.Get());
    // The weak table loses the old userdata (as a collection cycle does before finalisers run).
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, LuaStatic::m_WakeTableReference);
    // Weak table entries are keyed by the userdata's address as light userdata. Setting this one
    // to nil removes just that link; the global `old` still holds the userdata, so its address
    // cannot be reused.
    LuaDLL::lua_pushlightuserdata(L, LuaStatic::luaObjs.at(obj.Get()).address);
    LuaDLL::lua_pushnil(L);
    LuaDLL::lua_rawset(L, -3);
    LuaDLL::lua_pop(L, 1);

    Push("new", obj.Get());
    EXPECT_EQ(Eval("rawequal(old, new)"), "false");
    // One object, two addresses: `objs` counts userdata, not objects.
    EXPECT_EQ(LuaStatic::objs.size(), 2u);

    // The late __gc of the old userdata removes only the old address.
    Run("getmetatable(old).__gc(old)");
    EXPECT_EQ(LuaStatic::objs.size(), 1u);
    // If the late handler had also dropped the object's own entry, this push would not find `new`
    // and would make a third userdata.
    Push("newest", obj.Get());
    EXPECT_EQ(Eval("rawequal(new, newest)"), "true") << "one object, one live userdata";
    EXPECT_EQ(Funcs::GetObj(L, (LuaDLL::lua_getglobal(L, "newest"), -1)).Get(), obj.Get());
    LuaDLL::lua_pop(L, 1);
}

TEST_F(ObjectCacheTest, RemoveFrameCacheDetachesTheUserdata) {
    auto obj = MakeRef<System::Object>();
    Push("o", obj.Get());
    LuaDLL::lua_register(L, "dropcache", &LuaStatic::removeGameObjectFrameCache);
    // The count of 0 shows that the function returns nothing to the script.
    EXPECT_EQ(Eval("select('#', dropcache(o))"), "0");
    EXPECT_TRUE(LuaStatic::objs.empty());
    LuaDLL::lua_getglobal(L, "o");
    Ref<System::Object> found;
    // The script still holds the userdata, but its address no longer leads to an object; the
    // look-up reports that by returning false.
    EXPECT_FALSE(LuaStatic::GetObj(LuaDLL::lua_touserdata(L, -1), found));
    LuaDLL::lua_pop(L, 1);
}

TEST_F(ObjectCacheTest, MetatableOfTheNearestRegisteredBase) {
    for (const System::Type* type : {&System::Object::StaticType(), &Base::StaticType()}) {
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushstring(L, type->FullName());
        LuaDLL::lua_setfield(L, -2, "name");
        LuaStatic::RegisterUserdataMetatable(L, *type);
        LuaDLL::lua_pop(L, 1);
    }
    auto leaf = MakeRef<Leaf>();
    auto plain = MakeRef<AllEqual>();
    Push("leaf", leaf.Get());
    Push("plain", plain.Get());
    // Leaf and Middle have no metatable of their own, so the walk ends at Base. AllEqual derives
    // directly from the root and gets the root's.
    EXPECT_EQ(Eval("getmetatable(leaf).name"), "BridgeTest.Base");
    EXPECT_EQ(Eval("getmetatable(plain).name"), "System.Object");
}

// The metatable a type resolved to is remembered per type, and forgotten when a metatable is
// registered: a type without one first, then its base's, then its own.
TEST_F(ObjectCacheTest, ResolvedMetatableFollowsLaterRegistrations) {
    auto registerNamed = [this](const System::Type& type) {
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushstring(L, type.FullName());
        LuaDLL::lua_setfield(L, -2, "name");
        LuaStatic::RegisterUserdataMetatable(L, type);
        LuaDLL::lua_pop(L, 1);
    };
    // Each push uses a new Leaf, because pushing the same object again would return the old
    // userdata with its old metatable.
    std::vector<Ref<Leaf>> kept;
    auto pushLeaf = [&](const char* name) {
        kept.push_back(MakeRef<Leaf>());
        Push(name, kept.back().Get());
    };
    pushLeaf("none1");
    // Pushed in pairs: the first push resolves the type, the second gets the remembered answer,
    // which must be the same, also when that answer is "none".
    pushLeaf("none2");
    EXPECT_EQ(Eval("tostring(getmetatable(none1)) .. tostring(getmetatable(none2))"), "nilnil");
    registerNamed(Middle::StaticType());
    pushLeaf("middle1");
    pushLeaf("middle2");
    EXPECT_EQ(Eval("getmetatable(middle1).name .. getmetatable(middle2).name"), "BridgeTest.MiddleBridgeTest.Middle");
    registerNamed(Leaf::StaticType());
    pushLeaf("leaf");
    EXPECT_EQ(Eval("getmetatable(leaf).name"), "BridgeTest.Leaf");
    EXPECT_EQ(Eval("getmetatable(middle1).name"), "BridgeTest.Middle") << "a pushed userdata keeps its metatable";
}

TEST_F(ObjectCacheTest, ClassTablesAndTheBaseWalk) {
    const int top = LuaDLL::lua_gettop(L);
    EXPECT_FALSE(LuaStatic::GetClassMetatable(L, &Leaf::StaticType()));
    // A null type is refused like an unregistered one, and neither leaves anything on the stack.
    EXPECT_FALSE(LuaStatic::GetClassMetatable(L, nullptr));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    for (const System::Type* type : {&System::Object::StaticType(), &Base::StaticType()}) {
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushstring(L, type->FullName());
        LuaDLL::lua_setfield(L, -2, "who");
        LuaStatic::RegisterClassTable(L, *type);
        ASSERT_TRUE(LuaDLL::lua_istable(L, -1)) << "the table stays on the stack";
        LuaDLL::lua_pop(L, 1);
    }
    // The nearest registered base of Leaf is Base (Middle is not registered).
    ASSERT_TRUE(LuaStatic::GetClassMetatable(L, &Leaf::StaticType()));
    // The class table is reached through __index of the metatable that was pushed, so fields
    // missing in a class are looked up in its base.
    LuaDLL::lua_getfield(L, -1, "__index");
    LuaDLL::lua_getfield(L, -1, "who");
    EXPECT_EQ(*LuaDLL::lua_tostring(L, -1), "BridgeTest.Base");
    LuaDLL::lua_settop(L, top);
    // A type whose only registered ancestor is the root gets the root's; the root itself gets none.
    ASSERT_TRUE(LuaStatic::GetClassMetatable(L, &AllEqual::StaticType()));
    LuaDLL::lua_getfield(L, -1, "__index");
    LuaDLL::lua_getfield(L, -1, "who");
    EXPECT_EQ(*LuaDLL::lua_tostring(L, -1), "System.Object");
    LuaDLL::lua_settop(L, top);
    // The root does have a registered table, yet gets no metatable: a type's own table does not
    // count, and the root has no base to walk to.
    EXPECT_FALSE(LuaStatic::GetClassMetatable(L, &System::Object::StaticType()));
    LuaStatic::GetClassTable(L, Base::StaticType());
    EXPECT_TRUE(LuaDLL::lua_istable(L, -1));
    // Unlike the walk above, GetClassTable looks at the exact type only: Middle gives nil although
    // its base is registered. It pushes a value either way.
    LuaStatic::GetClassTable(L, Middle::StaticType());
    EXPECT_TRUE(LuaDLL::lua_isnil(L, -1));
    LuaDLL::lua_settop(L, top);
}

TEST_F(ObjectCacheTest, RegisteringANonTableIsAScriptError) {
    LuaDLL::lua_register(L, "badregister", [](lua_State* L) -> int {
        LuaDLL::lua_pushnumber(L, 1);
        // The number on top of the stack is not a table, so this raises a script error and the
        // return below is not reached.
        LuaStatic::RegisterClassTable(L, Base::StaticType());
        return 0;
    });
    EXPECT_EQ(ErrorOf("badregister()"), "test:1: Lua state does not contain metatable!");
}

struct TypedReadCase {
    const char* name;
    const char* value;
    const char* expected;  // "" when the read succeeds
};

class TypedReads : public ObjectCacheTest, public ::testing::WithParamInterface<TypedReadCase> {};

TEST_P(TypedReads, CheckObjReportsByArgumentError) {
    // Static because the callback cannot capture; it carries the object read inside the script
    // call out to the checks.
    static Ref<System::Object> s_read;
    auto base = MakeRef<Base>();
    auto other = MakeRef<AllEqual>();
    Push("base", base.Get());
    Push("other", other.Get());
    LuaDLL::lua_register(L, "readbase", [](lua_State* L) -> int {
        s_read = LuaStatic::CheckObj<Base>(L, 1);
        return 0;
    });
    const std::string error = ErrorOf(std::string("readbase(") + GetParam().value + ")");
    // ErrorOf gives an empty text when the chunk succeeds, so an empty `expected` stands for a
    // read that must return the very object pushed.
    if (*GetParam().expected == '\0') {
        EXPECT_EQ(error, "");
        EXPECT_EQ(s_read.Get(), base.Get());
    } else {
        // Lua's argument error supplies position, argument number and function name; a row gives
        // only the part in brackets.
        EXPECT_EQ(error, std::string("test:1: bad argument #1 to 'readbase' (") + GetParam().expected + ")");
    }
    // Lets go of the object here, as a static reference would otherwise keep it alive beyond this
    // test.
    s_read = nullptr;
}

// The failing rows differ in what was given: nil, a value that is no userdata, and a userdata of
// an unrelated class, each reported with its own wording after "got".
INSTANTIATE_TEST_SUITE_P(
    Values, TypedReads,
    ::testing::Values(TypedReadCase{"Object", "base", ""},
                      TypedReadCase{"Nil", "nil", "BridgeTest.Base expected, got nil"},
                      TypedReadCase{"Number", "3", "BridgeTest.Base expected, got invalid userdata"},
                      TypedReadCase{"OtherClass", "other", "BridgeTest.Base expected, got BridgeTest.AllEqual"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BridgeTest
