#pragma once
// VornicEngine::MessageArgument<T>: the typed view of a named message's argument. A message carries
// one System::Object*: none (null), a scene object, or a boxed value (bool, float, Vector2, KeyCode,
// ...; System::Box). A handler registered as a method that takes a T,
//     RegisterMessage<&Button::OnPress>("OnPress");   // void OnPress(bool pressed)
// receives the argument unboxed. An argument of another kind is the sender's fault: the call throws
// ArgumentException naming the message's expected type, which the message dispatch logs.
//
// Describe(argument) renders an argument for logs and tests: "" for none, "true"/"false", a float in
// the general form, "(x, y)" for a 2D vector, a key code's enumeration name, a scene object's name.

#include <string>
#include <type_traits>

#include "engine/core/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"
#include "system/Exception.h"

namespace VornicEngine {

class GameObject;

template <typename T>
struct MessageArgument {
    // A boxed value of exactly T; ints are widened to float where a float is asked.
    static T From(System::Object* argument) {
        if (auto* boxed = System::As<System::Boxed<T>>(argument)) return boxed->Value;
        if constexpr (std::is_same_v<T, float>) {
            if (auto* i = System::As<System::Boxed<int32_t>>(argument)) return static_cast<float>(i->Value);
            if (auto* d = System::As<System::Boxed<double>>(argument)) return static_cast<float>(d->Value);
        }
        throw System::ArgumentException(std::string("message argument: expected ") +
                                        System::Boxed<T>::StaticType().FullName() + ", got " +
                                        (argument != nullptr ? argument->GetType().FullName() : std::string("none")));
    }
};

// Objects travel as themselves; none is a null object.
template <typename T>
requires std::is_pointer_v<T>
struct MessageArgument<T> {
    static T From(System::Object* argument) {
        using Pointee = std::remove_pointer_t<T>;
        if (argument == nullptr) return nullptr;
        if (auto* obj = System::As<Pointee>(argument)) return obj;
        throw System::ArgumentException(std::string("message argument: expected ") + Pointee::StaticType().FullName() +
                                        ", got " + argument->GetType().FullName());
    }
};

std::string DescribeMessageArgument(const System::Object* argument);

}  // namespace VornicEngine
