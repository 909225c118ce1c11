#pragma once
// RQK::WPathPoint: one point of a drama path, on a child of the path's scene object. Its settings:
// the travel time of the stretch that ends here (the first point's is not read), the time after
// leaving it within which the speed changes, the field of view here (negative: the path default)
// and a number nothing reads.
#include "content/drama/WEventBase.h"

namespace RQK {

class WPathPoint : public WEventBase {
    SYSTEM_TYPE(WPathPoint, WEventBase, "RQK.WPathPoint")
    COMPONENT_COPY(WPathPoint)
public:
    float mTime = 1.0f;
    float mTimeToNextSpeed = 0.0f;
    float mFov = -1.0f;
    int32_t index = 0;
};

// The cutscene's path point: the same, under its own name.
class CGPathPoint : public WPathPoint {
    SYSTEM_TYPE(CGPathPoint, WPathPoint, "CGPathPoint")
    COMPONENT_COPY(CGPathPoint)
};

}  // namespace RQK
