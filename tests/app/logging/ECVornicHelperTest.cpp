/*
 * Pins the results of the logging helper and of one time conversion: colour formatting and
 * unpacking, lookups in a small object tree, the chain of log callbacks, the rewriting of one log
 * message, and the calendar fields of a Unix stamp. The SceneHelpers fixture builds the tree that
 * the lookups walk. Lenient lookups return null on a miss, whereas the Require forms throw an
 * exception naming the root and set their output pointer only on success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TestNames.h"
#include "app/timers/ECTimeManager.h"
#include "app/logging/ECVornicHelper.h"
#include "content/NoBatchingComponent.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using VornicEngine::Color32;
using VornicEngine::GameObject;
using VornicEngine::LogType;

namespace {

struct HexCase {
    const char* name;
    Color32 colour;
    const char* expected;
};

class RgbHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(RgbHex, TwoLowerCaseDigitsPerChannelWithoutAlpha) {
    EXPECT_EQ(ECVornicHelper::RGBHexString(GetParam().colour), GetParam().expected);
}

// Small values show the padding: red 1 becomes 01, so {1, 2, 3} gives 010203 and not 123. The
// alpha values 4, 0 and 255 leave no trace in the text.
INSTANTIATE_TEST_SUITE_P(Cases, RgbHex,
                         ::testing::Values(HexCase{"small values", {1, 2, 3, 4}, "010203"},
                                           HexCase{"mixed", {255, 0, 16, 0}, "ff0010"},
                                           HexCase{"white", {255, 255, 255, 255}, "ffffff"}),
                         CaseName());

TEST(PackedColour, ChannelsByBytePosition) {
    // The four channels differ, so a mix-up of two would show. From the top byte down the number
    // reads alpha 0x80, red 0xFF, green 0x20, blue 0x10, whereas Color32Equal takes red, green,
    // blue and then alpha.
    const uint32_t packed = 0x80FF2010u;
    EXPECT_EQ(ECVornicHelper::GetAlpha(packed), 0x80);
    EXPECT_EQ(ECVornicHelper::GetRed(packed), 0xFF);
    EXPECT_EQ(ECVornicHelper::GetGreen(packed), 0x20);
    EXPECT_EQ(ECVornicHelper::GetBlue(packed), 0x10);
    const Color32 c = ECVornicHelper::UInt32ToColor32(packed);
    EXPECT_TRUE(ECVornicHelper::Color32Equal(c, 0xFF, 0x20, 0x10, 0x80));
    EXPECT_FALSE(ECVornicHelper::Color32Equal(c, 0xFF, 0x20, 0x10, 0x81));
    // Only x and z count: sqrt(3*3 + 4*4) = 5, and the height of 100 is ignored.
    EXPECT_FLOAT_EQ(ECVornicHelper::GetMagnitudeH({3.0f, 100.0f, 4.0f}), 5.0f);
}

class SceneHelpers : public EngineFixture {
protected:
    Ref<GameObject> Child(GameObject* parent, const std::string& name) {
        auto go = MakeRef<GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

TEST_F(SceneHelpers, ChildLookupsAndTheirStrictForms) {
    auto root = Child(nullptr, "root");
    auto a = Child(root.Get(), "a");
    auto b = Child(a.Get(), "b");
    auto deep = Child(b.Get(), "deep");
    deep->AddComponent<NoBatchingComponent>();

    EXPECT_EQ(ECVornicHelper::FindChild(root.Get(), "a"), a.Get());
    EXPECT_EQ(ECVornicHelper::FindChild(root.Get(), std::vector<std::string>{"a", "b"}), b.Get());
    // An empty path has no step to take and ends where it began, at the root.
    EXPECT_EQ(ECVornicHelper::FindChild(root.Get(), std::vector<std::string>{}), root.Get());
    // Although b exists under a, the failed step x ends the whole path; it is not skipped.
    EXPECT_EQ(ECVornicHelper::FindChild(root.Get(), std::vector<std::string>{"a", "x", "b"}), nullptr);
    EXPECT_EQ(ECVornicHelper::FindChildRecursively(root.Get(), "deep"), deep.Get());
    EXPECT_EQ(ECVornicHelper::FindChildRecursively(root.Get(), "root"), root.Get()) << "the object itself first";
    EXPECT_EQ(ECVornicHelper::FindChildComponentRecursively<NoBatchingComponent>(root.Get(), "deep"),
              deep->GetComponent<NoBatchingComponent>());
    EXPECT_EQ(ECVornicHelper::FindChild<NoBatchingComponent>(root.Get(), "a"), nullptr);

    GameObject* found = nullptr;
    ECVornicHelper::RequireChild(root.Get(), found, "a");
    EXPECT_EQ(found, a.Get());
    const std::string rootText = root->ToString();
    try {
        ECVornicHelper::RequireChild(root.Get(), found, "missing");
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), "Child with name missing not found in " + rootText);
    }
    try {
        ECVornicHelper::RequireChild(root.Get(), found, std::vector<std::string>{"a", "nope"});
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), "Child not found in " + rootText);
    }
    NoBatchingComponent* marker = nullptr;
    try {
        // Child a exists here, so it is the missing component that raises the exception.
        ECVornicHelper::RequireChildComponent(root.Get(), marker, "a");
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), "Component with child name a and type NoBatchingComponent not found in " + rootText);
    }
    EXPECT_EQ(marker, nullptr) << "set only on success";
    try {
        // With an empty path the component is sought on the root itself, which has none; the last
        // child name in the message is therefore blank.
        ECVornicHelper::RequireChild(root.Get(), marker, std::vector<std::string>{});
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), "Component with type NoBatchingComponent (last child name: ) not found in " + rootText);
    }
    // The type of the output pointer picks the component form, and the path starts at a instead of
    // the root, hence b and then deep.
    ECVornicHelper::RequireChild(a.Get(), marker, std::vector<std::string>{"b", "deep"});
    EXPECT_EQ(marker, deep->GetComponent<NoBatchingComponent>());
}

TEST_F(SceneHelpers, LogChainRunsEveryHandlerInOrderAndUnregisters) {
    // Both handlers hold a reference to this vector, so both must be unregistered before the test
    // ends. Removing the first while the second is still registered shows that the chain survives:
    // "two" reaches only the second handler, and "three" reaches neither.
    std::vector<std::string> calls;
    const auto first = ECVornicHelper::RegisterLogCallback(
        [&calls](const std::string& text, const std::string&, LogType) { calls.push_back("first:" + text); });
    const auto second = ECVornicHelper::RegisterLogCallback(
        [&calls](const std::string& text, const std::string&, LogType) { calls.push_back("second:" + text); });
    VornicEngine::Debug::Log("one");
    ECVornicHelper::UnregisterLogCallback(first);
    VornicEngine::Debug::Log("two");
    ECVornicHelper::UnregisterLogCallback(second);
    VornicEngine::Debug::Log("three");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:one", "second:one", "second:two"}));
}

struct PreprocessCase {
    const char* name;
    LogType kind;
    const char* text;
    LogType expected;
};

class Preprocess : public ::testing::TestWithParam<PreprocessCase> {};

TEST_P(Preprocess, OnlyTheTerrainShaderErrorBecomesAWarning) {
    const PreprocessCase& c = GetParam();
    std::string text = c.text;
    std::string trace = "trace";
    LogType kind = c.kind;
    ECVornicHelper::PreprocessLog(text, trace, kind);
    EXPECT_EQ(kind, c.expected);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(trace, "trace");
}

// The match is on the start of the text: a trailing x does no harm, while one leading space
// prevents it. A Warning or Log with the matching text keeps its kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, Preprocess,
    ::testing::Values(PreprocessCase{"error downgraded", LogType::Error,
                                     "Unable to find shaders used for the terrain engine. x", LogType::Warning},
                      PreprocessCase{"warning unchanged", LogType::Warning,
                                     "Unable to find shaders used for the terrain engine.", LogType::Warning},
                      PreprocessCase{"message unchanged", LogType::Log,
                                     "Unable to find shaders used for the terrain engine.", LogType::Log},
                      PreprocessCase{"other error unchanged", LogType::Error,
                                     " Unable to find shaders used for the terrain engine.", LogType::Error}),
    CaseName());

TEST(TimeStampDateTime, CalendarFieldsOfTheStampInUniversalTime) {
    // 1'704'067'200 is the start of 2024 in UTC; the remaining 97'445 seconds are one day
    // (86'400), three hours (10'800), four minutes (240) and five seconds.
    const System::DateTime t = ECTimeManager::GetTimeStampDateTime(1'704'164'645);  // 2024-01-02 03:04:05 UTC
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 1);
    EXPECT_EQ(t.Day(), 2);
    EXPECT_EQ(t.Hour(), 3);
    EXPECT_EQ(t.Minute(), 4);
    EXPECT_EQ(t.Second(), 5);
    EXPECT_EQ(t.Kind(), System::DateTimeKind::Local);
}

}  // namespace
