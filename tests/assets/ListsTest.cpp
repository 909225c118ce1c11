// Mini-package lists, the dumps and the load log.
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/AssetFixture.h"

namespace {

// A file that is missing or cannot be opened reads as an empty string, so a dump that was never
// written shows up as a failed comparison rather than an exception.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Lists : public AssetFixture {};

TEST_F(Lists, MiniPackListsReplaceAddAndCompareUnified) {
    EXPECT_FALSE(ResourceManager::IsMiniPackage());
    // Inside the raw string the two backslashes are a JSON escape for one. The key beside reslist
    // is ignored.
    ResourceManager::LoadMiniPackResPathSet(R"({"reslist":["models/a.bundle","Models\\B.bundle"],"other":1})");
    EXPECT_TRUE(ResourceManager::IsMiniPackage());
    // The path asked about is unified first, to lower case with forward slashes, and then looked
    // up among the listed ones as they stand. MODELS\A.bundle becomes models/a.bundle and is
    // found, while a listed path with capitals or backslashes can never match.
    EXPECT_TRUE(ResourceManager::IsMiniPackRes("MODELS\\A.bundle"));
    EXPECT_FALSE(ResourceManager::IsMiniPackRes("Models\\B.bundle"))
        << "the list holds the path as written, not unified";
    ResourceManager::LoadMiniPackResPathSet(R"({"reslist":["c"]})");
    EXPECT_FALSE(ResourceManager::IsMiniPackRes("models/a.bundle"));
    ResourceManager::LoadMiniPackAdditionalResPathSet(R"({"reslist":["d"]})");
    EXPECT_TRUE(ResourceManager::IsMiniPackRes("c"));
    EXPECT_TRUE(ResourceManager::IsMiniPackRes("d"));
    ResourceManager::ClearMiniPackResPathSet();
    EXPECT_FALSE(ResourceManager::IsMiniPackage());
}

TEST_F(Lists, MalformedListsAreLoggedAndKeepWhatWasRead) {
    struct Case {
        const char* text;
        std::vector<const char*> kept;
    };
    // Broken text, a wrong top level and a missing reslist leave nothing. In the last case a is
    // already taken when the number 7 stops the reading.
    const std::vector<Case> cases{
        {"not json", {}}, {"[1]", {}}, {R"({"x":[]})", {}}, {R"({"reslist":["a",7,"b"]})", {"a"}}};
    for (const Case& c : cases) {
        ResourceManager::LoadMiniPackResPathSet(c.text);
        EXPECT_EQ(ResourceManager::IsMiniPackage(), !c.kept.empty()) << c.text;
        for (const char* p : c.kept) EXPECT_TRUE(ResourceManager::IsMiniPackRes(p)) << c.text;
    }
    EXPECT_EQ(LogCount(VornicEngine::LogType::Exception, "resource list"), 4);
}

TEST_F(Lists, DumpLayoutIsExactAndAnyPathGivesValidJson) {
    // An empty list keeps both line breaks, one after the opening bracket and one before the
    // closing.
    EXPECT_EQ(ResourceManager::ResListText({}), "{\"reslist\":[\n\n]}");
    EXPECT_EQ(ResourceManager::ResListText({"a/b", "c"}), "{\"reslist\":[\n    \"a/b\",\n    \"c\"\n]}");
    const std::vector<std::string> odd{"quote\"d", "back\\slash", "tab\tnew\nline"};
    const auto parsed = nlohmann::json::parse(ResourceManager::ResListText(odd));
    EXPECT_EQ(parsed.at("reslist").get<std::vector<std::string>>(), odd);
}

TEST_F(Lists, DumpsWriteUnderTheAssetsPath) {
    MountPack({{"p/Top.bundle", Special::None, Option::None, {{"", "p/b"}}, {TextEntry("main", "T")}},
               {"p/b", Special::None, Option::None, {{"", "p/c"}}, {TextEntry("main", "B")}},
               {"p/c", Special::None, Option::None, {}, {TextEntry("main", "C")}}});
    ResourceManager::ClearLoadedRes();
    ResourceManager::DumpLoadedRes();
    EXPECT_EQ(ReadAll(Root() / "data" / "res_loaded.json"), "{\"reslist\":[\n\n]}");
    // One load by the unified name also brings in p/b and p/c, hence three entries in the next
    // dump.
    ASSERT_TRUE(ResourceManager::LoadResource("p/top.bundle"));
    ResourceManager::DumpLoadedRes();
    EXPECT_EQ(nlohmann::json::parse(ReadAll(Root() / "data" / "res_loaded.json")).at("reslist").size(), 3u);
    // The file is named after the last part of the path as given, capitals kept, while the paths
    // written inside it are unified.
    ResourceManager::DumpResDepends("p/Top.bundle");
    EXPECT_EQ(ReadAll(Root() / "data" / "Top.bundle.json"),
              "{\"reslist\":[\n    \"p/top.bundle\",\n    \"p/b\",\n    \"p/c\"\n]}");
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, "depInner:p/c"), 1);
}

// A link planted at a dump's name is replaced by the dump, never written through: the file it leads to
// keeps its bytes.
TEST_F(Lists, DumpsReplaceALinkAtTheirNameInsteadOfWritingThroughIt) {
    MountPack({{"p/Top.bundle", Special::None, Option::None, {}, {TextEntry("main", "T")}}});
    const auto victim = Root() / "outside" / "victim";
    std::filesystem::create_directories(victim.parent_path());
    std::ofstream(victim, std::ios::binary) << "untouched";
    const std::pair<const char*, std::function<void()>> dumps[] = {
        {"res_loaded.json", [] { ResourceManager::DumpLoadedRes(); }},
        {"Top.bundle.json", [] { ResourceManager::DumpResDepends("p/Top.bundle"); }},
    };
    for (const auto& [name, dump] : dumps) {
        const auto at = Root() / "data" / name;
        // create_symlink throws if the name is taken, so a dump left there has to go first;
        // removing a missing file is no error.
        std::filesystem::remove(at);
        std::filesystem::create_symlink(victim, at);
        dump();
        EXPECT_EQ(ReadAll(victim), "untouched") << name;
        EXPECT_FALSE(std::filesystem::is_symlink(at)) << name;
        EXPECT_NO_THROW(nlohmann::json::parse(ReadAll(at)).at("reslist")) << name;
    }
}

// Dependencies in the order first found, each once; every inner path logged as "depInner:", also
// one seen before; a cycle stops the walk with an error instead of recursing for ever.
TEST_F(Lists, DependencyDumpKeepsTheOrderFirstFoundAndLogsEveryInnerPath) {
    const auto bundle = [](const std::string& path, std::vector<ECAssetBundleHeader::DepInfo> deps) {
        return BundleRecipe{path, Special::None, Option::None, std::move(deps), {TextEntry("main", path)}};
    };
    MountPack({bundle("p/top", {{"", "p/c"}, {"", "p/b"}}), bundle("p/b", {{"", "p/c"}, {"", "p/d"}}),
               bundle("p/c", {{"", "p/d"}}), bundle("p/d", {}), bundle("p/x", {{"", "p/y"}}),
               bundle("p/y", {{"", "p/x"}})});
    ResourceManager::DumpResDepends("p/top");
    // The walk goes down before it goes on: c, then d below it, and only then b. The c and d below
    // b are already listed and are not added again.
    EXPECT_EQ(ReadAll(Root() / "data" / "top.json"),
              "{\"reslist\":[\n    \"p/top\",\n    \"p/c\",\n    \"p/d\",\n    \"p/b\"\n]}");
    // d below c (once at the top, once inside b), then c and d below b.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, "depInner:p/d"), 3) << LogText();
    // Only the c below b counts; as a direct dependency of p/top it is not logged as inner.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, "depInner:p/c"), 1) << LogText();

    // The start is not put in front here; p/x is in the result only because p/y leads back to it.
    EXPECT_EQ(ResourceManager::GetResDepends("p/x"), (std::vector<std::string>{"p/y", "p/x"}));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "dependency cycle: p/x -> p/y -> p/x"), 1) << LogText();
}

TEST_F(Lists, LoadLogSwitchesOnceAndCountsCachedAnswers) {
    MountPack({{"p/a", Special::None, Option::None, {}, {TextEntry("main", "A")}}});
    // The first flag turns the log on, the second also prints each entry to the engine's log.
    ResourceManager::EnableLog(true, false);
    ResourceManager::Log("first");
    ResourceManager::EnableLog(true, true);  // not emptied again; printing now on
    ResourceManager::Log("second");
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, ": second"), 1);
    ASSERT_TRUE(ResourceManager::LoadResource("p/a"));
    // The bundle is already loaded, so the request is answered from the cache and adds 0 ms to the
    // async total.
    ResourceManager::AsyncLoadResource("p/a", false, false, nullptr);
    // Switching off does not empty the log, so GetLog can still be asked for it.
    ResourceManager::EnableLog(false, false);
    const std::string log = ResourceManager::GetLog();
    // rfind with position 0 tests whether the text starts with the banner.
    EXPECT_EQ(log.rfind("===========Reslog==========\n", 0), 0u);
    for (const char* part :
         {": first\n", ": second\n", "------------ no cache: p/a", "LoadRes: p/a @ ", "AsyncLoad: p/a (cached)",
          "total load time: ", "total async load time: 0 ms", "total CreateFromMemoryImmediate time: "}) {
        EXPECT_NE(log.find(part), std::string::npos) << part;
    }
    // Two requests for p/a leave one cached bundle.
    EXPECT_EQ(ResourceManager::GetResourceCacheCount([](const auto&) { return true; }), 1);
    ResourceManager::PrintAllResources();
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Cached Bundle: \np/a\n"), 1);
}

}  // namespace
