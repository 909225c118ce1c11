#pragma once
// The platform configuration: config/platform.xml names the platform and an optional special
// region, config/all_platform_config.xml holds one section per platform. Both are read on first
// use through a text reader (the streaming assets by default) and what was read is cached.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "update/ExpansionPackInfo.h"

class PlatformConfig {
public:
    // An XML element; a null element (`!element`) stands for "none".
    using Element = pugi::xml_node;
    // Reads a configuration file ("config/platform.xml") as text; throws when it cannot.
    using FileReader = std::function<std::string(const std::string& path)>;

    static inline const char* const PlatformFile = "platform.xml";
    static inline const char* const AllPlatformConfigFile = "all_platform_config.xml";

    // The platform name ("default" reads "android"); nullopt when platform.xml cannot be read,
    // after logging "@@error platform.xml:" and the error. The next call tries again.
    static std::optional<std::string> GetPlatForm();
    // The special region, empty when platform.xml has none. Read or parse errors pass on.
    static std::string GetSpecialRegion();
    // The current platform's section of all_platform_config.xml; null when there is none.
    static Element GetAllConfig();
    // The section's first child with this tag, or null. Throws System::NullReferenceException
    // naming the file and the platform when there is no section.
    static Element GetConfig(const std::string& configName);
    static void SetResourceUpdateConfig(Element config);
    static Element GetResourceUpdateConfig();
    // One entry per child of "expansion_pack", in document order.
    static std::vector<ExpansionPackInfo> GetExpansionPackInfoList();

    // Replaces the file reader (null restores the streaming-asset reader) and forgets the cache.
    static void SetFileReader(FileReader reader);
    // Forgets everything read so far.
    static void ResetCache();

private:
    // Reads and parses config/<fileName>; throws a System::Xml::XmlException naming the file.
    static std::shared_ptr<pugi::xml_document> Load(const std::string& fileName);
    static std::string ReadRootAttribute(const pugi::xml_document& doc, const std::string& fileName,
                                         const char* attribute, bool required);

    static std::optional<std::string> m_platformString;
    static std::optional<std::string> m_specialRegion;
    static Element m_allConfig;
    static Element m_updateConfig;
    static std::shared_ptr<pugi::xml_document> s_allConfigDocument;
    static FileReader s_reader;
};
