// The bindings of the sample classes TestNamespace.TestClass (global TestClass) and its nested
// TestNestedClass (global TestNestedClass), the first two entries of the registration list. They
// exercise each kind of binding the binder makes: static and instance texts, static and instance
// methods, an integer array, a list the scheme cannot read, a key-value table, a script callback,
// the constructors and a nested class.
#include "bindings/SampleAndProfilerBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "bridge/reflection/TestClass.h"
#include "bridge/wLua.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaTestNamespace {
namespace {

using TestNamespace::TestClass;
using TestNestedClass = TestNamespace::TestClass::TestNestedClass;

// The static texts as the static property accessors read and write them.
template <std::optional<std::string>& Text>
std::optional<std::string> GetStatic() {
    return Text;
}
template <std::optional<std::string>& Text>
void SetStatic(std::optional<std::string> value) {
    Text = std::move(value);
}

// The scheme cannot read a plain list: it is passed as absent, so the member fails on it.
std::vector<Ref<System::Object>> TestArrayListAbsent(NotRead<std::vector<Ref<System::Object>>>,
                                                     const std::string& dummy) {
    return TestClass::TestArrayList(nullptr, dummy);
}

// The callback runs on the process's script VM.
void TestFuncRefOnMainState(const Ref<LuaInterface::LuaRegistryRef>& funcRef) {
    TestClass::TestFuncRef(LuaInterface::wLua::Open(), funcRef);
}

constexpr LuaFunctionEntry kTestClassFunctions[] = {
    {"get_StaticText", &WrapStatic<&GetStatic<TestClass::StaticText>>},
    {"set_StaticText", &WrapStatic<&SetStatic<TestClass::StaticText>>},
    {"get_Text", &WrapGet<&TestClass::Text>},
    {"set_Text", &WrapSet<&TestClass::Text>},
    {"StaticGetText", &WrapStatic<&TestClass::StaticGetText>},
    {"AppendText", &Wrap<&TestClass::AppendText>},
    {"TestIntArray", &WrapStatic<&TestClass::TestIntArray>},
    {"TestArrayList", &WrapStatic<&TestArrayListAbsent>},
    {"TestHashtable", &WrapStatic<&TestClass::TestHashtable>},
    {"TestFuncRef", &WrapStatic<&TestFuncRefOnMainState>},
    {"TestClass", &Construct<TestClass>},
};

constexpr LuaFunctionEntry kTestNestedClassFunctions[] = {
    {"get_StaticText", &WrapStatic<&GetStatic<TestNestedClass::StaticText>>},
    {"set_StaticText", &WrapStatic<&SetStatic<TestNestedClass::StaticText>>},
    {"get_Text", &WrapGet<&TestNestedClass::Text>},
    {"set_Text", &WrapSet<&TestNestedClass::Text>},
    {"StaticGetText", &WrapStatic<&TestNestedClass::StaticGetText>},
    {"AppendText", &Wrap<&TestNestedClass::AppendText>},
    {"TestNestedClass", &Construct<TestNestedClass>},
};

}  // namespace

const LuaClassBinding& LuaTestClass::Binding() {
    static const LuaClassBinding s_binding{&TestClass::StaticType, "TestNamespace.TestClass", kTestClassFunctions};
    return s_binding;
}

const LuaClassBinding& LuaTestClass::LuaTestNestedClass::Binding() {
    static const LuaClassBinding s_binding{&TestNestedClass::StaticType, "TestNamespace.TestClass.TestNestedClass",
                                           kTestNestedClassFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaTestNamespace
