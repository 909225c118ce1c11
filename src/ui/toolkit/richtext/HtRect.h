#pragma once
// Kestrane::HtRect, HtPoint, HtSize: the engine's integer geometry (y grows downwards from the top of
// the text). Their text forms appear in log messages.

#include <cstdint>
#include <string>

#include "system/Format.h"

namespace Kestrane {

struct HtRect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const HtRect&) const = default;
    std::string ToString() const {
        return System::Format::String("(X:{0} Y:{1} Width:{2} Height:{3})", X, Y, Width, Height);
    }
};

struct HtPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const HtPoint&) const = default;
    std::string ToString() const { return System::Format::String("(X:{0} Y:{1})", X, Y); }
};

struct HtSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const HtSize&) const = default;
    std::string ToString() const { return System::Format::String("(Width:{0} Height:{1})", Width, Height); }
};

}  // namespace Kestrane
