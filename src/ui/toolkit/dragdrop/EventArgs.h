#pragma once
// The argument of a UI event message (a boxed bool, float or 2D vector), read with the value
// type's neutral value for a missing or other argument.

#include "engine/math/Vector2.h"
#include "system/Boxed.h"
#include "system/Object.h"

namespace EventArgs {

template <typename T>
T Read(const System::Object* arg) {
    if (const auto* boxed = dynamic_cast<const System::Boxed<T>*>(arg)) return boxed->Value;
    return T{};
}

}  // namespace EventArgs
