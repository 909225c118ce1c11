/*
 * Checks where peg patterns stop matching, which arguments they refuse and when an error appears.
 * The larger tests walk a table whose rows hold a name, something to run and the expected outcome,
 * and they print the name when a row fails. EndOf reduces a match to its end offset and MessageOf
 * reduces a raised exception to its text, so rows compare plain values. Errors are provoked while
 * a pattern is built, while it is matched and while the captures of a finished match are
 * processed.
 */
#include <gtest/gtest.h>

#include "PegFixture.h"

namespace {

using namespace VadEvu;
using PegTest::EndOf;
using PegTest::MessageOf;
using C = CsPeg;

// An upper limit given by a negative count or by RepeatInRange also refuses a further match: a *
// -1 on "aa" gives -1, and a.RepeatInRange(0, 0) gives 0 on "b" but -1 on "a". Repeat(2) does not
// look past its count, so on "aaa" it ends at 2.
TEST(PegPatterns, MatchEnds) {
    const Patt a = C::P(u"a");
    const Patt b = C::P(u"b");
    // Once the condition of an If has matched, the else part is out of reach. For
    // If(a).Then(b).Else(a) on "ac", a matches, b fails on "c", and the result is -1 although the
    // else part alone would have ended at 1.
    const struct {
        const char* name;
        Patt pattern;
        std::u16string subject;
        int end;  // -1: no match
    } cases[] = {
        {"plain prefix", C::P(u"ab"), u"abc", 2},
        {"plain past end", C::P(u"abc"), u"ab", -1},
        {"empty plain at end", C::P(u""), u"", 0},
        {"any(0) at end", C::P(0), u"", 0},
        {"any(2)", C::P(2), u"abc", 2},
        {"any past end", C::P(4), u"abc", -1},
        {"range", C::R(u'a', u'c'), u"b", 1},
        {"range at end", C::R(u'a', u'c'), u"", -1},
        {"reversed range never matches", C::R(u'b', u'a'), u"a", -1},
        {"reversed range never matches b", C::R(u'b', u'a'), u"b", -1},
        {"char set", C::S(u"xyz"), u"y", 1},
        {"char set miss", C::S(u"xyz"), u"a", -1},
        {"sequence", a & b, u"abx", 2},
        {"sequence fails", a & b, u"ax", -1},
        {"string on the left", u"x" & a, u"xa", 2},
        {"choice second", a | b, u"b", 1},
        {"choice none", a | b, u"c", -1},
        {"p * 0 takes all", a * 0, u"aab", 2},
        {"p * 1 needs one", a * 1, u"b", -1},
        {"p * -1 fails on two", a * -1, u"aa", -1},
        {"p * -1 on one", a * -1, u"ab", 1},
        {"p * -1 on none", a * -1, u"b", 0},
        {"in range 0..0 where p misses", a.RepeatInRange(0, 0), u"b", 0},
        {"in range 0..0 where p matches", a.RepeatInRange(0, 0), u"a", -1},
        {"in range 2..3", a.RepeatInRange(2, 3), u"aaab", 3},
        {"in range 2..3 short", a.RepeatInRange(2, 3), u"ab", -1},
        {"repeat exactly, more follow", a.Repeat(2), u"aaa", 2},
        {"repeat exactly short", a.Repeat(2), u"a", -1},
        {"predict consumes nothing", ~C::P(u"ab"), u"abc", 0},
        {"predict fails", ~C::P(u"ab"), u"ax", -1},
        {"not", !a, u"b", 0},
        {"not fails", !a, u"a", -1},
        {"if then", C::If(u"a").Then(u"b").Else(u"c"), u"ab", 2},
        {"if then fails without else", C::If(u"a").Then(u"b").Else(u"a"), u"ac", -1},
        {"else from the start", C::If(u"a").Then(u"b").Else(u"cd"), u"cd", 2},
        {"empty then", C::If(u"a").Then().Else(u"b"), u"ab", 1},
        {"empty else", C::If(u"a").Then(u"b").Else(), u"x", 0},
        {"custom -5 fails", C::Terminal([](const std::u16string&, int) { return -5; }), u"abc", -1},
        {"custom forward", C::Terminal([](const std::u16string&, int o) { return o + 2; }), u"abc", 2},
        {"multi sequence", Peg::MultiSequence({a, b, a}), u"aba", 3},
        {"multi sequence one", Peg::MultiSequence({a}), u"a", 1},
        {"multi choice", Peg::MultiOrderedChoice({b, C::P(u"c"), a}), u"a", 1},
        {"multi choice none", Peg::MultiOrderedChoice({b, C::P(u"c")}), u"a", -1},
        {"repeat at most", Peg::RepeatAtMost(a, 2), u"aa", 2},
    };
    for (const auto& c : cases) {
        // The custom terminal that returns -5 is expected as -1: a negative offset means no match,
        // Match then gives no result, and EndOf supplies the -1.
        EXPECT_EQ(EndOf(c.pattern, c.subject), c.end) << c.name;
    }
}

TEST(PegPatterns, RepeatZeroIsTheSharedEmpty) {
    const Patt a = C::P(u"a");
    // Matching alone could not tell these apart, since any pattern that consumes nothing ends at
    // 0. The nodes themselves are compared with the one Empty() returns.
    EXPECT_EQ(Peg::Repeat(a, 0), Peg::Empty());
    EXPECT_EQ(a.Repeat(0).Value(), Peg::Empty());
    EXPECT_EQ(C::P().Value(), Peg::Empty());
    EXPECT_EQ(Peg::Empty()->GetType().FullName(), "VadEvu.Peg+Implement+Pattern_Empty");
    EXPECT_TRUE(Peg::Proxy()->Is<Pattern>());
}

// Each error must come from the building call, as no row runs a match. The texts are compared
// letter for letter, so rewording a message means changing its row too.
TEST(PegPatterns, ArgumentChecks) {
    const Patt a = C::P(u"a");
    // Left without a pattern, this is the null argument for the rows below.
    const Peg::PatternRef none;
    const struct {
        const char* name;
        std::function<void()> build;
        std::string message;
    } cases[] = {
        {"repeat -1", [&] { Peg::Repeat(a, -1); }, "bad param #2 (must be greater then zero)"},
        {"repeat null", [&] { Peg::Repeat(none, 1); }, "bad param #1 (must not be null)"},
        {"range 2..1", [&] { a.RepeatInRange(2, 1); }, "bad param #3 (must not be less then param #2)"},
        {"range -1", [&] { a.RepeatInRange(-1, 1); }, "bad param #2 (must not be less then zero)"},
        {"at least -1", [&] { Peg::RepeatAtLeast(a, -1); }, "bad param #2 (must not be less then zero)"},
        {"any -1", [&] { Peg::Any(-1); }, "bad param #1 (must not be less then zero)"},
        {"multi empty", [&] { Peg::MultiSequence({}); }, "bad param #1 (must not be empty)"},
        {"multi null item",
         [&] {
             // Items are counted from zero, so the null in third place is reported at index 2.
             Peg::MultiSequence({a, a, none});
         },
         "bad param #1 at index 2 (any item must not be null)"},
        {"choice null item", [&] { Peg::MultiOrderedChoice({none}); },
         "bad param #1 at index 0 (any item must not be null)"},
        {"sequence second", [&] { Peg::Sequence(a, none); }, "bad param #2 (must not be null)"},
        {"choice first", [&] { Peg::OrderedChoice(none, a); }, "bad param #1 (must not be null)"},
        {"branch else", [&] { Peg::Branch(a, a, none); }, "bad param #3 (must not be null)"},
        {"identity", [&] { Peg::Identity(none); }, "bad param #1 (must not be null)"},
        {"predict", [&] { Peg::Predict(none); }, "bad param #1 (must not be null)"},
        {"not", [&] { Peg::Not(none); }, "bad param #1 (must not be null)"},
        {"match time", [&] { Peg::MatchTime(none); }, "bad param #1 (must not be null)"},
        {"master", [&] { Peg::MatchTimeMaster(none); }, "bad param #1 (must not be null)"},
        {"custom terminal", [&] { Peg::CustomTerminal(nullptr); }, "bad param #1 (must not be null)"},
    };
    for (const auto& c : cases) {
        // A call that raises nothing yields "", which differs from each expected message, so a
        // missing check fails its row.
        EXPECT_EQ(MessageOf<PatternException>(c.build), c.message) << c.name;
    }
}

// Both patterns build without complaint and raise only once matching reaches the bad part. In the
// second row "a" moves the cursor to 1 and the terminal answers 0: that is not negative, so it is
// no plain mismatch, but it lies behind the cursor.
TEST(PegPatterns, MisuseFoundWhileMatching) {
    const auto proxy = C::Proxy();
    const Patt unset = C::P(u"a") & proxy;  // building is fine; reaching it is not
    const struct {
        const char* name;
        Patt pattern;
        std::u16string subject;
        std::string message;
    } cases[] = {
        {"proxy before set", unset, u"ab", "can not use before set value"},
        {"cursor backwards", C::P(u"a") & C::Terminal([](const std::u16string&, int o) { return o - 1; }), u"ab",
         "reading cursor must not move backward"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf<PatternException>([&] { c.pattern.Match(c.subject); }), c.message) << c.name;
    }
    // Not reached when the first part already fails.
    EXPECT_EQ(EndOf(unset, u"x"), -1);
}

// An end offset beyond the subject is accepted by the match itself: with "ab" the terminal returns
// 2 + 3 = 5. The error waits until the captor asks for the captured text, which is why the
// recording captor is attached.
TEST(PegPatterns, CustomTerminalPastTheEndFailsWhenItsTextIsTaken) {
    std::vector<std::string> log;
    const Patt past = C::Terminal([](const std::u16string& s, int) { return static_cast<int>(s.size()) + 3; });
    const auto result = (past / PegTest::Record("t", log)).Match(u"ab");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->EndPosition(), 5);
    // The null environment plays no part in the error, because the recording captor ignores what
    // it is handed.
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { result->ProcessCapture(nullptr); }), "invalid range");
}

// Calls the matcher's inner steps directly on kinds of pattern that do not support them. They must
// raise PatternImplementException, not the PatternException used for wrong arguments.
TEST(PegPatterns, ChildOperationsOnWrongKindsRaise) {
    // These two only fill the reference parameters; their values are not checked afterwards.
    bool tail = false;
    bool match = false;
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { Peg::Plain(u"a")->StartMatchChildren(tail); }),
              "should not call this function");
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { Peg::Not(Peg::Empty())->MatchTerminal(u"", 0); }),
              "should not call this function");
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { Peg::Dynamic()->MatchNextChild(0, true, match, tail); }),
              "should not call this method on Dynamic style pattern");
}

}  // namespace
