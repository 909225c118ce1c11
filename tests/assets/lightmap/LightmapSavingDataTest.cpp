// The scene lightmap component: where its lightmaps land among the scene's, which index and
// scale-offset each renderer and terrain gets for every load operation, the override switch, the
// once-per-call warning for removed renderers, and copies that point at the copied renderers.
#include "assets/lightmap/LightmapSavingData.h"

#include <functional>

#include "support/SceneFixture.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshRenderer.h"

namespace RestTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::LightmapSettings;
using VornicEngine::LightmapsMode;
using VornicEngine::Renderer;
using VornicEngine::Terrain;
using VornicEngine::Texture2D;
using VornicEngine::Vector4;

// The scale-offset that the table test expects on a renderer or terrain when an operation sets
// only the index or changes nothing: scale 1, 1 and offset 0, 0.
const Vector4 kUntouched{1, 1, 0, 0};

// The fixture has the same name as the engine's LightmapData, so the engine type is written with
// its namespace throughout and has no using line above.
class LightmapData : public SceneFixture {
protected:
    // A single opaque black pixel is enough, because the tests tell textures apart by name or by
    // reference and never by content.
    static Ref<Texture2D> Texture(const std::string& name) {
        return MakeRef<Texture2D>(name, 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
    }
    // The far texture comes first and the near one second. Once loaded, far is the scene entry's
    // colour texture and near its direction texture, so "b0" shows up as "b0_far" in
    // SceneLightmaps() and "b0_near" in lightmapDir().
    static TextureData Lightmap(const std::string& name) { return {Texture(name + "_far"), Texture(name + "_near")}; }

    // A holder object with the component, one renderer and one terrain of its own.
    LightmapSavingData* Holder(const std::string& name, std::vector<std::string> lightmaps, int32_t relativeIndex,
                               Vector4 scaleOffset) {
        // Each object made here goes into m_objects, since the caller gets back only a raw pointer
        // to the component.
        m_objects.push_back(Node(name));
        auto* data = m_objects.back()->AddComponent<LightmapSavingData>();
        // This mode differs from the scene's SeparateDirectional and from the Directional used for
        // overrides, so a mode check shows which of the three was applied.
        data->lightmapsMode = LightmapsMode::CombinedDirectional;
        for (const std::string& l : lightmaps) data->textureDatas.push_back(Lightmap(l));
        m_objects.push_back(Node(name + "_mesh"));
        // The renderer and the terrain sit on separate objects but share the index and
        // scale-offset, so one expected value serves both in the table test.
        Ref<Renderer> renderer(m_objects.back()->AddComponent<VornicEngine::MeshRenderer>());
        data->rendererDatas.push_back({renderer, relativeIndex, scaleOffset});
        m_objects.push_back(Node(name + "_ground"));
        Ref<Terrain> terrain(m_objects.back()->AddComponent<Terrain>());
        data->terrainDatas.push_back({terrain, relativeIndex, scaleOffset});
        return data;
    }

    // The names of the scene's colour textures, in order ("" for none).
    static std::vector<std::string> SceneLightmaps() {
        std::vector<std::string> names;
        for (const auto& d : LightmapSettings::lightmaps())
            names.push_back(d->lightmapColor() ? d->lightmapColor()->name() : "");
        return names;
    }

    // The scene starts with two lightmaps of its own.
    static void SceneWithTwoLightmaps() {
        // The scene's own names carry no "_far" suffix, so a list such as s0, s1, c0_far shows at
        // once which entries came from a component. Setting the whole list also wipes what an
        // earlier table row left behind.
        LightmapSettings::Setlightmaps({MakeRef<VornicEngine::LightmapData>(Texture("s0"), Texture("s0d")),
                                        MakeRef<VornicEngine::LightmapData>(Texture("s1"), Texture("s1d"))});
        LightmapSettings::SetlightmapsMode(LightmapsMode::SeparateDirectional);
    }

    std::vector<Ref<GameObject>> m_objects;
};

// Changes made to an entry after it was given in, or to an entry that was handed out, must not
// reach the scene's list. A null entry keeps its slot and reads back as an entry without textures,
// which is why entry 1 can be dereferenced below.
TEST_F(LightmapData, SceneListIsHandedOutAndTakenInByValue) {
    auto given = MakeRef<VornicEngine::LightmapData>(Texture("g"), nullptr);
    LightmapSettings::Setlightmaps({given, nullptr});
    given->SetlightmapColor(Texture("changed"));
    LightmapSettings::lightmaps()[0]->SetlightmapColor(Texture("changed too"));
    EXPECT_EQ(SceneLightmaps(), (std::vector<std::string>{"g", ""}));
    EXPECT_EQ(LightmapSettings::lightmapCount(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[1]->lightmapDir(), nullptr);
}

// LoadData appends. The first component's two lightmaps take slots 0 and 1, so its relative index
// 1 stays 1; the second starts at slot 2, so its relative index 0 becomes 2 + 0 = 2. The mode is
// not merged: the component loaded last sets it.
TEST_F(LightmapData, TwoComponentsLoadedOneAfterTheOther) {
    LightmapSavingData* first = Holder("first", {"a0", "a1"}, 1, {2, 2, 0.5f, 0});
    LightmapSavingData* second = Holder("second", {"b0"}, 0, {4, 4, 0, 0.25f});
    second->lightmapsMode = LightmapsMode::NonDirectional;
    first->LoadData();
    second->LoadData();

    EXPECT_EQ(SceneLightmaps(), (std::vector<std::string>{"a0_far", "a1_far", "b0_far"}));
    EXPECT_EQ(LightmapSettings::lightmaps()[2]->lightmapDir()->name(), "b0_near");
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::NonDirectional);
    EXPECT_EQ(first->rendererDatas[0].renderer->lightmapIndex(), 1);
    EXPECT_EQ(second->rendererDatas[0].renderer->lightmapIndex(), 2);  // after the first's two lightmaps
    EXPECT_EQ(second->terrainDatas[0].terrain->lightmapIndex(), 2);
    EXPECT_EQ(second->rendererDatas[0].renderer->lightmapScaleOffset(), (Vector4{4, 4, 0, 0.25f}));
    EXPECT_EQ(first->terrainDatas[0].terrain->lightmapScaleOffset(), (Vector4{2, 2, 0.5f, 0}));
}

// Each operation on a scene that has two lightmaps, with a component of two lightmaps ("c0", "c1")
// whose renderer and terrain sit at relative index 1.
TEST_F(LightmapData, EachOperationOnASceneWithLightmaps) {
    // One row per operation. The component is passed in as an argument because the loop builds a
    // fresh one for each row.
    struct Case {
        const char* name;
        std::function<void(LightmapSavingData&)> run;
        std::vector<std::string> lightmaps;
        int32_t index;  // of the renderer and the terrain
        bool scaleOffsetSet;
        LightmapsMode mode;
    };
    // Names for the two possible owners of the final mode: kOwn is what Holder() gives the
    // component, kScene what SceneWithTwoLightmaps() sets.
    const auto kOwn = LightmapsMode::CombinedDirectional;
    const auto kScene = LightmapsMode::SeparateDirectional;
    // Appending operations expect 2 scene lightmaps + relative index 1 = 3, while replacing ones
    // start from slot 0 and expect 1. Applying two lightmaps at slot 1 would need 1 + 2 = 3 slots
    // where the scene has 2, so that row expects the untouched index -1.
    const Case cases[] = {
        {"LoadData", [](auto& d) { d.LoadData(); }, {"s0", "s1", "c0_far", "c1_far"}, 3, true, kOwn},
        {"LoadLightmapIndex", [](auto& d) { d.LoadLightmapIndex(); }, {"s0", "s1", "c0_far", "c1_far"}, 3, false, kOwn},
        {"ClearLightMapAndLoadData",
         [](auto& d) { d.ClearLightMapAndLoadData(); },
         {"c0_far", "c1_far"},
         1,
         true,
         kOwn},
        {"ReplaceData", [](auto& d) { d.ReplaceData(false); }, {"c0_far", "c1_far"}, 1, true, kOwn},
        {"ReplaceDataIndexOnly", [](auto& d) { d.ReplaceData(true); }, {"c0_far", "c1_far"}, 1, false, kOwn},
        // The component's lightmaps take the slots from the index on; the mode is the scene's. A set that
        // would run past the scene's list changes nothing.
        {"ApplyToSlot0", [](auto& d) { d.ApplyLightMapSettings(0); }, {"c0_far", "c1_far"}, 1, true, kScene},
        {"ApplyToSlot1PastTheList", [](auto& d) { d.ApplyLightMapSettings(1); }, {"s0", "s1"}, -1, false, kScene},
        // An index equal to the count, or below 0, changes nothing at all.
        {"ApplyToSlotCount", [](auto& d) { d.ApplyLightMapSettings(2); }, {"s0", "s1"}, -1, false, kScene},
        {"ApplyToSlotNegative", [](auto& d) { d.ApplyLightMapSettings(-1); }, {"s0", "s1"}, -1, false, kScene},
        // Overriding with no textures adds none, yet still re-indexes.
        {"OverrideWithoutTextures",
         [](auto& d) {
             // The switch selects the override list even while it is empty. Nothing is appended,
             // but the base is still the scene's count of 2, so the index becomes 2 + 1 = 3 and
             // the mode is the override one.
             d.SetOverrideMode(true);
             d.LoadData();
         },
         {"s0", "s1"},
         3,
         true,
         LightmapsMode::Directional},
        {"OverrideTextures",
         [](auto& d) {
             // Replacing takes the override list in place of the component's two lightmaps. The
             // relative index is applied as it stands, so it is 1 here although the new list has
             // one entry.
             d.SetOverrideMode(true);
             d.overrideTextureDatas = {Lightmap("o0")};
             d.ReplaceData(false);
         },
         {"o0_far"},
         1,
         true,
         LightmapsMode::Directional},
    };
    // The scene and the holder are rebuilt for every row. A new renderer and terrain start at
    // index -1 with the untouched scale-offset, and the rows that expect no change depend on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithTwoLightmaps();
        LightmapSavingData* data = Holder(c.name, {"c0", "c1"}, 1, {0.5f, 0.5f, 0.25f, 0.75f});
        // Set for every row, not just the override ones, so the other rows also prove that this
        // mode is ignored while the switch is off.
        data->overrideLightmapsMode = LightmapsMode::Directional;
        Renderer* renderer = data->rendererDatas[0].renderer.Get();
        Terrain* terrain = data->terrainDatas[0].terrain.Get();
        c.run(*data);
        EXPECT_EQ(SceneLightmaps(), c.lightmaps);
        EXPECT_EQ(renderer->lightmapIndex(), c.index);
        EXPECT_EQ(terrain->lightmapIndex(), c.index);
        const Vector4 expected = c.scaleOffsetSet ? Vector4{0.5f, 0.5f, 0.25f, 0.75f} : kUntouched;
        EXPECT_EQ(renderer->lightmapScaleOffset(), expected);
        EXPECT_EQ(terrain->lightmapScaleOffset(), expected);
        EXPECT_EQ(LightmapSettings::lightmapsMode(), c.mode);
    }
}

// The list checks compare addresses: EffectiveTextureDatas() must return a reference to one of the
// component's own lists, not a copy.
TEST_F(LightmapData, EffectiveValuesFollowTheOverrideSwitch) {
    LightmapSavingData* data = Holder("holder", {"n0"}, 0, kUntouched);
    data->overrideLightmapsMode = LightmapsMode::Directional;
    EXPECT_FALSE(data->HasOverrideTextureDatas());
    EXPECT_EQ(data->EffectiveLightmapsMode(), LightmapsMode::CombinedDirectional);
    EXPECT_EQ(&data->EffectiveTextureDatas(), &data->textureDatas);
    data->SetOverrideMode(true);
    EXPECT_TRUE(data->isOverrideModeAndTexture);
    EXPECT_EQ(data->EffectiveLightmapsMode(), LightmapsMode::Directional);
    // The override list is still empty at this point, so the choice follows the switch alone and
    // does not fall back to textureDatas.
    EXPECT_EQ(&data->EffectiveTextureDatas(), &data->overrideTextureDatas);
    data->overrideTextureDatas.push_back(Lightmap("o0"));
    EXPECT_TRUE(data->HasOverrideTextureDatas());
}

// Three of the four renderer entries are unusable, yet a call that warns does so once, not once
// per entry. The live renderer and terrain must still be updated although unusable entries come
// before them.
TEST_F(LightmapData, RemovedRenderersAreSkippedAndReportedOncePerCall) {
    LightmapSavingData* data = Holder("holder", {"n0"}, 0, {2, 2, 0, 0});
    // Two more renderers that are destroyed, around the live one, and a destroyed terrain.
    for (int i = 0; i < 2; ++i) {
        auto gone = Node("gone");
        // Inserting at 0 and then at 2 puts the destroyed renderers on both sides of the live one:
        // gone, live, gone. With the null entry added at the end, the live one is at position 1,
        // which the lookup below relies on.
        data->rendererDatas.insert(data->rendererDatas.begin() + i * 2,
                                   {Ref<Renderer>(gone->AddComponent<VornicEngine::MeshRenderer>()), 0, {}});
        // Destroying the object only after its entry is stored leaves an entry that refers to a
        // destroyed renderer, a different case from the plain null entry added below.
        VornicEngine::Object::DestroyImmediate(gone);
    }
    data->rendererDatas.push_back({nullptr, 0, {}});
    auto goneGround = Node("gone_ground");
    data->terrainDatas.insert(data->terrainDatas.begin(), {Ref<Terrain>(goneGround->AddComponent<Terrain>()), 0, {}});
    VornicEngine::Object::DestroyImmediate(goneGround);
    Renderer* live = data->rendererDatas[1].renderer.Get();
    Terrain* ground = data->terrainDatas[1].terrain.Get();

    // The warnings field is a running total for the whole test, not a count per row: a row that
    // warns adds one, and a silent row repeats the number before it.
    struct Case {
        const char* name;
        std::function<void()> run;
        size_t warnings;
        bool applied;
    };
    // The order of the rows matters. Besides the running total, ApplyLightMapSettings(0) needs a
    // free range in the scene's list, and the row before it leaves exactly one lightmap there for
    // the component's single one to replace.
    const Case cases[] = {
        {"LoadData", [&] { data->LoadData(); }, 1, true},
        {"LoadLightmapIndex", [&] { data->LoadLightmapIndex(); }, 2, true},
        {"ClearLightMapAndLoadData", [&] { data->ClearLightMapAndLoadData(); }, 3, true},
        {"ApplyLightMapSettings", [&] { data->ApplyLightMapSettings(0); }, 4, true},
        {"ApplyOutOfRange", [&] { data->ApplyLightMapSettings(99); }, 4, false},  // nothing happens, nothing said
        {"ReplaceData", [&] { data->ReplaceData(false); }, 4, true},              // skips without a word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both indices go back to -1 first, so an index of 0 or more afterwards can only come from
        // this row's call.
        live->SetlightmapIndex(-1);
        ground->SetlightmapIndex(-1);
        c.run();
        EXPECT_EQ(live->lightmapIndex() >= 0, c.applied);
        EXPECT_EQ(ground->lightmapIndex() >= 0, c.applied);
        const std::vector<std::string> warnings = Logged(VornicEngine::LogType::Warning);
        // This has to be an ASSERT, because the next line reads the last warning and must not run
        // on an empty list.
        ASSERT_EQ(warnings.size(), c.warnings);
        EXPECT_EQ(warnings.back(), "some renderers in LightmapSavingData is null on: holder (VornicEngine.GameObject)");
    }
}

// A reference to something inside the copied hierarchy must follow the copy, while one to an
// object outside must stay as it is. The mesh and ground are children of "room" for the first
// case; "outside" has no place under it.
TEST_F(LightmapData, CopiesPointAtTheirOwnRenderersAndKeepOutsideOnes) {
    auto outside = Node("outside");
    Ref<Renderer> outsideRenderer(outside->AddComponent<VornicEngine::MeshRenderer>());
    auto original = Node("room");
    auto mesh = Node("mesh", original.Get());
    auto ground = Node("ground", original.Get());
    auto* data = original->AddComponent<LightmapSavingData>();
    data->textureDatas = {Lightmap("r0")};
    data->rendererDatas = {{Ref<Renderer>(mesh->AddComponent<VornicEngine::MeshRenderer>()), 0, {3, 3, 0, 0}},
                           {outsideRenderer, 0, {5, 5, 0, 0}}};
    data->terrainDatas = {{Ref<Terrain>(ground->AddComponent<Terrain>()), 0, {}}};
    data->SetOverrideMode(true);

    Ref<GameObject> copy = VornicEngine::Object::Instantiate(original.Get());
    auto* copied = copy->GetComponent<LightmapSavingData>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, data);
    // Plain settings travel with the copy too, here the override switch that was turned on before
    // copying.
    EXPECT_TRUE(copied->OverrideMode());
    ASSERT_EQ(copied->rendererDatas.size(), 2u);
    // The lookup starts from the copy's own transform, so it yields the copied child and would
    // differ from the original's renderer if the reference had not been redirected.
    EXPECT_EQ(copied->rendererDatas[0].renderer.Get(),
              copy->transform()->Find("mesh")->gameObject()->GetComponent<Renderer>());
    EXPECT_EQ(copied->rendererDatas[0].lightmapScaleOffset, (Vector4{3, 3, 0, 0}));
    EXPECT_EQ(copied->rendererDatas[1].renderer, outsideRenderer);
    EXPECT_EQ(copied->terrainDatas[0].terrain.Get(),
              copy->transform()->Find("ground")->gameObject()->GetComponent<Terrain>());
    // Textures are shared: both components refer to the same texture object.
    EXPECT_EQ(copied->textureDatas[0].lightmapFar, data->textureDatas[0].lightmapFar);
    EXPECT_EQ(data->rendererDatas[0].renderer->gameObject(), mesh.Get()) << "the original keeps its own";
}

}  // namespace
}  // namespace RestTest
