#include <gtest/gtest.h>

#include <functional>

#include "ui/toolkit/core/LazyHandler.h"

namespace ToolkitTests {
namespace {

using Handler = LazyHandler<std::function<int(int)>>;

TEST(LazyHandlerTest, ReadsAndIsSetLikeTheFunctionItHolds) {
    Handler h;
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.function());
    h = [](int x) { return x + 1; };
    ASSERT_TRUE(h);
    EXPECT_EQ(h(1), 2);
    // A copy holds its own handler: replacing the original leaves it.
    Handler copy = h;
    h = [](int x) { return x * 10; };
    EXPECT_EQ(copy(1), 2);
    EXPECT_EQ(h(1), 10);
    h = nullptr;
    EXPECT_FALSE(h);
    EXPECT_TRUE(copy);
    // An empty function set is no handler.
    copy = std::function<int(int)>();
    EXPECT_FALSE(copy);
}

// Under ASan: a handler that clears or replaces itself while it runs, as a script's callback may.
TEST(LazyHandlerTest, HandlerClearingOrReplacingItselfWhileItRunsIsSafe) {
    Handler h;
    h = [&h](int x) {
        h = nullptr;
        return x;
    };
    EXPECT_EQ(h(3), 3);
    EXPECT_FALSE(h);
    h = [&h](int x) {
        h = [](int y) { return -y; };
        return x;
    };
    EXPECT_EQ(h(4), 4);
    EXPECT_EQ(h(4), -4);
}

}  // namespace
}  // namespace ToolkitTests
