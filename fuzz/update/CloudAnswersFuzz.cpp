// Any bytes as the cloud storage server's answers to a sliced upload: the first request's answer
// either ends the upload, gives a session with a slice size of 64 KiB to 3 MiB, or is refused with
// a FormatException; a slice's answer gives its code or is refused the same way. No other
// exception escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/Exception.h"
#include "update/cloud/JubCloud.h"

using Harnfeld::JubApi::Api::JubCloud;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    try {
        const JubCloud::SliceInitAnswer init = JubCloud::ReadSliceInitAnswer(answer);
        if (!init.ends && (init.sliceSize < 64 * 1024 || init.sliceSize > 3 * 1024 * 1024)) __builtin_trap();
    } catch (const System::FormatException&) {}
    try {
        (void)JubCloud::ReadSliceAnswerCode(answer);
    } catch (const System::FormatException&) {}
    return 0;
}
