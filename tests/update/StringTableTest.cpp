/*
 * Checks two helpers of the updater: the string table that translates messages, and the function
 * that adds a random parameter to an address. The table cases load small XML texts and look keys
 * up afterwards, including after a load that failed. Because a key without an entry comes back
 * unchanged, each case can tell a missing entry from a loaded one. The address cases share one
 * function that takes the result apart.
 */
#include <gtest/gtest.h>

#include "update/StringTable.h"
#include "update/Utility.h"

using PatcherSpace::StringTable;

TEST(StringTable, AKeyWithoutEntryShowsAsItselfBeforeAndAfterLoading) {
    StringTable table;
    EXPECT_EQ(table["update failed"], "update failed");
    ASSERT_TRUE(table.LoadText(R"(<t><a origin="update failed" translation="Failed."/></t>)"));
    EXPECT_EQ(table["update failed"], "Failed.");
    EXPECT_EQ(table["no disk space"], "no disk space");
}

// One load and what it must leave behind: the value LoadText returns and the lookups to try
// afterwards. The name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct TableCase {
    const char* name;
    const char* xml;
    bool loaded;
    std::vector<std::pair<const char*, const char*>> lookups;
};

class StringTableLoad : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTableLoad, ReadsTheRootsChildrenByTheirRules) {
    StringTable table;
    EXPECT_EQ(table.LoadText(GetParam().xml), GetParam().loaded);
    // Lookups run even when the load reported failure, since entries read before the failing child
    // stay usable.
    for (const auto& [key, expected] : GetParam().lookups) EXPECT_EQ(table[key], expected) << key;
}

// In ChildWithoutAttributesEndsTheLoad the third child stops the reading: a and b are kept, c is
// never reached and shows as itself, and the result is false. A missing translation, by contrast,
// skips just that entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTableLoad,
    ::testing::Values(
        TableCase{"LaterEntryWins",
                  R"(<t><x origin="a" translation="1"/><y origin="a" translation="2"/></t>)",
                  true,
                  {{"a", "2"}}},
        TableCase{"MissingTranslationSkipped",
                  R"(<t><x origin="a"/><x origin="b" translation="B"/></t>)",
                  true,
                  {{"a", "a"}, {"b", "B"}}},
        TableCase{"NotXml", "this is not xml", false, {{"a", "a"}}},
        TableCase{
            "ChildWithoutAttributesEndsTheLoad",
            R"(<t><x origin="a" translation="A"/><x origin="b" translation="B"/><x/><x origin="c" translation="C"/></t>)",
            false,
            {{"a", "A"}, {"b", "B"}, {"c", "c"}}},
        TableCase{
            "OnlyDirectChildren", R"(<t><g origin="g"><x origin="a" translation="A"/></g></t>)", true, {{"a", "a"}}},
        TableCase{"EmptyRoot", "<t/>", true, {{"a", "a"}}},
        TableCase{"FormatKeysKeepTheirPlaceholder",
                  R"(<t><x origin="v {0}" translation="V {0}!"/></t>)",
                  true,
                  {{"v {0}", "V {0}!"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second load fails, yet it has already dropped the first one's entries, so "a" no longer
// gives "A".
TEST(StringTable, ANewLoadReplacesTheWholeTable) {
    StringTable table;
    table.LoadText(R"(<t><x origin="a" translation="A"/></t>)");
    table.LoadText("not xml");
    EXPECT_EQ(table["a"], "a");
}

// The address, the separator, "r=" and a decimal number below 2^31 - 1 without leading zeros.
void ExpectRandomParameter(const std::string& url, const std::string& withSeparator) {
    const std::string made = PatcherSpace::Utility::AddRandomParamToUrl(url);
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    ASSERT_EQ(made.rfind(withSeparator + "r=", 0), 0u) << made;
    const std::string number = made.substr(withSeparator.size() + 2);
    // Stops here on an empty number, which the index and the conversion below could not handle.
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << made;
    EXPECT_TRUE(number == "0" || number[0] != '0') << made;
    EXPECT_LT(std::stoll(number), 2147483647LL);
}

TEST(AddRandomParamToUrl, AppendsRWithTheSeparatorTheAddressNeeds) {
    ExpectRandomParameter("http://h/v.xml", "http://h/v.xml?");
    ExpectRandomParameter("http://h/v?a=1", "http://h/v?a=1&");
    // A "?" anywhere counts, also after a fragment mark.
    ExpectRandomParameter("http://h/#x?y", "http://h/#x?y&");
}
