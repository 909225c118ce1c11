// Dependencies in header order, the in-flight counts, materials and custom-asset holders, keep flags
// and the release rules.
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/AssetFixture.h"
#include "assets/CustomAssetBase.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace {

// Encodes a 2 by 1 RGBA image whose first pixel starts with `red`, so that a test can tell by one
// pixel which bundle a texture came from.
std::vector<uint8_t> TinyPng(uint8_t red) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const uint8_t pixels[8] = {red, 2, 3, 255, 4, 5, 6, 255};
    png_alloc_size_t size = 0;
    // The first call has no output buffer and only reports the size needed; the second one encodes
    // into a buffer of that size, and the resize keeps just the bytes written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr);
    out.resize(size);
    return out;
}

// A plain bundle with one text asset whose content is the bundle's own path. The dependencies go
// into the header.
BundleRecipe Text(const std::string& path, std::vector<ECAssetBundleHeader::DepInfo> deps = {},
                  Option option = Option::None) {
    return {path, Special::None, option, std::move(deps), {TextEntry("main", path)}};
}

BundleRecipe TextureBundle(const std::string& path, uint8_t red) {
    return {path, Special::Texture, Option::None, {}, {{Kind::Texture, "tex", TinyPng(red)}}};
}

// The packed texts name the properties _MainTex and _BumpMap. A dependency whose name in the
// header equals one of them supplies that property's texture.
BundleRecipe MaterialBundle(const std::string& path, std::vector<ECAssetBundleHeader::DepInfo> deps,
                            Option option = Option::None) {
    return {path,
            Special::Material,
            option,
            std::move(deps),
            {{Kind::Material, "mat", BundleContainer::PackTexts({"Standard", "_MainTex", "_BumpMap"})}}};
}

class Dependencies : public AssetFixture {
protected:
    // A path without a record is skipped: it may not have been requested yet, or its record may
    // have been dropped by an unload.
    void ExpectAllCountsZero(const std::vector<std::string>& paths, const std::string& when) {
        for (const auto& p : paths) {
            if (auto r = RecordOf(p)) {
                EXPECT_EQ(r->dependedLoadingCount, 0) << p << " after " << when;
            }
        }
    }
};

// Every dependency count is back where it started after each top-level request: a first load, a
// cache answer, a load chained behind another, a failed dependency, a synchronous load.
TEST_F(Dependencies, CountsReturnToStartAfterEveryTopLevelRequest) {
    // The graph is a diamond: a needs b and c, and both need d, so d is counted along two paths.
    // In addition c needs p/gone, which is not in the pack.
    MountPack({Text("p/a", {{"", "p/b"}, {"", "p/c"}}), Text("p/b", {{"", "p/d"}}),
               Text("p/c", {{"", "p/d"}, {"", "p/gone"}}), Text("p/d")});
    const std::vector<std::string> all{"p/a", "p/b", "p/c", "p/d", "p/gone"};
    struct Case {
        const char* name;
        std::function<void(int& done)> run;
        int expectDone;
    };
    // The cases run in this order on one manager and build on each other; the cache answer, for
    // example, needs the load before it. The asynchronous cases count callbacks, not successes, so
    // the missing top level also expects 1.
    const std::vector<Case> cases{
        {"first async load",
         [](int& d) { ResourceManager::AsyncLoadResource("p/a", false, false, [&d](const auto&) { ++d; }); }, 1},
        {"cache answer",
         [](int& d) { ResourceManager::AsyncLoadResource("p/a", false, false, [&d](const auto&) { ++d; }); }, 1},
        {"dependency asked directly",
         [](int& d) { ResourceManager::AsyncLoadResource("p/c", true, true, [&d](const auto&) { ++d; }); }, 1},
        {"reload after bundle release, chained twice",
         [](int& d) {
             // Dropping everything first makes the next request a real load. The second request
             // for the same path arrives without a step in between, and both callbacks have to
             // run, hence the 2.
             ResourceManager::UnloadAllResources();
             for (int i = 0; i < 2; ++i)
                 ResourceManager::AsyncLoadResource("p/a", false, false, [&d](const auto&) { ++d; });
         },
         2},
        {"synchronous", [](int& d) { d += ResourceManager::LoadResourceAndCleanUp("p/b") ? 1 : 0; }, 1},
        {"missing top level",
         [](int& d) { ResourceManager::AsyncLoadResource("p/gone", true, false, [&d](const auto&) { ++d; }); }, 1},
    };
    for (const Case& c : cases) {
        int done = 0;
        c.run(done);
        // Counts are compared only after the callbacks have run and nothing is loading any more,
        // since they may be above 0 while a load is in flight.
        ASSERT_TRUE(StepUntil([&] { return done == c.expectDone && ResourceManager::LoadingResourceCount() == 0; }))
            << c.name;
        ExpectAllCountsZero(all, c.name);
    }
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "bad dependedLoadingCount"), 0);
    // The missing dependency of p/c is only a warning; it does not stop p/c from completing.
    EXPECT_GE(LogCount(VornicEngine::LogType::Warning, "Failed to resolve dependency when loading p/c"), 1);
}

// A cycle (a -> b -> a, a bundle on itself) fails the loads on it with an error naming the cycle, a
// bundle that depends on the cycle still loads without it, every count is back at 0 and the records
// go with the manager.
TEST_F(Dependencies, ACycleFailsItsLoadsNamingTheCycle) {
    // p/a and p/b need each other, p/self needs itself, and p/top lies outside the cycle but leads
    // into it.
    MountPack({Text("p/a", {{"", "p/b"}}), Text("p/b", {{"", "p/a"}}), Text("p/self", {{"", "p/self"}}),
               Text("p/top", {{"", "p/a"}})});
    const std::vector<std::string> all{"p/a", "p/b", "p/self", "p/top"};
    struct Case {
        const char* name;
        std::vector<const char*> paths;  // requested at once
        bool sync;
        // One expected result per requested path, in the same order.
        std::vector<bool> loaded;
        const char* cycle;  // the error's text, or "" when either direction may be found first
    };
    // The error names the cycle from the bundle where it closes: the load of p/top reports p/a ->
    // p/b -> p/a without p/top, and p/top itself still loads. With both ends requested at once,
    // either direction may be reported, so that case leaves its text empty.
    const std::vector<Case> cases{
        {"async", {"p/a"}, false, {false}, "dependency cycle: p/a -> p/b -> p/a"},
        {"sync", {"p/b"}, true, {false}, "dependency cycle: p/b -> p/a -> p/b"},
        {"on itself", {"p/self"}, false, {false}, "dependency cycle: p/self -> p/self"},
        {"below a parent", {"p/top"}, false, {true}, "dependency cycle: p/a -> p/b -> p/a"},
        {"both ends at once", {"p/a", "p/b"}, false, {false, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows across the cases, and two of them expect the same text, so the checks
        // compare with the counts taken here and not with fixed totals.
        const int errorsBefore = LogCount(VornicEngine::LogType::Error, "dependency cycle: ");
        const int namedBefore = *c.cycle ? LogCount(VornicEngine::LogType::Error, c.cycle) : 0;
        std::vector<int> calls(c.paths.size(), 0);
        std::vector<bool> got(c.paths.size(), false);
        for (size_t i = 0; i < c.paths.size(); ++i) {
            if (c.sync) {
                got[i] = static_cast<bool>(ResourceManager::LoadResource(c.paths[i]));
                ++calls[i];
            } else {
                // The index is captured by value because the callback may run after the loop has
                // moved on. Both vectors already have their final size, so the references stay
                // valid.
                ResourceManager::AsyncLoadResource(c.paths[i], false, false, [&calls, &got, i](const auto& asset) {
                    ++calls[i];
                    got[i] = static_cast<bool>(asset);
                });
            }
        }
        ASSERT_TRUE(StepUntil([&] {
            return std::all_of(calls.begin(), calls.end(), [](int n) { return n > 0; }) &&
                   ResourceManager::LoadingResourceCount() == 0;
        }));
        // The wait above accepts one or more calls; this check makes sure that no callback ran
        // twice.
        EXPECT_EQ(calls, std::vector<int>(c.paths.size(), 1));
        EXPECT_EQ(got, c.loaded);
        EXPECT_GE(LogCount(VornicEngine::LogType::Error, "dependency cycle: "), errorsBefore + 1);
        if (*c.cycle) {
            EXPECT_EQ(LogCount(VornicEngine::LogType::Error, c.cycle), namedBefore + 1) << LogText();
        }
        ExpectAllCountsZero(all, c.name);
        for (const auto& p : all) {
            if (auto r = RecordOf(p)) {
                EXPECT_FALSE(r->bLoading) << p;
            }
        }
    }
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "bad dependedLoadingCount"), 0);
    // Records that hold each other in a cycle could outlive the manager. Weak pointers observe
    // this without keeping anything alive; a path without a record gives an empty one, which
    // counts as expired.
    std::vector<std::weak_ptr<ResourceManager::AssetCache>> records;
    for (const auto& p : all) records.push_back(RecordOf(p));
    ResourceManager::DestroyInstance();
    for (size_t i = 0; i < records.size(); ++i) EXPECT_TRUE(records[i].expired()) << all[i];
}

// A dependency path written in another form (upper case, backslashes) counts and releases the
// record its load relied on.
TEST_F(Dependencies, DependencyPathsAreUnifiedWhereTheyAreRead) {
    MountPack({Text("p/a", {{"", "P\\B"}}), Text("p/b")});
    ASSERT_TRUE(ResourceManager::LoadResourceAndCleanUp("p/a"));
    auto b = RecordOf("p/b");
    ASSERT_TRUE(b);
    // The path is already unified in the stored dependency list, so counting, loading and the
    // clean-up all look up the same record.
    EXPECT_EQ(RecordOf("p/a")->assetDepends->deps.at(0).path, "p/b");
    EXPECT_EQ(b->dependedLoadingCount, 0);
    EXPECT_FALSE(b->HasLoadedBundle()) << "the clean-up found the dependency";
}

// The order z, m, b is neither alphabetical nor reversed, so a sorted container on the way would
// break the test.
TEST_F(Dependencies, DependenciesAreRequestedInHeaderOrder) {
    MountPack({Text("p/a", {{"", "p/z"}, {"", "p/m"}, {"", "p/b"}}), Text("p/z"), Text("p/m"), Text("p/b")});
    ResourceManager::EnableLog(true, false);
    ASSERT_TRUE(ResourceManager::LoadResource("p/a"));
    const std::string log = ResourceManager::GetLog();
    const size_t z = log.find("LoadAssetBundle begin: p/z"), m = log.find("LoadAssetBundle begin: p/m"),
                 b = log.find("LoadAssetBundle begin: p/b");
    // Checking b alone is enough. npos is the largest size_t, so if z or m were missing from the
    // log, one of the two comparisons below would fail.
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(z, m);
    EXPECT_LT(m, b);
}

TEST_F(Dependencies, MaterialGetsItsTexturesAndOneMissingIsResolvedAgain) {
    // The third dependency has no name and is no texture; it has to load without being assigned to
    // a property.
    MountPack({MaterialBundle("p/mat", {{"_MainTex", "p/t1"}, {"_BumpMap", "p/t2"}, {"", "p/shader"}}),
               TextureBundle("p/t1", 10), TextureBundle("p/t2", 20), Text("p/shader")});
    auto material = System::RefAs<VornicEngine::Material>(ResourceManager::LoadResource("p/mat"));
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->GetTexture("_MainTex"));
    // The pixel is read as RGBA from the high byte down: red 10 is 0x0A, followed by 02, 03 and
    // FF. The other texture was made with red 20, which is 0x14, so swapped textures would be
    // noticed.
    EXPECT_EQ(System::RefAs<VornicEngine::Texture2D>(material->GetTexture("_MainTex"))->GetPixelRGBA(0, 0),
              0x0A0203FFu);
    EXPECT_EQ(System::RefAs<VornicEngine::Texture2D>(material->GetTexture("_BumpMap"))->GetPixelRGBA(0, 0),
              0x140203FFu);

    // One texture goes missing: the cache no longer answers, and a request resolves it again.
    material->SetTexture("_BumpMap", {});
    EXPECT_FALSE(ResourceManager::GetResourceInCache("p/mat"));
    bool called = false;
    ResourceManager::AsyncLoadResource("p/mat", false, false, [&](const auto&) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // The cache answers again only because the second request filled the empty slot.
    auto again = System::RefAs<VornicEngine::Material>(ResourceManager::GetResourceInCache("p/mat"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetTexture("_BumpMap"));
}

// A texture that cannot be loaded costs the material only that one texture. The property itself
// stays, and a single error names both the texture bundle and the material.
TEST_F(Dependencies, MaterialWithAFailedTextureStillCompletes) {
    MountPack({MaterialBundle("p/mat", {{"_MainTex", "p/t1"}, {"_BumpMap", "p/nothing"}}), TextureBundle("p/t1", 10)});
    auto material = System::RefAs<VornicEngine::Material>(ResourceManager::LoadResource("p/mat"));
    ASSERT_TRUE(material);
    EXPECT_TRUE(material->GetTexture("_MainTex"));
    EXPECT_FALSE(material->GetTexture("_BumpMap"));
    EXPECT_TRUE(material->HasProperty("_BumpMap"));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "Failed to load texture bundle: p/nothing for material: p/mat"),
              1);
}

// Records what the holder hands over and in which order, and notes for each path whether an asset
// came with it.
class Collector : public CustomAssetBase {
    SYSTEM_TYPE(Collector, CustomAssetBase, "Tests.Collector")
    COMPONENT_COPY(Collector)
public:
    std::vector<std::string> seen;
    bool ended = false;
    void ProcessAsset(const Ref<VornicEngine::Object>& asset, const std::string& path) override {
        seen.push_back(path + "=" + (asset ? "asset" : "none"));
    }
    void OnProcessAssetEnd() override { ended = true; }
};

TEST_F(Dependencies, CustomHolderHandsMarkedDependenciesToItsComponents) {
    // The bundle refers to the component by the name "Collector", so the type is registered before
    // the holder is loaded.
    VornicEngine::AssetBundle::RegisterComponentType(
        "Collector", [](VornicEngine::GameObject& go) { go.AddComponent<Collector>(); });
    MountPack({{"p/holder",
                Special::CustomAssetHolder,
                Option::None,
                {{"#CUSASSET$", "p/x"}, {"", "p/plain"}, {"#CUSASSET$", "p/y"}},
                {{Kind::GameObject, "holder", BundleContainer::PackTexts({"Collector"})}}},
               Text("p/x"),
               Text("p/plain"),
               Text("p/y")});
    auto go = System::RefAs<VornicEngine::GameObject>(ResourceManager::LoadResource("p/holder"));
    ASSERT_TRUE(go);
    auto* collector = go->GetComponents<Collector>().at(0);
    // p/plain has no marker as its name, so it is loaded as an ordinary dependency and not handed
    // over. The marked ones arrive in header order.
    EXPECT_EQ(collector->seen, (std::vector<std::string>{"p/x=asset", "p/y=asset"}));
    EXPECT_TRUE(collector->ended);
}

// Keep flags decide what the clean-up after a load keeps.
struct KeepCase {
    const char* name;
    Option option;
    // The path is put on the never-release list before the load, whatever the bundle's own option
    // says.
    bool neverReleasePath;
    bool bundleKept;
    // Whether the clean-up puts the path into the set of bundles that are released once their
    // asset is gone.
    bool watched;
    // Whether the manager itself keeps a reference to the asset, which lets it survive the
    // engine's unload.
    bool assetHeld;
};

class KeepFlags : public Dependencies, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepFlags, CleanUpKeepsWhatTheFlagsSay) {
    const KeepCase& c = GetParam();
    MountPack({Text("p/a", {}, c.option)});
    // Written with a capital and a backslash on purpose: the list has to unify the path, or it
    // would not match p/a.
    if (c.neverReleasePath) ResourceManager::AddDonotReleaseResPath("P\\A");
    ASSERT_TRUE(ResourceManager::LoadResourceAndCleanUp("p/a"));
    auto record = RecordOf("p/a");
    EXPECT_EQ(record->HasLoadedBundle(), c.bundleKept);
    EXPECT_EQ(ResourceManager::Instance().BundleAfterAssetReleasedSet().count("p/a") != 0, c.watched);
    EXPECT_EQ(ResourceManager::Instance().DonotReleaseAssetCount(), c.assetHeld ? 1u : 0u);
    // After the engine's unload of unused assets, only a held asset is still there; a watched
    // bundle goes with its asset at the next check.
    VornicEngine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(static_cast<bool>(record->Asset()), c.assetHeld);
    ResourceManager::Instance().CheckReleaseBundleAfterAssetReleased();
    // A kept bundle goes only if it is watched and its asset is gone. "bundle kept and watched"
    // loses it here, while "res kept and watched" keeps it because the held asset is still alive.
    EXPECT_EQ(record->HasLoadedBundle(), c.bundleKept && !(c.watched && !c.assetHeld));
}

// Release-after-asset alone adds no watch, because the clean-up has already released the bundle.
// It matters only together with a flag that keeps the bundle.
INSTANTIATE_TEST_SUITE_P(
    Flags, KeepFlags,
    ::testing::Values(
        KeepCase{"none", Option::None, false, false, false, false},
        KeepCase{"release-after-asset alone", Option::ReleaseBundleAfterAssetReleased, false, false, false, false},
        KeepCase{"do-not-release-bundle", Option::DonotReleaseBundle, false, true, false, false},
        KeepCase{"bundle kept and watched", Option::DonotReleaseBundle | Option::ReleaseBundleAfterAssetReleased, false,
                 true, true, false},
        KeepCase{"do-not-release-res", Option::DonotReleaseRes, false, true, false, true},
        KeepCase{"never-release path", Option::None, true, true, false, true},
        KeepCase{"res kept and watched", Option::DonotReleaseRes | Option::ReleaseBundleAfterAssetReleased, false, true,
                 true, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        // gtest does not accept spaces or dashes in test names, so "res kept and watched" becomes
        // res_kept_and_watched. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(Dependencies, DisabledWatchAddsNothingAndUnloadAllForgetsNeverReleasePaths) {
    MountPack({Text("p/a", {}, Option::DonotReleaseBundle | Option::ReleaseBundleAfterAssetReleased), Text("p/b")});
    // Switched off before the load, since the watch would be added by the clean-up that follows
    // it. The bundle's option alone would qualify it for the set.
    ResourceManager::Instance().SetDisableBundleAfterAssetReleased(true);
    ASSERT_TRUE(ResourceManager::LoadResourceAndCleanUp("p/a"));
    EXPECT_TRUE(ResourceManager::Instance().BundleAfterAssetReleasedSet().empty());

    ResourceManager::AddDonotReleaseResPath("p/b");
    // Drops the records and the never-release list together, so p/b is afterwards loaded and
    // cleaned up like a path that was never listed.
    ResourceManager::UnloadAllResources();
    EXPECT_FALSE(RecordOf("p/a"));
    ASSERT_TRUE(ResourceManager::LoadResourceAndCleanUp("p/b"));
    EXPECT_FALSE(RecordOf("p/b")->HasLoadedBundle()) << "the never-release path went with unload-all";
}

TEST_F(Dependencies, CleanUpOfABusyPathKeepsItsBundleButCleansIdleDependencies) {
    MountPack({Text("p/a", {{"", "p/b"}}), Text("p/b")});
    ASSERT_TRUE(ResourceManager::LoadResource("p/a"));
    auto a = RecordOf("p/a");
    // Raising the count by hand makes p/a look as if another load still relied on it, without
    // having to catch a real load halfway.
    a->IncDependedLoadingCount();
    // The busy count protects only the bundle it belongs to. The walk still goes on to the
    // dependencies and releases p/b, whose own count is 0.
    ResourceManager::Instance().UnloadCachedBundleRecursively("p/a");
    EXPECT_TRUE(a->HasLoadedBundle());
    EXPECT_FALSE(RecordOf("p/b")->HasLoadedBundle());
    a->DecDependedLoadingCount();
    // One decrement more than there were increments: the count must stop at 0 and not turn
    // negative, and the mistake is logged once.
    a->DecDependedLoadingCount();
    EXPECT_EQ(a->dependedLoadingCount, 0);
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "bad dependedLoadingCount, something is wrong"), 1);
}

// Bundles loaded from the bottom up can chain deeper than one load allows: the clean-up walk down
// their dependencies stops at the bound with an error, so a long chain cannot deepen the stack.
TEST_F(Dependencies, CleanUpWalkStopsAtTheDependencyDepthBound) {
    constexpr int kChain = 100;
    std::vector<BundleRecipe> pack;
    for (int i = 0; i < kChain; ++i) {
        std::vector<ECAssetBundleHeader::DepInfo> deps;
        // Bundle i depends on i + 1; the last one, 99, has no dependency and ends the chain.
        if (i + 1 < kChain) deps.push_back({"", "p/" + std::to_string(i + 1)});
        pack.push_back(Text("p/" + std::to_string(i), std::move(deps)));
    }
    MountPack(pack);
    // Loading from the far end means that the dependency of each bundle is already loaded, so no
    // single load has to descend the whole chain.
    for (int i = kChain - 1; i >= 0; --i) ASSERT_TRUE(ResourceManager::LoadResource("p/" + std::to_string(i))) << i;
    // (The loads' own walks down the chain stop at the bound too, and say so.)
    const int before = LogCount(VornicEngine::LogType::Error, "dependency chain too deep at p/64");
    ResourceManager::Instance().UnloadCachedBundleRecursively("p/0");
    for (int i = 0; i < kChain; ++i) {
        // The walk starts at p/0 and releases p/0 to p/63, which is 64 levels. It stops at p/64,
        // so the 36 bundles from there to p/99 stay loaded.
        EXPECT_EQ(RecordOf("p/" + std::to_string(i))->HasLoadedBundle(), i >= 64) << i;
    }
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "dependency chain too deep at p/64"), before + 1);
}

TEST_F(Dependencies, NoneLevelReusesALiveAssetWhileAllLevelReloadsItsBundle) {
    MountPack({Text("p/a"), Text("p/parent", {{"", "p/a"}})});
    // The reference kept here is what keeps the asset alive once the clean-up has released its
    // bundle.
    auto held = ResourceManager::LoadResourceAndCleanUp("p/a");  // bundle released, asset held here
    ASSERT_TRUE(held);
    ASSERT_FALSE(RecordOf("p/a")->HasLoadedBundle());
    bool called = false;
    // `called` becomes true only if the callback receives the very same object. It is checked
    // without stepping the manager, so the answer has to come within the call.
    ResourceManager::AsyncLoadResource("p/a", false, false, [&](const auto& a) { called = a.Get() == held.Get(); });
    EXPECT_TRUE(called);
    EXPECT_FALSE(RecordOf("p/a")->HasLoadedBundle());
    // A dependent bundle asks at level All: the bundle is loaded again.
    ASSERT_TRUE(ResourceManager::LoadResource("p/parent"));
    // The record now has its bundle back although the asset was alive all along, because a
    // dependent bundle needs the loaded bundle and not just the asset.
    EXPECT_TRUE(RecordOf("p/a")->HasLoadedBundle());
}

// Release rule: age in frames and the number of list members.
struct RuleCase {
    int32_t age;
    int32_t count;
    bool release;
};

class ReleaseRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReleaseRule, MatchesTheTable) {
    EXPECT_EQ(ResourceManager::ShouldReleaseLRUCache(GetParam().age, GetParam().count), GetParam().release)
        << GetParam().age << " frames, " << GetParam().count << " members";
}

// At 2400 frames 81 members release and 80 do not, which pins a boundary on the count. With 100
// members 2400 frames are enough and 1000 are not, so age matters too. Neither a very old entry
// among 50 members nor an entry aged 20 frames among 1000 is released.
INSTANTIATE_TEST_SUITE_P(Table, ReleaseRule,
                         ::testing::Values(RuleCase{19, 1000, false}, RuleCase{20, 1000, false},
                                           RuleCase{100000, 50, false}, RuleCase{100000, 49, false},
                                           RuleCase{2400, 81, true}, RuleCase{2400, 80, false},
                                           RuleCase{2400, 100, true}, RuleCase{1000, 100, false}));

// The pass works from the front of the list and ends at the first member that is not due, so an
// old record behind a fresh one has to wait.
TEST_F(Dependencies, ReleasePassStopsAtTheFirstMemberNotDue) {
    MountPack({Text("p/a"), Text("p/b"), Text("p/c")});
    auto& manager = ResourceManager::Instance();
    std::vector<ResourceManager::Record> members;
    for (const char* p : {"p/a", "p/b", "p/c"}) {
        ASSERT_TRUE(ResourceManager::LoadResource(p));
        members.push_back(RecordOf(p));
    }
    // 60 members in all so that old ones are due; padding records without bundles are dropped.
    std::vector<std::shared_ptr<ResourceManager::AssetCache>> padding(57);
    // A negative access time makes the record at least 100000 frames old whatever the current
    // frame is.
    members[0]->LRUAccessTime = -100000;                           // due
    members[1]->LRUAccessTime = VornicEngine::Time::frameCount();  // not due
    members[2]->LRUAccessTime = -100000;                           // due, but behind one that is not
    // The order of insertion is what the test relies on: due, not due, due, and then the padding.
    for (auto& m : members) manager.PushBackCacheToLRU(*m);
    for (auto& p : padding) {
        p = std::make_shared<ResourceManager::AssetCache>();
        // The padding only raises the member count. With the three real members alone, even very
        // old entries would not be due.
        manager.PushBackCacheToLRU(*p);
    }
    manager.ReleaseLRUPass();
    EXPECT_FALSE(members[0]->HasLoadedBundle());
    EXPECT_TRUE(members[1]->HasLoadedBundle());
    EXPECT_TRUE(members[2]->HasLoadedBundle());
    // Exactly one of the 60 members has left the list, namely p/a.
    EXPECT_EQ(manager.LRUCacheCount(), 59);
    // The padding records are owned by this test, so they are taken off the manager's list before
    // the vector destroys them.
    for (auto& p : padding) manager.RemoveCacheFromLRU(*p);
}

}  // namespace
