// Every read of the marshalling stream driven over arbitrary bytes: a read either succeeds inside the used
// bytes or raises MarshalException, and a failing fixed-width read leaves the position where it was.

#include <cstddef>
#include <cstdint>

#include "net/NetLog.h"

#include "net/OctetsStream.h"
#include "system/Exception.h"

using VASK::Common::MarshalException;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoders' warnings would only flood the fuzzer's output.
    static const bool s_quiet = (VASK::NetLog::SetSink([](VASK::NetLog::Level, std::string_view) {}), true);
    (void)s_quiet;
    if (size < 2) return 0;
    // The first half of the input is the program of reads, the second half the stream.
    const size_t ops = size / 2;
    OctetsStream os{Octets(std::span<const uint8_t>(data + ops, size - ops))};
    for (size_t i = 0; i < ops; ++i) {
        const int32_t before = os.position();
        bool fixed = false;
        try {
            switch (data[i] % 16) {
                case 0:
                    fixed = true;
                    os.unmarshal_byte();
                    break;
                case 1:
                    fixed = true;
                    os.unmarshal_boolean();
                    break;
                case 2:
                    fixed = true;
                    os.unmarshal_short();
                    break;
                case 3:
                    fixed = true;
                    os.unmarshal_int();
                    break;
                case 4:
                    fixed = true;
                    os.unmarshal_long();
                    break;
                case 5:
                    fixed = true;
                    os.unmarshal_float();
                    break;
                case 6:
                    fixed = true;
                    os.unmarshal_double();
                    break;
                case 7:
                    os.uncompact_uint32();
                    break;
                case 8:
                    os.uncompact_sint32();
                    break;
                case 9:
                    os.unmarshal_Octets();
                    break;
                case 10:
                    os.unmarshal_OctetsStream();
                    break;
                case 11:
                    os.unmarshal_bytes();
                    break;
                case 12: {
                    Octets into;
                    os.unmarshal(into, data[i] >> 4);
                    break;
                }
                case 13:
                    os.unmarshal_String();
                    break;
                case 14:
                    os.Begin();
                    break;
                default:
                    os.Rollback();
                    break;
            }
        } catch (const MarshalException&) {
            if (fixed && os.position() != before) __builtin_trap();
        }
        if (os.position() < 0 || os.position() > os.size()) __builtin_trap();
    }
    return 0;
}
