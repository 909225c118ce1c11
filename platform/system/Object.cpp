/*
 * Hashes an object by its address, folding the upper half into the lower.
 */
#include "system/Object.h"

#include <functional>

namespace System {

int32_t Object::GetHashCode() const {
    const auto bits = reinterpret_cast<std::uintptr_t>(this);
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

}  // namespace System
