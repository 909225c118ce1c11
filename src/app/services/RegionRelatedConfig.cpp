/*
 * Looks up settings that vary by publishing region in a fixed table, keyed first by setting name
 * and then by region. The one-argument lookup takes the region from PlatformConfig and hands over
 * to the two-argument one, which falls back to the "default" entry.
 */
#include "app/services/RegionRelatedConfig.h"

#include "app/services/PlatformConfig.h"

const std::map<std::string, std::map<std::string, std::string>>& RegionRelatedConfig::Table() {
    // Deployment values: collectors of the mainland and of the Taiwan / Hong Kong publishing.
    static const std::map<std::string, std::map<std::string, std::string>> s_table = {
        {BiLogUrl,
         {{"default", "https://bilog.velmora-games.net/clientBiLog?"},
          {"cnios", "https://bilog.velmora-games.net/clientBiLog?"},
          {"twios", "https://bilog-tw.velmora-games.net/clientBiLog?"},
          {"hkios", "https://bilog-tw.velmora-games.net/clientBiLog?"}}},
        {BiLogUrlBak,
         {{"default", "https://203.0.113.17/clientBiLog?"},
          {"cnios", "https://203.0.113.17/clientBiLog?"},
          {"twios", "https://198.51.100.42/clientBiLog?"},
          {"hkios", "https://198.51.100.42/clientBiLog?"}}},
        {FennickAppId, {{"default", "4c1e9a07b2"}, {"cnios", "d83f5e6a91"}}},
        {ChannelID, {{"default", "201"}, {"cnios", "202"}, {"twios", "632"}, {"hkios", "622"}}},
    };
    return s_table;
}

std::string RegionRelatedConfig::GetConfigStringValue(const std::string& config_name) {
    // An unknown name returns here before the platform file is touched, so it cannot raise a read
    // error.
    if (Table().find(config_name) == Table().end()) return {};
    return GetConfigStringValue(config_name, PlatformConfig::GetSpecialRegion());
}

std::string RegionRelatedConfig::GetConfigStringValue(const std::string& config_name, const std::string& region) {
    const auto setting = Table().find(config_name);
    if (setting == Table().end()) return {};
    const auto value = setting->second.find(region);
    if (value != setting->second.end()) return value->second;
    // Reached for an empty or unlisted region. ChannelID for "twios" is found directly as "632",
    // while FennickAppId has no "twios" entry and yields its default.
    const auto fallback = setting->second.find("default");
    return fallback != setting->second.end() ? fallback->second : std::string();
}
