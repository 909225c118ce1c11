// The type registry as a fresh process sees it: every class the sources declare is found by its full
// name before any code has touched it, and a live component is found by type name, both by the scene
// look-ups and by Type.GetType from a script VM with the real bindings registered. The classes are
// reached by name only: this file includes none of their headers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <string>
#include <vector>

#include "../../bridge/BridgeFixture.h"
#include "bindings/Lua_Register.h"
#include "engine/physics/LuaSceneLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "system/Type.h"

namespace {

namespace fs = std::filesystem;

struct Declared {
    std::string file;
    std::string fullName;
};

// The full name a declaration line gives: SYSTEM_TYPE(Self, Base, "Full") or SYSTEM_VALUE_TYPE(T, "Full").
// Empty for any other line (the macros' own definitions and comments among them).
std::string DeclaredFullName(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    for (const std::string_view macro : {"SYSTEM_TYPE(", "SYSTEM_VALUE_TYPE("}) {
        if (line.compare(start, macro.size(), macro) != 0) continue;
        const size_t open = line.find('"', start);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos || line.compare(close + 1, 1, ")") != 0) return {};
        return line.substr(open + 1, close - open - 1);
    }
    return {};
}

// Every SYSTEM_TYPE and SYSTEM_VALUE_TYPE line of the client's sources, with its full name.
std::vector<Declared> DeclaredTypes() {
    std::vector<Declared> found;
    for (const char* root : {"platform", "src"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GC_SOURCE_DIR) / root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::string fullName = DeclaredFullName(line);
                if (!fullName.empty()) {
                    found.push_back({fs::relative(entry.path(), GC_SOURCE_DIR).string(), std::move(fullName)});
                }
            }
        }
    }
    return found;
}

TEST(TypeRegistry, EveryDeclaredClassIsFoundByFullNameBeforeAnyUse) {
    const std::vector<Declared> declared = DeclaredTypes();
    ASSERT_GT(declared.size(), 100u) << "the scan of the sources found too little to be the client";
    for (const Declared& d : declared) {
        const System::Type* type = System::Type::FindByFullName(d.fullName);
        EXPECT_NE(type, nullptr) << d.fullName << " (" << d.file << ") is not registered";
        if (type == nullptr) continue;
        EXPECT_EQ(type->FullName(), d.fullName);
        const size_t cut = d.fullName.find_last_of(".+");
        EXPECT_EQ(type->Name(), cut == std::string::npos ? d.fullName : d.fullName.substr(cut + 1)) << d.fullName;
        if (d.fullName != "System.Object") {
            EXPECT_NE(type->BaseType(), nullptr) << d.fullName;
        }
    }
}

TEST(TypeRegistry, RecordsListEveryTypeOnceAndResolveShortNames) {
    const auto all = System::Type::AllTypes();
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->FullName(), all[i]->FullName());
    const auto entryPoints = System::Type::FindByShortName("EntryPoint");
    ASSERT_EQ(entryPoints.size(), 1u);
    EXPECT_EQ(entryPoints.front(), System::Type::FindByFullName("EntryPoint"));
    EXPECT_TRUE(System::Type::FindByShortName("NoSuchClass").empty());
}

TEST(TypeRegistry, BoundClassesCarryTheirBindingAndScriptName) {
    const System::Type* type = System::Type::FindByFullName("System.Type");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->Binding(), nullptr);
    EXPECT_EQ(type->ScriptName(), "System.Type");
    const System::Type* nested = System::Type::FindByFullName("TestNamespace.TestClass+TestNestedClass");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ScriptName(), "TestNamespace.TestClass.TestNestedClass");
    const System::Type* unbound = System::Type::FindByFullName("EntryPoint");
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->Binding(), nullptr);
    EXPECT_EQ(unbound->ScriptName(), "");
}

// A bootstrap component made by type name alone, on an inactive object so that it does not wake.
class LiveEntryPoint : public BridgeTest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        LuaGenerated::Lua_Register::Initialize(L);
        m_go = MakeRef<VornicEngine::GameObject>("bootstrap");
        m_go->SetActive(false);
        const System::Type* type = System::Type::FindByFullName("EntryPoint");
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->CanCreate());
        m_go->AddComponentRef(
            Ref<VornicEngine::Component>(static_cast<VornicEngine::Component*>(type->CreateInstance())));
        log.clear();
    }
    void TearDown() override {
        m_go = nullptr;
        BridgeFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    Ref<VornicEngine::GameObject> m_go;
};

TEST_F(LiveEntryPoint, SceneLookupsFindItByTypeName) {
    VornicEngine::Component* byName = m_go->GetComponent("EntryPoint");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetType().FullName(), "EntryPoint");
    EXPECT_EQ(LuaInterface::LuaSceneLookup::GetComponentInChildren(m_go.Get(), "EntryPoint"), byName);
    EXPECT_EQ(LuaInterface::LuaSceneLookup::GetComponents(m_go.Get(), "EntryPoint"),
              std::vector<VornicEngine::Component*>{byName});
}

TEST_F(LiveEntryPoint, ScriptsGetItsTypeByName) {
    EXPECT_EQ(Eval("Type.GetType('EntryPoint').FullName"), "EntryPoint") << LogText();
    EXPECT_EQ(Eval("Type.GetType('EntryPoint').BaseType.FullName"), "VornicEngine.MonoBehaviour");
    EXPECT_EQ(Eval("Type.GetType('EntryPoint') == Type.GetType('EntryPoint')"), "true");
}

}  // namespace
