#pragma once
// Which game server the scripts log in to: the first server of the directory server's list (a
// preview server only when the list has no other), once the update routine has fetched it; else the
// address the settings give (the demo configuration), which stays the fallback. The choice carries
// the log line that says where the address came from, and why the list was not used.

#include <cstdint>
#include <optional>
#include <string>

struct GameServerChoice {
    std::string ip;
    int32_t port = 0;
    std::string logLine;

    // `serverList`: the directory reply's server list (XML: groups of entries with "address", "port"
    // and "preview"), nothing when none arrived. `configSource` names the settings file.
    static GameServerChoice Choose(const std::optional<std::string>& serverList, const std::string& configIP,
                                   int32_t configPort, const std::string& configSource);
};
