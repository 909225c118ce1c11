#pragma once
// VornicEngine::TemplateSettings: the settings a resource template gives one of its components,
// {"type": "UILabel", "text": "Hello", "width": 200}, read by the reader registered for that type.
// Every getter checks the value's kind and throws System::FormatException naming the setting and
// its owner; numbers must be finite. A key no reader asked for is refused the same way, so a
// misspelt setting fails the load instead of being dropped. The box collider's "size" and "center",
// the animator's "states" and the audio source's "clip" are read here; other subsystems register
// readers for their own components.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class GameObject;

class TemplateSettings {
public:
    // Reads the settings into the component of that type that was just added to `go` (the last one).
    using Reader = std::function<void(GameObject& go, const TemplateSettings& settings)>;
    // Registers the reader for a type name as templates write it (register each spelling a
    // template may use); a later registration replaces the earlier.
    static void Register(const std::string& typeName, Reader reader);
    static bool IsRegistered(const std::string& typeName);
    // Runs the reader registered for `typeName` (none: no settings are read), then refuses any key
    // left unread.
    static void Apply(GameObject& go, const std::string& typeName, const TemplateSettings& settings);

    struct Node;  // the JSON object, defined where templates are read
    TemplateSettings(const Node& node, std::string what);

    bool Has(std::string_view key) const;
    std::string Text(std::string_view key) const;
    float Number(std::string_view key) const;
    // A whole number within int32_t.
    int32_t Integer(std::string_view key) const;
    bool Flag(std::string_view key) const;
    // [x, y, z].
    Vector3 Vector(std::string_view key) const;
    // [r, g, b] or [r, g, b, a], each 0..1 (alpha 1 when left out).
    Color ColorOf(std::string_view key) const;
    // A list of texts.
    std::vector<std::string> Texts(std::string_view key) const;
    // Exactly `count` whole numbers.
    std::vector<int32_t> Integers(std::string_view key, size_t count) const;
    // Each object of a list in turn; each must have its every key read, as the entry must.
    void ForEach(std::string_view key, const std::function<void(const TemplateSettings&)>& read) const;
    // One of `names` (its index); anything else is refused with the names listed.
    int32_t Choice(std::string_view key, const std::vector<std::string_view>& names) const;

    // "the setting \"key\" of <what>" for a reader's own error messages.
    std::string Describe(std::string_view key) const;
    // Throws for the first key nobody read ("type" counts as read).
    void CheckAllRead() const;

private:
    void MarkRead(std::string_view key) const;
    [[noreturn]] void Refuse(std::string_view key, std::string_view why) const;

    const Node& m_node;
    std::string m_what;
    mutable std::vector<std::string> m_read;
};

}  // namespace VornicEngine
