/*
 * Lets scripts look up members of registered types by name, then read, write or call them. The
 * lookup functions resolve a type argument to its registered members and give the script a
 * userdata around the wrapper found. That userdata is argument 1 of the later get, set and invoke
 * calls, whose other arguments pass through ReadValue and whose method and field results return
 * through PushValue. The public functions at the end only run these bodies inside the guard.
 */
#include "bindings/reflection/LuaReflectionGlue.h"

#include <optional>
#include <string>
#include <vector>

#include "bindings/system/RuntimeType.h"
#include "bridge/Funcs.h"
#include "bridge/LuaErrorTransport.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaLuaReflection {
namespace {

using LuaInterface::LuaStatic;
using LuaInterface::LuaReflection::ReflectedType;
using LuaInterface::LuaReflection::ReflectionUtils;
using LuaInterface::LuaReflection::TypeRegistry;
using LuaInterface::LuaReflection::Value;
using LuaSystem::RuntimeType;

// The members registered for a type, or none.
const ReflectedType* Members(const System::Type* type) {
    // The registry is keyed by full name, so a type that exists but was not registered gives null
    // just like no type at all.
    return type == nullptr ? nullptr : TypeRegistry::Find(type->FullName());
}

// The type argument: nil gives none; a text is a name (the application's classes first, then the
// class library's); anything else is read as an object and taken as a type descriptor.
const ReflectedType* ReadType(lua_State* L, int32_t index) {
    if (LuaDLL::lua_isnoneornil(L, index)) return nullptr;
    // Lua's string test also accepts numbers, so a number is looked up as a type name and does not
    // reach the object branch.
    if (LuaDLL::lua_isstring(L, index)) {
        const Ref<RuntimeType> type = RuntimeType::GetTypeByName(LuaDLL::lua_tostring(L, index).value_or(""));
        return type ? Members(&type->Value()) : nullptr;
    }
    Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, index);
    auto* type = System::As<RuntimeType>(obj.Get());
    if (type == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return Members(&type->Value());
}

// Turns the null that ReadType gives for nil, an unknown name or an unregistered type into one
// failure, before the reference is formed.
const ReflectedType& NeedType(const ReflectedType* type) {
    if (type == nullptr) throw System::ArgumentNullException("Value cannot be null.\nParameter name: type");
    return *type;
}

// A script value as the reflection's value (GetObj's kinds).
Value ReadValue(lua_State* L, int32_t index) {
    if (LuaDLL::lua_isnoneornil(L, index)) return {};
    // Switching on the exact type keeps a text such as "12" a text; lua_isnumber would accept it
    // as a number.
    switch (LuaDLL::lua_type(L, index)) {
        case LuaInterface::LuaTypes::LUA_TBOOLEAN:
            return LuaDLL::lua_toboolean(L, index);
        case LuaInterface::LuaTypes::LUA_TNUMBER:
            return LuaDLL::lua_tonumber(L, index);
        case LuaInterface::LuaTypes::LUA_TSTRING:
            return LuaDLL::lua_tostring(L, index).value_or(std::string());
        default:
            break;
    }
    Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, index);
    // The value carries a bare pointer and holds no reference of its own.
    return static_cast<void*>(obj.Get());
}

// A reflection value pushed by its own kind.
void PushValue(lua_State* L, const Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return LuaDLL::lua_pushboolean(L, *b);
    if (const int32_t* i = std::get_if<int32_t>(&v)) return LuaDLL::lua_pushinteger(L, *i);
    if (const float* f = std::get_if<float>(&v)) return LuaDLL::lua_pushnumber(L, *f);
    if (const double* d = std::get_if<double>(&v)) return LuaDLL::lua_pushnumber(L, *d);
    if (const std::string* s = std::get_if<std::string>(&v)) return LuaDLL::lua_pushstring(L, *s);
    if (const auto* list = std::get_if<std::vector<int32_t>>(&v)) {
        // The list becomes a Lua array with keys from 1: {7, 9} gives t[1] = 7 and t[2] = 9. Index
        // -2 is the table, because the element just pushed lies above it.
        LuaDLL::lua_createtable(L, static_cast<int32_t>(list->size()), 0);
        for (size_t k = 0; k < list->size(); ++k) {
            LuaDLL::lua_pushinteger(L, (*list)[k]);
            LuaDLL::lua_rawseti(L, -2, static_cast<int32_t>(k + 1));
        }
        return;
    }
    // A null object pointer fails this test and falls through to nil, as does an empty value.
    if (void* const* p = std::get_if<void*>(&v); p != nullptr && *p != nullptr) {
        LuaStatic::AddGameObject2Lua(L, static_cast<const System::Object*>(*p));
        return;
    }
    LuaDLL::lua_pushnil(L);
}

template <typename T>
T& Self(lua_State* L) {
    // As gives null both for a missing object and for one of another class, so both end in the
    // same error.
    auto* self = System::As<T>(LuaStatic::FindObj(L, 1));
    if (self == nullptr) detail::RaiseNullObjCall(L);
    return *self;
}

// The texts from `first` to the top, or none when there are none.
std::optional<std::vector<std::string>> TypeNames(lua_State* L, int32_t first) {
    const int32_t top = LuaDLL::lua_gettop(L);
    // No names at all is kept apart from a list of names; callers pass it on as a null pointer.
    if (top < first) return std::nullopt;
    std::vector<std::string> names;
    // An argument without text becomes an empty string, so the later names keep their positions.
    for (int32_t i = first; i <= top; ++i) names.push_back(LuaDLL::lua_tostring(L, i).value_or(std::string()));
    return names;
}

template <typename Body>
int Guarded(lua_State* L, const Body& body) {
    return LuaInterface::LuaErrorTransport::RunGuarded(L, body);
}

int GetValueInfoBody(lua_State* L) {
    const ReflectedType* type = ReadType(L, 1);
    const std::string name = LuaDLL::lua_tostring(L, 2).value_or(std::string());
    // The type is checked only here, after the name has been read.
    auto info = MakeRef<ValueInfoObject>(ReflectionUtils::GetValueInfo(NeedType(type), name));
    return LuaStatic::AddGameObject2Lua(L, info.Get());
}

int GetMethodInfoBody(lua_State* L) {
    const ReflectedType* type = ReadType(L, 1);
    const std::string name = LuaDLL::lua_tostring(L, 2).value_or(std::string());
    const auto names = TypeNames(L, 3);
    auto info =
        MakeRef<MethodInfoObject>(ReflectionUtils::GetMethodInfo(NeedType(type), name, names ? &*names : nullptr));
    return LuaStatic::AddGameObject2Lua(L, info.Get());
}

int GetConstructorInfoBody(lua_State* L) {
    const ReflectedType* type = ReadType(L, 1);
    const auto names = TypeNames(L, 2);
    auto info =
        MakeRef<ConstructorInfoObject>(ReflectionUtils::GetConstructorInfo(NeedType(type), names ? &*names : nullptr));
    return LuaStatic::AddGameObject2Lua(L, info.Get());
}

int GetValueBody(lua_State* L) {
    ValueInfoObject& self = Self<ValueInfoObject>(L);
    const Value target = ReadValue(L, 2);
    // Only an object can be the target; nil or a plain value leaves it null.
    const auto* obj = std::get_if<void*>(&target);
    PushValue(L, self.Info.GetValue(obj != nullptr ? *obj : nullptr));
    return 1;
}

int SetValueBody(lua_State* L) {
    ValueInfoObject& self = Self<ValueInfoObject>(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    void* target = nullptr;
    Value value;
    // The argument count decides the form: (info, object, 5) writes 5 to the object, while (info,
    // 5) writes 5 with a null target.
    if (top == 3) {
        const Value t = ReadValue(L, 2);
        if (const auto* obj = std::get_if<void*>(&t)) target = *obj;
        value = ReadValue(L, 3);
    } else if (top == 2) {
        value = ReadValue(L, 2);
    }
    self.Info.SetValue(target, value);
    return 0;
}

int InvokeMethodBody(lua_State* L) {
    MethodInfoObject& self = Self<MethodInfoObject>(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    // A static method takes its arguments from index 2; otherwise index 2 is the target and the
    // arguments start at 3.
    const bool isStatic = self.Info.methodInfo != nullptr && self.Info.methodInfo->isStatic;
    void* target = nullptr;
    int32_t count = top - 1;
    if (!isStatic) {
        const Value t = ReadValue(L, 2);
        if (const auto* obj = std::get_if<void*>(&t)) target = *obj;
        count = top - 2;
    }
    std::vector<Value> args;
    // For an instance call (info, object, 10, 20), top is 4 and count is 2, so the loop reads
    // indexes 3 and 4. With info alone count is -1, and the count > 0 test keeps the loop from
    // running.
    for (int32_t i = top - count + 1; count > 0 && i <= top; ++i) args.push_back(ReadValue(L, i));
    const auto results = self.Info.Invoke(target, count > 0 ? &args : nullptr);
    if (!results) return 0;
    for (const Value& v : *results) PushValue(L, v);
    // Each value takes one stack slot, a list being one table, so the vector's size is the number
    // of results Lua receives.
    return static_cast<int>(results->size());
}

int InvokeConstructorBody(lua_State* L) {
    ConstructorInfoObject& self = Self<ConstructorInfoObject>(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    std::vector<Value> args;
    for (int32_t i = 2; i <= top; ++i) args.push_back(ReadValue(L, i));
    // With no arguments a null pointer is passed, not an empty list. The result must point to a
    // System::Object, since the cast from void* checks nothing.
    void* made = self.Info.Invoke(top >= 2 ? &args : nullptr);
    // The constructor hands over a new object of a reference class: the script's userdata holds it.
    Ref<System::Object> obj(static_cast<System::Object*>(made));
    return LuaStatic::AddGameObject2Lua(L, obj.Get());
}

}  // namespace

int LuaReflectionUtils::GetValueInfo(lua_State* L) { return Guarded(L, &GetValueInfoBody); }
int LuaReflectionUtils::GetMethodInfo(lua_State* L) { return Guarded(L, &GetMethodInfoBody); }
int LuaReflectionUtils::GetConstructorInfo(lua_State* L) { return Guarded(L, &GetConstructorInfoBody); }
int LuaLuaValueInfo::GetValue(lua_State* L) { return Guarded(L, &GetValueBody); }
int LuaLuaValueInfo::SetValue(lua_State* L) { return Guarded(L, &SetValueBody); }
int LuaLuaMethodInfo::Invoke(lua_State* L) { return Guarded(L, &InvokeMethodBody); }
int LuaLuaConstructorInfo::Invoke(lua_State* L) { return Guarded(L, &InvokeConstructorBody); }

}  // namespace LuaGenerated::LuaLuaReflection
