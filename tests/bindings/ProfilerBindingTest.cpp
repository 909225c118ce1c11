// The profiler switch answers the scripts: an update before any start does nothing, a start on a
// port it cannot listen on leaves it off, and a start on a free loopback port runs it until the
// shutdown.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "BindingFixture.h"
#include "bridge/LuaQProfiler.h"

namespace BindingTest {
namespace {

// A port that was free a moment ago on 127.0.0.1.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(BindingFixture, ProfilerSwitchFromScripts) {
    using LuaInterface::LuaQProfiler;
    Run("LuaQProfiler.Update()");
    EXPECT_FALSE(LuaQProfiler::IsRunning()) << "an update before any start does nothing";
    Run("LuaQProfiler.Start(0) LuaQProfiler.Update()");
    EXPECT_FALSE(LuaQProfiler::IsRunning()) << "a port that cannot be listened on leaves it off";
    Run("LuaQProfiler.Start(" + std::to_string(FreePort()) + ") LuaQProfiler.Update()");
    EXPECT_TRUE(LuaQProfiler::IsRunning());
    Run("LuaQProfiler.Shutdown() LuaQProfiler.Update()");
    EXPECT_FALSE(LuaQProfiler::IsRunning());
}

}  // namespace
}  // namespace BindingTest
