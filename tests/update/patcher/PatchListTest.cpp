// The patch list reader and the chain of steps, compiled in from the patcher: a list is accepted
// only whole (its end line's counts and byte total agree with the entries read), its sizes are
// summed without overflow, paths with control characters are refused, and the chain of steps is
// found in time linear in the steps.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "native/patcher/PatchFormats.h"

namespace {

using namespace Velmora::Patcher;

// Feeds small hand-written patch lists to the parser and checks that each is accepted or refused
// with the expected message, then checks which steps are chained to reach the latest version. The
// list cases share one valid beginning or spell out a short list of their own, and differ mostly
// in the end line or in one path. The chain test parses one list and builds a second, very long
// one directly.
const std::string kMd5(32, 'A');
// 64 characters is the length of a SHA-256 in hex, as 32 is that of an MD5. No file is read here,
// so only the form of the digests can matter.
const std::string kSha(64, 'a');

// The size is text so that a case can pass a number at the very limit of 64 bits. The path comes
// last on the line and may hold spaces, as "Lua/b lua.lua" does.
std::string FileLine(const std::string& size, const std::string& path) {
    return "file " + size + " " + kMd5 + " " + kSha + " " + path + "\n";
}

struct ListCase {
    const char* name;
    std::string text;
    // Only a part of the message, looked up with find, so its other wording may change freely.
    const char* errorPart;  // nullptr: accepted
};

// Two steps and two files of 10 + 5 = 15 bytes, so the matching end line is "end 2 2 15"; the
// delete line does not count as a file. The end line is left for each case to add.
const std::string kHead = "velmora-patch-list 1\nlatest 3\nstep 1 2\n" + FileLine("10", "package/a.png") +
                          "delete package/old.png\nstep 2 3\n" + FileLine("5", "Lua/b lua.lua");

class PatchListCase : public ::testing::TestWithParam<ListCase> {};

TEST_P(PatchListCase, IsAcceptedOnlyWhole) {
    PatchList list;
    std::string error;
    const bool ok = ParsePatchList(GetParam().text, list, error);
    if (GetParam().errorPart == nullptr) {
        EXPECT_TRUE(ok) << error;
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// Case names become test names, so they must be unique and hold only letters, digits or
// underscores. In the overflow case each size is the largest signed 64-bit value, so adding the
// second already passes the limit. The delete character's literal is split before "b" because a
// hex escape would otherwise take that letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatchListCase,
    ::testing::Values(
        ListCase{"Whole", kHead + "end 2 2 15\n", nullptr},
        ListCase{"WholeWithoutTheLastLineFeed", kHead + "end 2 2 15", nullptr},
        ListCase{"CutBeforeTheEndLine", kHead, "cut short"},
        ListCase{"CutAfterAStep", "velmora-patch-list 1\nlatest 3\nstep 1 2\n" + FileLine("10", "a"), "cut short"},
        ListCase{"FewerStepsThanDeclared", kHead + "end 3 2 15\n", "declares 3 steps"},
        ListCase{"FewerFilesThanDeclared", kHead + "end 2 3 15\n", "declares 3 files"},
        ListCase{"OtherByteTotal", kHead + "end 2 2 16\n", "declares 16 bytes"},
        ListCase{"LinesAfterTheEnd", kHead + "end 2 2 15\nstep 3 4\n", "after the end line"},
        ListCase{"TwoEndLines", kHead + "end 2 2 15\nend 2 2 15\n", "after the end line"},
        ListCase{"SizesThatOverflow",
                 "velmora-patch-list 1\nlatest 2\nstep 1 2\n" + FileLine("9223372036854775807", "a") +
                     FileLine("9223372036854775807", "b") + "end 1 2 0\n",
                 "overflow"},
        ListCase{"EscapeInAPath",
                 "velmora-patch-list 1\nlatest 2\nstep 1 2\n" + FileLine("1", "a\x1b[2Jb") + "end 1 1 1\n",
                 "control character"},
        ListCase{"TabInAPath", "velmora-patch-list 1\nlatest 2\nstep 1 2\n" + FileLine("1", "a\tb") + "end 1 1 1\n",
                 "control character"},
        ListCase{"DeleteInAPath",
                 "velmora-patch-list 1\nlatest 2\nstep 1 2\ndelete a\x7f"
                 "b\nend 1 0 0\n",
                 "control character"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(ChainSteps, PrefersTheLongestStepAndIsLinearInTheSteps) {
    PatchList list;
    std::string error;
    ASSERT_TRUE(ParsePatchList(
        "velmora-patch-list 1\nlatest 5\nstep 1 2\nstep 2 3\nstep 1 4\nstep 4 5\nstep 1 6\nend 5 0 0\n", list, error))
        << error;
    // From 1 the steps lead to 2, 4 and 6. 6 lies past the latest version, 5, so 4 is the longest
    // usable one, and 4 to 5 completes the chain. From 3 no step starts at all.
    const auto chain = ChainSteps(list, 1, error);
    ASSERT_EQ(chain.size(), 2U) << error;
    EXPECT_EQ(chain[0]->to, 4) << "the step past latest is not taken";
    EXPECT_EQ(chain[1]->to, 5);
    EXPECT_TRUE(ChainSteps(list, 3, error).empty());
    EXPECT_EQ(error, "no patch leads from version 3 to 5");

    constexpr int32_t kSteps = 100000;
    PatchList many;
    many.latest = kSteps + 1;
    // The steps are stored last first, so a search that rescanned the list from the front for each
    // version would make about 5 billion comparisons and miss the one-second limit.
    for (int32_t v = kSteps; v >= 1; --v) many.steps.push_back(PatchStep{v, v + 1, {}, {}});
    const auto start = std::chrono::steady_clock::now();
    const auto longChain = ChainSteps(many, 1, error);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(longChain.size(), static_cast<std::size_t>(kSteps));
    EXPECT_EQ(longChain.back()->to, kSteps + 1);
    EXPECT_LT(took, std::chrono::seconds(1));
}

}  // namespace
