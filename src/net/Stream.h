#pragma once
// VASK::IO::Stream: a session's decode stream. Besides the bytes it carries the frame decoder's header check
// across calls: `check_policy` is true while the next frame's header has still to pass the policy checks,
// `checked_size` the body length that the header which passed them announced.

#include <cstdint>

#include "net/OctetsStream.h"
#include "net/SessionPolicy.h"

namespace VASK::IO {

class Stream : public Common::OctetsStream {
    SYSTEM_TYPE(Stream, Common::OctetsStream, "VASK.IO.Stream")
public:
    explicit Stream(SessionPolicy* owner = nullptr) : session(owner) {}
    Stream(SessionPolicy* owner, int32_t size) : OctetsStream(size), session(owner) {}

    SessionPolicy* session;
    bool check_policy = true;
    int32_t checked_size = 0;
};

}  // namespace VASK::IO
