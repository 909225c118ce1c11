// A process that ends while the telemetry upload is inside a TLS handshake exits cleanly: the
// upload worker is stopped and joined before the TLS library's exit-time clean-up, so nothing
// blocks on a torn-down lock and no per-thread state is left behind (under the sanitizers a leak
// makes the exit code non-zero). The exit path can only be watched from outside, so the test runs
// this same test binary again as a child process that starts an upload to a loopback collector
// that accepts the connection and never answers, and then simply returns.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "app/services/BiLogUploader.h"
#include "assets/ANativeRuntime.h"

namespace boot_test {
namespace {

// Set for the child: the folder it uses as its assets path.
constexpr const char* kChildVariable = "GC_TELEMETRY_EXIT_CHILD";
constexpr int kWaitMs = 10000;

// A listening socket on 127.0.0.1 with an ephemeral port; -1 on failure.
int ListenOnLoopback(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kWaitMs) == 1;
}

// The child's part: an upload in flight when the process ends.
void RunChild(const std::string& dir) {
    ANativeRuntime::setupAssetFILEWrapper(dir);
    uint16_t port = 0;
    const int listener = ListenOnLoopback(port);
    ASSERT_GE(listener, 0);
    const std::string collector = "https://127.0.0.1:" + std::to_string(port) + "/collect?";
    ASSERT_TRUE(BiLogUploader::Init(collector, "", BiLogUploader::GameId));
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);

    ASSERT_TRUE(Readable(listener)) << "the upload never connected";
    const int connection = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    // The first bytes are the client's handshake: from here the upload waits for an answer that
    // never comes. Both sockets stay open until the process exits.
    ASSERT_TRUE(Readable(connection)) << "the upload sent no handshake";
    char hello[64];
    ASSERT_GT(::recv(connection, hello, sizeof(hello), 0), 0);
}

TEST(TelemetryExit, AProcessEndingDuringAnUploadExitsCleanly) {
    if (const char* dir = std::getenv(kChildVariable); dir != nullptr) {
        RunChild(dir);
        return;
    }
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path dir = MakeTempDir("gc_boot_telemetry_exit_");
    const fs::path out = dir / "child-output.txt";
    const std::string command = std::string(kChildVariable) + "='" + dir.string() + "' timeout 20 '" + self.string() +
                                "' --gtest_filter=TelemetryExit.AProcessEndingDuringAnUploadExitsCleanly > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadFile(out);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    // 124: the child hung at exit; a leak report also makes the code non-zero.
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace boot_test
