#pragma once
// What the frame decoder asks of the session that owns a receive stream: whether the session's state allows
// a message type, and whether its manager accepts a type with an announced body length. The session layer
// implements it; a stream without a session accepts everything.

#include <cstdint>

namespace VASK::IO {

class SessionPolicy {
public:
    virtual ~SessionPolicy() = default;
    virtual bool StatePolicy(int32_t type) = 0;
    virtual bool InputPolicy(int32_t type, int32_t size) = 0;
};

}  // namespace VASK::IO
