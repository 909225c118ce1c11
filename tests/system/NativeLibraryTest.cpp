/*
 * Checks that a NativeEntry finds a native function by name, and that a missing name raises an
 * error naming the entry and the library.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "system/NativeLibrary.h"
#include "system/Exception.h"

namespace {

TEST(NativeLibrary, BindsAnEntryPointByNameAndKeepsIt) {
    static NativeEntry<void (*)(int32_t)> s_setDebug{"exp_set_is_debugbuild"};
    EXPECT_NO_THROW(s_setDebug(1));
    auto first = s_setDebug.Get();
    EXPECT_EQ(first, s_setDebug.Get());
    EXPECT_TRUE(NativeLibrary::HasEntryPoint("exp_mainThreadTaskInit"));
}

TEST(NativeLibrary, MissingEntryPointErrorNamesIt) {
    // Built outside the try block, so a lookup that threw on construction would fail the test: the
    // error must come from the call.
    static NativeEntry<void (*)()> s_missing{"exp_no_such_entry"};
    try {
        s_missing();
        FAIL() << "expected EntryPointNotFoundException";
    } catch (const System::EntryPointNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Unable to find an entry point named 'exp_no_such_entry' in DLL 'Velmora'.");
    }
    // The failure is not cached as success: a second call fails the same way.
    EXPECT_THROW(s_missing(), System::EntryPointNotFoundException);
    EXPECT_FALSE(NativeLibrary::HasEntryPoint("exp_no_such_entry"));
}

}  // namespace
