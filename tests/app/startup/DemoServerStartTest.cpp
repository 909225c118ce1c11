// The demo server's executable, and scripts/start-demo-server that scripts/run starts it with, when a
// port cannot be had: a port in use ends the server at once with a line naming the server and the port,
// a port out of range is refused before anything listens, both with a non-zero status; the start script
// then fails with the server's line instead of letting the run go on without a server.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "BootFixture.h"

namespace boot_test {
namespace {

// A port of 127.0.0.1 held by a listening socket while the object lives.
class BusyPort {
public:
    BusyPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 1) == 0 && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~BusyPort() {
        if (m_fd >= 0) ::close(m_fd);
    }
    BusyPort(const BusyPort&) = delete;
    BusyPort& operator=(const BusyPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

struct PortCase {
    const char* name;
    std::string options;  // "{busy}" stands for a port in use, "{dir}" for a folder of patch files
    int status;
    std::string message;  // a line of the server's output, with the same stand-ins
};

// Whether process `pid` has ended (gone, or a zombie nobody reaped yet).
bool Ended(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

std::string Expand(std::string text, int busy, const fs::path& dir) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"{busy}", std::to_string(busy)},
                                   std::pair<std::string, std::string>{"{dir}", dir.string()}})
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

class DemoServerPorts : public ::testing::TestWithParam<PortCase> {
protected:
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    const fs::path dir = MakeTempDir("gc_demo_server_ports_");
    BusyPort busy;
};

TEST_P(DemoServerPorts, EndTheServerAtOnceWithTheServerAndThePortNamed) {
    const PortCase& c = GetParam();
    ASSERT_NE(busy.Port(), 0);
    fs::create_directories(dir / "patch");
    const fs::path out = dir / "out.txt";
    // Bounded: a server that took a wrong port would run until SIGTERM (status 124 here).
    const std::string command = "timeout 20 '" + bin + "/demo-server' --user demo --password demo-Pw-7c1 " +
                                Expand(c.options, busy.Port(), dir / "patch") + " > '" + out.string() + "' 2>&1";
    EXPECT_EQ(ExitCodeOf(command), c.status) << ReadFile(out);
    EXPECT_NE(ReadFile(out).find(Expand(c.message, busy.Port(), dir)), std::string::npos) << ReadFile(out);
    EXPECT_EQ(ReadFile(out).find("demo-Pw-7c1"), std::string::npos) << "the password is never printed";

    // The start script fails with the server's line, and leaves no server behind.
    const fs::path log = dir / "server.log";
    const fs::path err = dir / "start.txt";
    const fs::path pidFile = dir / "pid.txt";
    const std::string start = "'" + std::string(GC_SOURCE_DIR) + "/scripts/start-demo-server' '" + bin + "' '" +
                              log.string() + "' --user demo --password demo-Pw-7c1 " +
                              Expand(c.options, busy.Port(), dir / "patch") + " > '" + pidFile.string() + "' 2> '" +
                              err.string() + "'";
    const int started = ExitCodeOf(start);
    EXPECT_EQ(started, 1) << ReadFile(err);
    if (started == 0) ::kill(static_cast<pid_t>(std::stol(ReadFile(pidFile))), SIGTERM);  // a server that ran
    EXPECT_NE(ReadFile(err).find(Expand(c.message, busy.Port(), dir)), std::string::npos) << ReadFile(err);
    EXPECT_NE(ReadFile(err).find("the demo server stopped (exit status " + std::to_string(c.status) + ")"),
              std::string::npos)
        << ReadFile(err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoServerPorts,
    ::testing::Values(PortCase{"GamePortInUse", "--game-port {busy}", 1,
                               "demo-server: the game server cannot listen on 127.0.0.1:{busy}: "},
                      PortCase{"DirectoryPortInUse", "--dir-port {busy}", 1,
                               "demo-server: the directory server cannot listen on 127.0.0.1:{busy}: "},
                      PortCase{"PatchPortInUse", "--patch-dir '{dir}' --patch-port {busy}", 1,
                               "demo-server: the patch server cannot listen on 127.0.0.1:{busy}: "},
                      PortCase{"PortPastTheRange", "--game-port 70000", 2,
                               "demo-server: --game-port takes a port from 0 to 65535, not '70000'"},
                      PortCase{"NegativePort", "--patch-dir '{dir}' --patch-port -1", 2,
                               "demo-server: --patch-port takes a port from 0 to 65535, not '-1'"},
                      PortCase{"NotANumber", "--dir-port 29100x", 2,
                               "demo-server: --dir-port takes a port from 0 to 65535"}),
    [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

// On free ports the script hands back the running server's process id once every server listens.
TEST(DemoServerStart, GivesTheServersProcessOnceItListens) {
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    const fs::path dir = MakeTempDir("gc_demo_server_start_");
    const fs::path log = dir / "server.log";
    const fs::path pidFile = dir / "pid.txt";
    const std::string start = "'" + std::string(GC_SOURCE_DIR) + "/scripts/start-demo-server' '" + bin + "' '" +
                              log.string() + "' --user demo --password demo-Pw-7c1 > '" + pidFile.string() + "'";
    ASSERT_EQ(ExitCodeOf(start), 0) << ReadFile(log);
    const pid_t pid = static_cast<pid_t>(std::stol(ReadFile(pidFile)));
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(Ended(pid)) << "the server runs";
    EXPECT_NE(ReadFile(fs::path(log.string() + ".ports")).find("game="), std::string::npos);
    EXPECT_NE(ReadFile(log).find("demo-server: game server on 127.0.0.1:"), std::string::npos) << ReadFile(log);
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return Ended(pid); }, std::chrono::seconds(10))) << "the server ends on SIGTERM";
}

}  // namespace
}  // namespace boot_test
