// The language-library bindings stand in the registration list with their names and function counts,
// and the profiler switch answers the scripts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BindingFixture.h"
#include "bridge/LuaQProfiler.h"

namespace BindingTest {
namespace {

// Evaluates script expressions in the fixture's VM and compares the text they give with a table of
// class names, package keys and function counts. A Registered row becomes one parameterised case
// that looks at the global, its package.loaded entry and the table named after the global with "_"
// appended. Two separate tests cover a type that has no script functions and the profiler switch,
// whose state is read from C++ after the script calls.
struct Registered {
    const char* global;
    const char* packageKey;
    int functions;
};

class IORegistration : public BindingFixture, public ::testing::WithParamInterface<Registered> {};

// A missing function table counts as zero through `or {}`, so the case fails on the count and not
// on a script error. Binding or dropping a function means changing the count in the rows below.
TEST_P(IORegistration, GlobalPackageAndFunctionTable) {
    const Registered& r = GetParam();
    const std::string g = r.global;
    EXPECT_EQ(Eval("type(" + g + ")"), "table");
    EXPECT_EQ(Eval("package.loaded['" + std::string(r.packageKey) + "'].name"), g);
    // Every script function stands in the function table under its name followed by "_" (beside the
    // collection hook).
    EXPECT_EQ(
        Eval("(function() local n = 0 for k, v in pairs(" + g +
             "_ or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end return n end)()"),
        std::to_string(r.functions));
}

// The global serves as the case name because gtest does not accept the dots of a package key
// there.
INSTANTIATE_TEST_SUITE_P(Classes, IORegistration,
                         ::testing::Values(Registered{"BinaryReader", "System.IO.BinaryReader", 18},
                                           Registered{"BinaryWriter", "System.IO.BinaryWriter", 15},
                                           Registered{"File", "System.IO.File", 45},
                                           Registered{"Directory", "System.IO.Directory", 30},
                                           Registered{"FileStream", "System.IO.FileStream", 29},
                                           Registered{"FileInfo", "System.IO.FileInfo", 19},
                                           Registered{"StreamReader", "System.IO.StreamReader", 11},
                                           Registered{"StreamWriter", "System.IO.StreamWriter", 11},
                                           Registered{"LuaQProfiler", "LuaQProfiler", 3}),
                         [](const auto& info) { return std::string(info.param.global); });

// The script returns the first function name it finds, so a failure shows which function turned
// up. rawget keeps a metatable on _G from answering for an absent table.
TEST_F(BindingFixture, FileSecurityIsATypeWithoutFunctions) {
    EXPECT_EQ(Eval("package.loaded['System.Security.AccessControl.FileSecurity'].name"), "FileSecurity");
    EXPECT_EQ(Eval("type(FileSecurity)"), "table");
    EXPECT_EQ(Eval("(function() for k in pairs(rawget(_G, 'FileSecurity_') or {}) do "
                   "if k:sub(1, 2) ~= '__' then return k end end return 'none' end)()"),
              "none");
}

// A port that was free a moment ago on 127.0.0.1.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port stays zero from the initialiser, which asks the kernel to choose one at bind;
    // getsockname then reads that choice back.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is held in network byte order: 8080 is stored as the bytes 1F 90, which a
    // little-endian machine would read as 36895 without ntohs.
    return ntohs(addr.sin_port);
}

// The steps depend on their order, as each expectation starts from the state the previous step
// left. The closing shutdown also leaves the switch off for tests that follow in the same process.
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
