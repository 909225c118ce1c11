/*
 * Turns bundle recipes into a mounted pack and drives the asset manager and the engine's player
 * over it. A recipe becomes header bytes followed by container bytes, which MountPack stores in
 * the pack; a test then steps frames until its loads have ended and looks at the manager's records
 * or an asset's text. The manager and the player are shared by the whole process, so both are
 * reset before and after a test.
 */
#pragma once
// Packs of bundles built with the pack writer and the bundle container, the app's task queues behind
// the asset library's interface, the engine stepped with a fixed delta, and a fresh manager per test.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/PackFixture.h"
#include "support/WaitFor.h"
#include "app/startup/AssetTaskQueueLink.h"
#include "assets/FileLoader.h"
#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "system/IO/MemoryStream.h"

using AssetUtility::ResourceLoader;
using AssetUtility::ResourceManager;
using VornicEngine::BundleContainer;
using Kind = VornicEngine::BundleContainer::Kind;
using Option = ECAssetBundleHeader::BundleOption;
using Special = ECAssetBundleHeader::BundleSpecialType;

// The flags are joined as int32_t, so the result may be a value that no single enumerator names.
inline Option operator|(Option a, Option b) {
    return static_cast<Option>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// One bundle of a fixture pack: its header and its container's entries.
struct BundleRecipe {
    // Starts with the two characters "p/", which MountPack cuts off: "p/a.bundle" is stored as
    // "a.bundle" and found again under the mount name. A path shorter than two characters makes
    // substr throw.
    std::string path;
    Special type = Special::None;
    Option option = Option::None;
    std::vector<ECAssetBundleHeader::DepInfo> deps;
    std::vector<BundleContainer::Entry> entries;
    // How the pack stores the whole file, header included; the container is built the same way
    // whatever it says.
    VelmoraPack::Method method = VelmoraPack::Method::Stored;
    // Goes into the container, not into the header.
    uint32_t flags = 0;
};

inline BundleContainer::Entry TextEntry(const std::string& name, const std::string& text) {
    return {Kind::Text, name, std::vector<uint8_t>(text.begin(), text.end())};
}

inline std::vector<uint8_t> HeaderBytes(const BundleRecipe& recipe) {
    ECAssetBundleHeader header;
    header.specialType = recipe.type;
    header.option = recipe.option;
    header.deps = recipe.deps;
    System::IO::MemoryStream out;
    header.Save(out);
    return out.ToArray();
}

// The container follows the header directly, with no length or padding between them. The string
// serves as a byte buffer, so zero bytes in either part are kept.
inline std::string BundleFileText(const BundleRecipe& recipe) {
    BundleContainer container;
    container.flags = recipe.flags;
    container.entries = recipe.entries;
    const auto header = HeaderBytes(recipe);
    const auto body = container.Serialize();
    std::string text(header.begin(), header.end());
    text.append(body.begin(), body.end());
    return text;
}

class AssetFixture : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        VornicEngine::Debug::SetMainThread();
        VornicEngine::Player::Instance().Reset();
        AssetTaskQueueLink::Install();
        VornicEngine::Application::SetpersistentDataPath((Root() / "data").string());
        std::filesystem::create_directories(Root() / "data");
        ResourceLoader::ResetCachePath();
        ResourceLoader::EnableCreateImmidiateThreshold = false;
        ResourceLoader::SetCreateImmidiateThreshold(0);
        ResourceManager::DestroyInstance();
        ResourceManager::EnableLog(false, false);
        ResourceManager::ClearMiniPackResPathSet();
        ResourceManager::ClearLoadedRes();
    }
    void TearDown() override {
        // Let the worker finish what it has before the packs go.
        DrainWorker();
        ResourceManager::DestroyInstance();
        VornicEngine::Player::Instance().Reset();
        // Comes after the manager is destroyed, so that the references it held no longer keep
        // assets in use.
        VornicEngine::Resources::UnloadUnusedAssets();
        PackFixture::TearDown();
    }

    // Builds the pack "layer/p.png" mounted as "P": resource paths read "p/<name>".
    void MountPack(const std::vector<BundleRecipe>& bundles) {
        std::vector<PackedFile> files;
        for (const BundleRecipe& b : bundles) files.push_back({b.path.substr(2), BundleFileText(b), b.method});
        MakePack("layer/p.png", files);
        // A failed ASSERT leaves only this function, not the test that called it. Both calls name
        // layer 0.
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    }

    // Each frame advances the engine by 0.1 seconds, so ten frames make one second of engine time
    // however fast they run.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(0.1f);
    }
    // Steps frames until `done` holds; false after five seconds of wall time.
    template <typename Pred>
    static bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::yield();
        }
        return true;
    }
    // Waits until the worker has run everything queued so far.
    static void DrainWorker() {
        // Atomic because the worker sets it while this thread reads it.
        std::atomic<bool> done{false};
        AssetUtility::FileLoader::Instance().Worker().StartTask([&] { done = true; });
        WaitFor([&] { return done.load(); }, std::chrono::seconds(5));
    }

    static ResourceManager::Record RecordOf(const std::string& path) {
        return ResourceManager::Instance().FindRecord(ResourceManager::UnifyPath(path));
    }
    static std::string TextOf(const ResourceManager::Asset& asset) {
        auto* text = System::As<VornicEngine::TextAsset>(asset.Get());
        return text ? text->text() : std::string("<none>");
    }
};
