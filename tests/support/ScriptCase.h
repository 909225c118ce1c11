#pragma once
// One script case of a table of cases and the check of its answer, with a printer that names the case
// (so a parameterised test's name and failure output show its name, not its raw bytes); and the
// script helper res(f, ...): every result of a raw function (the function table's own entry,
// ECSkill_.GetID_) as text joined by ','; the two-result error as "ERR <message>", a script error as
// "RAISED <message>".

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// `setup` runs first (may be empty), then `expression` is evaluated. An expected text starting with
// '~' must be contained in the result (ExpectCase); any other must equal it. `logged`: a part of a
// log line the case must write ("" for none), for the tables that check the log.
struct ScriptCase {
    const char* name;
    const char* setup;
    const char* expression;
    const char* expected;
    const char* logged = "";
};

inline void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

inline void ExpectCase(const std::string& result, const ScriptCase& c) {
    const std::string expected = c.expected;
    if (!expected.empty() && expected[0] == '~') {
        EXPECT_NE(result.find(expected.substr(1)), std::string::npos) << c.expression << "\n got: " << result;
    } else {
        EXPECT_EQ(result, expected) << c.expression;
    }
}

inline constexpr const char* kScriptResults = R"(
    function res(f, ...)
        local out = (function(...) return {n = select('#', ...), ...} end)(pcall(f, ...))
        if not out[1] then return 'RAISED ' .. tostring(out[2]) end
        if out[2] == _wluaerror_t_ then return 'ERR ' .. tostring(out[3]) end
        local texts = {}
        for i = 2, out.n do texts[#texts + 1] = tostring(out[i]) end
        return table.concat(texts, ',')
    end
)";
