/*
 * Parses the translation XML into a map and looks source texts up in it, falling back to the text
 * itself.
 */
#include "update/StringTable.h"

#include <pugixml.hpp>

namespace PatcherSpace {

bool StringTable::LoadText(const std::string& content) {
    // A fresh map replaces the old one before parsing, so failed loads keep no earlier entries,
    // and copies of this table made before go on reading the old map.
    m_stringMap = std::make_shared<std::map<std::string, std::string>>();
    pugi::xml_document doc;
    if (!doc.load_buffer(content.data(), content.size())) return false;
    const pugi::xml_node root = doc.document_element();
    if (!root) return false;
    for (const pugi::xml_node child : root.children()) {
        // Comments and text between the entries are nodes too and are passed over.
        if (child.type() != pugi::node_element) continue;
        if (!child.first_attribute()) return false;
        const pugi::xml_attribute origin = child.attribute("origin");
        const pugi::xml_attribute translation = child.attribute("translation");
        if (!origin || !translation) continue;
        (*m_stringMap)[origin.value()] = translation.value();
    }
    return true;
}

std::string StringTable::operator[](const std::string& origin) const {
    if (m_stringMap) {
        if (auto it = m_stringMap->find(origin); it != m_stringMap->end()) return it->second;
    }
    return origin;
}

}  // namespace PatcherSpace
