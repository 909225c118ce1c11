// Any bytes as the directory server's game-server list: the choice is a listed server with an
// address and a port of 1..65535, or the configured fallback, and its log line says which.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup/GameServerChoice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list(reinterpret_cast<const char*>(data), size);
    const GameServerChoice choice = GameServerChoice::Choose(list, "127.0.0.1", 29101, "config/bootstrap.json");
    const bool listed = choice.logLine.find("from the directory server's list") != std::string::npos;
    if (listed) {
        if (choice.ip.empty() || choice.port < 1 || choice.port > 65535) std::abort();
    } else if (choice.ip != "127.0.0.1" || choice.port != 29101 ||
               choice.logLine.find("from the demo configuration (config/bootstrap.json)") == std::string::npos) {
        std::abort();
    }
    return 0;
}
