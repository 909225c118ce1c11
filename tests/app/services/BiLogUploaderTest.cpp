/*
 * Follows telemetry events from UploadLog through the spool file to a collector on the loopback
 * address. SilentCollector keeps uploads hanging so that the spool can be inspected, while
 * TlsCollector completes the exchange and records the requests. SpoolLines and Field take the
 * spool apart for the checks. The uploader works in the background, so results are polled with
 * WaitFor, and its state outlives a single test: a test that starts it sets the assets path and
 * calls UnInit before its collector and directory are destroyed.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/PlantedLinks.h"
#include "support/TempDir.h"
#include "TlsCollector.h"
#include "support/WaitFor.h"
#include "app/services/BiLogUploader.h"
#include "app/services/PlatformConfig.h"
#include "app/services/RegionRelatedConfig.h"
#include "engine/core/Application.h"
#include "system/NativeLibrary.h"

namespace {

// A collector on 127.0.0.1 that takes connections and never answers: every upload hangs in its
// TLS handshake until the client gives up or is stopped.
class SilentCollector {
public:
    SilentCollector() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so parallel runs do not collide; getsockname
        // below reads back which one it chose.
        addr.sin_port = 0;
        // The checks here are EXPECT because the fatal ASSERT forms return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // There is no accept call. The kernel completes the TCP connection and queues it in the
        // backlog, so the client connects and then waits for a TLS reply that does not come.
        EXPECT_EQ(::listen(m_fd, 16), 0);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~SilentCollector() { ::close(m_fd); }
    // The address ends in a question mark because the event's fields are appended directly as the
    // query string.
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/clientBiLog?"; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// The uploader keeps telemetry/events.spool below the directory set here. With an empty path there
// is no place for a spool, and events are held in memory.
const NativeEntry<void (*)(const char*)> s_setAssetsPath{"setupAssetFILEWrapper"};

std::vector<std::string> SpoolLines(const std::filesystem::path& spool) {
    std::vector<std::string> lines;
    std::istringstream in(TempDir::Read(spool));
    // One line is one event. getline yields nothing for an empty text or after the final newline,
    // so the size of the result is the number of spooled events.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value of `key` in one spooled event line.
std::string Field(const std::string& line, const std::string& key) {
    // The key is compared with the start of each part between ampersands, so it cannot match
    // inside a value. For ext1 in "code=20210&ext1=pause", the first part ends at 10 and does not
    // match, the search resumes at 11, and "pause" is returned. Values stay percent-encoded.
    const std::string needle = key + "=";
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = line.find('&', pos);
        const std::string part = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (part.rfind(needle, 0) == 0) return part.substr(needle.size());
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    // Differs from an empty value on purpose: "ext1=" gives an empty string, and only an absent
    // key gives this marker.
    return "<missing>";
}

TEST(Telemetry, EventsOfAStartAndAPauseReachTheSpoolInOrderWhileTheCollectorHangs) {
    const mode_t mask = ::umask(0);  // files made under a permissive mask still come out owner-only
    TempDir assets;
    SilentCollector collector;
    s_setAssetsPath(assets.Path().c_str());
    // Both addresses lead to the silent collector, so neither can take an event and empty the
    // spool.
    ASSERT_TRUE(BiLogUploader::Init(collector.Url(), collector.Url(), BiLogUploader::GameId));
    BiLogUploader::NotifyHostName("Linux test");
    BiLogUploader::NotifyModuleName(BiLogUploader::ModuleName);

    const std::vector<std::pair<std::string, std::string>> sent = {
        {BiLogUploader::STR_GAME_START_AWAKE, ""},   {BiLogUploader::STR_GAME_START_AWAKE_1, ""},
        {BiLogUploader::STR_GAME_START_AWAKE_2, ""}, {BiLogUploader::CodePauseResume, "pause"},
        {BiLogUploader::CodePauseResume, "resume"},  {BiLogUploader::CodeQuit, ""}};
    // Every upload returns although the collector never answers: the frame is never held up.
    for (const auto& [code, ext] : sent) {
        // Codes without an extra value go through the short overload; their spool line still
        // carries an empty ext1, as the check below expects.
        if (ext.empty()) {
            BiLogUploader::UploadLog(code);
        } else {
            BiLogUploader::UploadLog(code, ext, "");
        }
    }

    const auto spool = assets.Path() / "telemetry" / "events.spool";
    // UploadLog can return before its line is on disk, hence the wait. It is an ASSERT because the
    // loop below indexes one line per sent event.
    ASSERT_TRUE(WaitFor([&] { return SpoolLines(spool).size() == sent.size(); }));
    // The spool holds the device id: owner only, whatever the process's file mask.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(spool).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(spool.parent_path()).permissions(), fs::perms::owner_all);
    const std::vector<std::string> lines = SpoolLines(spool);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(Field(lines[i], "code"), sent[i].first) << i;
        EXPECT_EQ(Field(lines[i], "ext1"), sent[i].second) << i;
        EXPECT_EQ(Field(lines[i], "game"), "213");
        EXPECT_EQ(Field(lines[i], "module"), "qy_bilogs");
        EXPECT_EQ(Field(lines[i], "host"), "Linux%20test");
        EXPECT_EQ(Field(lines[i], "uuid"), BiLogUploader::GetDeviceUUID());
    }
    // Stopping aborts the hanging upload and keeps every unsent event in the spool.
    EXPECT_TRUE(BiLogUploader::UnInit());
    EXPECT_EQ(SpoolLines(spool).size(), sent.size());
    ::umask(mask);
}

TEST(Telemetry, EventsBeforeTheAssetsPathWaitInMemory) {
    // Clears a path that an earlier test in the same process may have left behind; otherwise the
    // first two events would go to that spool.
    s_setAssetsPath("");
    SilentCollector collector;
    ASSERT_TRUE(BiLogUploader::Init(collector.Url(), "", BiLogUploader::GameId));
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE_1);
    TempDir assets;
    s_setAssetsPath(assets.Path().c_str());
    // The third event follows the path change, and the spool must then hold all three in upload
    // order, the two waiting ones first.
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE_2);
    const auto spool = assets.Path() / "telemetry" / "events.spool";
    ASSERT_TRUE(WaitFor([&] { return SpoolLines(spool).size() == 3; }));
    const auto lines = SpoolLines(spool);
    EXPECT_EQ(Field(lines[0], "code"), "20210");
    EXPECT_EQ(Field(lines[1], "code"), "20211");
    EXPECT_EQ(Field(lines[2], "code"), "20212");
    BiLogUploader::UnInit();
}

TEST(Telemetry, TrustedCollectorReceivesEveryEventInOrderAndTheSpoolEmpties) {
    TempDir assets;
    TlsCollector collector(assets.Path());
    ::setenv("VELMORA_TELEMETRY_CA_FILE", collector.CertificateFile().c_str(), 1);
    s_setAssetsPath(assets.Path().c_str());
    ASSERT_TRUE(BiLogUploader::Init(collector.Url(), "", BiLogUploader::GameId));
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);
    BiLogUploader::UploadLog(BiLogUploader::CodePauseResume, "pause", "");
    BiLogUploader::UploadLog(BiLogUploader::CodePauseResume, "resume", "");
    ASSERT_TRUE(WaitFor([&] { return collector.Requests().size() == 3; })) << collector.Requests().size();
    const auto requests = collector.Requests();
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // the later fields open.
    EXPECT_EQ(requests[0].rfind("GET /clientBiLog?code=20210&ext1=&ext2=&", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /clientBiLog?code=20500&ext1=pause&", 0), 0u) << requests[1];
    EXPECT_EQ(requests[2].rfind("GET /clientBiLog?code=20500&ext1=resume&", 0), 0u) << requests[2];
    const auto spool = assets.Path() / "telemetry" / "events.spool";
    // The collector sees a request before the client has dealt with the reply, so the emptying of
    // the spool needs a wait of its own.
    EXPECT_TRUE(WaitFor([&] { return SpoolLines(spool).empty(); })) << "sent events leave the spool";
    BiLogUploader::UnInit();
    ::unsetenv("VELMORA_TELEMETRY_CA_FILE");
}

// A link planted at the spool's name (symbolic, or a hard link: another name leads to the file) is
// neither appended through nor read and sent: the name gets a spool file of its own, the collector gets
// only the client's events, and what the link leads to stays as it was.
TEST(Telemetry, ASpoolNameThatIsALinkIsNeverWrittenThroughNorSent) {
    namespace fs = std::filesystem;
    for (const PlantedLink& c : kPlantedLinks) {
        SCOPED_TRACE(c.name);
        TempDir assets;
        TempDir outside;
        const std::string victimText = "code=planted&ext1=secret\n";
        const fs::path victim = outside.Write("victim.txt", victimText);
        const fs::path spool = assets.Path() / "telemetry" / "events.spool";
        // The directory has to exist before the uploader starts, so that the link is already in
        // place when the spool is first opened.
        fs::create_directories(spool.parent_path());
        c.plant(victim, spool);
        TlsCollector collector(assets.Path());
        ::setenv("VELMORA_TELEMETRY_CA_FILE", collector.CertificateFile().c_str(), 1);
        s_setAssetsPath(assets.Path().c_str());
        ASSERT_TRUE(BiLogUploader::Init(collector.Url(), "", BiLogUploader::GameId));
        BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);
        // Waits for delivery as well as an empty spool, since the spool could also read as empty
        // before the event is written. Had the planted line been sent too, the count of exactly
        // one request below would fail.
        EXPECT_TRUE(WaitFor([&] { return collector.Requests().size() >= 1 && SpoolLines(spool).empty(); }));
        BiLogUploader::UnInit();
        ::unsetenv("VELMORA_TELEMETRY_CA_FILE");
        const auto requests = collector.Requests();
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].rfind("GET /clientBiLog?code=20210&", 0), 0u) << requests[0];
        EXPECT_EQ(TempDir::Read(victim), victimText);
        // A planted hard link raises this count to 2, so 1 means that the spool name no longer
        // refers to the victim. For a symbolic link the count is 1 throughout, and the is_symlink
        // check covers that case.
        EXPECT_EQ(fs::hard_link_count(victim), 1U);
        EXPECT_FALSE(fs::is_symlink(spool));
        EXPECT_EQ(fs::status(spool).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(Telemetry, CollectorWithAnUntrustedCertificateGetsNothing) {
    ::unsetenv("VELMORA_TELEMETRY_CA_FILE");
    TempDir assets;
    TlsCollector collector(assets.Path());
    s_setAssetsPath(assets.Path().c_str());
    ASSERT_TRUE(BiLogUploader::Init(collector.Url(), "", BiLogUploader::GameId));
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);
    // The client refuses the handshake: the certificate is valid for the address but nobody trusts it.
    ASSERT_TRUE(WaitFor([&] { return collector.FailedHandshakes() >= 1; }));
    BiLogUploader::UnInit();
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_EQ(SpoolLines(assets.Path() / "telemetry" / "events.spool").size(), 1u) << "kept for a later attempt";
}

TEST(Telemetry, CollectorAddressIsTheSettingElseTheRegionTable) {
    TempDir assets;
    assets.Write("streaming/config/platform.xml", R"(<p value="default" special_region="hkios"/>)");
    VornicEngine::Application::SetstreamingAssetsPath((assets.Path() / "streaming").string());
    PlatformConfig::SetFileReader(nullptr);
    // A setting that is not empty is returned unchanged. The empty one below falls back to the
    // table entry for hkios, the special_region written to platform.xml above.
    EXPECT_EQ(BiLogUploader::CollectorAddress("https://127.0.0.1:1/c?", RegionRelatedConfig::BiLogUrl),
              "https://127.0.0.1:1/c?");
    EXPECT_EQ(BiLogUploader::CollectorAddress("", RegionRelatedConfig::BiLogUrlBak),
              RegionRelatedConfig::GetConfigStringValue(RegionRelatedConfig::BiLogUrlBak, "hkios"));
    PlatformConfig::ResetCache();
}

TEST(Telemetry, StartClientSendsTheFirstStartEventWithHostAndModule) {
    TempDir assets;
    SilentCollector collector;
    s_setAssetsPath(assets.Path().c_str());
    // This one call covers what the first test does step by step: starting the uploader, setting
    // host and module, and uploading the first event.
    BiLogUploader::StartClient("Linux 6.1", collector.Url(), collector.Url());
    const auto spool = assets.Path() / "telemetry" / "events.spool";
    ASSERT_TRUE(WaitFor([&] { return SpoolLines(spool).size() == 1; }));
    const std::string line = SpoolLines(spool)[0];
    EXPECT_EQ(Field(line, "code"), "20210");
    EXPECT_EQ(Field(line, "host"), "Linux%206.1");
    EXPECT_EQ(Field(line, "module"), "qy_bilogs");
    EXPECT_EQ(Field(line, "game"), "213");
    BiLogUploader::UnInit();
}

// No UnInit follows, because a refused Init has started nothing.
TEST(Telemetry, RefusesACollectorThatIsNotHttps) {
    EXPECT_FALSE(BiLogUploader::Init("http://127.0.0.1:1/clientBiLog?", "", "213"));
    EXPECT_FALSE(BiLogUploader::Init("", "", "213"));
}

TEST(Telemetry, DeviceFactsStayTheSameForTheRun) {
    const std::string uuid = BiLogUploader::GetDeviceUUID();
    const std::string mac = BiLogUploader::GetDeviceMac();
    // A UUID's text has 36 characters in groups of 8, 4, 4, 4 and 12; index 14 opens the third
    // group and holds the version, where 4 means random. A MAC address has six two-digit pairs and
    // five separators, 17 characters.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    EXPECT_EQ(mac.size(), 17u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BiLogUploader::GetDeviceUUID(), uuid);
        EXPECT_EQ(BiLogUploader::GetDeviceMac(), mac);
    }
}

}  // namespace
