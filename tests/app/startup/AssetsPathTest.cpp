// Where the bundle loader keeps its separate-file cache and the asset manager writes its
// resource-list dumps: under the bootstrap's resolved assets path once it has woken, under the
// persistent data path when there is no bootstrap component.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BootFixture.h"
#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "engine/core/Object.h"

namespace boot_test {
namespace {

using AssetUtility::ResourceLoader;
using AssetUtility::ResourceManager;

struct CacheCase {
    const char* name;
    // The "AssetsPath" setting; "{root}" stands for the test's folder.
    std::string setting;
    // The assets folder it resolves to, below the test's folder.
    std::string folder;
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class AssetsPathCache : public BootFixture, public ::testing::WithParamInterface<CacheCase> {
protected:
    // The cache directory is fixed at its first use: each test starts without one.
    AssetsPathCache() { ResourceLoader::ResetCachePath(); }
    ~AssetsPathCache() override { ResourceLoader::ResetCachePath(); }

    void WakeWithAssetsSetting(std::string setting) {
        if (const size_t at = setting.find("{root}"); at != std::string::npos) {
            setting.replace(at, 6, m_dir.string());
        }
        Write("config/bootstrap.json", R"({"SepFile": true, "NoProgramUpdate": true, "AssetsPath": ")" + setting +
                                           R"(", "LuaPath": "Lua", )" + std::string(kLoopbackCollectors) + "}");
        Wake();
    }

    static fs::path Normal(const fs::path& path) { return path.lexically_normal(); }
};

TEST_P(AssetsPathCache, FollowsTheResolvedAssetsPath) {
    const CacheCase& c = GetParam();
    WakeWithAssetsSetting(c.setting);
    const fs::path assets = m_dir / c.folder;
    ASSERT_NE(EntryPoint::Instance(), nullptr);
    EXPECT_EQ(Normal(EntryPoint::Instance()->AssetsPath), Normal(assets));

    EXPECT_EQ(ResourceLoader::AssetsPath(), EntryPoint::Instance()->AssetsPath);
    const std::string cache = ResourceLoader::CachePath();
    EXPECT_EQ(cache.substr(cache.size() - 7), "/cache/");
    EXPECT_EQ(Normal(cache), Normal(assets / "cache" / ""));
    EXPECT_EQ(Normal(ResourceLoader::GetCacheFileAbsPath("ui/prefab/panel.bundle")),
              Normal(assets / "cache" / "ui" / "prefab" / "panel.bundle"));

    fs::create_directories(assets);
    ResourceManager::DumpLoadedRes();
    EXPECT_TRUE(fs::exists(assets / "res_loaded.json"));
    if (Normal(assets) != Normal(m_dir / "persistent")) {
        EXPECT_FALSE(fs::exists(m_dir / "persistent" / "res_loaded.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, AssetsPathCache,
                         ::testing::Values(CacheCase{"TheDataFolderItself", "./", ""},
                                           CacheCase{"BelowTheDataFolder", "./game", "game"},
                                           CacheCase{"Absolute", "{root}/elsewhere", "elsewhere"},
                                           CacheCase{"EmptyIsThePersistentFolder", "", "persistent"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsPathCache, WithoutTheBootstrapComponentThePersistentFolderAnswers) {
    WakeWithAssetsSetting("./game");
    ASSERT_EQ(ResourceLoader::AssetsPath(), EntryPoint::Instance()->AssetsPath);
    VornicEngine::Object::DestroyImmediate(m_entry->gameObject());
    m_entry = nullptr;
    Step();
    ASSERT_EQ(EntryPoint::Instance(), nullptr);
    EXPECT_EQ(ResourceLoader::AssetsPath(), VornicEngine::Application::persistentDataPath());
}

}  // namespace
}  // namespace boot_test
