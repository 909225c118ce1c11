/*
 * Sample calls for the bindings: three take a collection, log its size and hand it back, and one
 * runs a script function through a registry reference. Arguments that can be null are checked
 * before use.
 */
#include "bridge/reflection/TestClass.h"

#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace TestNamespace {

namespace {

void LogCount(const char* name, size_t count) {
    VornicEngine::Debug::LogWarning(std::string("in TestClass.") + name + ", count = " + std::to_string(count));
}

}  // namespace

std::vector<int32_t> TestClass::TestIntArray(const std::vector<int32_t>& v, const std::string&) {
    LogCount("TestIntArray", v.size());
    return v;
}

std::vector<Ref<System::Object>> TestClass::TestArrayList(const std::vector<Ref<System::Object>>* v,
                                                          const std::string&) {
    if (v == nullptr) throw System::ArgumentNullException("Value cannot be null.\nParameter name: v");
    LogCount("TestArrayList", v->size());
    // The list is copied, but its elements are references to the same objects.
    return *v;
}

Ref<LuaInterface::LuaHashtable> TestClass::TestHashtable(const Ref<LuaInterface::LuaHashtable>& v, const std::string&) {
    if (!v) throw System::ArgumentNullException("Value cannot be null.\nParameter name: v");
    LogCount("TestHashtable", v->Count());
    return v;
}

void TestClass::TestFuncRef(LuaInterface::LuaState& lua, const Ref<LuaInterface::LuaRegistryRef>& funcRef) {
    if (!funcRef) throw System::ArgumentNullException("Value cannot be null.\nParameter name: funcRef");
    lua_State* L = lua.L();
    // Checked before the reference is touched, so a closed VM leaves it unreleased.
    if (L == nullptr) throw System::InvalidOperationException("the script VM is closed");
    funcRef->PushValue(L);
    // The function must be pushed before its reference is released; from then on the stack entry
    // keeps it alive for the call.
    funcRef->Unref(L);
    lua.Call(0);
}

}  // namespace TestNamespace
