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

// A long run of inserts and erases must agree with an ordered map at every step; erasure shifts
// entries back, which is where a slip would lose or duplicate an entry. Keys as addresses are: aligned,
// never null. Each case draws them differently: a narrow range (probe runs cross and wrap the table),
// and densely packed stretches mixed with addresses scattered far apart (runs of neighbouring homes
// beside homes spread over the table).
struct KeyCase {
    const char* name;
    int64_t (*draw)(std::mt19937&);
};

const KeyCase kKeyCases[] = {
    {"narrow range", [](std::mt19937& random) { return static_cast<int64_t>(random() % 3000 + 1) * 16; }},
    {"dense stretches and scattered pages",
     [](std::mt19937& random) {
         if (random() % 2 == 0) return static_cast<int64_t>(0x7f0000000000 + (random() % 1024) * 16);
         return static_cast<int64_t>((random() % 4096 + 1) * 0x10000 + (random() % 8) * 48);
     }},
};

TEST(AddressMapTest, AgreesWithAReferenceMapThroughInsertsAndErases) {
    for (const KeyCase& keys : kKeyCases) {
        SCOPED_TRACE(keys.name);
        AddressMap<int64_t, int64_t> map;
        std::map<int64_t, int64_t> reference;
        std::mt19937 random(7);
        for (int step = 0; step < 200000; ++step) {
            const int64_t key = keys.draw(random);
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
        for (const auto& [key, value] : reference) {
            auto it = map.find(key);
            ASSERT_NE(it, map.end()) << key;
            EXPECT_EQ(it->second, value);
        }
        // Keys never inserted (between the drawn ones) are not found.
        for (const auto& [key, value] : reference) {
            if (reference.count(key + 8) == 0) {
                EXPECT_EQ(map.find(key + 8), map.end()) << key + 8;
            }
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
