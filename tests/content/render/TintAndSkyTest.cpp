// Character tint from the scene colour tables, the sky box and the never-culled bounds.
#include <gtest/gtest.h>

#include <limits>

#include "RenderScene.h"
#include "content/render/LightmapToCharacter.h"
#include "content/render/MaxBound.h"
#include "content/render/SkyBoxBehavior.h"

namespace RenderTests {
namespace {

// A 4 x 4 table whose cell (x, y) holds red x / 10, green y / 10.
Ref<GameObject> TableScene(LightmapToCharacterConfig*& config) {
    auto go = MakeRef<GameObject>("scene config");
    // The config comes back through the parameter as a plain pointer, while the returned reference
    // holds its object. Callers keep that reference for as long as they use the config.
    config = go->AddComponent<LightmapToCharacterConfig>();
    config->textureSize = {4, 4};
    // Rows form the outer loop, so cell (x, y) is stored at index y * 4 + x; cell (1, 3) is entry
    // 13.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) config->lightmapColors.push_back({x / 10.0f, y / 10.0f, 0.5f, 1});
    }
    return go;
}

using TintTest = RenderScene;

TEST_F(TintTest, PositionsReadTheirCellsAndHeightFadesToWhite) {
    LightmapToCharacterConfig* config = nullptr;
    auto scene = TableScene(config);
    LightmapToCharacter::SetLightmapConfig(config);
    // Full strength lets the table colour through unmixed at height 0, so the reads below can be
    // compared with the cells directly.
    LightmapToCharacter::SetEffective(1.0f);
    const struct {
        Vector2 position;
        int x, y;
    } cells[] = {{{0, 0}, 2, 2}, {{-200, 300}, 0, 3}, {{127, -127}, 3, 0}, {{-64, 64}, 1, 3}};
    // The expected cells fit a map from -128 to 128 on both axes: -64 gives 64 / 256 * 4 = 1 and
    // 64 gives 192 / 256 * 4 = 3. The position (-200, 300) lies outside that range and is held at
    // the border cell (0, 3).
    for (const auto& c : cells) {
        SCOPED_TRACE(c.position.x);
        const Color got = LightmapToCharacter::FindColorInLightmap(c.position, 0.0f);
        EXPECT_NEAR(got.r, c.x / 10.0f, 1e-6f);
        EXPECT_NEAR(got.g, c.y / 10.0f, 1e-6f);
    }
    EXPECT_EQ(LightmapToCharacter::FindColorInLightmap({0, 0}, 1.0f), Color::white());
    // Heights above 1 stay white, so the fade is limited and does not run on past white.
    EXPECT_EQ(LightmapToCharacter::FindColorInLightmap({0, 0}, 3.0f), Color::white());

    // Effective 0.7 at height 0: 70 % of the table colour over white.
    LightmapToCharacter::SetEffective(0.7f);
    const Color c = LightmapToCharacter::FindColorInLightmap({0, 0}, 0.0f);
    // Position (0, 0) reads cell (2, 2) with red 0.2 and blue 0.5, so the results are 1 - 0.8 *
    // 0.7 = 0.44 and 1 - 0.5 * 0.7 = 0.65.
    EXPECT_NEAR(c.r, 1.0f + (0.2f - 1.0f) * 0.7f, 1e-6f);
    EXPECT_NEAR(c.b, 1.0f + (0.5f - 1.0f) * 0.7f, 1e-6f);
}

TEST_F(TintTest, BlendTowardAnEmptyTargetUsesTheDefaultColour) {
    LightmapToCharacterConfig* config = nullptr;
    auto scene = TableScene(config);
    LightmapToCharacter::SetBlendConfig(config, nullptr);
    EXPECT_EQ(Logged(LogType::Warning),
              (std::vector<std::string>{"LightmapToCharacter.SetTexture: parameter blendTargetTexture is null"}));
    LightmapToCharacter::SetDefaultColor({0.0f, 0.0f, 1.0f, 1.0f});
    // At blend 1 only the target counts. It is empty here, so the default colour set above has to
    // appear in place of a table cell.
    LightmapToCharacter::SetBlend(1.0f);
    const Color got = LightmapToCharacter::FindColorInLightmap({0, 0}, 0.0f);
    // Strength still applies to the default colour: 70 % of blue over white gives (0.3, 0.3, 1,
    // 1).
    EXPECT_EQ(got, Color::Lerp(Color::white(), {0.0f, 0.0f, 1.0f, 1.0f}, 0.7f));
}

TEST_F(TintTest, BlendConfigWithoutASourceEmptiesTheSourceOnly) {
    LightmapToCharacterConfig* config = nullptr;
    auto scene = TableScene(config);
    // Both tables are filled first, so that the next call can be seen to empty one and leave the
    // other with its 16 entries.
    LightmapToCharacter::SetBlendConfig(config, config);
    LightmapToCharacter::SetBlendConfig(nullptr, config);
    EXPECT_EQ(Logged(LogType::Warning),
              (std::vector<std::string>{"LightmapToCharacter.SetTexture: parameter blendSourceTexture is null"}));
    EXPECT_TRUE(LightmapToCharacter::BlendSourceColors().empty());
    EXPECT_EQ(LightmapToCharacter::blendSourceTextureSize, Vector2::zero());
    EXPECT_EQ(LightmapToCharacter::BlendTargetColors().size(), 16u);
    // With blend 0 only the source counts, and an empty source reads the default colour (white).
    EXPECT_EQ(LightmapToCharacter::FindColorInLightmap({0, 0}, 0.0f), Color::white());
}

TEST_F(TintTest, NullConfigEmptiesTheTablesAndTheMap) {
    LightmapToCharacterConfig* config = nullptr;
    auto scene = TableScene(config);
    LightmapToCharacter::SetBlendConfig(config, config);
    LightmapToCharacter::SetLightmapConfig(nullptr);
    EXPECT_EQ(Logged(LogType::Error),
              (std::vector<std::string>{"Error: LightmapToCharacter.SetLightmap: parameter config is null"}));
    EXPECT_TRUE(LightmapToCharacter::BlendSourceColors().empty());
    EXPECT_TRUE(LightmapToCharacter::BlendTargetColors().empty());
    EXPECT_EQ(LightmapToCharacter::MapSize(), Vector4::zero());
    EXPECT_EQ(LightmapToCharacter::blendSourceTextureSize, (Vector2{4, 4}));  // the sizes stay
    // An empty map range reads as the range's start, not a division by zero.
    LightmapToCharacter::SetBlendSourceColors(config->lightmapColors);
    const Color got = LightmapToCharacter::FindColorInLightmap({5, 5}, 0.0f);
    EXPECT_NEAR(got.r, 1.0f + (0.0f - 1.0f) * 0.7f, 1e-6f);
    EXPECT_EQ(LightmapToCharacter::Percent01(3, 3, 7), 0.0f);
}

TEST_F(TintTest, TableShorterThanItsSizeReadsTheDefaultColour) {
    // The stated size promises 16 entries but the table holds one. Coordinates (0.9, 0.9) lead to
    // cell (3, 3), index 15, which is past the end, while (0, 0) leads to index 0 and is found.
    LightmapToCharacter::blendSourceTextureSize = {4, 4};
    LightmapToCharacter::SetBlendSourceColors({Color::red()});
    EXPECT_EQ(LightmapToCharacter::GetColorFromArray(0.9f, 0.9f, 4, 4, LightmapToCharacter::BlendSourceColors()),
              Color::white());
    EXPECT_EQ(LightmapToCharacter::GetColorFromArray(0.0f, 0.0f, 4, 4, LightmapToCharacter::BlendSourceColors()),
              Color::red());
    // With a width of 0 there is no cell to pick, so the default colour is returned although the
    // table has an entry.
    EXPECT_EQ(LightmapToCharacter::GetColorFromArray(0.5f, 0.5f, 0, 4, LightmapToCharacter::BlendSourceColors()),
              Color::white());
}

using SkyTest = RenderScene;

TEST_F(SkyTest, SkyBoxFollowsTheEnabledMainCamera) {
    Camera* main = MakeCamera("Main Camera");
    main->SetfarClipPlane(500);
    main->transform()->Setposition({10, 20, 30});
    auto sky = MakeRef<GameObject>("sky");
    // The sky starts out tilted, so the identity rotation checked after the frame shows that the
    // behaviour resets it.
    sky->transform()->SetlocalRotation(Quaternion::Euler({10, 20, 30}));
    sky->AddComponent<SkyBoxBehavior>();
    Frames(1);
    EXPECT_EQ(sky->transform()->position(), (Vector3{10, 20, 30}));
    EXPECT_NEAR(sky->transform()->localScale().x, 0.495f, 1e-6f);
    EXPECT_EQ(sky->transform()->localRotation(), Quaternion::identity());
    main->Setenabled(false);
    // The disabled camera is moved away, so a sky that still followed it would end up at the
    // origin.
    main->transform()->Setposition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(sky->transform()->position(), (Vector3{10, 20, 30}));
}

TEST_F(SkyTest, MaxBoundGivesTheOwnMeshEndlessBounds) {
    auto go = MakeRenderer("far", MakeMaterial("Custom/Far"));
    // This reference keeps the first mesh alive for the comparisons below, after the filter has
    // been switched to a mesh of its own.
    Ref<Mesh> shared(go->GetComponent<MeshFilter>()->sharedMesh());
    go->transform()->Setposition({1, 2, 3});
    go->AddComponent<MaxBound>();
    Frames(1);
    Mesh* own = go->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_NE(own, shared.Get());
    // The bounds are centred on the object's position, not on the origin.
    EXPECT_EQ(own->bounds().center, (Vector3{1, 2, 3}));
    EXPECT_EQ(own->bounds().size().x, std::numeric_limits<float>::max());
    // The shared mesh must keep its bounds, since changing them would affect every other renderer
    // that uses the same mesh.
    EXPECT_EQ(shared->bounds().size(), Vector3::zero());
}

}  // namespace
}  // namespace RenderTests
