// Any bytes as an asset-bundle header: Load returns, or throws one of the platform's errors; it never
// reads past the data and never leaves the stream outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/ECAssetBundleHeader.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/IO/UnmanagedMemoryStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VornicEngine::Debug::SetEchoToStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    System::IO::UnmanagedMemoryStream stream(data, static_cast<int64_t>(size));
    ECAssetBundleHeader header;
    try {
        header.Load(stream);
        if (stream.Position() > static_cast<int64_t>(size)) std::abort();
    } catch (const System::Exception&) {
        if (!header.deps.empty()) std::abort();
    }
    return 0;
}
