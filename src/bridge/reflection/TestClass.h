#pragma once
// TestNamespace::TestClass and its nested TestNestedClass: sample classes of the binding
// generator. Their results are fixed texts, so a binding can be checked end to end. The texts
// (StaticText, Text) start absent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/LuaHashtable.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaState.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace TestNamespace {

class TestClass : public System::Object {
    SYSTEM_TYPE(TestClass, System::Object, "TestNamespace.TestClass")
public:
    class TestNestedClass : public System::Object {
        SYSTEM_TYPE(TestNestedClass, System::Object, "TestNamespace.TestClass+TestNestedClass")
    public:
        static inline std::optional<std::string> StaticText;
        std::optional<std::string> Text;

        static std::string StaticGetText(const std::string& input) {
            return "TestClass.TestNestedClass.StaticGetText " + input;
        }
        std::string AppendText(const std::string& input) const { return "TestClass.TestNestedClass.GetText " + input; }
    };

    static inline std::optional<std::string> StaticText;
    std::optional<std::string> Text;

    static std::string StaticGetText(const std::string& input) { return "TestClass.StaticGetText " + input; }
    // The property Text is not changed.
    std::string AppendText(const std::string& input) const { return "TestClass.GetText " + input; }

    // Each logs the warning "in TestClass.<name>, count = <n>" and returns `v` unchanged; `dummy` is
    // not used. A missing list or table (null) throws System::ArgumentNullException.
    static std::vector<int32_t> TestIntArray(const std::vector<int32_t>& v, const std::string& dummy);
    static std::vector<Ref<System::Object>> TestArrayList(const std::vector<Ref<System::Object>>* v,
                                                          const std::string& dummy);
    static Ref<LuaInterface::LuaHashtable> TestHashtable(const Ref<LuaInterface::LuaHashtable>& v,
                                                         const std::string& dummy);

    // Pushes the function held by `funcRef`, releases the reference, and calls the function with no
    // arguments under the VM's protected call (failures are logged there, not raised). A missing
    // reference throws System::ArgumentNullException.
    static void TestFuncRef(LuaInterface::LuaState& lua, const Ref<LuaInterface::LuaRegistryRef>& funcRef);
};

}  // namespace TestNamespace
