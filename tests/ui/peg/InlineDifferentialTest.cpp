// The inline programs against the frame matcher: random patterns (every kind that runs inline, with
// recording captors here and there) are built twice from the same draws, once as they are and once
// with every node behind a proxy (which the matcher always takes in frames of its own), and matched
// against random subjects. Both must end at the same place and replay the same captures.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PegFixture.h"
#include "text/peg/CsPeg.h"

namespace {

using namespace VadEvu;
using C = CsPeg;
using PegTest::Record;

class Draws {
public:
    explicit Draws(uint64_t seed) : m_state(seed) {}
    int Next(int bound) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<uint64_t>(bound));
    }

private:
    uint64_t m_state;
};

struct Builder {
    Draws draws;
    bool framed;
    std::vector<std::string>& log;
    int captors = 0;

    Patt Framed(const Patt& p) const {
        if (!framed) return p;
        C::PattProxy proxy = C::Proxy();
        proxy.SetTo(p);
        return proxy;
    }

    Patt Leaf() {
        switch (draws.Next(7)) {
            case 0:
                return C::P(u"a");
            case 1:
                return C::P(u"ab");
            case 2:
                return C::P(draws.Next(3));  // any 0, 1 or 2 units
            case 3:
                return C::R(u'a', u'b');
            case 4:
                return C::S(u"b[");
            case 5:
                return C::P();
            default:
                return C::S(u"c");
        }
    }

    Patt Node(int depth) {
        Patt p = depth <= 0 ? Leaf() : Composite(depth - 1);
        if (draws.Next(4) == 0) p = p / Record("c" + std::to_string(captors++), log);
        return Framed(p);
    }

    Patt Composite(int depth) {
        switch (draws.Next(10)) {
            case 0:
            case 1: {
                Patt p = Node(depth);
                for (int i = draws.Next(3); i >= 0; --i) p = p & Node(depth);
                return p;
            }
            case 2:
            case 3: {
                Patt p = Node(depth);
                for (int i = draws.Next(3); i >= 0; --i) p = p | Node(depth);
                return p;
            }
            case 4:
                return Node(depth) * (draws.Next(5) - 2);  // at most 2, at most 1, 0, 1 or 2 or more
            case 5:
                return Node(depth).Repeat(draws.Next(3));
            case 6: {
                const int min = draws.Next(2);
                return Node(depth).RepeatInRange(min, min + draws.Next(3));
            }
            case 7:
                return !Node(depth);
            case 8:
                return ~Node(depth);
            default: {
                const Patt control = Node(depth);
                const Patt then = Node(depth);
                return C::If(control).Then(then).Else(Node(depth));
            }
        }
    }
};

std::u16string Subject(Draws& draws) {
    static const char16_t kUnits[] = u"abc[";
    std::u16string s;
    for (int n = draws.Next(9); n > 0; --n) s.push_back(kUnits[draws.Next(4)]);
    return s;
}

// "end N" and the replayed captures, or the message of what the match raised.
std::string Outcome(const Patt& pattern, const std::u16string& subject, std::vector<std::string>& log) {
    log.clear();
    try {
        const Ref<IMatchResult> result = pattern.Match(subject);
        if (!result) return "no match";
        result->ProcessCapture(nullptr);
        std::string out = "end " + std::to_string(result->EndPosition());
        for (const std::string& entry : log) out += " " + entry;
        return out;
    } catch (const PatternException& e) {
        return "raised " + e.Message();
    }
}

TEST(InlineDifferential, InlineProgramsMatchAsFramesDo) {
    int matched = 0;
    for (uint64_t seed = 1; seed <= 600; ++seed) {
        std::vector<std::string> inlineLog, framedLog;
        Builder asIs{Draws(seed), false, inlineLog};
        Builder behindProxies{Draws(seed), true, framedLog};
        const Patt plain = asIs.Node(1 + static_cast<int>(seed % 3));
        const Patt framed = behindProxies.Node(1 + static_cast<int>(seed % 3));
        Draws subjects(seed * 7919);
        for (int i = 0; i < 12; ++i) {
            const std::u16string subject = Subject(subjects);
            const std::string want = Outcome(framed, subject, framedLog);
            ASSERT_EQ(Outcome(plain, subject, inlineLog), want)
                << "pattern " << seed << ", subject \"" << PegTest::Utf8(subject) << "\"";
            if (want.rfind("end", 0) == 0) ++matched;
        }
    }
    // The draws reach matches, not only failures.
    EXPECT_GT(matched, 1000);
}

}  // namespace
