#pragma once
// The binding fixture over a fresh pack-system layer of loose table files (Write("Configs/x.xml",
// text) puts one there), with the script helper res(f, ...): every result of a raw function (the
// function table's own entry, ECSkill_.GetID_) as text joined by ','; the two-result error as
// "ERR <message>", a script error as "RAISED <message>".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BindingFixture.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "support/TempDir.h"

namespace BindingTest {

class TableBindingFixture : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        ANativeRuntime::InitEncodingConvertor();
        AFileWrapper::exp_af_Finalize();
        AFileWrapper::exp_af_SetAlgorithmID(161);
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (tables.Path() / "layer").string(), true));
        Run(R"(
            function res(f, ...)
                local out = (function(...) return {n = select('#', ...), ...} end)(pcall(f, ...))
                if not out[1] then return 'RAISED ' .. tostring(out[2]) end
                if out[2] == _wluaerror_t_ then return 'ERR ' .. tostring(out[3]) end
                local texts = {}
                for i = 2, out.n do texts[#texts + 1] = tostring(out[i]) end
                return table.concat(texts, ',')
            end
        )");
    }
    void TearDown() override {
        AFileWrapper::exp_af_Finalize();
        BindingFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = tables.Path() / "layer" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Remove(const std::string& path) { std::filesystem::remove(tables.Path() / "layer" / path); }

    TempDir tables{"gc_tables_"};
};

// One script case: `setup` runs first (may be empty), then `expression` is evaluated. An expected
// text starting with '~' must be contained in the result; any other must equal it.
struct TableCase {
    const char* name;
    const char* setup;
    const char* expression;
    const char* expected;
};

inline void ExpectTableCase(const std::string& got, const TableCase& c) {
    const std::string expected = c.expected;
    if (!expected.empty() && expected[0] == '~') {
        EXPECT_NE(got.find(expected.substr(1)), std::string::npos) << c.name << ": " << c.expression << " gave " << got;
    } else {
        EXPECT_EQ(got, expected) << c.name << ": " << c.expression;
    }
}

}  // namespace BindingTest
