// An audio mixer's groups: found by sub-path in stored order, and a group kept after its mixer is
// gone no longer links back to it.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

namespace EngineTests {
namespace {

using namespace VornicEngine;

TEST(AudioMixer, FindsGroupsBySubPathInStoredOrder) {
    auto mixer = MakeRef<AudioMixer>("mix", std::vector<std::string>{"Master", "Master/Music", "Voice"});
    auto found = mixer->FindMatchingGroups("Master");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "Master");
    EXPECT_EQ(found[1]->name(), "Master/Music");
    EXPECT_EQ(found[1]->audioMixer(), mixer.Get());
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 3u);
}

TEST(AudioMixer, AGroupOutlivingItsMixerLinksToNothing) {
    Ref<AudioMixerGroup> kept;
    {
        auto mixer = MakeRef<AudioMixer>("mix", std::vector<std::string>{"Master"});
        kept = mixer->groups().front();
    }
    EXPECT_EQ(kept->audioMixer(), nullptr);
}

}  // namespace
}  // namespace EngineTests
