#pragma once
// The distribution channels for which the crash reporter is not started.

#include <map>
#include <string>

class DisableFennickChannel {
public:
    static inline const std::map<std::string, bool> channelID = {
        {"622", true}, {"623", true}, {"632", true}, {"633", true}};

    static bool Contains(const std::string& channel) { return channelID.find(channel) != channelID.end(); }
};
