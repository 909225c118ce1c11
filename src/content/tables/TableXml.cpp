/*
 * Loads XML documents and turns attribute texts into numbers, booleans and strings under strict
 * rules. The readers take a node and an attribute name, settle what a missing or empty attribute
 * means, and require the whole text to be consumed by the conversion. A text that breaks a rule
 * ends in Fail, which throws with the element's path from Where, so callers need no error checks
 * of their own.
 */
#include "content/tables/TableXml.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <strings.h>

#include "assets/AFileWrapper.h"
#include "system/Exception.h"

namespace {

// The path of the element in its document, for error texts: "Root/Skill/Perform".
std::string Where(const pugi::xml_node& node) {
    std::string path;
    // Climbs to the root, putting each name in front: "Perform", "Skill/Perform",
    // "Root/Skill/Perform". The document node above the root is not an element and ends the loop.
    for (pugi::xml_node at = node; at && at.type() == pugi::node_element; at = at.parent())
        path = path.empty() ? std::string(at.name()) : std::string(at.name()) + "/" + path;
    // Only the element's own id is added, not its parent's; "ID" is preferred to "id".
    const pugi::xml_attribute id = node.attribute("ID") ? node.attribute("ID") : node.attribute("id");
    if (id) path += " (id " + std::string(id.value()) + ")";
    return path;
}

}  // namespace

pugi::xml_document TableXml::Load(const std::string& path) {
    // The text may go away on return, because load_buffer parses a copy of it.
    const std::string text = AFileWrapper::af_ReadAllText(path);
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw System::FormatException(path + ": XML error at byte " + std::to_string(result.offset) + ": " +
                                      result.description());
    if (!doc.document_element()) throw System::FormatException(path + ": no root element");
    return doc;
}

void TableXml::Fail(const pugi::xml_node& node, const char* name, const std::string& why) {
    throw System::FormatException(Where(node) + ": attribute \"" + name + "\" " + why);
}

bool TableXml::HasValue(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a && a.value()[0] != '\0';
}

int32_t TableXml::ParseInt(const std::string& text, const pugi::xml_node& node, const char* name) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so a leftover ERANGE would reject a good number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // "12a" stops before the end, and "" leaves end at begin, which also keeps front() from being
    // called on an empty text. strtoll skips leading spaces, so " 12" needs its own test; "+12"
    // passes.
    const bool whole = end != begin && *end == '\0' && !std::isspace(static_cast<unsigned char>(text.front()));
    // The value is wider than the result, so 2147483648 converts without ERANGE and is caught by
    // the range test.
    if (!whole || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        Fail(node, name, "is not a whole number: \"" + text + "\"");
    return static_cast<int32_t>(value);
}

uint32_t TableXml::ParseHex(const std::string& text, const pugi::xml_node& node, const char* name) {
    // A two-character prefix (such as 0x), then hexadecimal digits.
    if (text.size() < 3) Fail(node, name, "is not a hexadecimal mask: \"" + text + "\"");
    // "0x1F" leaves "1F", which gives 31.
    const std::string digits = text.substr(2);
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), &end, 16);
    // strtoull would accept a sign and negate the value, and would skip a leading space, so both
    // are refused.
    if (end == digits.c_str() || *end != '\0' || digits.front() == '-' || digits.front() == '+' ||
        std::isspace(static_cast<unsigned char>(digits.front())) || errno == ERANGE ||
        value > std::numeric_limits<uint32_t>::max())
        Fail(node, name, "is not a hexadecimal mask: \"" + text + "\"");
    return static_cast<uint32_t>(value);
}

bool TableXml::ParseBool(const std::string& text, const pugi::xml_node& node, const char* name) {
    if (strcasecmp(text.c_str(), "true") == 0) return true;
    if (strcasecmp(text.c_str(), "false") == 0) return false;
    // Fail never returns, so no return statement is needed after it; an empty text ends here too.
    Fail(node, name, "is not true or false: \"" + text + "\"");
}

int32_t TableXml::Int(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? ParseInt(a.value(), node, name) : 0;
}

int32_t TableXml::IntOrEmpty(const pugi::xml_node& node, const char* name) {
    return HasValue(node, name) ? ParseInt(node.attribute(name).value(), node, name) : 0;
}

float TableXml::Float(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return 0.0f;
    const std::string text = a.value();
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod also reads hexadecimal numbers, "inf" and "nan", which the letter test shuts out;
    // "1e3" passes as 1000, and "1e999" overflows to infinity and fails.
    if (end == begin || *end != '\0' || std::isspace(static_cast<unsigned char>(text.front())) ||
        !std::isfinite(value) || text.find_first_of("xXnNiI") != std::string::npos)
        Fail(node, name, "is not a decimal number: \"" + text + "\"");
    return static_cast<float>(value);
}

float TableXml::FloatOrEmpty(const pugi::xml_node& node, const char* name) {
    return HasValue(node, name) ? Float(node, name) : 0.0f;
}

bool TableXml::Bool(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? ParseBool(a.value(), node, name) : false;
}

std::optional<std::string> TableXml::Text(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

// A missing attribute is a null handle whose value() is "", so no test is needed.
std::string TableXml::TextOrEmpty(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }
