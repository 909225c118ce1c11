// The scripts' game server: the directory server's list first, the configuration's address as the
// fallback, and a log line that says which was used and why.
#include <gtest/gtest.h>

#include "app/startup/GameServerChoice.h"

namespace {

TEST(GameServerChoice, TheListFirstTheConfigurationAsTheFallback) {
    struct Case {
        const char* name;
        // No value means the directory server gave no list; text that cannot be parsed is a
        // separate case with its own reason in the log line.
        std::optional<std::string> list;
        std::string configIP;
        std::string ip;
        int32_t port;
        std::string line;
    };
    // Shared by the fallback lines. The path in it is the last argument given to Choose below, so
    // the two must change together.
    const std::string config = "the demo configuration (config/bootstrap.json): ";
    // In the case of bad entries each server fails for one reason: an empty address, port 0, port
    // 70000 above the 16-bit limit of 65535, and a port with trailing text. With no address at all
    // the port still comes back as 29101, so an empty ip is what marks the absence of a server.
    const Case cases[] = {
        {"listed",
         R"(<servers><group name="A"><server address="127.0.0.5" port="7001" preview="false"/></group></servers>)",
         "127.0.0.1", "127.0.0.5", 7001, "# Game server address 127.0.0.5:7001 from the directory server's list"},
        {"preview only when no other",
         R"(<servers><group><server address="127.0.0.9" port="1" preview="true"/></group>
            <group><server address="127.0.0.6" port="7002"/></group></servers>)",
         "127.0.0.1", "127.0.0.6", 7002, "# Game server address 127.0.0.6:7002 from the directory server's list"},
        {"a preview server is better than none",
         R"(<servers><group><server address="127.0.0.9" port="9" preview="true"/></group></servers>)", "127.0.0.1",
         "127.0.0.9", 9, "# Game server address 127.0.0.9:9 from the directory server's list"},
        {"no list", std::nullopt, "127.0.0.1", "127.0.0.1", 29101,
         "# Game server address 127.0.0.1:29101 from " + config + "no list from the directory server"},
        {"unreadable list", "<servers><group>", "127.0.0.1", "127.0.0.1", 29101,
         "# Game server address 127.0.0.1:29101 from " + config + "the directory server's list cannot be read"},
        {"bad entries only",
         R"(<servers><group><server address="" port="1"/><server address="h" port="0"/>
            <server address="h" port="70000"/><server address="h" port="12x"/></group></servers>)",
         "127.0.0.1", "127.0.0.1", 29101,
         "# Game server address 127.0.0.1:29101 from " + config + "the directory server's list names no usable server"},
        {"nothing at all", std::nullopt, "", "", 29101,
         "# Game server address: none configured (no list from the directory server)"},
    };
    // The checks do not stop at a failure, so one run reports each failing case by its name.
    for (const Case& c : cases) {
        const GameServerChoice choice = GameServerChoice::Choose(c.list, c.configIP, 29101, "config/bootstrap.json");
        EXPECT_EQ(choice.ip, c.ip) << c.name;
        EXPECT_EQ(choice.port, c.port) << c.name;
        // Compares the whole line, so rewording the log message means changing the table as well.
        EXPECT_EQ(choice.logLine, c.line) << c.name;
    }
}

}  // namespace
