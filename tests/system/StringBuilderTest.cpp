/*
 * Checks a UTF-16 string builder through chained edits, range errors and conversion to and from
 * UTF-8. Lengths and positions count UTF-16 units, while ToString gives UTF-8 bytes. The first
 * test carries one builder from step to step, so its expectations build on the earlier edits.
 */
#include <gtest/gtest.h>

#include "system/Exception.h"
#include "system/Text/StringBuilder.h"

namespace {

using System::Text::StringBuilder;

TEST(StringBuilder, AppendInsertClearAndRange) {
    StringBuilder builder;
    EXPECT_EQ(builder.Length(), 0u);
    EXPECT_EQ(builder.ToString(), "");
    // Insert at 1 turns "ac" into "abc", and the range (1, 3) of "xdefx" takes "def".
    builder.Append(u"ac").Insert(1, u"b").Append(u"xdefx", 1, 3).Append(u'!');
    EXPECT_EQ(builder.Units(), u"abcdef!");
    builder.Insert(builder.Length(), u"?");
    EXPECT_EQ(builder.Units(), u"abcdef!?");
    EXPECT_THROW(builder.Insert(99, u"x"), System::ArgumentOutOfRangeException);
    // Start 2 plus count 2 runs past the three units.
    EXPECT_THROW(builder.Append(u"abc", 2, 2), System::ArgumentOutOfRangeException);
    EXPECT_THROW(builder.Append(u"abc", 4, 0), System::ArgumentOutOfRangeException);
    EXPECT_EQ(builder.Units(), u"abcdef!?");
    builder.Clear();
    EXPECT_EQ(builder.Length(), 0u);
    builder.Append(u"ab").EnsureCapacity(100);  // room ahead, the text kept
    EXPECT_GE(builder.Capacity(), 100u);
    EXPECT_EQ(builder.Units(), u"ab");
    builder.Clear();
    EXPECT_EQ(builder.GetType().FullName(), "System.Text.StringBuilder");
}

TEST(StringBuilder, Utf16RoundTrip) {
    StringBuilder builder;
    builder.AppendUtf8("h\xC3\xA9 \xF0\x9F\x98\x80");  // h, e acute, space, an emoji (a surrogate pair)
    // The emoji takes two units: 1 + 1 + 1 + 2 = 5.
    EXPECT_EQ(builder.Length(), 5u);
    EXPECT_EQ(builder.ToString(), "h\xC3\xA9 \xF0\x9F\x98\x80");
    builder.Clear().Append(u'\xD800');  // an unpaired surrogate leaves as U+FFFD
    EXPECT_EQ(builder.ToString(), "\xEF\xBF\xBD");
}

}  // namespace
