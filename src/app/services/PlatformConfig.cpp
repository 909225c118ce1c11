/*
 * Reads the platform name, the special region and the platform's settings from two XML files, and
 * keeps the results in static members. GetConfig goes through GetAllConfig, which asks GetPlatForm
 * for the name that selects the section; file reads go through Load. The cached section is a
 * handle into a parsed document, so the two are stored and dropped together. ResetCache empties
 * the cache, and the next getter call reads the files again.
 */
#include "app/services/PlatformConfig.h"

#include "app/device/StreamingAssetHelper.h"
#include "app/services/XmlException.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

std::optional<std::string> PlatformConfig::m_platformString;
std::optional<std::string> PlatformConfig::m_specialRegion;
PlatformConfig::Element PlatformConfig::m_allConfig;
PlatformConfig::Element PlatformConfig::m_updateConfig;
// Owns the tree that m_allConfig points into; a pugixml node is a plain handle and does not keep
// its document alive.
std::shared_ptr<pugi::xml_document> PlatformConfig::s_allConfigDocument;
PlatformConfig::FileReader PlatformConfig::s_reader;

namespace {

std::string ConfigPath(const std::string& fileName) { return "config/" + fileName; }

}  // namespace

std::shared_ptr<pugi::xml_document> PlatformConfig::Load(const std::string& fileName) {
    const std::string path = ConfigPath(fileName);
    const std::string text = s_reader ? s_reader(path) : StreamingAssetHelper::ReadFileText(path);
    // Blank text gets its own message here, before the parser sees it.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw System::Xml::XmlException(path + ": the file is empty");
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy, so the document stays usable after text goes out of
    // scope.
    const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    if (!result) {
        throw System::Xml::XmlException(path + ": " + result.description() + " at offset " +
                                        std::to_string(result.offset));
    }
    if (!doc->document_element()) throw System::Xml::XmlException(path + ": no root element");
    return doc;
}

std::string PlatformConfig::ReadRootAttribute(const pugi::xml_document& doc, const std::string& fileName,
                                              const char* attribute, bool required) {
    const pugi::xml_attribute attr = doc.document_element().attribute(attribute);
    if (!attr) {
        // An optional attribute that is missing looks the same to the caller as one that is
        // present but empty.
        if (!required) return {};
        throw System::NullReferenceException(ConfigPath(fileName) + ": the root element has no attribute \"" +
                                             attribute + "\"");
    }
    return attr.value();
}

std::optional<std::string> PlatformConfig::GetPlatForm() {
    if (m_platformString) return m_platformString;
    try {
        const auto doc = Load(PlatformFile);
        // The assignment happens after a successful read, so a failure leaves the cache unset.
        m_platformString = ReadRootAttribute(*doc, PlatformFile, "value", true);
    } catch (const std::exception& e) {
        VornicEngine::Debug::Log(std::string("@@error platform.xml:") + e.what());
        return std::nullopt;
    }
    if (*m_platformString == "default") m_platformString = "android";
    return m_platformString;
}

std::string PlatformConfig::GetSpecialRegion() {
    // An engaged but empty string means the file was read and named no region, so it is not read
    // again.
    if (m_specialRegion) return *m_specialRegion;
    const auto doc = Load(PlatformFile);
    m_specialRegion = ReadRootAttribute(*doc, PlatformFile, "special_region", false);
    return *m_specialRegion;
}

PlatformConfig::Element PlatformConfig::GetAllConfig() {
    if (m_allConfig) return m_allConfig;
    const std::optional<std::string> platform = GetPlatForm();
    auto doc = Load(AllPlatformConfigFile);
    // Without a platform name the section stays null, yet the file has already been loaded, so its
    // read and parse errors still reach the caller.
    const Element section = platform ? doc->document_element().child(platform->c_str()) : Element();
    // Just a section that was found is cached. Otherwise the document is freed on return and the
    // next call loads the file again.
    if (section) {
        s_allConfigDocument = std::move(doc);
        m_allConfig = section;
    }
    return m_allConfig;
}

PlatformConfig::Element PlatformConfig::GetConfig(const std::string& configName) {
    const Element all = GetAllConfig();
    if (!all) {
        throw System::NullReferenceException(ConfigPath(AllPlatformConfigFile) + " has no section for platform \"" +
                                             GetPlatForm().value_or("(unknown)") + "\"");
    }
    return all.child(configName.c_str());
}

void PlatformConfig::SetResourceUpdateConfig(Element config) { m_updateConfig = config; }

PlatformConfig::Element PlatformConfig::GetResourceUpdateConfig() {
    // An element given to SetResourceUpdateConfig takes precedence over the platform's own
    // section. Its document is not held here, so whoever set it must keep that document alive.
    return m_updateConfig ? m_updateConfig : GetConfig("resource_update");
}

std::vector<ExpansionPackInfo> PlatformConfig::GetExpansionPackInfoList() {
    std::vector<ExpansionPackInfo> list;
    const Element packs = GetConfig("expansion_pack");
    // A missing "expansion_pack" element is null and has no children, so the list comes back
    // empty.
    for (const Element child : packs.children()) {
        // Skips nodes that are not elements, such as comments, which have no attributes to read.
        if (child.type() != pugi::node_element) continue;
        auto text = [&child](const char* name) -> std::string {
            const pugi::xml_attribute attr = child.attribute(name);
            if (!attr) {
                throw System::NullReferenceException(ConfigPath(AllPlatformConfigFile) + ": expansion pack <" +
                                                     child.name() + "> has no attribute \"" + name + "\"");
            }
            return attr.value();
        };
        list.emplace_back(text("id"), text("name"), text("url"), text("md5"));
    }
    return list;
}

void PlatformConfig::SetFileReader(FileReader reader) {
    s_reader = std::move(reader);
    // Values read through the former reader must not outlive it.
    ResetCache();
}

// Destroys the cached document, so elements obtained earlier from GetAllConfig or GetConfig must
// not be used afterwards. An element set with SetResourceUpdateConfig is forgotten too.
void PlatformConfig::ResetCache() {
    m_platformString.reset();
    m_specialRegion.reset();
    m_allConfig = Element();
    m_updateConfig = Element();
    s_allConfigDocument.reset();
}
