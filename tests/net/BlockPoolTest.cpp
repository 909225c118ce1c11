// The block pool behind received messages: blocks come back for reuse on the thread that drops them,
// travel between threads through the shared stack, and pooled messages and bodies behave as any others.

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "net/BlockPool.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"

namespace {

using VASK::Common::BlockPool;

// A size no other code pools, so the counts below are this test's alone.
using TestPool = BlockPool<200>;

TEST(BlockPool, ABlockDroppedIsTheNextOneTaken) {
    void* a = TestPool::Take();
    void* b = TestPool::Take();
    ASSERT_NE(a, b);
    TestPool::Give(a);
    EXPECT_EQ(TestPool::Take(), a);
    TestPool::Give(a);
    TestPool::Give(b);
    EXPECT_EQ(TestPool::Take(), b);
    EXPECT_EQ(TestPool::Take(), a);
    TestPool::Give(a);
    TestPool::Give(b);
}

// Made on one thread and dropped on another, as the network thread and the main thread do: the blocks
// the main thread gathers beyond its own stack reach the network thread again through the shared one.
TEST(BlockPool, BlocksTravelBetweenThreads) {
    constexpr size_t kCount = 3 * TestPool::kLocalLimit;
    std::vector<void*> made;
    std::thread maker([&made] {
        for (size_t i = 0; i < kCount; ++i) made.push_back(TestPool::Take());
    });
    maker.join();
    const std::set<void*> first(made.begin(), made.end());
    ASSERT_EQ(first.size(), kCount);
    for (void* block : made) TestPool::Give(block);  // this thread keeps some, shares the rest
    std::vector<void*> again;
    std::thread taker([&again] {
        for (size_t i = 0; i < TestPool::kLocalLimit / 2; ++i) again.push_back(TestPool::Take());
    });
    taker.join();
    for (void* block : again) EXPECT_EQ(first.count(block), 1u) << "a shared block is reused";
    for (void* block : again) TestPool::Give(block);
}

TEST(BlockPool, PooledMessagesAndBodiesKeepTheirContent) {
    std::vector<Ref<VASK::CommonData>> messages;
    for (int32_t i = 0; i < 200; ++i) {
        auto body = MakeRef<VASK::Common::OctetsStream>();
        body->marshal(i);
        messages.push_back(MakeRef<VASK::CommonData>(100 + i, body));
    }
    messages.erase(messages.begin(), messages.begin() + 150);  // dropped blocks are reused below
    for (int32_t i = 200; i < 300; ++i) {
        auto body = MakeRef<VASK::Common::OctetsStream>();
        body->marshal(i);
        messages.push_back(MakeRef<VASK::CommonData>(100 + i, body));
    }
    ASSERT_EQ(messages.size(), 150u);
    for (size_t k = 0; k < messages.size(); ++k) {
        const int32_t i = k < 50 ? static_cast<int32_t>(150 + k) : static_cast<int32_t>(200 + (k - 50));
        EXPECT_EQ(messages[k]->getProtocolType(), 100 + i);
        int32_t value = 0;
        messages[k]->GetData()->unmarshal(value);
        EXPECT_EQ(value, i);
    }
}

}  // namespace
