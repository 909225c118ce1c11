/*
 * Renders a message argument as text by testing it against one known kind after another; the first
 * match decides the form, and a kind not listed falls through to its full type name. Nothing is
 * thrown for an unexpected kind, unlike MessageArgument::From.
 */
#include "engine/core/MessageArgument.h"

#include "engine/core/GameObject.h"
#include "system/Format.h"

namespace VornicEngine {

std::string DescribeMessageArgument(const System::Object* argument) {
    if (argument == nullptr) return {};
    if (const auto* b = System::As<System::Boxed<bool>>(argument)) return b->Value ? "true" : "false";
    if (const auto* f = System::As<System::Boxed<float>>(argument)) return System::Format::Single(f->Value);
    if (const auto* i = System::As<System::Boxed<int32_t>>(argument)) return std::to_string(i->Value);
    if (const auto* v = System::As<System::Boxed<Vector2>>(argument)) {
        return "(" + System::Format::Single(v->Value.x) + ", " + System::Format::Single(v->Value.y) + ")";
    }
    if (const auto* k = System::As<System::Boxed<KeyCode>>(argument)) {
        const std::string_view name = KeyCodeEnumName(k->Value);
        // A code without an enumeration name is shown as its number.
        return name.empty() ? std::to_string(static_cast<int32_t>(k->Value)) : std::string(name);
    }
    if (const auto* go = System::As<GameObject>(argument)) return go->name();
    return argument->GetType().FullName();
}

}  // namespace VornicEngine
