#pragma once
// The bridge fixture with the binding registration run, plus a probe class whose members cover the
// binder's argument and result kinds.

#include <stdexcept>
#include <string>

#include "../bridge/BridgeFixture.h"
#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "engine/core/Object.h"
#include "system/Exception.h"

namespace BindingTest {

using namespace BridgeTest;
using namespace LuaGenerated;

class Probe : public System::Object {
    SYSTEM_TYPE(Probe, System::Object, "BindingTest.Probe")
public:
    int32_t TakeInt(int32_t v) { return v; }
    int32_t TakeByte(int8_t v) { return v; }
    bool TakeBool(bool v) { return v; }
    std::string TakeString(const std::string& v) { return v.empty() ? "<none>" : v; }
    // The text followed by ":" and its length in UTF-16 code units.
    std::u16string Units(const std::u16string& v) {
        std::u16string out = v + u":";
        for (char c : std::to_string(v.size())) out += static_cast<char16_t>(c);
        return out;
    }
    std::u16string LoneSurrogate() const { return std::u16string(u"a") + char16_t(0xD800) + u"b"; }
    std::string TakeObject(const Probe* p) { return p == nullptr ? "<none>" : p->label; }
    double Add(double a, double b) { return a + b; }
    int32_t Split(int32_t v, int32_t& half) {
        half = v / 2;
        return v % 2;
    }
    void Fail() { throw System::IO::IOException("probe failed"); }
    VornicEngine::Vector3 Scale(const VornicEngine::Vector3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
    std::vector<int32_t> Doubled(const std::vector<int32_t>& values) {
        std::vector<int32_t> out;
        for (int32_t v : values) out.push_back(v * 2);
        return out;
    }
    std::string Pad(int32_t v) const { return std::to_string(v) + "!"; }
    std::string Pad(const std::string& v, int32_t times) const {
        std::string out;
        for (int32_t i = 0; i < times; ++i) out += v;
        return out;
    }
    static std::string PadStatic(int32_t v) { return std::to_string(v) + "?"; }
    static std::string PadStatic(const std::string& v) { return v + "?"; }
    std::string broken() const { throw System::IO::IOException("no value"); }
    void Setbroken(const std::string&) { throw System::IO::IOException("cannot set"); }
    std::string label = "probe";
};

// A value class held boxed by the scripts.
struct Counter {
    int32_t count = 0;
    void Bump(int32_t by) { count += by; }
    int32_t Get() const { return count; }
};

// Two classes that share a short name.
namespace Alpha {
class Twin : public System::Object {
    SYSTEM_TYPE(Twin, System::Object, "Alpha.Twin")
public:
    std::string Who() { return "alpha"; }
    std::string OnlyAlpha() { return "mine"; }
};
}  // namespace Alpha
namespace Beta {
class Twin : public System::Object {
    SYSTEM_TYPE(Twin, System::Object, "Beta.Twin")
public:
    std::string Who() { return "beta"; }
};
}  // namespace Beta

// A class whose constructor fails.
class Exploding : public System::Object {
    SYSTEM_TYPE(Exploding, System::Object, "BindingTest.Exploding")
public:
    explicit Exploding(int32_t) { throw System::IO::IOException("cannot build"); }
};

class DeadOrAlive : public VornicEngine::Object {
    SYSTEM_TYPE(DeadOrAlive, VornicEngine::Object, "BindingTest.DeadOrAlive")
public:
    std::string Hello() { return "alive"; }
    std::string greeting() const { return "hello"; }
};

// A bound class derived from another bound class: its objects read the base's properties.
class ProbeChild : public Probe {
    SYSTEM_TYPE(ProbeChild, Probe, "BindingTest.ProbeChild")
public:
    int32_t depth() const { return 2; }
};

// A member with a parameter the scheme cannot read and a caller's buffer, written as an adapter.
inline std::string Positions(Probe&, NotRead<std::vector<int32_t>> skipped, CallerBuffer<std::vector<uint8_t>> buffer,
                             int32_t next) {
    return std::to_string(next) + (skipped.value.empty() ? " skipped" : " read") +
           (buffer.value.empty() ? " empty" : " filled");
}

const LuaClassBinding& ProbeBinding();
const LuaClassBinding& CounterBinding();
const LuaClassBinding& AlphaTwinBinding();
const LuaClassBinding& BetaTwinBinding();
const LuaClassBinding& DeadOrAliveBinding();
const LuaClassBinding& ProbeChildBinding();

class BindingFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        const int top = LuaDLL::lua_gettop(L);
        for (int32_t pass : {2, 0, 1}) {
            for (const LuaClassBinding* b : Extra()) LuaGenerated::Initialize(L, pass, *b);
            if (pass == 2) LuaGenerated::Lua_Register::InitializeForType(L, 2);
            if (pass == 0) LuaGenerated::Lua_Register::InitializeForType(L, 0);
            if (pass == 1) LuaGenerated::Lua_Register::InitializeForType(L, 1);
        }
        ASSERT_EQ(LuaDLL::lua_gettop(L), top);
        log.clear();
    }

    static std::vector<const LuaClassBinding*> Extra() {
        return {&ProbeBinding(),    &CounterBinding(),     &AlphaTwinBinding(),
                &BetaTwinBinding(), &DeadOrAliveBinding(), &ProbeChildBinding()};
    }

    // The names in the class table the bridge keeps for the type.
    int ClassTableNames(const System::Type& type) {
        LuaInterface::LuaStatic::GetClassTable(L, type);
        int n = 0;
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, -2)) {
            ++n;
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        return n;
    }

    // Whether the class table of `type` has the class metatable of the class named `base` as its metatable.
    bool ClassTableLinkedTo(const System::Type& type, const std::string& base) {
        const System::Type* baseType = System::Type::FindByFullName(base);
        if (baseType == nullptr) return false;
        LuaInterface::LuaStatic::GetClassTable(L, type);
        if (!LuaDLL::lua_getmetatable(L, -1)) {
            LuaDLL::lua_pop(L, 1);
            return false;
        }
        LuaDLL::lua_getfield(L, -1, "__index");
        LuaInterface::LuaStatic::GetClassTable(L, *baseType);
        const bool same = LuaDLL::lua_rawequal(L, -1, -2);
        LuaDLL::lua_pop(L, 4);
        return same;
    }

    // Publishes a host object as a script global.
    void SetGlobal(const char* name, const System::Object* obj) {
        LuaInterface::Funcs::AddObj(L, obj);
        LuaDLL::lua_setglobal(L, name);
    }
};

}  // namespace BindingTest

SYSTEM_VALUE_TYPE(BindingTest::Counter, "BindingTest.Counter");
