#pragma once
// Kestrane::HtAttributes: a tag's attributes, names compared without regard to (ASCII) case. Few
// attributes stand on one tag, so they are a list searched in order; clearing keeps the entries'
// storage, so re-reading markup allocates nothing once warm.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrane {

class HtAttributes {
public:
    struct Entry {
        std::u16string name;
        std::u16string value;
    };

    static bool SameName(std::u16string_view a, std::u16string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Fold(a[i]) != Fold(b[i])) return false;
        }
        return true;
    }

    // The value, or null when the attribute is absent.
    const std::u16string* Get(std::u16string_view name) const {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (SameName(m_entries[i].name, name)) return &m_entries[i].value;
        }
        return nullptr;
    }
    // A repeated name overwrites the earlier value.
    void Set(std::u16string_view name, std::u16string_view value) {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (SameName(m_entries[i].name, name)) {
                m_entries[i].value.assign(value);
                return;
            }
        }
        if (m_count == m_entries.size()) {
            m_entries.emplace_back();
            m_entries.back().value.reserve(48);  // most values (links, colours) fit without growing
        }
        Assign(m_entries[m_count].name, name);
        Assign(m_entries[m_count].value, value);
        ++m_count;
    }
    void Clear() { m_count = 0; }
    std::size_t Count() const { return m_count; }
    const Entry& At(std::size_t i) const { return m_entries[i]; }
    void CopyFrom(const HtAttributes& other) {
        Clear();
        for (std::size_t i = 0; i < other.m_count; ++i) Set(other.m_entries[i].name, other.m_entries[i].value);
    }

private:
    // The units as the string's whole text, in its own storage (`from` is another string's, or
    // `to` itself when an entry is copied onto itself). Emptying and appending copies into the room
    // already there, without the fill a resize makes first.
    static void Assign(std::u16string& to, std::u16string_view from) {
        if (from.data() == to.data() && from.size() == to.size()) return;
        to.clear();
        to.append(from.data(), from.size());
    }
    static char16_t Fold(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch; }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
};

}  // namespace Kestrane
