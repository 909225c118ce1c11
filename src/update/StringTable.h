#pragma once
// PatcherSpace::StringTable: the update screens' own translation table, English source text to the
// text the player sees. A key without an entry shows as itself. Filled once (the update manager
// loads "launcher/stringtable"), read afterwards from the main thread and the installer's thread.

#include <map>
#include <memory>
#include <string>

namespace PatcherSpace {

class StringTable {
public:
    StringTable() = default;

    // Replaces the map with the direct children of `content`'s root, in document order: each child's
    // `origin` and `translation`; a child lacking one of them is skipped, a later `origin` replaces an
    // earlier one. False for text that is not well-formed XML (the table is then empty) and when a
    // child has no attribute at all (the entries before it stay, the rest is not read).
    bool LoadText(const std::string& content);

    // The translation of `origin`, or `origin` itself.
    std::string operator[](const std::string& origin) const;
    std::string Item(const std::string& origin) const { return (*this)[origin]; }

private:
    std::shared_ptr<std::map<std::string, std::string>> m_stringMap;
};

}  // namespace PatcherSpace
