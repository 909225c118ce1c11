// The block pool behind received messages: blocks come back for reuse on the thread that drops them,
// travel between threads through the shared stack, and pooled messages and bodies behave as any others.
// The storage pool behind received bodies: storage comes back zero-filled, only its size classes are kept,
// and a decoded body reads as one on fresh storage even when its storage held another message.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "net/BlockPool.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/Protocol.h"
#include "net/Stream.h"
#include "net/StoragePool.h"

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

using VASK::Common::StoragePool;

// A kind of block that keeps something while pooled: fresh blocks are prepared once, pooled ones come back as
// they were left, and those beyond the shared stack's limit are ended before they go back to the allocator.
struct CountingKeeper {
    static inline size_t fresh = 0;
    static inline size_t dropped = 0;
    static void Fresh(void*) noexcept { ++fresh; }
    static void Drop(void*) noexcept { ++dropped; }
    static constexpr size_t kPoisoned = 16;
};
using KeptPool = BlockPool<208, CountingKeeper, 8>;

TEST(BlockPool, AKeeperPreparesFreshBlocksAndEndsThoseGoingBack) {
    const size_t count = KeptPool::kSharedLimit + 3 * KeptPool::kLocalLimit;
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) blocks.push_back(KeptPool::Take());
    EXPECT_EQ(CountingKeeper::fresh, count);
    for (void* block : blocks) KeptPool::Give(block);
    EXPECT_GE(CountingKeeper::dropped, count - KeptPool::kSharedLimit - KeptPool::kLocalLimit);
    EXPECT_LE(CountingKeeper::dropped, count - KeptPool::kSharedLimit);
    // Taking as many again gives back every pooled block unprepared and a fresh one for each ended block.
    blocks.clear();
    for (size_t i = 0; i < count; ++i) blocks.push_back(KeptPool::Take());
    EXPECT_EQ(CountingKeeper::fresh, count + CountingKeeper::dropped);
    for (void* block : blocks) KeptPool::Give(block);
}

TEST(StoragePool, StorageComesBackZeroFilledAndOnlyItsClassesAreKept) {
    StoragePool::Storage storage = StoragePool::Take(64);
    ASSERT_EQ(storage.size(), 64u);
    const uint8_t* const kept = storage.data();
    std::fill(storage.begin(), storage.end(), uint8_t{0xAB});
    StoragePool::Give(storage);
    EXPECT_TRUE(storage.empty()) << "the pool took the storage";
    StoragePool::Storage again = StoragePool::Take(64);
    EXPECT_EQ(again.data(), kept) << "the storage dropped last is taken next";
    EXPECT_EQ(std::count(again.begin(), again.end(), uint8_t{0}), 64) << "reused storage is zero-filled";
    std::fill(again.begin(), again.end(), uint8_t{0xCD});
    StoragePool::Give(again);

    // Filled storage holds the given bytes and zeros after them, reused or fresh (96 is no class).
    const std::vector<uint8_t> bytes(40, uint8_t{7});
    for (size_t capacity : {size_t{64}, size_t{96}}) {
        StoragePool::Storage filled = StoragePool::TakeFilled(capacity, bytes.data(), 40);
        ASSERT_EQ(filled.size(), capacity);
        EXPECT_EQ(std::count(filled.begin(), filled.begin() + 40, uint8_t{7}), 40) << capacity;
        EXPECT_EQ(std::count(filled.begin() + 40, filled.end(), uint8_t{0}), static_cast<long>(capacity - 40))
            << capacity;
        StoragePool::Give(filled);
    }

    // Sizes that are no class stay with their owner.
    for (size_t size : {size_t{0}, size_t{8}, size_t{48}, size_t{2048}}) {
        StoragePool::Storage other(size, uint8_t{1});
        StoragePool::Give(other);
        EXPECT_EQ(other.size(), size) << size;
    }
    EXPECT_EQ(StoragePool::ClassOf(16), 0);
    EXPECT_EQ(StoragePool::ClassOf(1024), static_cast<int>(StoragePool::kClasses) - 1);
    EXPECT_EQ(StoragePool::ClassOf(96), -1);
}

// Taken on one thread and dropped on another: what the dropping thread gathers beyond its own stack
// reaches the taking thread again through the shared one.
TEST(StoragePool, StorageTravelsBetweenThreads) {
    constexpr size_t kCount = 3 * StoragePool::kLocalLimit;
    std::vector<StoragePool::Storage> made;
    std::thread maker([&made] {
        for (size_t i = 0; i < kCount; ++i) made.push_back(StoragePool::Take(512));
    });
    maker.join();
    std::set<const uint8_t*> first;
    for (const auto& storage : made) first.insert(storage.data());
    for (auto& storage : made) StoragePool::Give(storage);
    size_t reused = 0;
    std::thread taker([&first, &reused] {
        std::vector<StoragePool::Storage> again;
        for (size_t i = 0; i < StoragePool::kLocalLimit / 2; ++i) again.push_back(StoragePool::Take(512));
        for (const auto& storage : again) reused += first.count(storage.data());
        for (auto& storage : again) StoragePool::Give(storage);
    });
    taker.join();
    EXPECT_EQ(reused, StoragePool::kLocalLimit / 2) << "shared storage is reused";
}

// A body decoded on storage that held a longer message: its bytes are its own, the rest of its storage reads
// zero (as on fresh storage), and it keeps its bytes while later bodies come and go.
TEST(StoragePool, DecodedBodiesReadAsOnFreshStorage) {
    auto frame = [](int32_t type, std::vector<uint8_t> body) {
        VASK::Common::OctetsStream os;
        os.compact_uint32(static_cast<uint32_t>(type));
        os.marshal(std::span<const uint8_t>(body));
        return os;
    };
    std::vector<uint8_t> bytes(17);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    VASK::IO::Stream stream;
    // Both bodies round up to the same 32-byte class.
    for (const auto& f : {frame(0x7F01, std::vector<uint8_t>(30, 0xEE)), frame(0x7F02, bytes)}) {
        stream.append(f.data(), static_cast<size_t>(f.size()));
    }
    Ref<VASK::IO::Protocol> longer = VASK::IO::Protocol::Decode(stream);
    ASSERT_TRUE(longer);
    longer.Reset();  // its storage goes back to the pool and serves the next body
    Ref<VASK::IO::Protocol> shorter = VASK::IO::Protocol::Decode(stream);
    auto raw = System::RefAs<VASK::CommonData>(shorter);
    ASSERT_TRUE(raw);
    const auto body = raw->GetData();
    ASSERT_EQ(body->size(), 17);
    ASSERT_EQ(body->capacity(), 32);
    EXPECT_EQ(body->array(), bytes);
    for (int32_t i = body->size(); i < body->capacity(); ++i) EXPECT_EQ(body->getByte(i), 0) << i;
    for (int round = 0; round < 100; ++round) {
        const auto f = frame(0x7F03, std::vector<uint8_t>(20, static_cast<uint8_t>(round)));
        stream.append(f.data(), static_cast<size_t>(f.size()));
        EXPECT_TRUE(VASK::IO::Protocol::Decode(stream));
    }
    EXPECT_EQ(body->array(), bytes);
}

}  // namespace
