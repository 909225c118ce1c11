/*
 * Wraps a vector as a pooled object, with checked indexing and a printable form. ToString borrows
 * a pooled text builder and has ElementText turn each element into UTF-8, choosing the conversion
 * from the element type at compile time. The vector itself is public, so code that uses it
 * directly bypasses the index check.
 */
#pragma once
// Kestrane::PList<T>: a pooled list. Acquiring does nothing; releasing empties it and keeps its
// storage. Its text form is "[a],[b],..." with "null" for a null element.

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "system/Exception.h"
#include "system/Format.h"
#include "system/Ref.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/OP_Base.h"
#include "ui/toolkit/richtext/PStringBuilder.h"

namespace Kestrane {

namespace detail {

// The text form of one element, as the list prints it.
template <typename T>
std::string ElementText(const T& value) {
    // A type with a Get() is treated as a reference, so null is tested before ToString is called
    // through it.
    if constexpr (requires { value.Get(); }) {
        return value.Get() == nullptr ? std::string("null") : value->ToString();
    } else if constexpr (std::is_pointer_v<T>) {
        return value == nullptr ? std::string("null") : value->ToString();
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        return System::Text::Utf::ToUtf8(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return System::Format::String("{0}", value);
    } else {
        // Other types need a const ToString of their own.
        return value.ToString();
    }
}

}  // namespace detail

template <typename T>
class PList : public PoolableObject {
public:
    static const System::Type& StaticType() {
        static const System::Type s_type("Kestrane.PList", &PoolableObject::StaticType());
        return s_type;
    }
    const System::Type& GetType() const override { return StaticType(); }

    std::vector<T> list;

    std::size_t Count() const { return list.size(); }
    void Add(T value) { list.push_back(std::move(value)); }
    const std::vector<T>& Items() const { return list; }
    // Iteration is read-only, since a const function yields const iterators; adding during a loop
    // may move the storage and invalidate them.
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
    // Throws IndexOutOfRangeException outside 0..Count-1.
    T& operator[](std::size_t index) {
        CheckIndex(index);
        return list[index];
    }
    const T& operator[](std::size_t index) const {
        CheckIndex(index);
        return list[index];
    }

    std::string ToString() const override {
        // A list nested in this one takes a builder of its own, as this one stays acquired until
        // the Dispose below.
        Ref<PStringBuilder> sb = OP_PStringBuilder::Acquire();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) sb->Append(u',');
            sb->Append(u'[');
            sb->AppendUtf8(detail::ElementText(list[i]));
            sb->Append(u']');
        }
        // Copied out first, because Dispose empties the builder.
        std::string text = sb->ToString();
        sb->Dispose();
        return text;
    }

    void OnAcquire() override {}
    // Elements are dropped, not disposed: a list that owns pooled objects must return them itself,
    // as HtmlChunkCollection does in its override.
    void OnRelease() override { list.clear(); }

private:
    // The index is unsigned, so a negative argument wraps to a huge value and is rejected too.
    void CheckIndex(std::size_t index) const {
        if (index >= list.size())
            throw System::IndexOutOfRangeException("Index was outside the bounds of the list: " +
                                                   std::to_string(index));
    }
};

}  // namespace Kestrane
