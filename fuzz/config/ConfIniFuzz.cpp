// Any bytes as the INI configuration file (VASK::Common::Conf, in its default reading encoding): the
// reader keeps what it could read and reports the rest, and never fails in any other way. Inputs go
// to two files in turn, since the reader skips a file it has read that is unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "net/common/Conf.h"

namespace {

std::string g_files[2];
int g_next = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto dir = std::filesystem::temp_directory_path();
    for (int i = 0; i < 2; ++i)
        g_files[i] = (dir / ("fuzz-conf-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".conf")).string();
    std::atexit([] {
        for (const std::string& file : g_files) std::filesystem::remove(file);
    });
    // The reader reports a malformed file on standard output: keep the fuzzer's output readable.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& file = g_files[g_next];
    g_next = 1 - g_next;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    VASK::Common::Conf& conf = VASK::Common::Conf::GetInstance(file, "");
    for (const auto& [section, keys] : conf.confhash) {
        for (const auto& [key, value] : keys) {
            if (conf.find(section, key) != value) std::abort();
        }
    }
    return 0;
}
