// Requests through the asset manager: chaining, answers from the cache, callbacks under protection,
// the thresholds that pick synchronous or step-wise work, and the wait behind an unload.
#include "support/AssetFixture.h"

namespace {

// The text is what TextOf later gives back, so the tests use short distinct texts such as "A" or
// "O" to tell which bundle answered.
BundleRecipe Plain(const std::string& path, const std::string& text,
                   std::vector<ECAssetBundleHeader::DepInfo> deps = {}) {
    return {path, Special::None, Option::None, std::move(deps), {TextEntry("main", text)}};
}

// A bundle whose engine container is exactly `size` bytes.
BundleRecipe Sized(const std::string& path, size_t size, VelmoraPack::Method method) {
    // The subtraction below is unsigned, so size must be at least this overhead or the text length
    // wraps round to a huge number. With name "main" the fixed part after the header is 13 bytes,
    // so a size of 200000 leaves a text of 200000 - kHeaderSize - 13 characters.
    const size_t overhead = BundleContainer::kHeaderSize + 1 + 4 + 4 + 4;  // kind, name and data lengths, name "main"
    BundleRecipe recipe = Plain(path, std::string(size - overhead, 'x'));
    recipe.method = method;
    return recipe;
}

class Requests : public AssetFixture {};

TEST_F(Requests, ConcurrentSecondRequestIsChainedNotReloaded) {
    MountPack({Plain("p/a.bundle", "A")});
    // The load count is later read out of the manager's own log, so logging has to be on before
    // the first request.
    ResourceManager::EnableLog(true, false);
    std::vector<std::string> order;
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false,
                                       [&](const auto& a) { order.push_back("1:" + TextOf(a)); });
    // Backslash and capitals are deliberate: the path must be unified before the record lookup, or
    // this request would start a second load.
    ResourceManager::AsyncLoadResource("P\\A.bundle", false, false,
                                       [&](const auto& a) { order.push_back("2:" + TextOf(a)); });
    // Checked before any step, while the first load is still in flight. The value is 1 and not 2
    // because the request that started the load is not counted, only the one chained behind it.
    ASSERT_EQ(RecordOf("p/a.bundle")->concurrentLoadingCount, 1);
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"1:A", "2:A"}));
    const std::string log = ResourceManager::GetLog();
    size_t begins = 0;
    // Advancing by one after each hit keeps find from returning the same position for ever. Two
    // begin lines would mean the second request had reloaded the bundle.
    for (size_t at = 0; (at = log.find("LoadAssetBundle begin: ", at)) != std::string::npos; ++at) ++begins;
    EXPECT_EQ(begins, 1u);
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 0);
    EXPECT_EQ(RecordOf("p/a.bundle")->concurrentLoadingCount, 0);
}

TEST_F(Requests, ReadyRecordAnswersBeforeReturningWithoutCounting) {
    MountPack({Plain("p/a.bundle", "A")});
    // This synchronous load leaves the record ready, which is the state the next request depends
    // on.
    ASSERT_EQ(TextOf(ResourceManager::LoadResource("p/a.bundle")), "A");
    bool called = false;
    ResourceManager::AsyncLoadResource("p/A.bundle", false, false, [&](const auto& a) { called = TextOf(a) == "A"; });
    // No step runs between the request and this check, so the callback can only have run inside
    // AsyncLoadResource.
    EXPECT_TRUE(called);
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 0);
}

TEST_F(Requests, LoadResourceOfAnAsyncLoadingPathReturnsNullAndCallsBackLater) {
    MountPack({Plain("p/a.bundle", "A")});
    // A null callback is accepted, and the request still counts as loading until it completes.
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false, nullptr);
    // The synchronous call cannot finish a load that is already running over frames, so it returns
    // null. It is still registered as a request, which brings the count to 2: one for the async
    // call and one for this one.
    EXPECT_FALSE(ResourceManager::LoadResource("p/a.bundle"));
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 2);
    ASSERT_TRUE(StepUntil([] { return ResourceManager::LoadingResourceCount() == 0; }));
    EXPECT_EQ(TextOf(ResourceManager::GetResourceInCache("p/a.bundle")), "A");
}

TEST_F(Requests, ErroringCallbackStopsNeitherTheOthersNorTheManager) {
    MountPack({Plain("p/a.bundle", "A")});
    int later = 0;
    // The throwing callback is registered first, so the second one only runs if the exception is
    // caught for each callback and not around the whole list.
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false,
                                       [](const auto&) { throw System::InvalidOperationException("boom"); });
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false, [&](const auto&) { ++later; });
    ASSERT_TRUE(StepUntil([&] { return later == 1; }));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Failed to invoke callback when loading: p/a.bundle"), 1);
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 0);
    // The record is ready by now, so this request answers inside the call and later goes from 1 to
    // 2 without a step. It also shows that the earlier exception left the record usable.
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false, [&](const auto&) { ++later; });
    EXPECT_EQ(later, 2);
}

TEST_F(Requests, EmptyArrayAnswersAtOnceAndArraysKeepInputOrder) {
    MountPack({Plain("p/a.bundle", "A"), Plain("p/b.bundle", "B")});
    bool emptyCalled = false;
    // With no paths there is no load whose end could trigger the callback, so it has to be called
    // directly.
    ResourceManager::AsyncLoadResource(std::vector<std::string>{}, false, false,
                                       [&](const auto& assets) { emptyCalled = assets.empty(); });
    EXPECT_TRUE(emptyCalled);
    ASSERT_TRUE(ResourceManager::LoadResource("p/b.bundle"));  // b answers first, from the cache
    std::vector<std::string> texts;
    ResourceManager::AsyncLoadResource(std::vector<std::string>{"p/a.bundle", "p/missing.bundle", "p/b.bundle"}, false,
                                       false, [&](const auto& assets) {
                                           for (const auto& a : assets) texts.push_back(TextOf(a));
                                       });
    ASSERT_TRUE(StepUntil([&] { return !texts.empty(); }));
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "<none>", "B"}));
}

TEST_F(Requests, MissingAndEmptyPathsCompleteWithoutAsset) {
    MountPack({Plain("p/a.bundle", "A")});
    for (const std::string path : {"p/missing.bundle", ""}) {
        // Completion needs its own flag, because a null asset is the expected answer here and
        // could not be told apart from no answer yet.
        bool called = false;
        ResourceManager::Asset got;
        ResourceManager::AsyncLoadResource(path, true, false, [&](const auto& a) {
            called = true;
            got = a;
        });
        ASSERT_TRUE(StepUntil([&] { return called; })) << path;
        EXPECT_FALSE(got) << path;
    }
    // Counted after both rounds of the loop, so each warning must come from exactly one of the two
    // paths.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "AsyncLoadOrResolveResource, path is \"\"!"), 1);
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Failed to load assetbundle file: p/missing.bundle"), 1);
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 0);
}

// The asset of a bundle above 200000 bytes loads over frames; at exactly 200000 (not from a file)
// it loads at once, so the whole request answers inside the call.
struct AssetThresholdCase {
    size_t size;
    VelmoraPack::Method method;
    // True when the callback must have run before AsyncLoadResource returns, false when at least
    // one step is needed.
    bool answersInsideCall;
};

class AssetThreshold : public AssetFixture, public ::testing::WithParamInterface<AssetThresholdCase> {};

TEST_P(AssetThreshold, PicksSynchronousOrStepwiseAssetLoad) {
    const auto& c = GetParam();
    MountPack({Sized("p/big.bundle", c.size, c.method)});
    bool called = false;
    // The flag takes the asset's validity and not just the fact of the call, so a load that fails
    // makes the StepUntil below fail too.
    ResourceManager::AsyncLoadResource("p/big.bundle", true, true,
                                       [&](const auto& a) { called = static_cast<bool>(a); });
    EXPECT_EQ(called, c.answersInsideCall);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // Confirms that Sized really hit the wanted length. If the overhead were off by one, the
    // 200000 and 200001 cases would no longer sit on the two sides of the threshold.
    EXPECT_EQ(RecordOf("p/big.bundle")->bundleFileInfo.fileLength, static_cast<int32_t>(c.size));
}

// The first two cases differ by one byte around the threshold. The third is far below it but
// Stored, so it shows that a small bundle loaded from a file still goes step by step.
INSTANTIATE_TEST_SUITE_P(Boundaries, AssetThreshold,
                         ::testing::Values(AssetThresholdCase{200000, VelmoraPack::Method::Compressed, true},
                                           AssetThresholdCase{200001, VelmoraPack::Method::Compressed, false},
                                           AssetThresholdCase{1000, VelmoraPack::Method::Stored, false}));

// Uses the parameterized fixture without a parameter, so GetParam must not be called here. The
// bundle is both above the threshold and Stored, each of which makes an async request step-wise,
// yet LoadResource must return the asset within the call.
TEST_F(AssetThreshold, SynchronousRequestAlwaysLoadsAtOnce) {
    MountPack({Sized("p/big.bundle", 200001, VelmoraPack::Method::Stored)});
    EXPECT_TRUE(ResourceManager::LoadResource("p/big.bundle"));
}

TEST_F(Requests, TopLevelRequestWaitsForUnloadButDependencyDoesNot) {
    MountPack(
        {Plain("p/top.bundle", "T", {{"", "p/dep.bundle"}}), Plain("p/dep.bundle", "D"), Plain("p/other.bundle", "O")});
    bool top = false;
    // Requested while the unload count is still 0, so it starts right away. Its dependency is
    // loaded later, when the count is 1.
    ResourceManager::AsyncLoadResource("p/top.bundle", false, false, [&](const auto& a) { top = TextOf(a) == "T"; });
    // The unload starts while the top-level load is in flight: its dependency must not wait.
    ResourceManager::IncUnloadingUnusedAssetsCount();
    bool other = false;
    // A new top-level request made with the count at 1, so it is held back until the count returns
    // to 0.
    ResourceManager::AsyncLoadResource("p/other.bundle", false, false,
                                       [&](const auto& a) { other = TextOf(a) == "O"; });
    ASSERT_TRUE(StepUntil([&] { return top; }));
    EXPECT_TRUE(RecordOf("p/dep.bundle")->Asset());
    // Extra steps give a wrongly released request time to show itself before the checks.
    Step(3);
    EXPECT_FALSE(other);
    EXPECT_FALSE(RecordOf("p/other.bundle"));  // not even started
    // Each increment needs its matching decrement, or waiting top-level requests would never
    // start.
    ResourceManager::DecUnloadingUnusedAssetsCount();
    ASSERT_TRUE(StepUntil([&] { return other; }));
}

TEST_F(Requests, UnloadRoutineWaitsForLoadsThenFreesUnheldAssets) {
    MountPack({Plain("p/a.bundle", "A")});
    bool done = false;
    // The callback keeps only a flag and no reference to the asset, so nothing holds it when the
    // unload runs.
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false, [&](const auto&) { done = true; });
    ResourceLoader::GetTaskQueue().StartCoroutine(ResourceManager::UnloadUnusedAssetsRoutine());
    EXPECT_FALSE(ResourceManager::IsUnloadingUnusedAssets());  // waits while the load runs
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(
        StepUntil([] { return !ResourceManager::IsUnloadingUnusedAssets() && !ResourceManager::IsLoadingResource(); }));
    // The condition above can already be true before the routine has left its wait, since neither
    // flag is set at that moment. The further steps let it run to its end.
    Step(3);
    EXPECT_FALSE(RecordOf("p/a.bundle")->Asset()) << "no one held the asset, so it was freed";
}

TEST_F(Requests, AsyncCleanUpFormReleasesTheBundleAfterTheCallbackEvenWhenItFails) {
    MountPack({Plain("p/a.bundle", "A", {{"", "p/b.bundle"}}), Plain("p/b.bundle", "B")});
    bool sawBundle = false;
    ResourceManager::AsyncLoadResourceAndCleanUp("P/A.bundle", false, false, [&](const auto&) {
        // Looks at the record from inside the callback, which proves that the bundle is released
        // after the caller has seen the asset and not before. The throw then checks that the
        // release does not depend on the callback returning normally.
        sawBundle = RecordOf("p/a.bundle")->HasLoadedBundle();
        throw System::InvalidOperationException("caller fails");
    });
    // Waits for the count and not for sawBundle, because that flag is set before the clean-up has
    // happened.
    ASSERT_TRUE(StepUntil([] { return ResourceManager::LoadingResourceCount() == 0; }));
    EXPECT_TRUE(sawBundle);
    EXPECT_FALSE(RecordOf("p/a.bundle")->HasLoadedBundle());
    // The caller named only a, so the clean-up must follow the dependency and release b as well.
    EXPECT_FALSE(RecordOf("p/b.bundle")->HasLoadedBundle());
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Failed to invoke callback when loading: p/a.bundle"), 1);
}

TEST_F(Requests, UnloadAllDuringALoadLetsItFinishWithoutBadCounts) {
    MountPack({Plain("p/a.bundle", "A", {{"", "p/b.bundle"}}), Plain("p/b.bundle", "B")});
    bool called = false;
    ResourceManager::AsyncLoadResource("p/a.bundle", false, false, [&](const auto& a) { called = TextOf(a) == "A"; });
    // Comes before any step, so a and its dependency b are unloaded while the request for a is
    // still pending.
    ResourceManager::UnloadAllResources();
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(ResourceManager::LoadingResourceCount(), 0);
    // The load still gives back its hold on b when it ends. This message would show that the
    // unload had already reset that count and the second decrement went wrong.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "bad dependedLoadingCount"), 0);
}

TEST_F(Requests, PathsAreUnified) {
    EXPECT_EQ(ResourceManager::UnifyPath("Models\\Hero\\A.Bundle"), "models/hero/a.bundle");
    MountPack({Plain("p/a.bundle", "A")});
    // Loaded under one spelling and looked up below under another, so both must lead to one
    // record.
    ASSERT_TRUE(ResourceManager::LoadResource("P\\A.BUNDLE"));
    EXPECT_EQ(RecordOf("p/a.bundle"), ResourceManager::Instance().FindRecord("p/a.bundle"));
    EXPECT_TRUE(ResourceManager::GetResourceInCache("p/a.bundle"));
}

}  // namespace
