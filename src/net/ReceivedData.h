#pragma once
// VASK::ReceivedData: a raw message decoded off a receive stream, made together with its body stream in one
// pooled block. One is made for nearly every received message, so the message and its body cost one block
// instead of two, and the body lies beside the message that reads it. When a message ends while nothing else
// holds its body, the body stays in the block with its storage and serves the block's next message: that
// message takes no storage, makes no stream and changes no count of its body. To everything else it is a
// CommonData whose m_os is an OctetsStream: neither adds a type of its own.
//
// The body may outlive the message (a script or a caller keeps m_os, and may hand it to another thread): the
// kept body stays valid and unchanged, and the block goes back to its pool when the last of the two ends.

#include <cstddef>
#include <cstdint>

#include "net/CommonData.h"
#include "net/OctetsStream.h"

namespace VASK {

class ReceivedData final : public CommonData {
public:
    // A raw message of type `type` whose body is the next `size` bytes of `from`, read from its position, which
    // moves past them. Fewer bytes than `size` left raise MarshalException and leave `from` as it was.
    static Ref<CommonData> Take(int32_t type, Common::OctetsStream& from, int32_t size);

    ~ReceivedData() override;
    static void operator delete(void* p, std::size_t size) noexcept;

private:
    class Body;
    struct Block;
    struct Keeper;
    ReceivedData(int32_t type, Ref<Common::OctetsStream> body) noexcept;
    // The blocks come from a pool of their own.
    static Block* TakeBlock();
    static void GiveBlock(Block* block) noexcept;
};

}  // namespace VASK
