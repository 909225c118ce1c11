// The stored choice of game server and its check against the server list, the preview folder and
// the base-resource version file.
#include <gtest/gtest.h>

#include "PatcherFixture.h"
#include "support/LogCapture.h"

namespace PatcherTests {
namespace {

// Exercises the stored server choice from the written file to the verdict on it. Saving writes one
// XML element, loading reads it back, and verifying holds the choice against a server list and a
// preview version list that a test hands over through fixture members before the call. The
// parameterized suite then loads the file again to show that the verdict reached the disk. The
// other tests read the base version and delete the preview folder. ResourceUpdate is called
// without an object, so TearDown saves an empty choice before the base fixture is torn down.
class ServerInfoTest : public PatcherFixture {
protected:
    fs::path File() { return assets / "UserData/preview_server_info.xml"; }
    void Store(const std::string& address, const std::string& port, bool exp) {
        ResourceUpdate::SaveCurrentServerInfo(address.c_str(), port.c_str(), exp);
    }
    void TearDown() override {
        ResourceUpdate::SaveCurrentServerInfo("", "", false);
        PatcherFixture::TearDown();
    }
};

constexpr const char* kList =
    "<servers>"
    "<group name=\"A\"><server address=\"127.0.0.2\" port=\"29000\" preview=\"false\"/>"
    "<server address=\"127.0.0.1\" port=\"29101\" preview=\"true\"/></group>"
    "<group name=\"B\"><server address=\"127.0.0.1\" port=\"29200\"/></group>"
    "</servers>";

TEST_F(ServerInfoTest, SavedAndLoadedWithPreviewOnlyForExactlyTrue) {
    Store("127.0.0.1", "29101", true);
    EXPECT_EQ(ReadText(File()), "<server_info address=\"127.0.0.1\" port=\"29101\" preview=\"true\"/>");
    ResourceUpdate::LoadCurrentServerInfo();
    EXPECT_TRUE(ResourceUpdate::IsCurrentServerExp());
    // The root element's name does not matter to the loader, but the flag's spelling does: "True"
    // with a capital reads as false.
    WriteText(File(), "<x address=\"a\" port=\"1\" preview=\"True\"/>");
    ResourceUpdate::LoadCurrentServerInfo();
    EXPECT_FALSE(ResourceUpdate::IsCurrentServerExp());
    EXPECT_EQ(ResourceUpdate::CurrentServerAddress(), "a");
    // The address was "a" until here, so the empty result shows that a failed load clears the
    // previous choice instead of keeping it.
    WriteText(File(), "<server_info address=");
    ResourceUpdate::LoadCurrentServerInfo();
    EXPECT_EQ(ResourceUpdate::CurrentServerAddress(), "") << "a damaged file reads as no choice";
    // Null pointers are written as empty attributes, and the flag is stored even without an
    // address.
    ResourceUpdate::SaveCurrentServerInfo(nullptr, nullptr, true);
    EXPECT_EQ(ReadText(File()), "<server_info address=\"\" port=\"\" preview=\"true\"/>");
}

// One stored choice and the lists it is checked against. In the rows whose address survives,
// storedExp is the opposite of exp, so the expected flag must come from the list and not from the
// saved value.
struct CheckCase {
    const char* name;
    std::string address, port;
    bool storedExp;
    // Without a value there is no list, which clears the choice just as a malformed list does.
    std::optional<std::string> list;
    std::optional<std::string> versionListExp;
    bool exp;
    std::string addressAfter;
};

class ServerCheck : public ServerInfoTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ServerCheck, AgainstTheServerList) {
    const CheckCase& c = GetParam();
    serverList = c.list;
    versionListExp = c.versionListExp;
    Store(c.address, c.port, c.storedExp);
    ResourceUpdate::VerifyCurrentServerInfo();
    EXPECT_EQ(ResourceUpdate::IsCurrentServerExp(), c.exp);
    EXPECT_EQ(ResourceUpdate::CurrentServerAddress(), c.addressAfter);
    // A refused choice loses its address but not its port, so the empty address is what marks it
    // as cleared.
    EXPECT_EQ(ResourceUpdate::CurrentServerPort(), c.port) << "the port is kept";
    ResourceUpdate::LoadCurrentServerInfo();
    EXPECT_EQ(ResourceUpdate::IsCurrentServerExp(), c.exp) << "the file says the same";
    EXPECT_EQ(ResourceUpdate::CurrentServerAddress(), c.addressAfter);
}

// In "OtherPortClears" the address is listed with ports 29101 and 29200 but not with 1, so the
// address becomes empty. In "NoPreviewVersionListClears" the server does match as a preview
// server, yet the empty preview version list still clears it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCheck,
    ::testing::Values(CheckCase{"PreviewConfirmed", "127.0.0.1", "29101", false, kList, "5", true, "127.0.0.1"},
                      CheckCase{"PlainServerStaysPlain", "127.0.0.2", "29000", true, kList, "5", false, "127.0.0.2"},
                      CheckCase{"NoPreviewAttribute", "127.0.0.1", "29200", true, kList, "5", false, "127.0.0.1"},
                      CheckCase{"OtherPortClears", "127.0.0.1", "1", true, kList, "5", false, ""},
                      CheckCase{"NoPreviewVersionListClears", "127.0.0.1", "29101", true, kList, "", false, ""},
                      CheckCase{"NoListClears", "127.0.0.1", "29101", true, std::nullopt, "5", false, ""},
                      CheckCase{"MalformedListClears", "127.0.0.1", "29101", true, "<servers><group>", "5", false, ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(ServerInfoTest, TheBaseResourceVersionOrZero) {
    EXPECT_EQ(ResourceUpdate::LoadResBaseVersion().ver, 1);
    // Each text fails at a different step: no attribute, no number, a number of eleven digits that
    // exceeds 32 bits, and broken XML. The too large number is reported as a format error as well.
    const std::vector<std::pair<std::string, std::string>> bad = {{"<v/>", "NullReferenceException"},
                                                                  {"<v value=\"x\"/>", "FormatException"},
                                                                  {"<v value=\"99999999999\"/>", "FormatException"},
                                                                  {"<v value=", "XmlException"}};
    for (const auto& [text, kind] : bad) {
        WriteText(package / "res_base/res_base_version.xml", text);
        // A new capture for each text keeps the count of 1 from including the errors of earlier
        // rounds.
        EngineLogCapture log;
        EXPECT_EQ(ResourceUpdate::LoadResBaseVersion().ver, 0) << text;
        EXPECT_EQ(log.CountContaining(kind + " res_base_version.xml"), 1) << text;
    }
    // Spaces around the number and a minus sign are accepted, so a negative version is returned as
    // it stands and not turned into 0.
    WriteText(package / "res_base/res_base_version.xml", "<v value=\" -3 \"/>");
    EXPECT_EQ(ResourceUpdate::LoadResBaseVersion().ver, -3);
    fs::remove(package / "res_base/res_base_version.xml");
    EXPECT_EQ(ResourceUpdate::LoadResBaseVersion().ver, 0);
}

TEST_F(ServerInfoTest, DeleteExpRemovesThePreviewFolderOnly) {
    ResourceUpdate::DeleteExp();  // none there: nothing happens
    WriteText(assets / "assets_exp/package/a.png", "a");
    WriteText(assets / "package/a.png", "a");
    ResourceUpdate::DeleteExp();
    EXPECT_FALSE(fs::exists(assets / "assets_exp"));
    EXPECT_TRUE(fs::exists(assets / "package/a.png"));
}

}  // namespace
}  // namespace PatcherTests
