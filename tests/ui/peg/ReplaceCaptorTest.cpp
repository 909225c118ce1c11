/*
 * Checks how captors turn a matched text into a rewritten one. A grammar is matched first, which
 * yields a result holding its captures; ProcessCapture then replays them into a sink wrapped round
 * a string builder, and the builder's text is compared. A default captor decides what happens to
 * text no inner captor claims, and Root encloses the whole. The later tests cover results replayed
 * repeatedly or inside one another, environments that are refused, and a custom captor that
 * gathers its parts in an array.
 */
#include <gtest/gtest.h>

#include "PegFixture.h"
#include "text/peg/ReplaceCaptor.h"
#include "text/peg/SimpleSink.h"

namespace {

using namespace VadEvu;
using PegTest::MessageOf;
using C = CsPeg;
namespace RC = ReplaceCaptor;

// Puts the default captor round the body and Root round both, then matches and replays into a new
// builder. An inner captor in the body overrides the default for its own stretch of text.
std::string Rewrite(const Patt& body, System::Ref<ICaptor> byDefault, const std::u16string& subject) {
    const Patt grammar = (body / std::move(byDefault)) / RC::Root();
    const auto result = grammar.Match(subject);
    // A marker is returned instead of "", because an empty text is a valid result for the cleaning
    // rows.
    if (!result) return "<no match>";
    auto builder = System::MakeRef<System::Text::StringBuilder>();
    result->ProcessCapture(RC::Sink(builder));
    return builder->ToString();
}

// In "a[b]c" the bracketed part is captured whole and the letters beside it fall to the default
// captor, so replacing gives "axc" and removing gives "ac".
TEST(PegReplace, Rewrites) {
    const Patt letters = C::R(u'a', u'z') * 0;
    // The brackets lie inside the capture, so a delegate receives "[b]" rather than "b".
    const auto bracket = [&](System::Ref<ICaptor> captor) { return (u"[" & letters & u"]") / std::move(captor); };
    const Patt other = C::R(u'a', u'z');
    const auto rewriteAll = [&](System::Ref<ICaptor> captor) { return (bracket(std::move(captor)) | other) * 0; };
    // Only the third field carries a captor. Under CleanByDefault the braces, colons and first two
    // fields of "{k:v:text}" vanish and "text" stays.
    const Patt kv = u"{" & letters & u":" & letters & u":" & (letters / RC::Remain(nullptr)) & u"}";
    // In the nested row the inner default wins inside its own capture: the outer one drops "<" and
    // ">", while the inner one keeps "a" and "c" round the replaced "[b]", giving "a!c". The
    // empty-match row shows that a capture of no characters still emits its replacement, between
    // "a" and "b".
    const struct {
        const char* name;
        Patt body;
        System::Ref<ICaptor> byDefault;
        std::u16string subject;
        std::string expected;
    } cases[] = {
        {"remove", rewriteAll(RC::Remove(nullptr)), RC::RemainByDefault(nullptr), u"a[b]c", "ac"},
        {"replace", rewriteAll(RC::Replace(u"x", nullptr)), RC::RemainByDefault(nullptr), u"a[b]c", "axc"},
        {"delegate",
         rewriteAll(RC::Replace(
             [](const Substring& s, const System::Ref<System::Object>&) { return u"<" + s.Value() + u">"; }, nullptr)),
         RC::RemainByDefault(nullptr), u"a[b]c[d]", "a<[b]>c<[d]>"},
        {"nothing replaced", rewriteAll(RC::Remove(nullptr)), RC::RemainByDefault(nullptr), u"abc", "abc"},
        {"clean keeps the remain", kv, RC::CleanByDefault(nullptr), u"{k:v:text}", "text"},
        {"clean with nothing inside", u"{" & letters & u"}", RC::CleanByDefault(nullptr), u"{kv}", ""},
        {"empty match still replaced", u"a" & ((C::P(u"x") * -1) / RC::Replace(u"-", nullptr)) & u"b",
         RC::RemainByDefault(nullptr), u"ab", "a-b"},
        {"nested remain-by-default",
         u"<" & ((letters & bracket(RC::Replace(u"!", nullptr)) & letters) / RC::RemainByDefault(nullptr)) & u">",
         RC::CleanByDefault(nullptr), u"<a[b]c>", "a!c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rewrite(c.body, c.byDefault, c.subject), c.expected) << c.name;
    }
}

TEST(PegReplace, ReplayTwiceGivesTheSameText) {
    // The bracket alternative has to stand before P(1), which accepts any character and would
    // otherwise take the "[" itself, leaving nothing to replace.
    const Patt grammar = ((((u"[" & C::R(u'a', u'z') & u"]") / RC::Replace(u"#", nullptr)) | C::P(1)) * 0 /
                          RC::RemainByDefault(nullptr)) /
                         RC::Root();
    const auto result = grammar.Match(u"x[y]z");
    ASSERT_TRUE(result);
    auto first = System::MakeRef<System::Text::StringBuilder>();
    // Each replay writes to its own builder, so leftovers of the first run cannot hide in the
    // second text.
    auto second = System::MakeRef<System::Text::StringBuilder>();
    result->ProcessCapture(RC::Sink(first));
    result->ProcessCapture(RC::Sink(second));
    EXPECT_EQ(first->ToString(), "x#z");
    EXPECT_EQ(second->ToString(), "x#z");
}

std::string Replay(const System::Ref<IMatchResult>& result) {
    auto builder = System::MakeRef<System::Text::StringBuilder>();
    result->ProcessCapture(RC::Sink(builder));
    return builder->ToString();
}

// Matches reuse a spare capture list and the sink lookup remembers the last sink type: results that
// live side by side, one dropped between them, and a match replayed from inside another replay each
// keep their own captures, and an environment that is no sink is still refused after a sink was found.
TEST(PegReplace, ResultsKeepTheirCapturesAcrossOtherMatches) {
    const Patt grammar = ((((u"[" & C::R(u'a', u'z') & u"]") / RC::Replace(u"#", nullptr)) | C::P(1)) * 0 /
                          RC::RemainByDefault(nullptr)) /
                         RC::Root();
    // These results stay alive while further matches run; a match that reused their captures would
    // change what they replay at the end.
    const auto a = grammar.Match(u"a[b]c");
    const auto b = grammar.Match(u"[d]e[f]");
    ASSERT_TRUE(grammar.Match(u"[g][h][i][j]"));  // dropped at once: its list is the spare
    const auto c = grammar.Match(u"k[l]");
    // The replacement for each parenthesised letter is itself produced by a match and a replay of
    // the other grammar, run while the outer replay is still under way. Each inner run turns
    // "[z]y[z]" into "#y#", so "(q)r(s)" becomes "#y#r#y#".
    const Patt nested =
        ((((u"(" & C::R(u'a', u'z') & u")") / RC::Replace(
                                                  [&](const Substring&, const System::Ref<System::Object>&) {
                                                      auto inner = System::MakeRef<System::Text::StringBuilder>();
                                                      grammar.Match(u"[z]y[z]")->ProcessCapture(RC::Sink(inner));
                                                      return inner->Units();
                                                  },
                                                  nullptr)) |
          C::P(1)) *
         0 / RC::RemainByDefault(nullptr)) /
        RC::Root();
    const auto d = nested.Match(u"(q)r(s)");
    ASSERT_TRUE(a && b && c && d);
    // The nested result is replayed first, so the older results are read after other matches and
    // replays have come between.
    EXPECT_EQ(Replay(d), "#y#r#y#");
    EXPECT_EQ(Replay(a), "a#c");
    EXPECT_EQ(Replay(b), "#e#");
    EXPECT_EQ(Replay(c), "k#");
    // The bare builder is passed without RC::Sink. Only the presence of a message is checked, not
    // its wording.
    EXPECT_FALSE(MessageOf<PatternException>([&] {
                     a->ProcessCapture(System::MakeRef<System::Text::StringBuilder>());
                 }).empty());
}

// The match succeeds without Root; the refusal comes at replay, both for no environment and for a
// builder not wrapped as a sink.
TEST(PegReplace, WrongEnvironmentIsAnError) {
    const Patt noRoot = C::P(u"a") / RC::Remove(nullptr);
    const auto result = noRoot.Match(u"a");
    ASSERT_TRUE(result);
    EXPECT_FALSE(MessageOf<PatternException>([&] { result->ProcessCapture(nullptr); }).empty());
    EXPECT_FALSE(MessageOf<PatternException>([&] {
                     result->ProcessCapture(System::MakeRef<System::Text::StringBuilder>());
                 }).empty());
}

// A custom captor that collects its two parts through array sinks and emits "second=first".
class SwapCaptor final : public RC::CustomCaptor {
protected:
    // The returned array becomes the environment of the captures inside this one, where
    // SetArray(0) and SetArray(1) store their text. A new array is made for each capture, so no
    // part of an earlier one remains.
    System::Ref<System::Object> OnPreProcess(RC::IStringSink&, ICaptorState&) override {
        m_parts = System::MakeRef<SimpleSink::SubstringArray>(2);
        return m_parts;
    }
    // Runs after the inner captures, when both slots are filled, and writes slot 1 before slot 0.
    void OnPostProcess(RC::IStringSink& sink, ICaptorState&, const System::Ref<System::Object>&) override {
        RC::Append(sink, m_parts->items[1]);
        RC::Append(sink, std::u16string(u"="));
        RC::Append(sink, m_parts->items[0]);
    }

private:
    // Carries the array from OnPreProcess to OnPostProcess.
    System::Ref<SimpleSink::SubstringArray> m_parts;
};

TEST(PegReplace, CustomCaptorWithArraySinks) {
    const Patt word = C::R(u'a', u'z') * 1;
    const Patt pair = ((word / SimpleSink::SetArray(0)) & u":" & (word / SimpleSink::SetArray(1))) /
                      System::Ref<ICaptor>(new SwapCaptor());
    // "ab" goes to slot 0 and "cd" to slot 1, so the pair is written as "cd=ab". The parentheses
    // lie outside the pair and are kept by the default captor.
    EXPECT_EQ(Rewrite(u"(" & pair & u")", RC::RemainByDefault(nullptr), u"(ab:cd)"), "(cd=ab)");

    // No captor between Root and the array sink supplies an array, so the sink meets an
    // environment it cannot use.
    const Patt outside = (word / SimpleSink::SetArray(0)) / RC::Root();
    const auto result = outside.Match(u"ab");
    ASSERT_TRUE(result);
    EXPECT_EQ(MessageOf<PatternException>([&] { result->ProcessCapture(nullptr); }),
              "array sink needs a substring array as its environment");
    // An environment of another kind (here a string sink) is refused the same way.
    EXPECT_EQ(MessageOf<PatternException>(
                  [&] { result->ProcessCapture(RC::Sink(System::MakeRef<System::Text::StringBuilder>())); }),
              "array sink needs a substring array as its environment");
}

}  // namespace
