// The behaviour pool across threads: each thread keeps its own free blocks and trades them with the
// shared pool in batches, so blocks taken on one thread and given back on another, threads that end
// with blocks in their caches, and the hand-out totals read while other threads take must all stay
// right (run under ThreadSanitizer too; under AddressSanitizer a free block stays poisoned wherever
// it waits).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/BehaviourPool.h"
#include "engine/core/TightBlocks.h"

namespace EngineTests {
namespace {

using VornicEngine::BehaviourPool;
namespace TightBlocks = VornicEngine::TightBlocks;

struct Held {
    unsigned char* block;
    std::size_t size;
    unsigned char mark;
};

// Fills a block with its mark, so a block handed to two holders at once shows as a changed mark.
Held TakeMarked(std::size_t size, unsigned char mark) {
    auto* block = static_cast<unsigned char*>(BehaviourPool::Take(size));
    std::memset(block, mark, size);
    return {block, size, mark};
}

bool StillMarked(const Held& h) {
    for (std::size_t i = 0; i < h.size; ++i)
        if (h.block[i] != h.mark) return false;
    return true;
}

// Sizes across the classes, the smallest and the largest the pool serves itself.
constexpr std::size_t kSizes[] = {1, 8, 16, 17, 48, 100, 200, BehaviourPool::kLargest};

TEST(BehaviourPoolTest, BlocksCrossThreadsWithoutBeingHandedOutTwice) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 3;
    constexpr int kPerThread = 700;  // more than a thread's cache holds, so batches go both ways
    const BehaviourPool::Totals before = BehaviourPool::HandedOut();

    // Each round every thread takes its blocks, checks them, then gives back the blocks its neighbour
    // took in the previous round (taken on one thread, given back on another).
    std::vector<std::vector<Held>> taken(kThreads);
    std::mutex lock;
    std::atomic<int> damaged{0};
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<Held>> previous = std::move(taken);
        taken.assign(kThreads, {});
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::vector<Held> mine;
                for (int i = 0; i < kPerThread; ++i) {
                    const std::size_t size = kSizes[static_cast<std::size_t>(i) % std::size(kSizes)];
                    mine.push_back(TakeMarked(size, static_cast<unsigned char>(1 + t + kThreads * round)));
                }
                // Give back every other one at once: it serves this thread's next takes.
                std::vector<Held> kept;
                for (std::size_t i = 0; i < mine.size(); ++i) {
                    if (i % 2 == 0) {
                        BehaviourPool::Give(mine[i].block, mine[i].size);
                    } else {
                        kept.push_back(mine[i]);
                    }
                }
                for (int i = 0; i < kPerThread / 2; ++i) {
                    const std::size_t size = kSizes[static_cast<std::size_t>(i) % std::size(kSizes)];
                    kept.push_back(TakeMarked(size, static_cast<unsigned char>(1 + t + kThreads * round)));
                }
                const int neighbour = (t + 1) % kThreads;
                std::vector<Held> toGive;
                {
                    std::lock_guard guard(lock);
                    if (!previous.empty()) toGive = std::move(previous[static_cast<std::size_t>(neighbour)]);
                }
                for (const Held& h : toGive) {
                    if (!StillMarked(h)) ++damaged;
                    BehaviourPool::Give(h.block, h.size);
                }
                for (const Held& h : kept)
                    if (!StillMarked(h)) ++damaged;
                std::lock_guard guard(lock);
                taken[static_cast<std::size_t>(t)] = std::move(kept);
            });
        }
        for (auto& th : threads) th.join();
    }

    // Every block held now is held once: no two holders share one.
    std::set<unsigned char*> distinct;
    size_t held = 0;
    for (const auto& list : taken) {
        for (const Held& h : list) {
            EXPECT_TRUE(StillMarked(h));
            distinct.insert(h.block);
            ++held;
        }
    }
    EXPECT_EQ(damaged.load(), 0) << "a block was handed to two holders at once";
    EXPECT_EQ(distinct.size(), held);

    // Every take counts once, whichever thread made it and whether it has ended.
    const uint64_t takes = static_cast<uint64_t>(kRounds) * kThreads * (kPerThread + kPerThread / 2);
    EXPECT_EQ(BehaviourPool::HandedOut().blocks - before.blocks, takes);

    for (const auto& list : taken)
        for (const Held& h : list) BehaviourPool::Give(h.block, h.size);
}

TEST(BehaviourPoolTest, TotalsCountTheTakesOfLiveAndEndedThreads) {
    const BehaviourPool::Totals before = BehaviourPool::HandedOut();
    std::atomic<bool> tookThem{false};
    std::atomic<bool> mayEnd{false};
    std::vector<void*> blocks;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) blocks.push_back(BehaviourPool::Take(40));
        tookThem = true;
        while (!mayEnd) std::this_thread::yield();
        // Given back here, then the thread ends with them in its cache.
        for (void* b : blocks) BehaviourPool::Give(b, 40);
    });
    while (!tookThem) std::this_thread::yield();
    const BehaviourPool::Totals during = BehaviourPool::HandedOut();
    EXPECT_EQ(during.blocks - before.blocks, 10u) << "a live thread's takes count";
    EXPECT_EQ(during.bytes - before.bytes, 10u * 48u) << "by the bytes of their class";
    mayEnd = true;
    worker.join();
    EXPECT_EQ(BehaviourPool::HandedOut().blocks - before.blocks, 10u) << "and still count once it has ended";
}

// Blocks of a class lie one after another from the start of a cache line, so a block of 64 or 128
// bytes (a region list, a move) never spans a line more than its size needs.
TEST(BehaviourPoolTest, BlocksOfWholeLinesStartOnALine) {
    struct Case {
        std::size_t size;
        std::uintptr_t alignment;
    };
    const std::vector<Case> cases = {{64, 64}, {120, 64}, {128, 64}, {192, 64}, {256, 64}, {48, 16}, {16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // More than a slab's worth, so a new slab starts among them.
        const std::size_t count = 2 * 64 * 1024 / c.size;
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < count; ++i) {
            blocks.push_back(BehaviourPool::Take(c.size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % c.alignment, 0u) << "block " << i;
        }
        for (void* b : blocks) BehaviourPool::Give(b, c.size);
    }
}

// Tight blocks (TightBlocks::Take) are their size rounded up to 8 bytes and aligned to 8: taken in turn with
// Take's blocks of the same size, no two blocks overlap, tight ones lie their rounded size apart where
// they follow one another (a block of 168 bytes takes 168, not 176), both are counted at their own
// size, and a tight block given back serves the next tight take of its size and no plain one (where
// the two sizes differ). Past the largest class both come from the allocator and count nothing.
TEST(BehaviourPoolTest, TightBlocksTakeTheirSizeRoundedToEightAndKeepToTheirClass) {
    struct Case {
        std::size_t size;
        std::size_t tightBytes;  // what a tight block of `size` takes (0: the allocator's)
        std::size_t plainBytes;  // what Take's block of `size` takes
    };
    constexpr std::size_t kLargest = BehaviourPool::kLargest;
    const std::vector<Case> cases = {
        {1, 8, 16},
        {8, 8, 16},
        {9, 16, 16},
        {24, 24, 32},
        {40, 40, 48},
        {161, 168, 176},
        {168, 168, 176},
        {176, 176, 176},
        {248, 248, 256},
        {256, 256, 256},
        {kLargest - 8, kLargest - 8, kLargest},
        {kLargest, kLargest, kLargest},
        {kLargest + 1, 0, 0},
    };
    constexpr BehaviourPool::Lane kLane = 13;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        if (c.tightBytes == 0) {
            const BehaviourPool::Totals before = BehaviourPool::HandedOut();
            auto* block = static_cast<unsigned char*>(TightBlocks::Take(c.size, kLane));
            std::memset(block, 0x5a, c.size);
            EXPECT_EQ(BehaviourPool::HandedOut().bytes, before.bytes);
            EXPECT_EQ(BehaviourPool::LaneOfBlock(block, c.size), 0);
            TightBlocks::Give(block, c.size);
            continue;
        }
        // More than a slab's worth of each, so new slabs start among them.
        const std::size_t count = 2 * 64 * 1024 / c.tightBytes + 40;
        const BehaviourPool::Totals before = BehaviourPool::HandedOut();
        std::vector<Held> tight, plain;
        for (std::size_t i = 0; i < count; ++i) {
            auto* block = static_cast<unsigned char*>(TightBlocks::Take(c.size, kLane));
            std::memset(block, 0xa0 + static_cast<int>(i % 32), c.tightBytes);
            tight.push_back({block, c.tightBytes, static_cast<unsigned char>(0xa0 + i % 32)});
            auto* other = static_cast<unsigned char*>(BehaviourPool::Take(c.size, kLane));
            std::memset(other, 0x10 + static_cast<int>(i % 32), c.size);
            plain.push_back({other, c.size, static_cast<unsigned char>(0x10 + i % 32)});
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u) << "block " << i;
            ASSERT_EQ(BehaviourPool::LaneOfBlock(block, c.size), kLane) << "block " << i;
        }
        EXPECT_EQ(BehaviourPool::HandedOut().bytes - before.bytes, count * (c.tightBytes + c.plainBytes));
        // No two blocks overlap, and tight ones that follow one another lie their rounded size apart.
        std::vector<std::pair<std::uintptr_t, std::size_t>> spans;
        for (const Held& h : tight) spans.emplace_back(reinterpret_cast<std::uintptr_t>(h.block), c.tightBytes);
        for (const Held& h : plain) spans.emplace_back(reinterpret_cast<std::uintptr_t>(h.block), c.plainBytes);
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            ASSERT_GE(spans[i].first, spans[i - 1].first + spans[i - 1].second) << "blocks overlap";
        // (A size whose tight block is a plain one's shares the slabs with the plain blocks taken in turn.)
        std::vector<std::uintptr_t> classAt;
        for (const Held& h : tight) classAt.push_back(reinterpret_cast<std::uintptr_t>(h.block));
        if (c.tightBytes == c.plainBytes)
            for (const Held& h : plain) classAt.push_back(reinterpret_cast<std::uintptr_t>(h.block));
        std::sort(classAt.begin(), classAt.end());
        std::size_t packed = 0;
        for (std::size_t i = 1; i < classAt.size(); ++i) packed += classAt[i] - classAt[i - 1] == c.tightBytes;
        EXPECT_GT(packed, classAt.size() / 2) << "tight blocks are not packed at their own size";
        for (const Held& h : tight) EXPECT_TRUE(StillMarked(h));
        for (const Held& h : plain) EXPECT_TRUE(StillMarked(h));

        const std::set<unsigned char*> given = [&] {
            std::set<unsigned char*> blocks;
            for (const Held& h : tight) blocks.insert(h.block);
            return blocks;
        }();
        for (const Held& h : tight) TightBlocks::Give(h.block, c.size);
        std::vector<void*> plainAgain, tightAgain;
        for (std::size_t i = 0; i < count; ++i) plainAgain.push_back(BehaviourPool::Take(c.size, kLane));
        for (std::size_t i = 0; i < count; ++i) tightAgain.push_back(TightBlocks::Take(c.size, kLane));
        if (c.tightBytes != c.plainBytes) {
            for (void* b : plainAgain)
                EXPECT_EQ(given.count(static_cast<unsigned char*>(b)), 0u) << "a plain take got a tight block";
            for (void* b : tightAgain)
                EXPECT_EQ(given.count(static_cast<unsigned char*>(b)), 1u)
                    << "a tight block given back was not taken again";
        }
        for (void* b : plainAgain) BehaviourPool::Give(b, c.size);
        for (void* b : tightAgain) TightBlocks::Give(b, c.size);
        for (const Held& h : plain) BehaviourPool::Give(h.block, h.size);
    }
}

// Slabs are cut from large regions (asked to sit on huge pages): blocks taken in turn in several lanes
// until more than two regions are used up each lie whole inside memory the pool holds (each is
// written end to end, so under AddressSanitizer a slab reaching past its region shows), none is
// handed out twice, and each stays in its lane.
TEST(BehaviourPoolTest, BlocksFillWholeRegionsAndTheNextOnes) {
    constexpr std::size_t kSize = BehaviourPool::kLargest;
    constexpr std::size_t kBytes = 12 * 1024 * 1024;  // three regions' worth
    const BehaviourPool::Lane lanes[] = {0, 5, 9};
    std::vector<Held> held;
    std::set<unsigned char*> distinct;
    for (std::size_t i = 0; i < kBytes / kSize; ++i) {
        const BehaviourPool::Lane lane = lanes[i % 3];
        auto* block = static_cast<unsigned char*>(BehaviourPool::Take(kSize, lane));
        const auto mark = static_cast<unsigned char>(i);
        std::memset(block, mark, kSize);
        held.push_back({block, kSize, mark});
        ASSERT_TRUE(distinct.insert(block).second) << "block " << i << " handed out twice";
        ASSERT_EQ(BehaviourPool::LaneOfBlock(block, kSize), lane) << "block " << i;
    }
    for (const Held& h : held) EXPECT_TRUE(StillMarked(h));
    for (const Held& h : held) BehaviourPool::Give(h.block, h.size);
}

// Each lane's blocks come from slabs of their own and go back to that lane only, whichever thread
// gives them back: blocks of two lanes taken in turn, given back and taken again in the other lane
// never cross, and a lane past the last is lane 0.
TEST(BehaviourPoolTest, LanesKeepTheirBlocksToThemselves) {
    struct Case {
        std::size_t size;
        BehaviourPool::Lane first;
        BehaviourPool::Lane second;
        bool giveOnAnotherThread;
    };
    const BehaviourPool::Lane past = BehaviourPool::kLanes;
    const std::vector<Case> cases = {
        {48, 1, 2, false},
        {48, 0, 3, false},
        {16, 4, 5, true},
        {96, 6, 0, true},
        {BehaviourPool::kLargest, 7, 8, false},
        {200, past, 9, true},
        {1, 10, BehaviourPool::kLanes - 1, false},
    };
    const auto laneOf = [](BehaviourPool::Lane lane) { return lane < BehaviourPool::kLanes ? lane : 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, lanes " << int(c.first) << " and " << int(c.second));
        // More than a batch and a slab's worth of the small ones, taken in turn.
        const std::size_t count = 3 * 64 * 1024 / 256 + 70;
        std::vector<void*> first, second;
        for (std::size_t i = 0; i < count; ++i) {
            first.push_back(BehaviourPool::Take(c.size, c.first));
            second.push_back(BehaviourPool::Take(c.size, c.second));
            ASSERT_EQ(BehaviourPool::LaneOfBlock(first.back(), c.size), laneOf(c.first));
            ASSERT_EQ(BehaviourPool::LaneOfBlock(second.back(), c.size), laneOf(c.second));
        }
        const std::set<void*> firstBlocks(first.begin(), first.end());
        const auto giveFirst = [&] {
            for (void* b : first) BehaviourPool::Give(b, c.size);
        };
        if (c.giveOnAnotherThread) {
            std::thread(giveFirst).join();
        } else {
            giveFirst();
        }
        // The other lane takes as many again: none of them is one the first lane gave back.
        std::vector<void*> more;
        for (std::size_t i = 0; i < count; ++i) {
            more.push_back(BehaviourPool::Take(c.size, c.second));
            EXPECT_EQ(firstBlocks.count(more.back()), 0u) << "block " << i << " crossed lanes";
            EXPECT_EQ(BehaviourPool::LaneOfBlock(more.back(), c.size), laneOf(c.second));
        }
        for (void* b : second) BehaviourPool::Give(b, c.size);
        for (void* b : more) BehaviourPool::Give(b, c.size);
    }
    EXPECT_EQ(BehaviourPool::LaneOfBlock(nullptr, 48), 0);
}

}  // namespace
}  // namespace EngineTests
