#pragma once
// System::FormatArg: one argument of System::Format. Built implicitly from integers of every
// width, float, double, bool, char, char16_t (a UTF-16 code unit), texts, DateTime, and
// System::Object pointers or Refs (rendered by their ToString(); null renders as nothing).
// It owns what it holds (a copy of a text, a reference to an object), so argument lists may be
// kept and passed around.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "system/DateTime.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace System {

class FormatArg {
public:
    struct Signed {
        int64_t value;
        int bits;
    };
    struct Unsigned {
        uint64_t value;
        int bits;
    };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : m_value(value) {}
    FormatArg(char value) : m_value(value) {}
    // One UTF-16 code unit, as the platform's character type prints: the character itself.
    FormatArg(char16_t value);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>) FormatArg(T value)
        : m_value(Integer(value)) {}
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(const std::string& value) : m_value(value) {}
    FormatArg(std::string&& value) : m_value(std::move(value)) {}
    FormatArg(const char* value) {
        if (value != nullptr) m_value = std::string(value);
    }
    FormatArg(const DateTime& value) : m_value(value) {}
    FormatArg(const Object* value) {
        if (value != nullptr) m_value = Ref<const Object>(value);
    }
    template <typename T>
    FormatArg(const Ref<T>& value) : FormatArg(static_cast<const Object*>(value.Get())) {}

    // The argument rendered with a format ("" for the value's default form). Formats apply to
    // numbers and dates; texts, booleans, characters and objects ignore them.
    std::string ToString(std::string_view format = {}) const;

private:
    // An integer with its width; the variant is built from it directly, not assigned after.
    template <std::integral T>
    static auto Integer(T value) {
        if constexpr (std::is_signed_v<T>) {
            return Signed{static_cast<int64_t>(value), static_cast<int>(sizeof(T) * 8)};
        } else {
            return Unsigned{static_cast<uint64_t>(value), static_cast<int>(sizeof(T) * 8)};
        }
    }

    std::variant<std::monostate, bool, char, Signed, Unsigned, float, double, std::string, DateTime, Ref<const Object>>
        m_value;
};

}  // namespace System
