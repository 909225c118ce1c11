/*
 * Checks how settings are read from two XML files: platform.xml names the platform and the region,
 * and the platform name picks a section of all_platform_config.xml. PlatformConfigFixture puts the
 * files into a temporary directory and points the engine's streaming-assets path there; the
 * parameterised suites derive from it and run one test body over a table of cases. PlatformConfig
 * keeps static state between calls, so the cache is reset after each test, and within a test that
 * changes a file after a successful read. The region table is checked through platform.xml and
 * with explicit regions, and the last test reads the demo's files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestNames.h"
#include "app/services/PlatformConfig.h"
#include "app/services/RegionRelatedConfig.h"
#include "app/device/StreamingAssetHelper.h"
#include "app/services/XmlException.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

// IOS and ios are separate sections with different addresses, so a lookup that ignored letter case
// could return the wrong one. The sections also cover an expansion_pack with entries, an empty one
// and none at all, and the element named other shows that entries are taken whatever their tag.
const char* const kAllConfig = R"(<all>
  <android>
    <dir_server address="dir.local" addressip="127.0.0.1" port="29000"/>
    <program_get_version method="get_by_url" url="https://127.0.0.1/version"/>
    <resource_update mode="patch"/>
    <expansion_pack>
      <pack id="1" name="first" url="https://127.0.0.1/1.pck" md5="aa"/>
      <pack id="2" name="second" url="https://127.0.0.1/2.pck" md5="bb"/>
      <other id="3" name="third" url="https://127.0.0.1/3.pck" md5="cc"/>
    </expansion_pack>
  </android>
  <IOS><dir_server address="ios.local" port="1"/><expansion_pack/></IOS>
  <ios><dir_server address="lower.local" port="2"/></ios>
</all>)";

// A streaming-assets tree in a fresh directory, installed as the engine's path.
class PlatformConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Application::SetstreamingAssetsPath((m_dir.Path() / "streaming").string());
        PlatformConfig::SetFileReader(nullptr);
        m_dir.Write("streaming/config/all_platform_config.xml", kAllConfig);
        // Created last, so that nothing logged during the setup is counted. The optional lets the
        // capture start here and end in TearDown rather than live as long as the fixture object.
        m_log.emplace(EngineLogCapture::MainThread);
    }
    void TearDown() override {
        m_log.reset();
        // The cached settings are static and would otherwise carry over into the next test, whose
        // files differ.
        PlatformConfig::ResetCache();
    }
    // Changes only the file. A test that has already read a section must also call ResetCache
    // before it relies on the new text.
    void WritePlatform(const std::string& xml) { m_dir.Write("streaming/config/platform.xml", xml); }

    TempDir m_dir;
    std::optional<EngineLogCapture> m_log;
};

struct PlatformCase {
    const char* name;
    const char* platformXml;
    const char* platform;
    const char* region;
    const char* dirServer;  // address in the chosen section
};

class PlatformSections : public PlatformConfigFixture, public ::testing::WithParamInterface<PlatformCase> {};

// The value "default" stands for android, while the other names are used letter for letter. The
// root element may have any of the tags used here, p or x, and a missing special_region reads the
// same as an empty one.
TEST_P(PlatformSections, PlatformNameChoosesTheSectionByExactTag) {
    const PlatformCase& c = GetParam();
    WritePlatform(c.platformXml);
    EXPECT_EQ(PlatformConfig::GetPlatForm(), std::optional<std::string>(c.platform));
    EXPECT_EQ(PlatformConfig::GetSpecialRegion(), c.region);
    const PlatformConfig::Element dir = PlatformConfig::GetConfig("dir_server");
    ASSERT_TRUE(dir);
    EXPECT_STREQ(dir.attribute("address").value(), c.dirServer);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformSections,
                         ::testing::Values(PlatformCase{"default is android", R"(<p value="default"/>)", "android", "",
                                                        "dir.local"},
                                           PlatformCase{"upper case tag", R"(<p value="IOS" special_region="hkios"/>)",
                                                        "IOS", "hkios", "ios.local"},
                                           PlatformCase{"lower case tag", R"(<x value="ios" special_region=""/>)",
                                                        "ios", "", "lower.local"}),
                         CaseName());

TEST_F(PlatformConfigFixture, SectionElementsAndExpansionPacks) {
    WritePlatform(R"(<p value="default"/>)");
    EXPECT_EQ(PlatformConfig::GetConfig("dir_server").attribute("port").as_int(), 29000);
    EXPECT_FALSE(PlatformConfig::GetConfig("missing"));
    EXPECT_FALSE(PlatformConfig::GetConfig("Dir_Server")) << "letter case counts";
    EXPECT_STREQ(PlatformConfig::GetResourceUpdateConfig().attribute("mode").value(), "patch");

    // Entries come back in document order, with the id kept as text.
    const std::vector<ExpansionPackInfo> packs = PlatformConfig::GetExpansionPackInfoList();
    const std::vector<ExpansionPackInfo> expected = {{"1", "first", "https://127.0.0.1/1.pck", "aa"},
                                                     {"2", "second", "https://127.0.0.1/2.pck", "bb"},
                                                     {"3", "third", "https://127.0.0.1/3.pck", "cc"}};
    EXPECT_EQ(packs, expected);

    // A pugi node is a handle into its document, so `other` has to stay alive while the override
    // is read back.
    pugi::xml_document other;
    other.load_string(R"(<resource_update mode="override"/>)");
    PlatformConfig::SetResourceUpdateConfig(other.document_element());
    EXPECT_STREQ(PlatformConfig::GetResourceUpdateConfig().attribute("mode").value(), "override");
}

TEST_F(PlatformConfigFixture, EmptyExpansionPackGivesNoEntries) {
    WritePlatform(R"(<p value="IOS"/>)");
    EXPECT_TRUE(PlatformConfig::GetExpansionPackInfoList().empty());
    WritePlatform(R"(<p value="ios"/>)");
    // The IOS section has been read by now; without the reset the second check could be answered
    // from it instead of from the new file.
    PlatformConfig::ResetCache();
    EXPECT_TRUE(PlatformConfig::GetExpansionPackInfoList().empty()) << "no expansion_pack element at all";
}

TEST_F(PlatformConfigFixture, ExpansionPackWithoutAnAttributeNamesIt) {
    m_dir.Write("streaming/config/all_platform_config.xml",
                R"(<all><android><expansion_pack><pack id="1" name="n" url="u"/></expansion_pack></android></all>)");
    WritePlatform(R"(<p value="default"/>)");
    // A try block instead of EXPECT_THROW, because the message matters as well: it has to name the
    // missing attribute in quotes. FAIL ends the test if nothing is thrown.
    try {
        PlatformConfig::GetExpansionPackInfoList();
        FAIL() << "no error";
    } catch (const System::NullReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("\"md5\""), std::string::npos) << e.what();
    }
}

struct BadPlatformCase {
    const char* name;
    const char* platformXml;  // null: no file at all
    const char* messagePart;
};

class BadPlatformFile : public PlatformConfigFixture, public ::testing::WithParamInterface<BadPlatformCase> {};

TEST_P(BadPlatformFile, PlatformIsMissingAndTheLogNamesTheFault) {
    const BadPlatformCase& c = GetParam();
    // Null leaves the file absent, whereas the empty string writes a file of zero bytes; the two
    // are different faults with different messages.
    if (c.platformXml != nullptr) WritePlatform(c.platformXml);
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(PlatformConfig::GetPlatForm(), std::nullopt);
    }
    // Taken before the calls further down, so that the count covers the two GetPlatForm calls
    // alone.
    const std::vector<std::string> logged = m_log->Texts();
    ASSERT_EQ(logged.size(), 2u) << "every call tries again and logs again";
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(logged[0].rfind("@@error platform.xml:", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find(c.messagePart), std::string::npos) << logged[0];
    // No section can be chosen without a platform: the error says so and nothing is cached.
    EXPECT_FALSE(PlatformConfig::GetAllConfig());
    EXPECT_THROW(PlatformConfig::GetConfig("dir_server"), System::NullReferenceException);
    // Once the file is right, the next call succeeds.
    WritePlatform(R"(<p value="default"/>)");
    // There is deliberately no ResetCache before this call: a failed read must leave nothing
    // behind that would hide the corrected file.
    EXPECT_EQ(PlatformConfig::GetPlatForm(), std::optional<std::string>("android"));
    EXPECT_TRUE(PlatformConfig::GetConfig("dir_server"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlatformFile,
    ::testing::Values(BadPlatformCase{"missing file", nullptr, "config/platform.xml"},
                      BadPlatformCase{"empty file", "", "config/platform.xml: the file is empty"},
                      BadPlatformCase{"malformed", "<p value=\"default\"", "config/platform.xml: "},
                      BadPlatformCase{"no value attribute", "<p other=\"1\"/>", "no attribute \"value\""}),
    CaseName());

// Where GetPlatForm logs and returns nullopt, GetSpecialRegion lets the exception through, with
// different types for an absent and a malformed file. The last read succeeds without a reset, so
// the failures were not kept.
TEST_F(PlatformConfigFixture, SpecialRegionPassesReadErrorsOn) {
    EXPECT_THROW(PlatformConfig::GetSpecialRegion(), System::IO::FileNotFoundException);
    WritePlatform("<p value=");
    EXPECT_THROW(PlatformConfig::GetSpecialRegion(), System::Xml::XmlException);
    WritePlatform(R"(<p value="default" special_region="twios"/>)");
    EXPECT_EQ(PlatformConfig::GetSpecialRegion(), "twios");
}

TEST_F(PlatformConfigFixture, DebugDirectoryIsReadFirst) {
    WritePlatform(R"(<p value="default"/>)");
    // The three leading bytes are a UTF-8 byte order mark, which the reader has to get past before
    // the root element. The base directory set below is the parent of streamingassets, not that
    // folder itself.
    m_dir.Write("debug/streamingassets/config/platform.xml", "\xEF\xBB\xBF<p value=\"IOS\"/>");
    StreamingAssetHelper::SetDebugBaseDir((m_dir.Path() / "debug").string());
    EXPECT_EQ(PlatformConfig::GetPlatForm(), std::optional<std::string>("IOS"));
    // The debug directory lacks this one: the installed file is read.
    EXPECT_EQ(PlatformConfig::GetConfig("dir_server").attribute("address").as_string(), std::string("ios.local"));
    // TearDown does not restore the debug directory, so it is pointed at a path that does not
    // exist, and later lookups fall back to the installed files. The checks above use EXPECT,
    // which lets the test reach this line even when one fails.
    StreamingAssetHelper::SetDebugBaseDir((m_dir.Path() / "nothing").string());
}

struct RegionCase {
    const char* name;
    const char* region;  // null: no special_region attribute
    const char* setting;
    const char* expected;
};

class RegionSettings : public PlatformConfigFixture, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionSettings, RowChosenBySpecialRegion) {
    const RegionCase& c = GetParam();
    // A null region leaves the attribute out altogether; otherwise the pieces join into one
    // element whose special_region is, for example, cnios.
    WritePlatform(c.region == nullptr ? std::string(R"(<p value="default"/>)")
                                      : std::string(R"(<p value="default" special_region=")") + c.region + "\"/>");
    EXPECT_EQ(RegionRelatedConfig::GetConfigStringValue(c.setting), c.expected);
}

// The fallback works for each setting separately: hkios has a ChannelID of its own, 622, yet takes
// FennickAppId from the default row. An unknown region reads the default row throughout, and an
// unknown setting gives an empty string instead of an error.
INSTANTIATE_TEST_SUITE_P(Cases, RegionSettings,
                         ::testing::Values(RegionCase{"channel of default", nullptr, "ChannelID", "201"},
                                           RegionCase{"channel of cnios", "cnios", "ChannelID", "202"},
                                           RegionCase{"channel of twios", "twios", "ChannelID", "632"},
                                           RegionCase{"channel of hkios", "hkios", "ChannelID", "622"},
                                           RegionCase{"app id falls back to default", "hkios", "FennickAppId",
                                                      "4c1e9a07b2"},
                                           RegionCase{"app id of cnios", "cnios", "FennickAppId", "d83f5e6a91"},
                                           RegionCase{"unknown region reads default", "moon", "ChannelID", "201"},
                                           RegionCase{"not a setting", nullptr, "Nothing", ""}),
                         CaseName());

// The region is passed in explicitly, so this test needs neither platform.xml nor the fixture.
TEST(RegionTable, CollectorAddressesAreHttpsWithTheCollectorPath) {
    for (const std::string& setting : {RegionRelatedConfig::BiLogUrl, RegionRelatedConfig::BiLogUrlBak}) {
        for (const char* region : {"default", "cnios", "twios", "hkios"}) {
            const std::string url = RegionRelatedConfig::GetConfigStringValue(setting, region);
            EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
            // 13 is the length of "/clientBiLog?". The question mark at the end means that a query
            // string can be appended directly.
            EXPECT_EQ(url.substr(url.size() - 13), "/clientBiLog?") << url;
        }
    }
}

}  // namespace

namespace {

// The demo's own files read as the client reads them.
TEST(DemoConfig, PlatformIsAndroidWithTheDirectoryServerOnLoopback) {
    // GC_SOURCE_DIR has to be a string literal, since it is joined with "/demo" at compile time.
    // There is no fixture here, so the path is set and the cache reset by hand.
    VornicEngine::Application::SetstreamingAssetsPath(GC_SOURCE_DIR "/demo");
    PlatformConfig::SetFileReader(nullptr);
    EXPECT_EQ(PlatformConfig::GetPlatForm(), std::optional<std::string>("android"));
    EXPECT_EQ(PlatformConfig::GetSpecialRegion(), "");
    const PlatformConfig::Element dir = PlatformConfig::GetConfig("dir_server");
    ASSERT_TRUE(dir);
    EXPECT_STREQ(dir.attribute("address").value(), "127.0.0.1");
    // Only a positive number is required, so the demo's port can change without breaking this
    // test.
    EXPECT_GT(dir.attribute("port").as_int(), 0);
    EXPECT_STREQ(PlatformConfig::GetConfig("program_get_version").attribute("method").value(), "get_by_url");
    EXPECT_TRUE(PlatformConfig::GetResourceUpdateConfig());
    EXPECT_TRUE(PlatformConfig::GetExpansionPackInfoList().empty());
    PlatformConfig::ResetCache();
}

}  // namespace
