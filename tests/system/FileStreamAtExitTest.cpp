// A file stream still open when the process ends closes safely whatever statics are gone by then:
// a script keeps its streams in globals, and the VM that holds them goes at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"
#include "system/IO/FileStream.h"
#include "system/Ref.h"

namespace {

using System::IO::FileMode;
using System::IO::FileStream;

// Constant-initialised, so it is destroyed after every static the library made at start-up.
Ref<FileStream> g_heldToTheEnd;

TEST(FileStreamAtExit, AStreamHeldUntilTheProcessEndsClosesSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::string path = (dir.Path() / "held.txt").string();
    EXPECT_EXIT(
        {
            g_heldToTheEnd = MakeRef<FileStream>(path, FileMode::Create);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
