#pragma once
// The built-in settings that differ by publishing region: the telemetry collector and its backup,
// the crash reporter's application id and the channel id. The row is chosen by the special region
// of the platform configuration; a region a setting lacks reads the "default" value.

#include <map>
#include <string>

class RegionRelatedConfig {
public:
    static inline const std::string BiLogUrl = "BiLogUrl";
    static inline const std::string BiLogUrlBak = "BiLogUrlBak";
    static inline const std::string FennickAppId = "FennickAppId";
    static inline const std::string ChannelID = "ChannelID";

    // The setting's value for the special region; empty for a name that is not a setting.
    static std::string GetConfigStringValue(const std::string& config_name);
    // The value for a given region, as GetConfigStringValue picks it.
    static std::string GetConfigStringValue(const std::string& config_name, const std::string& region);

    // Setting name -> region -> value.
    static const std::map<std::string, std::map<std::string, std::string>>& Table();
};
