#pragma once
// A value crossing the Java bridge: nothing (void or null), a boolean, a 32- or 64-bit integer, a
// float or double, a text, or a Java object.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "system/Ref.h"

class AndroidJavaObject;

using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Ref<AndroidJavaObject>>;
using JavaArgs = std::vector<JavaValue>;
