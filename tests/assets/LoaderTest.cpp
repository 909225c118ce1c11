// The bundle loader and the file-loader worker: the separate-file cache, the create-at-once
// threshold, and results that reach the main thread only through the task queue.
#include <fstream>

#include "support/AssetFixture.h"

namespace {

using AssetUtility::BundleFileInfo;
using AssetUtility::FileLoader;

// The recipe every separate-file test here starts from: one dependency and one text entry. Its
// file text is header bytes followed by bundle bytes, so the tests cut it at
// HeaderBytes(recipe).size() to get what each cache file should hold.
BundleRecipe Sep(const std::string& path) {
    return {path, Special::None, Option::SepFile, {{"", "p/dep"}}, {TextEntry("main", "separate")}};
}

// Binary mode keeps the bytes as they lie on disk. A file that cannot be opened reads as empty
// text, the same as an empty file, so comparing with the expected bytes also proves that the file
// exists.
std::string LoaderReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one finish callback reported. The fields are plain, without lock or atomic, so polling
// called is right only because the callback runs on the thread that polls.
struct Outcome {
    bool called = false;
    bool bundle = false;
    BundleFileInfo info;
    std::thread::id thread;
};

// The callback keeps a reference to the Outcome, so the Outcome must outlive the load: step until
// called is true before it leaves scope. Only the fact that a bundle came is kept, not the Ref
// itself.
ResourceLoader::OnFinish Record(Outcome& o) {
    return [&o](Ref<VornicEngine::AssetBundle> b, ResourceLoader::Header, BundleFileInfo info) {
        o = {true, static_cast<bool>(b), info, std::this_thread::get_id()};
    };
}

class Loader : public AssetFixture {
protected:
    // Pass a relative path: joining an absolute one with the / operator would drop the root and
    // give a path outside the test folder.
    std::filesystem::path CacheFile(const std::string& p) const { return Root() / "data" / "cache" / p; }
};

TEST_F(Loader, FirstSepFileLoadWritesHeaderAndBundleApartThenLoadsFromThem) {
    const BundleRecipe recipe = Sep("p/s.bundle");
    MountPack({recipe});
    Outcome o;
    ResourceLoader::AsyncLoadAssetBundle("p/s.bundle", false, false, Record(o));
    // The load is asynchronous even though it may finish soon, so the loop is stepped until the
    // callback has run. ASSERT stops the test here, since nothing below means anything without a
    // result.
    ASSERT_TRUE(StepUntil([&] { return o.called; }));
    EXPECT_TRUE(o.bundle);
    const std::string whole = BundleFileText(recipe);
    const size_t headerSize = HeaderBytes(recipe).size();
    EXPECT_EQ(LoaderReadAll(CacheFile("p/s.bundle.dep")), whole.substr(0, headerSize));
    EXPECT_EQ(LoaderReadAll(CacheFile("p/s.bundle")), whole.substr(headerSize));
    // The reported size counts the bundle part alone. For example, a file of 140 bytes with a
    // 40-byte header would give 100.
    EXPECT_EQ(o.info, (BundleFileInfo{static_cast<int32_t>(whole.size() - headerSize), true}));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("p/s.bundle.tmp")));
}

TEST_F(Loader, BothCacheFilesPresentLoadWithoutThePack) {
    const BundleRecipe recipe = Sep("p/s.bundle");
    // The mounted pack holds no bundle, so a successful load can only have come from the two cache
    // files written below.
    MountPack({});
    const std::string whole = BundleFileText(recipe);
    const size_t headerSize = HeaderBytes(recipe).size();
    std::filesystem::create_directories(CacheFile("p"));
    // Each ofstream is a temporary that ends with its statement, so both files are flushed and
    // closed before the load looks at them.
    std::ofstream(CacheFile("p/s.bundle.dep"), std::ios::binary) << whole.substr(0, headerSize);
    std::ofstream(CacheFile("p/s.bundle"), std::ios::binary) << whole.substr(headerSize);
    Outcome o;
    ResourceLoader::AsyncLoadAssetBundle("p/s.bundle", true, false, Record(o));
    ASSERT_TRUE(StepUntil([&] { return o.called; }));
    EXPECT_TRUE(o.bundle);
    EXPECT_EQ(o.info, (BundleFileInfo{static_cast<int32_t>(whole.size() - headerSize), true}));
}

// Only one of the two cache files: the bundle is not cached, and both files are written again.
class OneCacheFile : public Loader, public ::testing::WithParamInterface<const char*> {};

TEST_P(OneCacheFile, CountsAsNotCachedAndIsWrittenAgain) {
    MountPack({Sep("p/s.bundle")});
    std::filesystem::create_directories(CacheFile("p"));
    // The parameter is the suffix of the one file that exists. Its text is neither a header nor a
    // bundle, so a loader that used it instead of going to the pack would not get a bundle.
    std::ofstream(CacheFile(std::string("p/s.bundle") + GetParam()), std::ios::binary) << "stale";
    Outcome o;
    ResourceLoader::AsyncLoadAssetBundle("p/s.bundle", true, false, Record(o));
    ASSERT_TRUE(StepUntil([&] { return o.called; }));
    EXPECT_TRUE(o.bundle);
    // Both halves are compared, because replacing only the absent one would leave a pair whose
    // parts do not belong together.
    EXPECT_NE(LoaderReadAll(CacheFile("p/s.bundle")), "stale");
    EXPECT_NE(LoaderReadAll(CacheFile("p/s.bundle.dep")), "stale");
}

// GoogleTest allows only letters, digits and underscores in a test name, so a suffix with a dot in
// it cannot serve as the name and is mapped to a word.
INSTANTIATE_TEST_SUITE_P(Halves, OneCacheFile, ::testing::Values("", ".dep"), [](const auto& info) {
    return std::string(info.param).empty() ? std::string("BundleOnly") : std::string("DepOnly");
});

// A link in the cache named like one of a bundle's cache files (or their temporary files) that
// leads out of the cache is refused: nothing outside is written or read, and the bundle loads from
// its pack without the cache.
class CacheLink : public Loader, public ::testing::WithParamInterface<const char*> {};

TEST_P(CacheLink, LeadingOutOfTheCacheIsRefused) {
    MountPack({Sep("p/s.bundle")});
    // The target lies beside the data folder, outside data/cache but still under the test root, so
    // a write through the link would change its text and be seen.
    const auto victim = Root() / "outside" / "victim";
    std::filesystem::create_directories(victim.parent_path());
    std::ofstream(victim, std::ios::binary) << "untouched";
    std::filesystem::create_directories(CacheFile("p"));
    const std::string suffix = GetParam();
    // When the link takes the header's name, the bundle's name gets an ordinary file. Both names
    // then exist, as they do for a cached bundle, and the loader has reason to read through the
    // link.
    if (suffix == ".dep") std::ofstream(CacheFile("p/s.bundle"), std::ios::binary) << "bundle";
    std::filesystem::create_symlink(victim, CacheFile("p/s.bundle" + suffix));
    Outcome o;
    ResourceLoader::AsyncLoadAssetBundle("p/s.bundle", true, false, Record(o));
    ASSERT_TRUE(StepUntil([&] { return o.called; }));
    EXPECT_TRUE(o.bundle);
    EXPECT_EQ(LoaderReadAll(victim), "untouched");
    // At least one refusal is required rather than an exact count, because the same path may be
    // asked for more than once during a load.
    EXPECT_GE(LogCount(VornicEngine::LogType::Error, "cache path refused"), 1) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Names, CacheLink, ::testing::Values(".dep", ""), [](const auto& info) {
    std::string n = std::string("bundle") + info.param;
    // Dots become underscores to make a valid test name: "bundle.dep" turns into "bundle_dep".
    for (char& c : n) c = c == '.' ? '_' : c;
    return n;
});

// A link planted where a fixed temporary name would be (beside either cache file), leading out of the
// cache or to another file in it: the cache files are written through fresh aside names, so what the
// link leads to is untouched and the bundle is cached all the same.
TEST_F(Loader, LinksAtTemporaryNamesAreNeverWrittenThrough) {
    struct Case {
        const char* suffix;
        bool inside;
    };
    // Both temporary names are tried with both kinds of target. The inside targets matter because
    // a check that only asks whether a path leaves the cache would let them pass.
    const Case cases[] = {{".tmp", false}, {".dep.tmp", false}, {".tmp", true}, {".dep.tmp", true}};
    const BundleRecipe recipe = Sep("p/s.bundle");
    MountPack({recipe});
    const std::string whole = BundleFileText(recipe);
    const size_t headerSize = HeaderBytes(recipe).size();
    for (const Case& c : cases) {
        const std::string name = std::string(c.suffix) + (c.inside ? " inside" : " outside");
        // Each round starts from an empty folder. Otherwise the cache files written by the round
        // before would satisfy the load, and nothing would be written near the new link.
        std::filesystem::remove_all(CacheFile("p"));
        std::filesystem::create_directories(CacheFile("p"));
        const auto victim = c.inside ? CacheFile("p/other.bundle") : Root() / "outside" / "victim";
        std::filesystem::create_directories(victim.parent_path());
        std::ofstream(victim, std::ios::binary) << "untouched";
        std::filesystem::create_symlink(victim, CacheFile("p/s.bundle" + std::string(c.suffix)));
        Outcome o;
        ResourceLoader::AsyncLoadAssetBundle("p/s.bundle", true, false, Record(o));
        ASSERT_TRUE(StepUntil([&] { return o.called; })) << name;
        EXPECT_TRUE(o.bundle) << name;
        EXPECT_EQ(LoaderReadAll(victim), "untouched") << name;
        // The cached halves must be complete as well: leaving the victim alone by giving up on the
        // cache would not be enough.
        EXPECT_EQ(LoaderReadAll(CacheFile("p/s.bundle.dep")), whole.substr(0, headerSize)) << name;
        EXPECT_EQ(LoaderReadAll(CacheFile("p/s.bundle")), whole.substr(headerSize)) << name;
    }
}

TEST_F(Loader, SynchronousLoadOfSepFileLeavesCacheAlone) {
    MountPack({Sep("p/s.bundle")});
    Outcome o;
    // There is no stepping after this call: the synchronous path has to run the callback before it
    // returns, which the next line checks through called.
    ResourceLoader::LoadAssetBundleImmediate("p/s.bundle", Record(o));
    EXPECT_TRUE(o.called && o.bundle);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("p/s.bundle")));
}

TEST_F(Loader, CachePathsFromPackDataStayUnderTheCacheRoot) {
    // Three ways to leave the root: climbing at once, starting from an absolute path, and climbing
    // after a harmless first part, since "a/../../b" comes down to "../b".
    for (const char* bad : {"../escape", "/etc/passwd", "a/../../b"}) {
        EXPECT_EQ(ResourceLoader::GetCacheFileAbsPath(bad), "") << bad;
    }
    // One error for each of the three refused paths. The good path is asked for only afterwards,
    // so it plays no part in the count.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "cache path refused"), 3);
    EXPECT_EQ(ResourceLoader::GetCacheFileAbsPath("p/s.bundle"),
              (Root() / "data" / "cache" / "p" / "s.bundle").string());
}

// With the switch on, a bundle file below the threshold is created at once (inside the call when
// the file is read on the main thread); one at the threshold goes step by step.
struct ImmediateCase {
    bool switchOn;
    // Added to 102400 to get the size of the whole file: -1 gives 102399, the largest size below
    // the threshold, and 0 gives a file exactly at it.
    int64_t fileSizeMinusThreshold;
    bool createImmediate;
    // Whether the callback must already have run when AsyncLoadAssetBundle returns.
    bool atOnce;
};

class CreateThreshold : public Loader, public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(CreateThreshold, DecidesCreationAtOnce) {
    const ImmediateCase& c = GetParam();
    // Size the text so that the whole bundle file is 102400 + delta bytes.
    BundleRecipe recipe{"p/t.bundle", Special::None, Option::None, {}, {TextEntry("main", "")}};
    // Measures the file with empty text, so that the filler is the target size less this overhead.
    // It works as long as each added character adds exactly one byte to the file, which the ASSERT
    // below confirms.
    const size_t empty = BundleFileText(recipe).size();
    recipe.entries[0] =
        TextEntry("main", std::string(static_cast<size_t>(102400 + c.fileSizeMinusThreshold) - empty, 'x'));
    ASSERT_EQ(BundleFileText(recipe).size(), static_cast<size_t>(102400 + c.fileSizeMinusThreshold));
    MountPack({recipe});
    // The switch and the threshold are static settings of ResourceLoader, shared by all loads, so
    // each case sets both before it starts its own load.
    ResourceLoader::EnableCreateImmidiateThreshold = c.switchOn;
    ResourceLoader::SetCreateImmidiateThreshold(102400);
    Outcome o;
    ResourceLoader::AsyncLoadAssetBundle("p/t.bundle", true, c.createImmediate, Record(o));
    // This must come before the stepping loop. Afterwards called is true in each case, and
    // creation at once could no longer be told from creation step by step.
    EXPECT_EQ(o.called, c.atOnce);
    ASSERT_TRUE(StepUntil([&] { return o.called; }));
    EXPECT_TRUE(o.bundle);
}

// With the switch on, 102399 bytes are created at once and 102400 are not. With it off, the small
// file goes step by step too, while the last case shows that createImmediate alone forces creation
// at once, even 5000 bytes above the threshold.
INSTANTIATE_TEST_SUITE_P(Boundaries, CreateThreshold,
                         ::testing::Values(ImmediateCase{true, -1, false, true}, ImmediateCase{true, 0, false, false},
                                           ImmediateCase{false, -1, false, false},
                                           ImmediateCase{false, 5000, true, true}));

TEST_F(Loader, MissingFileFailsOnlyInALaterDrain) {
    MountPack({});
    for (bool syncIO : {true, false}) {
        Outcome o;
        ResourceLoader::AsyncLoadAssetBundle("p/none.bundle", syncIO, false, Record(o));
        // Even with syncIO, where the file is looked for on the main thread, the failure is not
        // reported inside the call. Callers may rely on the callback coming after
        // AsyncLoadAssetBundle has returned.
        EXPECT_FALSE(o.called);
        ASSERT_TRUE(StepUntil([&] { return o.called; }));
        EXPECT_FALSE(o.bundle);
        EXPECT_EQ(o.info, (BundleFileInfo{0, false}));
    }
    // One warning from each of the two rounds, so the synchronous and the worker path word the
    // failure alike.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Failed to AsyncLoadFile: p/none.bundle"), 2);
}

TEST_F(Loader, WorkerResultsReachTheMainThreadOnlyThroughTheQueue) {
    MountPack(
        {{"p/a.bundle", Special::None, Option::None, {}, {TextEntry("main", "A")}},
         {"p/b.bundle", Special::None, Option::None, {}, {TextEntry("main", "B")}, VelmoraPack::Method::Compressed}});
    // Creation at once still has to wait for the queue when the worker read the file, so both
    // values of immediate must behave the same here.
    for (bool immediate : {true, false}) {
        Outcome a, b;
        ResourceLoader::AsyncLoadAssetBundle("p/a.bundle", false, immediate, Record(a));
        ResourceLoader::AsyncLoadAssetBundle("p/b.bundle", false, immediate, Record(b));
        DrainWorker();  // the worker is done; nothing may have been delivered yet
        EXPECT_FALSE(a.called || b.called);
        ASSERT_TRUE(StepUntil([&] { return a.called && b.called; }));
        EXPECT_EQ(a.thread, std::this_thread::get_id());
        EXPECT_EQ(b.thread, std::this_thread::get_id());
        // The bundle packed with the default method is created straight from the file, while the
        // compressed one has no usable bytes on disk and is created from memory.
        EXPECT_TRUE(a.info.createFromFile);
        EXPECT_FALSE(b.info.createFromFile);
    }
}

TEST_F(Loader, GetResDependsReadsTheHeaderAndIsEmptyForMissingFiles) {
    MountPack({{"p/a", Special::None, Option::None, {{"", "p/c"}, {"x", "p/b"}}, {TextEntry("main", "A")}},
               {"p/b", Special::None, Option::None, {{"", "p/d"}}, {TextEntry("main", "B")}}});
    // The expected order is neither sorted nor reversed by accident: "p/c" stands before "p/b"
    // because the header lists it first.
    EXPECT_EQ(ResourceLoader::GetResDepends("p/a"), (std::vector<std::string>{"p/c", "p/b"})) << "header order";
    EXPECT_TRUE(ResourceLoader::GetResDepends("p/missing").empty());
    // ResourceManager also follows the dependencies' own headers: "p/b" adds "p/d" after the
    // direct ones. "p/c" is not in the pack, so it adds nothing and does not make the query fail.
    EXPECT_EQ(ResourceManager::GetResDepends("p/a"), (std::vector<std::string>{"p/c", "p/b", "p/d"}));
}

TEST_F(Loader, FileLoaderWorkerRunsInOrderOnItsThreadAndSurvivesErrors) {
    MountPack({{"p/a", Special::None, Option::None, {}, {TextEntry("main", "A")}},
               {"p/b", Special::None, Option::None, {}, {TextEntry("main", "B")}}});
    // The callbacks run on the worker while the vector belongs to the test's thread, hence the
    // lock around each push.
    std::mutex lock;
    std::vector<std::string> seen;
    const auto main = std::this_thread::get_id();
    FileLoader::EnableLog(true);
    for (const char* p : {"p/a", "p/missing", "p/b"}) {
        // The path is captured by value, because the loop variable has moved on by the time the
        // worker runs the callback. Each record joins path, stream found or not, and thread, such
        // as "p/a+worker".
        FileLoader::AsyncLoadFile(p, [&, p](Ref<AFileStream> s) {
            std::lock_guard g(lock);
            seen.push_back(std::string(p) + (s ? "+" : "-") + (std::this_thread::get_id() == main ? "main" : "worker"));
        });
    }
    // An exception leaving a task must not end the worker: the task queued behind this one sets
    // after, which stays false if the thread is gone.
    FileLoader::Instance().Worker().StartTask([] { throw System::InvalidOperationException("task fails"); });
    bool after = false;
    FileLoader::Instance().Worker().StartTask([&] { after = true; });
    DrainWorker();
    EXPECT_EQ(seen, (std::vector<std::string>{"p/a+worker", "p/missing-worker", "p/b+worker"}));
    EXPECT_TRUE(after);
    const std::string report = FileLoader::GetLog();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the report begins with the title line.
    EXPECT_EQ(report.rfind("=============iolog=============\n", 0), 0u);
    EXPECT_NE(report.find("p/a @ "), std::string::npos);
    EXPECT_NE(report.find("p/b @ "), std::string::npos);
    EXPECT_EQ(report.find("p/missing"), std::string::npos);
    EXPECT_NE(report.find("total time: "), std::string::npos);
    // Switching the log on again starts an empty report, so the entry for "p/a" found above must
    // be gone.
    FileLoader::EnableLog(true);
    EXPECT_EQ(FileLoader::GetLog().find("p/a"), std::string::npos);
    EXPECT_THROW(FileLoader::Instance().Worker().StartTask(nullptr), System::ArgumentNullException);
}

TEST_F(Loader, StoppedWorkerRunsNoNewTask) {
    // A worker of its own, so that stopping it does not disturb the one FileLoader shares with the
    // other tests.
    AssetUtility::SingleThreadWorker worker;
    std::atomic<bool> first{false};
    worker.StartTask([&] { first = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!first && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // The first task must have run before Stop is called. This proves that the thread was working,
    // so the missing second run is due to the stop and not to a late start.
    ASSERT_TRUE(first);
    worker.Stop();
    std::atomic<bool> second{false};
    worker.StartTask([&] { second = true; });
    while (worker.IsRunning() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(worker.IsRunning());
    // Checked only after the worker reports that it has stopped. Earlier, a false value could
    // simply mean that the task had not had its turn yet.
    EXPECT_FALSE(second);
}

}  // namespace

namespace {

// A compressed bundle is created from memory; a debug build says so once per creation, for the
// synchronous and the asynchronous path alike.
TEST_F(Loader, CompressedBundleCreatedFromMemoryIsNamedInADebugBuild) {
    BundleRecipe recipe{"p/z.bundle", Special::None, Option::None, {}, {TextEntry("main", std::string(4096, 'z'))}};
    recipe.method = VelmoraPack::Method::Compressed;
    MountPack({recipe});

    Outcome sync;
    ResourceLoader::LoadAssetBundleImmediate("p/z.bundle", Record(sync));
    ASSERT_TRUE(sync.called);
    EXPECT_TRUE(sync.bundle);
    EXPECT_FALSE(sync.info.createFromFile);

    Outcome async;
    ResourceLoader::AsyncLoadAssetBundle("p/z.bundle", true, false, Record(async));
    ASSERT_TRUE(StepUntil([&] { return async.called; }));
    EXPECT_TRUE(async.bundle);

    const int expected = VornicEngine::Debug::isDebugBuild() ? 1 : 0;
    // The colon keeps the two counts apart: "LoadFromMemory:" is not contained in
    // "LoadFromMemoryAsync:", so each path is checked for exactly one line of its own.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "LoadFromMemory: p/z.bundle"), expected);
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "LoadFromMemoryAsync: p/z.bundle"), expected);
}

}  // namespace
