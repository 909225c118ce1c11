// The native runtime's log callback and code-page converters.
#include <gtest/gtest.h>

#include "support/PackFixture.h"
#include "assets/ANativeRuntime.h"

using VornicEngine::LogType;

namespace {

// `kind` matters even when `logged` is false: the text must then be counted 0 times under that
// kind.
struct LogCase {
    int32_t type;
    bool logged;
    LogType kind;
};

class NativeLog : public PackFixture, public ::testing::WithParamInterface<LogCase> {};

TEST_P(NativeLog, TypesMapToTheEngineLog) {
    const LogCase& c = GetParam();
    // The type number is part of the text, so a match in the log can only come from this case.
    const std::string text = "native says " + std::to_string(c.type);
    ANativeRuntime::CachedLogCallback()(c.type, text.c_str());
    EXPECT_EQ(LogCount(c.kind, text), c.logged ? 1 : 0) << LogText();
    // A zero count for one kind would miss a message logged under another kind, so the whole log
    // is searched too.
    if (!c.logged) {
        EXPECT_EQ(LogText().find(text), std::string::npos);
    }
}

// Types 0, 1 and 4 become errors, 2 a warning and 3 a plain log; 7 stands for an unknown type and
// is dropped.
const LogCase kLogCases[] = {
    {0, true, LogType::Error}, {1, true, LogType::Error}, {2, true, LogType::Warning},
    {3, true, LogType::Log},   {4, true, LogType::Error}, {7, false, LogType::Error},
};

INSTANTIATE_TEST_SUITE_P(Types, NativeLog, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return "type" + std::to_string(info.param.type); });

class NativeRuntime : public PackFixture {};

TEST_F(NativeRuntime, NullTextsAreReplaced) {
    // A null text still produces an entry of the requested kind, with a placeholder as its text.
    ANativeRuntime::CachedLogCallback()(2, nullptr);
    EXPECT_EQ(LogCount(LogType::Warning, "<log is null>"), 1);
    ANativeRuntime::CachedExceptionCallback()("native exception");
    EXPECT_EQ(LogCount(LogType::Error, "native exception"), 1);
}

TEST_F(NativeRuntime, CodePage936IsServedByUtf8) {
    const std::u16string text = u"中文a";
    const int32_t length = static_cast<int32_t>(text.size());
    // A null output buffer asks for the length. The two Chinese characters take 3 bytes each in
    // UTF-8 and the letter 1, giving 7; real code page 936 would give 2 + 2 + 1 = 5.
    EXPECT_EQ(ANativeRuntime::WcsToMbsConverter(936, text.data(), length, nullptr, 0), 7);
    std::vector<uint8_t> small(6);
    // One byte too few returns -1, not a partial count.
    EXPECT_EQ(ANativeRuntime::WcsToMbsConverter(936, text.data(), length, small.data(), 6), -1);
    std::vector<uint8_t> out(7);
    ASSERT_EQ(ANativeRuntime::WcsToMbsConverter(936, text.data(), length, out.data(), 7), 7);
    EXPECT_EQ(std::string(out.begin(), out.end()), "中文a");

    std::u16string back(3, u'\0');
    // The way back follows the same contract in UTF-16 units: 3 are needed, and room for 2 fails
    // with -1.
    EXPECT_EQ(ANativeRuntime::MbsToWcsConverter(936, out.data(), 7, nullptr, 0), 3);
    EXPECT_EQ(ANativeRuntime::MbsToWcsConverter(936, out.data(), 7, back.data(), 2), -1);
    ASSERT_EQ(ANativeRuntime::MbsToWcsConverter(936, out.data(), 7, back.data(), 3), 3);
    EXPECT_EQ(back, text);
}

}  // namespace

namespace {

TEST_F(NativeRuntime, InitGivesTheDataPathForAssetsLayers) {
    VornicEngine::Application::SetdataPath((Root() / "apk").string());
    ANativeRuntime::Init();
    MakePack("apk/res_base/package/arts.png", {{"ui/a.txt", "inside the package", VelmoraPack::Method::Compressed}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, "assets://res_base", false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "package/arts.png", "Arts"));
    EXPECT_EQ(AFileWrapper::af_ReadAllText("arts/ui/a.txt"), "inside the package");
    // A layer path that climbs out with ".." is refused, and the refusal is logged once.
    EXPECT_FALSE(AFileWrapper::af_InitPackageLayer(1, "assets://../outside", false));
    EXPECT_EQ(LogCount(LogType::Error, "'..'"), 1) << LogText();
}

}  // namespace
