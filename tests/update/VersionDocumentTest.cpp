// Reading the version document: required items, format errors, the flags that only "true" sets.
#include <gtest/gtest.h>

#include "update/DecimalText.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdate.h"
#include "UpdateFixture.h"
#include "update/VersionInfo.h"

namespace UpdateTest {
namespace {

// The installed program that documents are compared with. The name "1.0.5" matters as well as the
// number, since an evaluation_version equal to it marks the build as an evaluation build.
const ProgramVersionInfo kInstalled{5, "1.0.5", "installed"};

// Builds a document that is valid by itself, so any error comes from what the test adds. rootExtra
// lands inside the opening tag as attributes; children come before the description and may hold an
// update element.
std::string Document(const std::string& rootExtra, const std::string& children = "") {
    return R"(<version value="7" compatible_version="5" minimum_resource_version="12" )" + rootExtra + ">" + children +
           R"(<description name="1.0.7" content="new things"/><maintenance status="false" reason="none"/>)"
           R"(<resource_update packprefix="p_" packext=".pck" project="demo" address="http://127.0.0.1:1/p"/></version>)";
}

// Reading spreads its results over several places: the two members here, the manager singleton,
// the recorded environment, and the evaluation flags kept by ProgramUpdate. The tests look in
// each.
class VersionDocument : public UpdateFixture {
protected:
    // Both members live for the whole test, so a second Read in the same test writes into what the
    // first one left.
    ProgramUpdate::VersionParam param;
    ProgramUpdate::MaintenanceInfo maintenance;
    void Read(const std::string& text) { ProgramUpdate::ReadVersionDocument(text, kInstalled, param, maintenance); }
};

TEST_F(VersionDocument, ReadsEveryValueOfAWellFormedDocument) {
    Read(Document(R"(log_level="2" ios_official="true")",
                  R"(<update method="install" url="http://127.0.0.1:1/i.apk" md5="ABC"/>)"));
    EXPECT_EQ(param.newestVersion, 7);
    EXPECT_EQ(param.compatibleVersion, 5);
    // The minimum resource version is kept as text and not parsed here, unlike the two program
    // versions above it.
    EXPECT_EQ(param.minimumResourceVersion, "12");
    EXPECT_EQ(param.updateMethod, "install");
    EXPECT_EQ(param.updateUrl, "http://127.0.0.1:1/i.apk");
    EXPECT_EQ(param.updateMd5, "ABC");
    EXPECT_EQ(param.newestVersionShowName, "1.0.7");
    EXPECT_EQ(param.newestVersionContent, "new things");
    EXPECT_FALSE(maintenance.status);
    EXPECT_EQ(maintenance.reason, "none");
    EXPECT_EQ(env.logLevel, 2);
    EXPECT_TRUE(env.iosOfficial);
    GameUpdateManager& m = GameUpdateManager::Instance();
    EXPECT_EQ(m.PackPrefix(), "p_");
    EXPECT_EQ(m.Packext(), ".pck");
    EXPECT_EQ(m.Project(), "demo");
    EXPECT_EQ(m.Address(), "http://127.0.0.1:1/p");
    EXPECT_FALSE(ProgramUpdate::IsEvaluation());
}

// One document that must be refused, with a name for the test's suffix.
struct FormatCase {
    const char* name;
    std::string text;
};

// Takes Read and its members from VersionDocument and adds the table of documents, since TEST_P
// needs a fixture that also has the parameter interface.
class VersionFormatErrors : public VersionDocument, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(VersionFormatErrors, AreFormatErrors) {
    // Each cause, from broken XML to a missing attribute, must arrive as this one exception type,
    // so a caller needs a single handler for a bad document.
    EXPECT_THROW(Read(GetParam().text), ProgramUpdate::VersionFormatException);
}

// The three child elements a document must have, with empty texts where possible. Empty attributes
// are accepted, as a later test reads this tail without error; it is a missing attribute that is
// refused. The root is called v in these cases, since its name is not checked.
const std::string kTail =
    R"(<description name="n" content="c"/><maintenance status="false" reason=""/><resource_update packprefix="" packext="" project="" address=""/>)";

// Most rows leave out or spoil one required item. 2147483648 is one more than a signed 32-bit
// number can hold. The two rows about update children show that children are examined in order, so
// <other/> without a channel_id fails before the match is reached, and that a matching child needs
// its own method even though its parent has one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFormatErrors,
    ::testing::Values(
        FormatCase{"NotXml", "<version value="},
        FormatCase{"NoValue", R"(<v compatible_version="1" minimum_resource_version="1">)" + kTail + "</v>"},
        FormatCase{"ValueNotANumber",
                   R"(<v value="seven" compatible_version="1" minimum_resource_version="1">)" + kTail + "</v>"},
        FormatCase{"ValueOver32Bits",
                   R"(<v value="2147483648" compatible_version="1" minimum_resource_version="1">)" + kTail + "</v>"},
        FormatCase{"NoCompatibleVersion", R"(<v value="1" minimum_resource_version="1">)" + kTail + "</v>"},
        FormatCase{"NoMinimumResourceVersion", R"(<v value="1" compatible_version="1">)" + kTail + "</v>"},
        FormatCase{"LogLevelNotANumber", Document(R"(log_level="high")")},
        FormatCase{
            "NoDescription",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><maintenance status="false" reason=""/><resource_update packprefix="" packext="" project="" address=""/></v>)"},
        FormatCase{
            "DescriptionWithoutContent",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n"/><maintenance status="false" reason=""/><resource_update packprefix="" packext="" project="" address=""/></v>)"},
        FormatCase{
            "NoMaintenance",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><resource_update packprefix="" packext="" project="" address=""/></v>)"},
        FormatCase{
            "MaintenanceWithoutReason",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><maintenance status="true"/><resource_update packprefix="" packext="" project="" address=""/></v>)"},
        FormatCase{
            "NoResourceUpdate",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><maintenance status="false" reason=""/></v>)"},
        FormatCase{
            "ResourceUpdateWithoutAddress",
            R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><maintenance status="false" reason=""/><resource_update packprefix="" packext="" project=""/></v>)"},
        FormatCase{
            "UpdateChildWithoutAttributesBeforeTheMatch",
            Document(
                "",
                R"(<update method="msg" url="x"><other/><c channel_id="demo_channel" method="open_url"/></update>)")},
        FormatCase{"MatchingChildWithoutMethod",
                   Document("", R"(<update method="msg"><c channel_id="demo_channel" url="x"/></update>)")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionDocument, ACompatibleVersionThatIsNoWholeNumberReadsAsZero) {
    // Bad numbers are not treated alike: value="seven" is a format error, while
    // compatible_version="five" quietly becomes 0. The minimum "x" is stored as text and turns
    // into version -1 only when it is converted.
    Read(R"(<v value="1" compatible_version="five" minimum_resource_version="x">)" + kTail + "</v>");
    EXPECT_EQ(param.compatibleVersion, 0);
    // Read without error; it becomes the invalid version where it is used.
    EXPECT_EQ(PatcherSpace::VersionInfo::FromString(*param.minimumResourceVersion).ver, -1);
}

TEST_F(VersionDocument, OnlyTheLowerCaseTrueIsTrue) {
    // Spellings other than "true" count as false and raise no error, so a typing mistake in a flag
    // switches it off and does not stop the update.
    Read(Document(R"(evaluation="True" evaluation_update="TRUE" ios_official="yes")", ""));
    EXPECT_FALSE(ProgramUpdate::IsEvaluation());
    EXPECT_FALSE(ProgramUpdate::IsEvaluationUpdate());
    EXPECT_FALSE(env.iosOfficial);
    // Cleared so that the status checked below comes from the next document and not from the one
    // just read.
    maintenance = {};
    Read(
        R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><maintenance status="True" reason="r"/><resource_update packprefix="" packext="" project="" address=""/></v>)");
    EXPECT_FALSE(maintenance.status);
    // The same document with a lower-case "true" is the counterpart: it shows that the spelling
    // alone made the difference.
    Read(
        R"(<v value="1" compatible_version="1" minimum_resource_version="1"><description name="n" content="c"/><maintenance status="true" reason="r"/><resource_update packprefix="" packext="" project="" address=""/></v>)");
    EXPECT_TRUE(maintenance.status);
}

TEST_F(VersionDocument, LogLevelsOutsideZeroToFiveAreIgnored) {
    // Both are whole numbers, so unlike log_level="high" they are no format error. They are
    // dropped, and the recorded level stays at -1.
    for (const char* level : {"7", "-1"}) {
        Read(Document(std::string("log_level=\"") + level + "\""));
        EXPECT_EQ(env.logLevel, -1) << level;
    }
    // Zero is the lowest level that is passed on, so it must not be mistaken for an absent
    // attribute.
    Read(Document(R"(log_level="0")"));
    EXPECT_EQ(env.logLevel, 0);
}

TEST_F(VersionDocument, TheInstalledNameMakesAnEvaluationBuildAndIsStored) {
    // There is no evaluation attribute here. The flag comes only from "1.0.5" being equal to the
    // installed version's name.
    Read(Document(R"(evaluation_version="1.0.5")"));
    EXPECT_TRUE(ProgramUpdate::IsEvaluation());
    EXPECT_EQ(GameUpdateManager::Instance().EvaluationVersion(), "1.0.5");
}

TEST_F(VersionDocument, TheFirstChildOfTheChannelSetsTheMethodAndKeepsTheParentsDigest) {
    // The child for channel "other" is passed over, and the first demo_channel child replaces the
    // parent's method and url with open_url and u1. It has no md5, so M0 stays. The later
    // demo_channel child, with install, u2 and M2, has no effect.
    Read(Document("", R"(<update method="msg" url="u0" md5="M0">)"
                      R"(<c channel_id="other" method="kwq"/>)"
                      R"(<c channel_id="demo_channel" method="open_url" url="u1"/>)"
                      R"(<c channel_id="demo_channel" method="install" url="u2" md5="M2"/></update>)"));
    EXPECT_EQ(param.updateMethod, "open_url");
    EXPECT_EQ(param.updateUrl, "u1");
    EXPECT_EQ(param.updateMd5, "M0");
}

TEST_F(VersionDocument, AnUpdateWithoutUrlGivesAnEmptyAddress) {
    Read(Document("", R"(<update method="msg"/>)"));
    // The two missing attributes end differently: an absent url becomes an empty string, while an
    // absent md5 stays without a value, so code that uses the digest has to test for it first.
    EXPECT_EQ(param.updateUrl, "");
    EXPECT_FALSE(param.updateMd5.has_value());
}

// The parser must take the whole text, with only blanks allowed around the number, so "12a" is
// refused and not read as 12.
TEST(DecimalText, AcceptsASignAndBlanksAndNothingElse) {
    int32_t v = 0;
    EXPECT_TRUE(PatcherSpace::TryParseDecimalInt32(" -12 ", v));
    EXPECT_EQ(v, -12);
    EXPECT_TRUE(PatcherSpace::TryParseDecimalInt32("+3", v));
    EXPECT_EQ(v, 3);
    // The two long numbers lie one step outside the signed 32-bit range on either side. They must
    // be refused and not wrapped round. Empty and blank texts are refused too, and are not read as
    // 0.
    for (const char* bad : {"", " ", "1.5", "0x10", "12a", "2147483648", "-2147483649", "+-1"}) {
        EXPECT_FALSE(PatcherSpace::TryParseDecimalInt32(bad, v)) << bad;
    }
}

}  // namespace
}  // namespace UpdateTest
