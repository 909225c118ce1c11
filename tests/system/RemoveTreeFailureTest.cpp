// A tree removal that the kernel refuses part of: RemoveTree says so (false, with the refusal's
// errno), and still removes every entry it is allowed to, deep in the tree and beside the refused
// ones. Each case runs in a child process of its own, whose refusal filter cannot be lifted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/NoOpenat2.h"
#include "system/IO/ConfinedFolder.h"

namespace {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;

// From here on, this process's unlinkat calls whose flags are exactly `flags` fail with `answer`.
void RefuseUnlinkat(uint32_t flags, int answer) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_unlinkat, 0, 3),
        // The low half of the third argument (little-endian).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(uint64_t)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, flags, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(answer) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    InstallSyscallFilter(filter, std::size(filter), "the unlinkat filter");
}

TEST(RemoveTreeFailure, APartRefusedIsReportedAndTheRestRemoved) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        uint32_t flags;  // the unlinkat calls refused
        int answer;
        std::vector<const char*> gone, kept;  // relative to the tree's folder
    };
    const Case cases[] = {
        {"folders cannot be removed",
         AT_REMOVEDIR,
         EBUSY,
         {"t/f", "t/a/f", "t/b/c/f", "t/b/c/g", "t/z"},
         {"t", "t/a", "t/b", "t/b/c"}},
        {"files cannot be removed", 0, EPERM, {}, {"t", "t/f", "t/a/f", "t/b/c/f", "t/b/c/g", "t/z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pattern = (fs::temp_directory_path() / "removetree-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path base = pattern;
        for (const char* folder : {"t/a", "t/b/c"}) fs::create_directories(base / folder);
        for (const char* file : {"t/f", "t/a/f", "t/b/c/f", "t/b/c/g"}) std::ofstream(base / file) << "x";
        fs::create_symlink("/nowhere", base / "t/z");
        EXPECT_EXIT(
            {
                const int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folder < 0) std::_Exit(3);
                RefuseUnlinkat(c.flags, c.answer);
                errno = 0;
                const bool removed = ConfinedFolder::RemoveTree(folder, "t");
                const int error = errno;
                if (removed) std::_Exit(4);
                if (error != c.answer) std::_Exit(5);
                for (const char* name : c.gone) {
                    if (fs::exists(fs::symlink_status(base / name))) std::_Exit(6);
                }
                for (const char* name : c.kept) {
                    if (!fs::exists(fs::symlink_status(base / name))) std::_Exit(7);
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "4: reported as removed, 5: another errno, 6: an entry it may remove is left, 7: a refused one is gone";
        fs::remove_all(base);
    }
}

}  // namespace
