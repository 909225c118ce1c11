#pragma once
// The parameter kinds the binder tells apart, as concepts over the C++ type.

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bridge/LuaHashtable.h"
#include "bridge/LuaRegistryRef.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "system/Boxed.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace LuaGenerated {

// Integers of up to 32 bits (not bool) and enumerations: the VM's integer conversion.
template <typename T>
concept SmallIntegerKind = (std::is_integral_v<T> && sizeof(T) <= 4 && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// 64-bit integers and floating point: the VM's number.
template <typename T>
concept WideNumberKind = (std::is_integral_v<T> && sizeof(T) == 8) || std::is_floating_point_v<T>;

// The tagged-table value kinds.
template <typename T>
concept TaggedTableKind = std::same_as<T, VornicEngine::Vector2> || std::same_as<T, VornicEngine::Vector3> ||
    std::same_as<T, VornicEngine::Vector4> || std::same_as<T, VornicEngine::Rect>;

// Other value classes (structures the scripts hold boxed).
template <typename T>
concept BoxedValueKind = !TaggedTableKind<T> && std::is_class_v<T> && requires {
    System::ValueTypeName<T>::FullName;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

// An object of a reference class, held by Ref.
template <typename T>
concept ObjectRefKind = IsRef<T>::value && std::is_base_of_v<System::Object, typename IsRef<T>::Element> &&
                        !std::same_as<T, Ref<LuaInterface::LuaHashtable>> &&
                        !std::same_as<T, Ref<LuaInterface::LuaRegistryRef>>;

// An object of a reference class, as a plain pointer.
template <typename T>
concept ObjectPointerKind =
    std::is_pointer_v<T> && std::is_base_of_v<System::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T>
struct IsVector : std::false_type {};
template <typename E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

// A parameter of a kind the scheme cannot read: always passed as absent (a default value); it keeps
// its argument position. Binding adapters use it in place of the member's own parameter type.
template <typename T>
struct NotRead {
    T value{};
};

// A buffer that the member both reads and fills: always passed as absent, and it takes no argument
// position, so the next parameter reads the position it would have had.
template <typename T>
struct CallerBuffer {
    T value{};
};

// A caller's table that the member fills (a fill-a-list reader): read as a list at its position
// (keys 1..n, n the table's length, each element by its kind, so a bad element fails before the
// member runs) into a new host list of the same length, which the member fills (`items`; `filled`
// says how many). The host list is then dropped: the caller's table is left as it was, and only
// what the member returns (its count) comes back. Nothing is pushed for it.
template <typename T>
struct CallerList {
    std::vector<T> items;
    size_t filled = 0;
};

template <typename T>
struct IsCallerList : std::false_type {};
template <typename T>
struct IsCallerList<CallerList<T>> : std::true_type {};

template <typename T>
struct IsCallerBuffer : std::false_type {};
template <typename T>
struct IsCallerBuffer<CallerBuffer<T>> : std::true_type {};

// The spent result of class T that the binder keeps for the scripts (see HandedBack in LuaResult.h),
// when nothing but the binder holds it: the member may make its next result in it in place of a new
// object, which the binder then hands back in the same userdata. Null when there is none; it takes
// no argument position.
template <typename T>
struct SpentResult {
    Ref<T> value;
};

template <typename T>
struct IsSpentResult : std::false_type {};
template <typename T>
struct IsSpentResult<SpentResult<T>> : std::true_type {};

}  // namespace LuaGenerated
