// The frame decoder fed arbitrary bytes in arbitrary segments, and every message class read from each
// decoded body. A complete frame that cannot be read must raise ProtocolException; nothing else may escape
// except the documented errors of a message's own reading.

#include <cstddef>
#include <cstdint>
#include <algorithm>

#include "net/NetLog.h"

#include "net/CommonData.h"
#include "net/ProtocolException.h"
#include "net/Stream.h"
#include "net/messages/Challenge.h"
#include "net/messages/DeviceInfo.h"
#include "net/messages/DirInfo.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/GetClientData.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/KeyExchange.h"
#include "net/messages/MarshalData.h"
#include "net/messages/Response.h"

using VASK::Common::MarshalException;
using VASK::Common::OctetsStream;

namespace {

// What was read writes back to bytes that read as the same message: writing that again gives the same
// bytes. (The bytes themselves may differ from the input: a length of 64 to 127 reads from one byte but
// is written in two, and a length can be written in a longer form than needed.)
template <typename T>
void ReadAs(const OctetsStream& body) {
    OctetsStream copy(body);
    T message;
    try {
        message.unmarshal(copy);
    } catch (const MarshalException&) {
        return;
    } catch (const System::ArgumentException&) {  // a repeated resource-version key
        return;
    }
    OctetsStream again;
    message.marshal(again);
    OctetsStream reread(again);
    T second;
    try {
        second.unmarshal(reread);
    } catch (const std::exception&) {
        __builtin_trap();  // what the message wrote does not read back
    }
    if (!reread.eos()) __builtin_trap();
    OctetsStream third;
    second.marshal(third);
    if (third.size() != again.size() ||
        !std::equal(third.bytes().begin(), third.bytes().end(), again.bytes().begin())) {
        __builtin_trap();
    }
}

void ReadEveryMessage(const OctetsStream& body) {
    ReadAs<VASK::Challenge>(body);
    ReadAs<VASK::KeyExchange>(body);
    ReadAs<VASK::Response>(body);
    ReadAs<VASK::DeviceInfo>(body);
    ReadAs<VASK::GameDataSend>(body);
    ReadAs<VASK::MarshalData>(body);
    ReadAs<VASK::KeepAlive>(body);
    ReadAs<VASK::GetClientData>(body);
    ReadAs<VASK::DirInfo>(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoders' warnings would only flood the fuzzer's output.
    static const bool s_quiet = (VASK::NetLog::SetSink([](VASK::NetLog::Level, std::string_view) {}), true);
    (void)s_quiet;
    if (size == 0) return 0;
    // The first byte chooses the segment size the socket delivers.
    const size_t segment = 1 + data[0] % 64;
    ++data;
    --size;
    VASK::IO::Stream stream;
    size_t at = 0;
    try {
        while (at < size) {
            size_t n = std::min(segment, size - at);
            stream.append(data + at, n);
            at += n;
            while (Ref<VASK::IO::Protocol> p = VASK::IO::Protocol::Decode(stream)) {
                if (auto raw = System::RefAs<VASK::CommonData>(p)) ReadEveryMessage(*raw->GetData());
                if (auto wrapped = System::RefAs<VASK::CommonData>(p); wrapped && p->type == 56) {
                    VASK::MarshalData outer;
                    OctetsStream body(*wrapped->GetData());
                    try {
                        outer.unmarshal(body);
                        VASK::IO::Protocol::DecodeMarshal(outer.data);
                    } catch (const MarshalException&) {}
                }
            }
        }
    } catch (const VASK::IO::ProtocolException&) {
        // The session closes here.
    }
    return 0;
}
