/*
 * Reads the mini-package flag from XML text already in memory; a missing element means false,
 * while a bad document or value throws.
 */
#include "app/startup/LocalVersion.h"

#include <cctype>
#include <string>

#include <pugixml.hpp>

#include "system/Exception.h"

bool LocalVersion::IsMiniPackage(std::string_view xmlText) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) throw System::FormatException(std::string("config/local_version.xml: ") + parsed.description());
    const pugi::xml_node minipack = doc.document_element().child("minipack");
    if (!minipack) return false;
    // A "minipack" element without a "value" attribute yields an empty string here, which ends in
    // the exception below.
    std::string value = minipack.attribute("value").as_string();
    // The cast to unsigned char is required, as std::tolower is undefined for negative values.
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value == "true") return true;
    if (value == "false") return false;
    throw System::FormatException("config/local_version.xml: minipack value '" + value + "' is not a boolean");
}
