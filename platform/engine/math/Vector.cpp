// Indexed access of the vector types, with the engine's range check.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// Serves the const and the writable operators below: V is passed as const or not, and auto& then
// returns a read-only or a writable reference. N is the number of components, so for Vector3 index
// 2 passes and 3 or -1 throws before any memory is touched.
template <typename V, int N>
auto& Component(V& v, int index, const char* what) {
    if (index < 0 || index >= N) {
        throw System::IndexOutOfRangeException(std::string("Invalid ") + what + " index " + std::to_string(index) +
                                               "!");
    }
    // Counts floats on from x, so the components must stay adjacent and in order.
    return (&v.x)[index];
}

}  // namespace

float Vector2::operator[](int index) const { return Component<const Vector2, 2>(*this, index, "Vector2"); }
float& Vector2::operator[](int index) { return Component<Vector2, 2>(*this, index, "Vector2"); }
float Vector3::operator[](int index) const { return Component<const Vector3, 3>(*this, index, "Vector3"); }
float& Vector3::operator[](int index) { return Component<Vector3, 3>(*this, index, "Vector3"); }
float Vector4::operator[](int index) const { return Component<const Vector4, 4>(*this, index, "Vector4"); }
float& Vector4::operator[](int index) { return Component<Vector4, 4>(*this, index, "Vector4"); }

}  // namespace VornicEngine
