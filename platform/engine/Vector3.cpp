/*
 * Formats the vector for reading, with one decimal per component.
 */
#include "engine/Vector3.h"

#include "system/Format.h"

namespace VornicEngine {

std::string Vector3::ToString() const { return System::Format::String("({0:F1}, {1:F1}, {2:F1})", x, y, z); }

}  // namespace VornicEngine
