#pragma once
// System::Boxed<T>: a value the scripts hold as userdata. Every boxing makes a new object, so two
// boxings of equal values are equal but never the same object.
//
// A value type names itself for the bridge once, next to its declaration:
//     SYSTEM_VALUE_TYPE(VornicEngine::Vector3, "VornicEngine.Vector3")

#include <string>
#include <cstdint>
#include <type_traits>

#include "system/Object.h"
#include "system/Ref.h"

namespace System {

class ValueType : public Object {
    SYSTEM_TYPE(ValueType, Object, "System.ValueType")
};

// Specialised by SYSTEM_VALUE_TYPE for each boxable value type.
template <typename T>
struct ValueTypeName;

template <typename T>
class Boxed final : public ValueType {
public:
    static const Type& StaticType() {
        static const Type s_type(ValueTypeName<T>::FullName, &ValueType::StaticType());
        return s_type;
    }
    const Type& GetType() const override { return StaticType(); }

    explicit Boxed(const T& value) : Value(value) {}

    bool Equals(const Object* other) const override {
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            auto* that = As<Boxed<T>>(other);
            return that != nullptr && that->Value == Value;
        } else {
            return this == other;
        }
    }

    T Value;
};

template <typename T>
Ref<Boxed<T>> Box(const T& value) {
    return MakeRef<Boxed<T>>(value);
}

}  // namespace System

// The boxed type is registered before main, as SYSTEM_TYPE registers a class.
#define SYSTEM_VALUE_TYPE(ValueTypeName_, FullNameText)                        \
    template <>                                                                \
    struct System::ValueTypeName<ValueTypeName_> {                             \
        static constexpr const char* FullName = FullNameText;                  \
        static inline const ::System::detail::TypeRegistration s_registration{ \
            &::System::Boxed<ValueTypeName_>::StaticType};                     \
    }

// Built-in values the scripts may see boxed.
SYSTEM_VALUE_TYPE(bool, "System.Boolean");
SYSTEM_VALUE_TYPE(int32_t, "System.Int32");
SYSTEM_VALUE_TYPE(int64_t, "System.Int64");
SYSTEM_VALUE_TYPE(float, "System.Single");
SYSTEM_VALUE_TYPE(double, "System.Double");
