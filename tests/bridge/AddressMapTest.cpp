#include "bridge/AddressMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "system/Object.h"
#include "system/Ref.h"

namespace BridgeTest {
namespace {

using LuaInterface::AddressMap;

// A long run of inserts and erases over a narrow key range (so probe runs cross and wrap the table)
// must agree with an ordered map at every step; erasure shifts entries back, which is where a slip
// would lose or duplicate an entry.
TEST(AddressMapTest, AgreesWithAReferenceMapThroughInsertsAndErases) {
    AddressMap<int64_t, int64_t> map;
    std::map<int64_t, int64_t> reference;
    std::mt19937 random(7);
    for (int step = 0; step < 200000; ++step) {
        // Keys as addresses are: aligned, never null.
        const int64_t key = static_cast<int64_t>(random() % 3000 + 1) * 16;
        if (random() % 3 == 0) {
            EXPECT_EQ(map.erase(key), reference.erase(key));
        } else {
            const auto [it, inserted] = map.emplace(key, key * 3);
            const bool expected = reference.emplace(key, key * 3).second;
            ASSERT_EQ(inserted, expected);
            ASSERT_EQ(it->first, key);
        }
        ASSERT_EQ(map.size(), reference.size());
    }
    for (int64_t key = 16; key <= 3000 * 16; key += 16) {
        auto it = map.find(key);
        ASSERT_EQ(it != map.end(), reference.count(key) == 1) << key;
        if (it != map.end()) {
            EXPECT_EQ(it->second, key * 3);
        }
    }
}

TEST(AddressMapTest, NullKeyFindsNothingAndIsRefused) {
    AddressMap<const void*, int> map;
    EXPECT_EQ(map.find(nullptr), map.end());
    EXPECT_THROW(map.emplace(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(map.at(&map), std::out_of_range);
    map[&map] = 4;
    EXPECT_EQ(map.find(nullptr), map.end());
    EXPECT_EQ(map.at(&map), 4);
    EXPECT_EQ(map.count(&map), 1u);
}

// An erased or cleared entry lets its value go: a held object is released, not kept by a slot.
TEST(AddressMapTest, ErasedAndClearedValuesAreReleased) {
    AddressMap<int64_t, Ref<System::Object>> map;
    auto a = MakeRef<System::Object>();
    auto b = MakeRef<System::Object>();
    map.emplace(16, a);
    map.emplace(32, b);
    const int32_t held = a->RefCount();
    map.erase(map.find(16));
    EXPECT_EQ(a->RefCount(), held - 1);
    EXPECT_EQ(map.find(16), map.end());
    EXPECT_EQ(map.at(32).Get(), b.Get());
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(b->RefCount(), held - 1);
}

}  // namespace
}  // namespace BridgeTest
