#pragma once
// VornicEngine::ResetOnCopy<T>: a member that a copy of its object does not take: the copy starts as
// a new object's member does. It keeps no room for that first value (NotCopied keeps it beside the
// member, to start a copy from the member's initializer), so a member that an object reads every
// frame (a list, a reference, a link or a flag) takes the room of a T alone.
//
// A member of class type starts as T{}; T itself is the base, so its members are at hand. A number,
// flag, enumeration or raw pointer starts as T{}, or as the value its type names
// (`ResetOnCopy<int32_t, -1>`), and reads and writes like a T, as NotCopied's does.
//
// Its copy constructor is explicit, as NotCopied's.

#include <type_traits>
#include <utility>

#include "engine/core/NotCopied.h"

namespace VornicEngine {

template <typename T, auto... Initial>
class ResetOnCopy;

template <typename T>
requires std::is_class_v<T>
class ResetOnCopy<T> : public T {
public:
    ResetOnCopy() = default;
    explicit ResetOnCopy(const ResetOnCopy& /*other*/) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) = delete;
    template <typename U>
    ResetOnCopy& operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

    T& get() { return *this; }
    const T& get() const { return *this; }
};

template <typename T, auto... Initial>
requires(!std::is_class_v<T> && sizeof...(Initial) <= 1) class ResetOnCopy<T, Initial...>
    : public detail::MemberValue<T, ResetOnCopy<T, Initial...>> {
    using Base = detail::MemberValue<T, ResetOnCopy<T, Initial...>>;

public:
    // The value a new member and a copy start with.
    static constexpr T kInitial{Initial...};

    ResetOnCopy() : Base(kInitial) {}
    explicit ResetOnCopy(const ResetOnCopy& /*other*/) : Base(kInitial) {}
    ResetOnCopy& operator=(const ResetOnCopy&) = delete;
    using Base::operator=;
};

}  // namespace VornicEngine
