// The script profiler hook and the native routine actions.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bridge/CoroutineAction.h"
#include "bridge/LuaQProfiler.h"
#include "system/NativeLibrary.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace {

using LuaInterface::LuaQProfiler;

// Reads back the frame number the native library holds, so a test can see from outside whether
// LuaQProfiler::Update made its native call.
const NativeEntry<int32_t (*)()> s_profiledFrame{"exp_lua_qprofiler_frame"};

// A port that was free a moment ago on 127.0.0.1.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address carries port 0, which lets bind choose an unused port; getsockname then
    // reads the choice back. The socket is closed before the return, so the port is free but not
    // reserved.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class Profiler : public ::testing::Test {
protected:
    // The player and the profiler are process-wide, so both are put back before each test; the
    // destructor stops a listener that a test left running.
    Profiler() {
        VornicEngine::Player::Instance().Reset();
        LuaQProfiler::Shutdown();
    }
    ~Profiler() override { LuaQProfiler::Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) VornicEngine::Player::Instance().Step(0.02f);
    }
};

TEST_F(Profiler, UpdateTellsTheFrameOnlyWhileRunning) {
    Frames(3);
    const int32_t before = s_profiledFrame();
    LuaQProfiler::Update();
    EXPECT_EQ(s_profiledFrame(), before) << "not started: no native call";

    LuaQProfiler::Start(FreePort());
    ASSERT_TRUE(LuaQProfiler::IsRunning());
    Frames(2);
    LuaQProfiler::Update();
    EXPECT_EQ(s_profiledFrame(), VornicEngine::Time::frameCount());

    LuaQProfiler::Shutdown();
    EXPECT_FALSE(LuaQProfiler::IsRunning());
    const int32_t stopped = s_profiledFrame();
    // Frames move on after the shutdown, so an Update that still reached the library would change
    // the number read back.
    Frames(2);
    LuaQProfiler::Update();
    EXPECT_EQ(s_profiledFrame(), stopped) << "after shutdown: no native call";
}

TEST_F(Profiler, AStartThatCannotListenLeavesItOff) {
    // These lie outside the usable TCP range of 1 to 65535: 0 and -1 below it, 70000 above.
    for (int32_t port : {0, -1, 70000}) {
        LuaQProfiler::Start(port);
        EXPECT_FALSE(LuaQProfiler::IsRunning()) << port;
    }
    // The port is taken by the first listener: a second profiler cannot listen there.
    const int port = FreePort();
    LuaQProfiler::Start(port);
    ASSERT_TRUE(LuaQProfiler::IsRunning());
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // The kernel completes a loopback connect from the listen backlog, so this needs no Update
    // call on the profiler's side.
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << "the profiler listens";
    ::close(fd);
}

TEST_F(Profiler, ShutdownWithoutStartIsHarmless) {
    LuaQProfiler::Shutdown();
    LuaQProfiler::Shutdown();
    EXPECT_FALSE(LuaQProfiler::IsRunning());
}

TEST(CoroutineActions, AHandleTheLibraryNeverHandedOutIsRefused) {
    // A valid, non-null address that the library did not hand out, so refusing it takes more than
    // a null check.
    int notAnAction = 0;
    EXPECT_FALSE(LuaInterface::CoroutineAction::RunCoroutineActionStep(nullptr));
    EXPECT_FALSE(LuaInterface::CoroutineAction::RunCoroutineActionStep(&notAnAction));
    LuaInterface::CoroutineAction::DeleteCoroutineAction(&notAnAction);
}

}  // namespace
