// The engine's bundles and asset table: creation from memory and from a file offset, at once and
// over frames; decoded textures; unload keeping loaded objects; the unload of unused assets.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/AssetFixture.h"
#include "support/EncodeJpeg.h"
#include "support/PeakMemory.h"
#include "support/TerrainFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Texture2D.h"

namespace {

using VornicEngine::AssetBundle;

// A plain grey picture.
std::vector<uint8_t> Jpeg(int width, int height) {
    // Three bytes per pixel, all 200, so a 4 x 3 picture takes 36 bytes. The cast comes first so
    // that the whole product is computed in size_t rather than int.
    return EncodeJpeg(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 200));
}

// Six entries, each of a different kind. The tests index the loaded assets by position and check
// names and numbers taken from here, so order and values must stay in step with them.
BundleContainer Sample() {
    BundleContainer c;
    c.entries = {TextEntry("readme", "hello"),
                 {Kind::Texture, "photo", Jpeg(4, 3)},
                 {Kind::Material, "mat", BundleContainer::PackTexts({"Unlit", "_MainTex"})},
                 {Kind::AudioClip, "clip", BundleContainer::PackNumbers({22050, 2, 44100})},
                 {Kind::AudioMixer, "mixer", BundleContainer::PackTexts({"Master", "Master/Music", "Master/Sfx"})},
                 {Kind::TerrainData, "ground", TerrainFile(2, 8, 4, 8, {0, 65535, 0, 65535})}};
    return c;
}

class EngineBundles : public AssetFixture {};

TEST_F(EngineBundles, FromMemoryAndFromFileOffsetGiveTheSameAssets) {
    const auto bytes = Sample().Serialize();
    const auto file = Root() / "offset.bin";
    {
        // The inner block closes the stream, so the bytes are on disk before LoadFromFile opens
        // the file. Ten digits in front put the container at offset 10, and the text behind it
        // makes sure the end of the file is not taken for the end of the container.
        std::ofstream out(file, std::ios::binary);
        out << "0123456789";
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out << "trailing pack bytes";
    }
    for (auto bundle : {AssetBundle::LoadFromMemory(bytes), AssetBundle::LoadFromFile(file.string(), 10)}) {
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->GetAllAssetNames(),
                  (std::vector<std::string>{"readme", "photo", "mat", "clip", "mixer", "ground"}));
        auto assets = bundle->LoadAllAssets();
        ASSERT_EQ(assets.size(), 6u);
        EXPECT_EQ(System::As<VornicEngine::TextAsset>(assets[0].Get())->text(), "hello");
        auto* photo = System::As<VornicEngine::Texture2D>(assets[1].Get());
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->width(), 4);
        EXPECT_EQ(photo->height(), 3);
        EXPECT_TRUE(System::As<VornicEngine::Material>(assets[2].Get())->HasProperty("_MainTex"));
        // 44100 divided by 22050 gives the expected length of 2.
        EXPECT_FLOAT_EQ(System::As<VornicEngine::AudioClip>(assets[3].Get())->length(), 2.0f);
        // Master itself has no slash and does not match, which leaves Master/Music and Master/Sfx.
        EXPECT_EQ(System::As<VornicEngine::AudioMixer>(assets[4].Get())->FindMatchingGroups("Master/").size(), 2u);
        auto* ground = System::As<VornicEngine::TerrainData>(assets[5].Get());
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->heightmapResolution(), 2);
        // The samples are 0, 65535 in both rows, so along x = 1 the ground is at full height for
        // every z. Halfway between the rows that is still 65535 of 65535, scaled by the terrain
        // height of 4.
        EXPECT_FLOAT_EQ(ground->GetInterpolatedHeight(1, 0.5f), 4.0f);
        bundle->Unload(false);
        EXPECT_TRUE(VornicEngine::IsAlive(assets[0])) << "unload keeps loaded objects";
    }
}

// Damage is handled at two levels. A container that cannot be read gives no bundle at all, while a
// readable container with bad entries gives a bundle, and those entries are logged and left out of
// the loaded assets.
TEST_F(EngineBundles, BadBytesGiveNoBundle) {
    auto bytes = Sample().Serialize();
    const std::vector<std::vector<uint8_t>> bad{
        {}, {'V', 'B', 'N', 'X'}, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)};
    for (const auto& b : bad) EXPECT_FALSE(AssetBundle::LoadFromMemory(b));
    EXPECT_FALSE(AssetBundle::LoadFromFile((Root() / "none").string(), 0));
    BundleContainer broken;
    // Three bytes cannot be a picture, and a terrain of resolution 2 needs 2 x 2 = 4 samples where
    // three are given.
    broken.entries = {{Kind::Texture, "t", {1, 2, 3}}, {Kind::TerrainData, "flat", TerrainFile(2, 1, 1, 1, {0, 0, 0})}};
    auto bundle = AssetBundle::LoadFromMemory(broken.Serialize());
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAllAssets().empty());
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "neither PNG nor JPEG"), 1);
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "terrain data flat: resolution 2 needs 28 bytes"), 1);
}

// A container header claiming more bytes than the file holds is refused before anything is read.
TEST_F(EngineBundles, SmallFileClaimingAHugeContainerIsRefusedBeforeAllocating) {
    for (const uint64_t claim : {uint64_t{1} << 30, uint64_t{3} << 30, uint64_t{1} << 62}) {
        auto bytes = BundleContainer().Serialize();
        // An empty container is just its header, so each claimed size is more than the bytes can
        // back. The check also guards the fixed positions written next.
        ASSERT_EQ(bytes.size(), BundleContainer::kHeaderSize);
        // Writes the claim into bytes 16 to 23, lowest byte first: for 1 << 30, byte 19 becomes
        // 0x40 and the other seven 0.
        for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<uint8_t>(claim >> (8 * i));
        const auto file = Root() / "huge.bundle";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << "pad";
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        PeakMemory peak;
        EXPECT_FALSE(AssetBundle::LoadFromFile(file.string(), 3)) << claim;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes)) << claim;
        if (peak.Available()) {
            EXPECT_LT(peak.GrowthBytes(), kSmallFileMemoryBudget) << claim;
        }
    }
    EXPECT_FALSE(AssetBundle::LoadFromFile((Root() / "huge.bundle").string(), 1000)) << "offset past the end";
    // Three claims, each tried from file and from memory, give six warnings; the load with the
    // offset past the end adds none.
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "claims"), 6) << LogText();
}

TEST_F(EngineBundles, RequestsCompleteInALaterFrame) {
    auto request = AssetBundle::LoadFromMemoryAsync(Sample().Serialize());
    // The request is not done on the call itself, even though the bytes are already in memory; a
    // frame has to run before the bundle can be taken from it.
    EXPECT_FALSE(request->isDone());
    Step();
    ASSERT_TRUE(request->isDone());
    auto bundle = request->assetBundle();
    ASSERT_TRUE(bundle);
    auto assets = bundle->LoadAllAssetsAsync();
    EXPECT_TRUE(assets->allAssets().empty());
    Step();
    EXPECT_EQ(assets->allAssets().size(), 6u);
}

TEST_F(EngineBundles, UnloadUnusedAssetsFreesWhatNoOneHolds) {
    auto bundle = AssetBundle::LoadFromMemory(Sample().Serialize());
    auto kept = bundle->LoadAsset("readme");
    // The reference returned for photo is a temporary that dies with this statement, so just the
    // weak reference is left, while kept goes on holding readme.
    VornicEngine::WeakReference keptRef(kept.Get()), photoRef(bundle->LoadAsset("photo").Get());
    // Losing the last holder does not free the texture at once; it stays until UnloadUnusedAssets
    // runs.
    EXPECT_TRUE(photoRef.Target());
    VornicEngine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(photoRef.Target()) << "no one held the texture";
    EXPECT_EQ(keptRef.Target().Get(), kept.Get());
    EXPECT_TRUE(bundle->LoadAsset("photo")) << "a live bundle makes a freed asset anew";
}

TEST_F(EngineBundles, MkbundleToolWritesHeaderAndContainer) {
    const auto text = Root() / "t.txt";
    std::ofstream(text) << "tool text";
    const auto out = Root() / "tool.bundle";
    // The single quotes keep the shell from eating the backslash. Type 1 and option 4 come back
    // below as Special::Material and Option::SepFile, and Arts\T.bundle as arts/t.bundle.
    const std::string command = std::string(GC_MKBUNDLE) + " " + out.string() +
                                " --type 1 --option 4 --dep _MainTex 'Arts\\T.bundle' " +
                                "--material m Std _MainTex --text t " + text.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    System::IO::MemoryStream stream(bytes);
    ECAssetBundleHeader header;
    // Load leaves the stream just behind the header, and the checks below rely on that position to
    // split the file into header and container.
    ASSERT_TRUE(header.Load(stream));
    EXPECT_EQ(header.specialType, Special::Material);
    EXPECT_TRUE(header.HasOption(Option::SepFile));
    EXPECT_EQ(header.deps, (std::vector<ECAssetBundleHeader::DepInfo>{{"_MainTex", "arts/t.bundle"}}));
    // Looks at the stored bytes themselves, because the parsed header alone would not show whether
    // the tool or Load had unified the path.
    const std::string raw(bytes.begin(), bytes.begin() + stream.Position());
    EXPECT_NE(raw.find("arts/t.bundle"), std::string::npos) << "the tool writes the unified form";
    auto bundle = AssetBundle::LoadFromMemory(std::span(bytes).subspan(static_cast<size_t>(stream.Position())));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"m", "t"}));
}

// A link planted at the output's name is replaced by the bundle, never written through.
TEST_F(EngineBundles, MkbundleToolReplacesALinkAtTheOutputName) {
    const auto victim = Root() / "victim";
    std::ofstream(victim) << "untouched";
    const auto out = Root() / "linked.bundle";
    std::filesystem::create_symlink(victim, out);
    const std::string command = std::string(GC_MKBUNDLE) + " " + out.string() + " --type 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(out));
    EXPECT_GT(std::filesystem::file_size(out), 0u);
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
}

// A template names its components by type: a class made by type alone needs no builder registered,
// by full name or by a short name only one class has; a name no class can be made from fails the
// template with the name in the error.
TEST_F(EngineBundles, TemplatesMakeComponentsNamedByTheirClass) {
    BundleContainer c;
    // One full name and one short name, to cover both ways of finding a class. The other three
    // templates fail for different reasons: no such class, a class that cannot be made, and a
    // class that is no component.
    c.entries = {{Kind::GameObject, "made", BundleContainer::PackTexts({"VornicEngine.AudioSource", "Rigidbody"})},
                 {Kind::GameObject, "unknown", BundleContainer::PackTexts({"NoSuchComponent"})},
                 {Kind::GameObject, "abstract", BundleContainer::PackTexts({"VornicEngine.Collider"})},
                 {Kind::GameObject, "notComponent", BundleContainer::PackTexts({"VornicEngine.Material"})}};
    // The three bad templates do not keep the bundle from being created; each fails only when it
    // is loaded.
    auto bundle = AssetBundle::LoadFromMemory(c.Serialize());
    ASSERT_TRUE(bundle);
    auto made = System::RefAs<VornicEngine::GameObject>(bundle->LoadAsset("made"));
    ASSERT_TRUE(made);
    EXPECT_NE(made->GetComponent<VornicEngine::AudioSource>(), nullptr);
    EXPECT_NE(made->GetComponent<VornicEngine::Rigidbody>(), nullptr);

    std::vector<std::string> errors;
    // The handler writes into the local errors list by reference, so it has to be removed before
    // that list goes out of scope.
    const auto handler = VornicEngine::Application::logMessageReceived().Add(
        [&](const std::string& text, const std::string&, VornicEngine::LogType type) {
            if (type == VornicEngine::LogType::Error) errors.push_back(text);
        });
    for (const char* name : {"unknown", "abstract", "notComponent"}) EXPECT_FALSE(bundle->LoadAsset(name)) << name;
    VornicEngine::Application::logMessageReceived().Remove(handler);
    // The whole list is compared, so each load must give exactly one error, in the order of the
    // loop, with the type name as the template wrote it.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "AssetBundle: asset unknown cannot be made: unknown component type NoSuchComponent",
                  "AssetBundle: asset abstract cannot be made: unknown component type VornicEngine.Collider",
                  "AssetBundle: asset notComponent cannot be made: unknown component type VornicEngine.Material",
              }));
}

}  // namespace
