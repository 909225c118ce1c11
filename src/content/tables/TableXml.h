#pragma once
// TableXml: the XML side of the game's data tables. Load reads a file whole through the pack files
// and parses it with pugixml; the attribute readers apply the tables' value rules: a missing numeric
// attribute is 0 and a present one must be a whole decimal number; a boolean is "true" or "false" in
// any letter case. A value that breaks its rule throws System::FormatException naming the file, the
// element, the attribute and the value.
#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

class TableXml {
public:
    // The parsed document. Throws System::IO::IOException "failed to read file: <path>" and
    // System::FormatException for an XML error or a document without a root element.
    static pugi::xml_document Load(const std::string& path);

    // Present and not empty.
    static bool HasValue(const pugi::xml_node& node, const char* name);
    // Missing: 0; present: a decimal integer (an empty value is a failure).
    static int32_t Int(const pugi::xml_node& node, const char* name);
    // Missing or empty: 0; otherwise a decimal integer.
    static int32_t IntOrEmpty(const pugi::xml_node& node, const char* name);
    static float Float(const pugi::xml_node& node, const char* name);
    static float FloatOrEmpty(const pugi::xml_node& node, const char* name);
    // Missing: false; present: "true" or "false" in any letter case.
    static bool Bool(const pugi::xml_node& node, const char* name);
    // The attribute's text, nullopt when missing.
    static std::optional<std::string> Text(const pugi::xml_node& node, const char* name);
    // The attribute's text, "" when missing.
    static std::string TextOrEmpty(const pugi::xml_node& node, const char* name);

    // The value rules on a text, for values that come from elsewhere than one attribute.
    static int32_t ParseInt(const std::string& text, const pugi::xml_node& node, const char* name);
    static uint32_t ParseHex(const std::string& text, const pugi::xml_node& node, const char* name);
    static bool ParseBool(const std::string& text, const pugi::xml_node& node, const char* name);
    [[noreturn]] static void Fail(const pugi::xml_node& node, const char* name, const std::string& why);
};
