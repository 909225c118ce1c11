// The main of a fuzz target in the sanitizer test build: it runs every seed of the target's corpus once
// through LLVMFuzzerTestOneInput and fuzzes nothing, as libFuzzer does with -runs=0. The empty input runs
// first (libFuzzer always tries it), then each file named on the command line and each regular file of a
// folder named there, in name order. Arguments that start with '-' are libFuzzer's options and are
// ignored. Each input is copied into a buffer of exactly its size, so a read past its end is caught by
// AddressSanitizer. An argument that cannot be read fails the run: a seed that is silently skipped
// proves nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);
// Optional in a target, as for libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "seed runner: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "seed runner: cannot read %s\n", path.c_str());
        return false;
    }
    const std::unique_ptr<uint8_t[]> input(new uint8_t[std::max<std::size_t>(bytes.size(), 1)]);
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
    return true;
}

// The regular files of a folder (not its sub-folders), in name order; false when it cannot be listed.
bool FolderFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        if (it->is_regular_file(kind_error)) files.push_back(it->path());
    }
    if (error) {
        std::fprintf(stderr, "seed runner: cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    const uint8_t empty = 0;
    LLVMFuzzerTestOneInput(&empty, 0);
    std::size_t ran = 1;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (argv[i][0] == '-') continue;
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg, error)) {
            if (!FolderFiles(arg, files)) return 1;
        } else {
            files.push_back(arg);
        }
        for (const auto& file : files) {
            if (!RunFile(file)) return 1;
            ++ran;
        }
    }
    std::printf("seed runner: %zu inputs ran\n", ran);
    return 0;
}
