#include <gtest/gtest.h>

#include <memory>

#include "PegFixture.h"

namespace {

using namespace VadEvu;
using PegTest::EndOf;
using PegTest::MessageOf;
using PegTest::Record;
using C = CsPeg;
using Log = std::vector<std::string>;

Log Replay(const Patt& pattern, const std::u16string& subject, Log& log) {
    const auto result = pattern.Match(subject);
    if (!result) return {"no match"};
    log.clear();
    result->ProcessCapture(nullptr);
    return log;
}

TEST(PegMatcher, PostMatchCaptures) {
    Log log;
    const Patt a = C::P(u"a") / Record("a", log);
    const Patt b = C::P(u"b") / Record("b", log);
    const struct {
        const char* name;
        Patt pattern;
        std::u16string subject;
        Log expected;
    } cases[] = {
        {"nested in order", ((a & b) / Record("ab", log)), u"abc", {"ab(", "a(", "a:a)", "b(", "b:b)", "ab:ab)"}},
        {"alternative undone", (a & C::P(u"x")) | b, u"b", {"b(", "b:b)"}},
        {"predict records nothing", ~(a & b) & C::P(u"ab"), u"ab", {}},
        {"not never runs its captor", (!(C::P(u"x") / Record("x", log))) & a, u"a", {"a(", "a:a)"}},
        {"failed not, then the alternative", (!b) | b, u"b", {"b(", "b:b)"}},
        {"not that matches ends the choice", (!a) | b, u"b", {}},
        {"repetition keeps each", a * 0, u"aa", {"a(", "a:a)", "a(", "a:a)"}},
        {"failed last attempt dropped", (a & b) * 0, u"aba", {"a(", "a:a)", "b(", "b:b)"}},
        {"empty match capture", (C::P(u"x") * -1) / Record("opt", log), u"a", {"opt(", "opt:)"}},
        // The same rules where the whole case is a child matched inline behind an empty start.
        {"inline: alternative undone", C::P() & ((a & C::P(u"x")) | b), u"b", {"b(", "b:b)"}},
        {"inline: branch keeps its control", C::P() & C::If(a).Then(b).Else(u"c"), u"ab", {"a(", "a:a)", "b(", "b:b)"}},
        {"inline: failed branch drops its control", C::P() & (C::If(a).Then(u"x").Else(u"c") | C::P(u"ab")), u"ab", {}},
        {"inline: at most one, and one more drops both", C::P() & ((a * -1) | C::P(u"aa")), u"aa", {}},
        {"inline: look-ahead inside a capture", C::P() & ((~b & C::P(1)) / Record("x", log)), u"b", {"x(", "x:b)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Replay(c.pattern, c.subject, log), c.expected) << c.name;
    }
}

TEST(PegMatcher, ResultEndAndFailure) {
    EXPECT_EQ(EndOf(C::P(u"ab"), u"abcd"), 2);
    EXPECT_FALSE(C::P(u"b").Match(u"ab"));  // anchored at 0
    const auto result = C::P(u"ab").Match(u"abc");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ToString(), "MatchResult {EndPosition = 2}");
    // Over a subject the caller shares: the same match; no subject is refused.
    const auto shared = Peg::Match(C::P(u"ab"), std::make_shared<const std::u16string>(u"abc"), nullptr);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->EndPosition(), 2);
    EXPECT_EQ(
        MessageOf<PatternException>([] { Peg::Match(C::P(u"a"), std::shared_ptr<const std::u16string>(), nullptr); }),
        "bad param #2 (must not be null)");
}

TEST(PegMatcher, ProcessCaptureTwiceRunsEverythingTwice) {
    Log log;
    const auto result = ((C::P(u"a") / Record("a", log)) & (C::P(u"b") / Record("b", log))).Match(u"ab");
    ASSERT_TRUE(result);
    result->ProcessCapture(nullptr);
    result->ProcessCapture(nullptr);
    EXPECT_EQ(log, (Log{"a(", "a:a)", "b(", "b:b)", "a(", "a:a)", "b(", "b:b)"}));
}

TEST(PegMatcher, CaptorAndJudgeExceptionsPassThrough) {
    struct Thrown {};
    const Patt post = C::P(u"a") / [](ICaptorState&) -> System::Ref<System::Object> { throw Thrown{}; };
    const auto result = post.Match(u"a");
    ASSERT_TRUE(result);
    EXPECT_THROW(result->ProcessCapture(nullptr), Thrown);
    const Patt judged = C::MatchTimeMaster(C::P(u"a"), [](ICaptorState&) -> bool { throw Thrown{}; });
    EXPECT_THROW(judged.Match(u"a"), Thrown);
    // A match-time captor may run another match of the same grammar.
    int inner = -1;
    const Patt word = C::R(u'a', u'z') * 1;
    const Patt reentrant = C::MatchTimeMaster(word % [&](ICaptorState&) -> System::Ref<System::Object> {
        inner = EndOf(word, u"xyz1");
        return nullptr;
    });
    EXPECT_EQ(EndOf(reentrant, u"ab"), 2);
    EXPECT_EQ(inner, 3);
}

TEST(PegMatcher, JudgeVetoRestoresPosition) {
    Log log;
    const Patt word = C::R(u'a', u'z') * 1;
    for (const bool verdict : {true, false}) {
        log.clear();
        Substring seen;
        const Patt master =
            C::MatchTimeMaster(word.MatchTime(nullptr,
                                              [&](ICaptorState& s, const System::Ref<System::Object>&) {
                                                  log.push_back("mt:" + PegTest::Utf8(s.Capture().Value()));
                                              }),
                               [&](ICaptorState& s) {
                                   seen = s.Capture();
                                   return verdict;
                               });
        const Patt grammar = (master | C::P(u"ab")) & C::P(u"1");
        EXPECT_EQ(EndOf(grammar, u"ab1"), 3) << verdict;  // the veto lets the alternative match from 0
        EXPECT_EQ(log, Log{"mt:ab"}) << verdict;
        EXPECT_EQ(PegTest::Utf8(seen.Value()), "ab");
    }
}

TEST(PegMatcher, MatchTimeCapturesInsideFailedAlternativeAreGone) {
    Log log;
    const Patt inner = (C::P(u"a") % Record("x", log)) & C::P(u"z");
    const Patt master = C::MatchTimeMaster(inner | (C::P(u"a") % Record("y", log)));
    EXPECT_EQ(EndOf(master, u"ab"), 1);
    EXPECT_EQ(log, (Log{"y(", "y:a)"}));
}

TEST(PegMatcher, DynamicPlaceholders) {
    const Patt placeholder = C::Dynamic();
    // The opening bracket's text says which closing text the placeholder must match.
    const Patt open = C::MatchTimeMaster(C::S(u"([") % [&](ICaptorState& s) -> System::Ref<System::Object> {
        const bool round = s.Capture().At(0) == u'(';
        s.SetMatchTimeDynamicPattern(placeholder, C::P(round ? u")" : u"]"));
        return nullptr;
    });
    const Patt grammar = open & C::R(u'a', u'z') * 0 & placeholder;
    EXPECT_EQ(EndOf(grammar, u"(ab)"), 4);
    EXPECT_EQ(EndOf(grammar, u"[ab]"), 4);
    EXPECT_EQ(EndOf(grammar, u"(ab]"), -1);

    const Patt unbound = C::P(u"a") & placeholder;
    EXPECT_EQ(MessageOf<PatternException>([&] { unbound.Match(u"ab"); }), "fail to get real value of dynamic pattern");
    EXPECT_EQ(MessageOf<PatternException>([&] { placeholder.Match(u"a"); }),
              "fail to get real value of dynamic pattern");

    const struct {
        const char* name;
        Peg::PatternRef dynamic;
        Peg::PatternRef real;
        std::string message;
    } bad[] = {
        {"null placeholder", nullptr, Peg::Empty(), "bad param #1 (must not be null)"},
        {"not a placeholder", Peg::Empty(), Peg::Empty(), "bad param #1 (must be dynamic pattern)"},
        {"null real", Peg::Dynamic(), nullptr, "bad param #2 (must not be null)"},
        {"placeholder as real", Peg::Dynamic(), Peg::Dynamic(), "bad param #2 (must not be dynamic pattern)"},
    };
    for (const auto& c : bad) {
        const Patt binder = C::MatchTimeMaster(C::P(u"a") % [&](ICaptorState& s) -> System::Ref<System::Object> {
            s.SetMatchTimeDynamicPattern(c.dynamic, c.real);
            return nullptr;
        });
        EXPECT_EQ(MessageOf<PatternException>([&] { binder.Match(u"a"); }), c.message) << c.name;
    }
}

TEST(PegMatcher, PostMatchStateRefusesMatchTimeCalls) {
    for (const bool depth : {true, false}) {
        const Patt p = C::P(u"a") / [&](ICaptorState& s) -> System::Ref<System::Object> {
            if (depth) {
                (void)s.StackDepth();
            } else {
                s.SetMatchTimeDynamicPattern(Peg::Dynamic(), Peg::Empty());
            }
            return nullptr;
        };
        const auto result = p.Match(u"a");
        ASSERT_TRUE(result);
        EXPECT_EQ(MessageOf<PatternException>([&] { result->ProcessCapture(nullptr); }),
                  "only match time captor can call this method");
    }
}

TEST(PegMatcher, DeepSequenceChainKeepsTheStackFlat) {
    int depthAtEnd = -1;
    const Patt last = C::MatchTimeMaster(C::P(u"z") % [&](ICaptorState& s) -> System::Ref<System::Object> {
        depthAtEnd = s.StackDepth();
        return nullptr;
    });
    Peg::PatternRef chain = last;
    for (int i = 0; i < 100000; ++i) chain = Peg::Sequence(Peg::Plain(u"a"), chain);
    const std::u16string subject = std::u16string(100000, u'a') + u"z";
    EXPECT_EQ(EndOf(chain, subject), 100001);
    EXPECT_GT(depthAtEnd, 0);
    EXPECT_LE(depthAtEnd, 3);
    // Dropping a long chain must not recurse either: release it link by link from the front.
    while (chain && !chain->IsTerminal() && chain->IsNormal() && chain.Get() != last.Value().Get()) {
        Peg::PatternRef next(chain->GetChild(1));
        chain = next;
    }
}

TEST(PegMatcher, EmptyRepetitionEnds) {
    const struct {
        const char* name;
        Patt pattern;
        std::u16string subject;
        int end;
    } cases[] = {
        {"empty * 0", C::P() * 0, u"abc", 0},
        {"optional * 0", (C::P(u"a") * -1) * 0, u"ab", 1},
        {"optional followed by one more fails", (C::P(u"a") * -1) * 0, u"aab", 0},
        {"predict * 3", (~C::P(u"a")) * 3, u"a", 0},
        {"not * 0 where inner fails", (!C::P(u"x")) * 0, u"a", 0},
        {"nested star", (C::P(u"a") * 0) * 0, u"aaab", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndOf(c.pattern, c.subject), c.end) << c.name;
    }
}

TEST(PegMatcher, SelfReachingProxyRaises) {
    const auto left = C::Proxy();
    left.SetTo((Patt(left) & C::P(u"a")) | C::P(u"b"));  // left recursion
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { Patt(left).Match(u"ba"); }),
              "proxy reached itself again without consuming input");
    left.SetTo(Patt(nullptr));

    const auto nested = C::Proxy();  // (nested) or a letter: recursion that consumes is fine
    nested.SetTo((C::P(u"(") & nested & C::P(u")")) | C::R(u'a', u'z'));
    std::u16string deep(5000, u'(');
    deep += u"x";
    deep += std::u16string(5000, u')');
    EXPECT_EQ(EndOf(nested, deep), static_cast<int>(deep.size()));
    EXPECT_EQ(EndOf(nested, u"((x)"), -1);
    nested.SetTo(Patt(nullptr));
}

TEST(PegMatcher, StepBudgetEndsARunawayMatch) {
    // Every position tries both alternatives of a failing tail: time exponential in the length.
    const auto runaway = C::Proxy();
    runaway.SetTo(((C::P(u"a") & runaway) | (C::P(u"a") & runaway)) | C::P(u"b"));
    const std::u16string subject(40, u'a');
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { Patt(runaway).Match(subject); }),
              "match step budget exhausted");
    runaway.SetTo(Patt(nullptr));

    // A linear grammar over a long subject stays well inside it.
    const Patt words = ((C::R(u'a', u'z') * 1) | C::P(u" ")) * 0;
    const std::u16string text(65536, u'w');
    EXPECT_EQ(EndOf(words, text), 65536);
}

}  // namespace

namespace {

// Parts that record nothing run as one inline program, where one-unit patterns become class tests
// and their repetitions loops: each case gives the end the pattern's own rules give.
TEST(PegMatcher, InlineMatchingKeepsEachKindsRules) {
    const struct {
        const char* name;
        Patt pattern;
        std::u16string subject;
        int end;
    } cases[] = {
        {"reversed range matches nothing", (C::R(u'b', u'a') | u"a") * 0, u"aab", 2},
        {"any of two is no one-unit class", C::P(2) | u"x", u"x", 1},
        {"empty plain is no class", (C::P(u"") & u"a") * 0, u"aa", 2},
        {"not a set, then any unit", ((!C::S(u" ,")) & C::P(1)) * 1, u"ab c", 2},
        {"excluded unit above 127", ((!C::S(u"\u00e9")) & C::P(1)) * 0, u"a\u00e9", 1},
        {"range above 127 and a plain", (C::R(0x4E00, 0x9FFF) | u"a") * 0, u"a\u4e2d\u6587b", 3},
        {"at most two, and one more fails", C::P(u"a") * -2, u"aaa", -1},
        {"at most two", C::P(u"a") * -2, u"aab", 2},
        {"at most two of a longer plain", (C::P(u"ab") | u"a") * -2, u"ababa", -1},
        {"exactly three of four", C::P(u"a").Repeat(3), u"aaaa", 3},
        {"exactly three of two", C::P(u"a").Repeat(3), u"aa", -1},
        {"at least two of one", C::P(u"a") * 2, u"ab", -1},
        {"branch taken", C::If(u"a").Then(u"b").Else(u"c"), u"ab", 2},
        {"branch not taken", C::If(u"a").Then(u"b").Else(u"c"), u"c", 1},
        {"branch taken, then failing", C::If(u"a").Then(u"b").Else(u"c"), u"ac", -1},
        {"predict consumes nothing", ~C::P(u"ab") & C::P(1), u"ab", 1},
        {"not of a plain", (!C::P(u"ab")) & C::P(2), u"ac", 2},
        {"not of a plain that matches", (!C::P(u"ab")) & C::P(2), u"ab", -1},
        {"surrogate pair whole", ((C::R(0xD800, 0xDBFF) & C::R(0xDC00, 0xDFFF)) | C::P(1)) * 0, u"\U0001F600x", 3},
        {"nested sequences and choices", ((C::P(u"a") & u"b") & (C::P(u"c") | (C::P(u"d") | u"e"))) * 0, u"abeabd", 6},
        {"a longer plain stops where its first unit is and the rest is not", (C::P(u"[-]") | u"a") * 0, u"a[-]a[b", 5},
        {"a longer plain whose first unit is above 127", (C::P(u"\u4e2d\u6587") | u"x") * 0, u"\u4e2d\u6587x\u4e2db",
         3},
        {"a sequence opening with a longer plain", ((C::P(u"ab") & u"c") | u"a") * 0, u"abcaab", 5},
    };
    for (const auto& c : cases) {
        // Behind an empty first element, so the case itself is a child the matcher takes inline.
        EXPECT_EQ(EndOf(C::P() & c.pattern, c.subject), c.end) << c.name;
    }
}

TEST(PegMatcher, InlineTerminalsAreCalledOncePerAttempt) {
    int calls = 0;
    const Patt counted = C::Terminal([&calls](const std::u16string&, int) {
        ++calls;
        return -1;
    });
    EXPECT_EQ(EndOf(C::P() & ((counted | u"x") * 0), u"xxx"), 3);
    EXPECT_EQ(calls, 4);
}

// A captor set on a part after the grammar has been matched takes effect at the next match: the
// kept inline forms are dropped when a captor or judge is set anywhere.
TEST(PegMatcher, CaptorSetLaterIsSeen) {
    Log log;
    const Peg::PatternRef inner = Peg::Plain(u"a");
    const Patt grammar = C::P() & (Patt(inner) * 0);
    EXPECT_EQ(Replay(grammar, u"aa", log), Log{});
    inner->SetCaptor(Record("a", log));
    EXPECT_EQ(Replay(grammar, u"aa", log), (Log{"a(", "a:a)", "a(", "a:a)"}));
}

// The steps an inline part takes count against the budget like frames do, so a grammar that records
// nothing cannot run away either.
TEST(PegMatcher, InlineStepsCountAgainstTheBudget) {
    struct Restore {
        ~Restore() { Peg::SetStepsPerCodeUnit(Peg::kDefaultStepsPerCodeUnit); }
    } restore;
    const Patt pairs = C::P() & (((C::P(u"a") | u"b") & u"c") * 0);
    std::u16string subject;
    for (int i = 0; i < 50; ++i) subject += u"ac";
    EXPECT_EQ(EndOf(pairs, subject), 100);
    Peg::SetStepsPerCodeUnit(1);
    EXPECT_EQ(MessageOf<PatternImplementException>([&] { pairs.Match(subject); }), "match step budget exhausted");
}

// A terminal that sets a captor on its own grammar and matches it again, while the grammar's inline
// part is running: the running match keeps the form it began with (AddressSanitizer watches this),
// and the inner match already sees the captor.
TEST(PegMatcher, ACaptorSetWhileMatchingLeavesTheRunningMatchWhole) {
    Log log;
    const Peg::PatternRef inner = Peg::Plain(u"a");
    Patt grammar = C::P();
    bool again = true;
    Log innerLog;
    const Patt reenter = C::Terminal([&](const std::u16string&, int offset) {
        if (again) {
            again = false;
            inner->SetCaptor(Record("a", log));
            innerLog = Replay(grammar, u"a", log);
        }
        return offset;
    });
    grammar = C::P() & ((reenter & Patt(inner)) * 0);
    EXPECT_EQ(EndOf(grammar, u"aaa"), 3);
    EXPECT_EQ(innerLog, (Log{"a(", "a:a)"}));
}

// A result replays the captors it matched with, even after its grammar took other captors and was
// dropped: the inline part's captures borrow their captors from a program the result keeps, the
// frames' captures hold theirs (AddressSanitizer watches this).
TEST(PegMatcher, AResultOutlivesItsGrammarAndItsCaptors) {
    Log log;
    Ref<IMatchResult> result;
    {
        const Peg::PatternRef a = Peg::Plain(u"a");
        a->SetCaptor(Record("a", log));
        const Patt framed = C::MatchTimeMaster(C::P(u"b") / Record("b", log));  // frames of its own
        const Patt grammar = (Patt(a) * 0) & framed;
        result = grammar.Match(u"aab");
        ASSERT_TRUE(result);
        a->SetCaptor(Record("other", log));
    }
    result->ProcessCapture(nullptr);
    EXPECT_EQ(log, (Log{"a(", "a:a)", "a(", "a:a)", "b(", "b:b)"}));
}

}  // namespace
