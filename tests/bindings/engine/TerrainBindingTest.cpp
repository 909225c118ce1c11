// The terrain from the scripts: exact self test, objects set to nil or refused, numbers narrowed,
// the active terrains, height sampling from a partial vector, trees, neighbours checked before any
// change, the splat block handed over and read back, the probe list filled into the caller's table,
// and the creation function reading its argument at position 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../BindingFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/core/Player.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/physics/Terrain.h"
#include "engine/core/Transform.h"
#include "support/TempDir.h"
#include "support/TerrainFile.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

class TerrainScripts : public BindingFixture {
protected:
    void SetUp() override {
        Player::Instance().Reset();
        BindingFixture::SetUp();
        data = MakeRef<TerrainData>();
        data->SetheightmapResolution(3);
        data->Setsize({4.0f, 10.0f, 4.0f});
        // Heights rise along x: 0, 0.5, 1 of the 10-unit height in every row.
        data->SetHeights({0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1});
        go = MakeRef<GameObject>("land");
        terrain = go->AddComponent<Terrain>();
        terrain->SetterrainData(data);
        other = MakeRef<GameObject>("hill");
        otherTerrain = other->AddComponent<Terrain>();
        SetGlobal("t", terrain);
        SetGlobal("t2", otherTerrain);
        SetGlobal("go", go.Get());
        SetGlobal("data", data.Get());
        SetGlobal("light", go->AddComponent<Light>());
        mesh = MakeRef<Mesh>("m");
        SetGlobal("mesh", mesh.Get());
        material = MakeRef<Material>(Shader::Find("Standard"));
        SetGlobal("mat", material.Get());
        block = MakeRef<MaterialPropertyBlock>();
        SetGlobal("block", block.Get());
        auto* dead = go->AddComponent<Terrain>();
        SetGlobal("dead", dead);
        Object::DestroyImmediate(dead);
        Run("function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    void TearDown() override {
        BindingFixture::TearDown();
        Player::Instance().Reset();
    }
    Ref<TerrainData> data;
    Ref<GameObject> go, other;
    Terrain* terrain = nullptr;
    Terrain* otherTerrain = nullptr;
    Ref<Mesh> mesh;
    Ref<Material> material;
    Ref<MaterialPropertyBlock> block;
};

TEST_F(TerrainScripts, PropertiesAndSelf) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // Exact self test: another behaviour, nil and a destroyed terrain take "nullobj call".
        {"err(Terrain.get_treeDistance, light):sub(1, 12)", "nullobj call"},
        {"err(Terrain.get_treeDistance, nil):sub(1, 12)", "nullobj call"},
        {"err(Terrain.Flush, dead):sub(1, 12)", "nullobj call"},
        {"tostring(t:get_enabled())", "true"},
        // Numbers narrowed to single precision; out of range and NaN pass as the binder converts them.
        {"(function() t:set_treeDistance(0.1) return t:get_treeDistance() end)()", "0.10000000149012"},
        {"(function() t:set_basemapDistance(1e300) return t:get_basemapDistance() end)()", "inf"},
        {"(function() t:set_detailObjectDensity(0/0) return tostring(t:get_detailObjectDensity() ~= "
         "t:get_detailObjectDensity()) end)()",
         "true"},
        {"(function() t:set_treeMaximumFullLODCount('many') return t:get_treeMaximumFullLODCount() end)()", "0"},
        {"(function() t:set_heightmapMaximumLOD('3') return t:get_heightmapMaximumLOD() end)()", "3"},
        // Codes pass unchecked.
        {"(function() t:set_materialType(42) t:set_editorRenderFlags(5) t:set_reflectionProbeUsage(-1) "
         "return t:get_materialType() .. t:get_editorRenderFlags() .. t:get_reflectionProbeUsage() end)()",
         "425-1"},
        {"(function() t:set_castShadows(0) local a = t:get_castShadows() t:set_castShadows() "
         "return tostring(a) .. tostring(t:get_castShadows()) end)()",
         "truefalse"},
        {"(function() t:set_lightmapScaleOffset({x = 2, y = 3}) local v = t:get_lightmapScaleOffset() "
         "return v.x .. v.y .. v.z .. v.w .. ' ' .. t:get_realtimeLightmapScaleOffset().x end)()",
         "2300 1"},
        // Objects: nil clears, another class is the error pair and the old one stays.
        {"getmetatable(t:get_terrainData()).name", "Object"},
        {"(function() local ok = pcall(t.set_terrainData, t, mat) return tostring(ok) .. "
         "tostring(t:get_terrainData() == data) end)()",
         "falsetrue"},
        {"(function() t:set_terrainData(nil) return tostring(t:get_terrainData()) end)()", "nil"},
        {"(function() t:set_materialTemplate(mat) local a = t:get_materialTemplate() == mat "
         "local ok = pcall(t.set_materialTemplate, t, mesh) t:set_materialTemplate() "
         "return tostring(a) .. tostring(ok) .. tostring(t:get_materialTemplate()) end)()",
         "truefalsenil"},
        // The colour: nil sets all zero; every read is a new value.
        {"(function() t:set_legacySpecular(nil) return t:get_legacySpecular():ToString() end)()",
         "RGBA(0.000, 0.000, 0.000, 0.000)"},
        {"rawequal(t:get_legacySpecular(), t:get_legacySpecular())", "false"},
        {"err(t.set_legacySpecular, t, mesh) ~= nil", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    EXPECT_EQ(terrain->materialType(), static_cast<TerrainMaterialType>(42));
}

TEST_F(TerrainScripts, SamplingTreesNeighboursAndBlocks) {
    go->transform()->Setposition({10.0f, 5.0f, 20.0f});
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // A table holding only x and z samples at y 0; x 1 of 4 is halfway to the middle sample.
        {"t:SampleHeight({x = 11, z = 22})", "2.5"},
        {"t:SampleHeight({x = 0/0, y = 1/0, z = 0/0})", "0"},
        {"t:SampleHeight({x = 1e300, z = -1e300})", "10"},
        // No position is no vector: the indexing error, not the origin.
        {"tostring(pcall(t.SampleHeight, t, nil))", "false"},
        {"t2:SampleHeight({x = 1, z = 1})", "0"},
        {"(function() local p = t:GetPosition() return p.x .. p.y .. p.z end)()", "10520"},
        // Trees: nil adds the all-zero tree; a value of another kind adds nothing.
        {"(function() t:AddTreeInstance(nil) return data end)() ~= nil", "true"},
        {"err(t.AddTreeInstance, t, Color.Color(1, 1, 1, 1)) ~= nil", "true"},
        {"err(t2.AddTreeInstance, t2, nil) ~= nil", "true"},
        // Neighbours: a bad fourth argument changes none; the terrain alone clears all four.
        {"(function() t:SetNeighbors(t2, t2, nil, t2) local ok = pcall(t.SetNeighbors, t, nil, nil, mesh, nil) "
         "return tostring(ok) end)()",
         "false"},
        {"(function() t:Flush() t:Flush() t:ApplyDelayedHeightmapModification() return 'ok' end)()", "ok"},
        {"err(t.SetSplatMaterialPropertyBlock, t, mat) ~= nil", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    ASSERT_EQ(data->treeInstanceCount(), 1);
    EXPECT_EQ(data->treeInstances()[0].prototypeIndex, 0);
    EXPECT_EQ(data->treeInstances()[0].widthScale, 0.0f);
    EXPECT_EQ(terrain->leftNeighbor(), otherTerrain) << "the refused call kept the earlier neighbours";
    EXPECT_EQ(terrain->topNeighbor(), otherTerrain);
    EXPECT_EQ(terrain->rightNeighbor(), nullptr);
    EXPECT_EQ(terrain->bottomNeighbor(), otherTerrain);
    Run("t:SetNeighbors()");
    EXPECT_EQ(terrain->leftNeighbor(), nullptr);
    EXPECT_EQ(terrain->bottomNeighbor(), nullptr);
    EXPECT_EQ(terrain->flushCount(), 2);

    // A tree handed over boxed is copied whole.
    TreeInstance tree;
    tree.prototypeIndex = 3;
    tree.heightScale = 2.0f;
    Ref<System::Object> boxed = System::Box(tree);
    SetGlobal("tree", boxed.Get());
    Run("t:AddTreeInstance(tree)");
    ASSERT_EQ(data->treeInstanceCount(), 2);
    EXPECT_EQ(data->treeInstances()[1].prototypeIndex, 3);
    EXPECT_EQ(data->treeInstances()[1].heightScale, 2.0f);

    // The block's values are kept; reading fills the very block behind the script's userdata.
    block->SetFloat("_Wet", 0.75f);
    Run("t:SetSplatMaterialPropertyBlock(block)");
    block->SetFloat("_Wet", 0.0f);
    auto target = MakeRef<MaterialPropertyBlock>();
    SetGlobal("target", target.Get());
    Run("t:GetSplatMaterialPropertyBlock(target) t:GetSplatMaterialPropertyBlock(nil)");
    EXPECT_EQ(target->GetFloat("_Wet"), 0.75f);
    Run("t:SetSplatMaterialPropertyBlock(nil) t:GetSplatMaterialPropertyBlock(target)");
    EXPECT_TRUE(target->isEmpty());
}

TEST_F(TerrainScripts, ActiveTerrainsAndCreation) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"Terrain.get_activeTerrain() == t", "true"},
        // Static getters ignore their arguments, a colon call too.
        {"Terrain:get_activeTerrain() == t", "true"},
        {"(function() local l = Terrain.get_activeTerrains(5) return #l .. tostring(l[1] == t) .. "
         "tostring(l[2] == t2) end)()",
         "2truetrue"},
        {"(function() t:set_enabled(false) local l = Terrain.get_activeTerrains() t:set_enabled(true) "
         "return #l .. tostring(l[1] == t2) end)()",
         "1true"},
        // Creation reads position 1: nil makes a terrain without data, a terrain there is refused.
        {"(function() local o = Terrain.CreateTerrainGameObject(nil) local k = o:GetComponent('Terrain') "
         "return o:get_name() .. tostring(k:get_terrainData()) end)()",
         "Terrainnil"},
        {"(function() local o = Terrain.CreateTerrainGameObject() return type(o) end)()", "userdata"},
        {"Terrain.CreateTerrainGameObject(data):GetComponent('Terrain'):get_terrainData() == data", "true"},
        {"err(t.CreateTerrainGameObject, t) ~= nil and err(t.CreateTerrainGameObject, t):sub(1, 12) ~= "
         "'nullobj call'",
         "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    Object::DestroyImmediate(go.Get());
    Object::DestroyImmediate(other.Get());
    Player::Instance().Reset();
    EXPECT_EQ(Eval("tostring(Terrain.get_activeTerrain()) .. #Terrain.get_activeTerrains()"), "nil0");
}

// The probe query is a fill-a-list reader: the caller's table is checked element by element first,
// then filled with what the engine found, and the count is the result.
TEST_F(TerrainScripts, ClosestProbesFillTheCallersTable) {
    auto probeGo = MakeRef<GameObject>("probe");
    auto* probe = probeGo->AddComponent<ReflectionProbe>();
    probe->Setsize({50.0f, 50.0f, 50.0f});
    SetGlobal("probe", probe);
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"t:GetClosestReflectionProbes(nil) .. t:GetClosestReflectionProbes({})", "11"},
        // The count comes back; the caller's list is left as it was.
        {"(function() local l = {} local n = t:GetClosestReflectionProbes(l) return n .. #l end)()", "10"},
        {"(function() local l = {} t:GetClosestReflectionProbes(l) return t:GetClosestReflectionProbes(l) end)()", "1"},
        {"(function() local l = {'x'} local ok = pcall(t.GetClosestReflectionProbes, t, l) "
         "return tostring(ok) .. l[1] end)()",
         "falsex"},
        {"pcall(t.GetClosestReflectionProbes, t, {Color.Color()})", "false"},
        {"(function() local ok, e = pcall(t.GetClosestReflectionProbes, t, {{}}) return tostring(ok) end)()", "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    probe->Setenabled(false);
    EXPECT_EQ(Eval("t:GetClosestReflectionProbes({})"), "0");
}

// Terrain data reaches the scripts as an asset: a ".terrain" resource loads as terrain data (on the
// object base binding), the creation function makes a terrain of it, and its height sampling and
// its collider both answer from the file's heights; a malformed file gives nil.
TEST_F(TerrainScripts, TerrainDataFromAResourceGivesATerrainWithHeights) {
    const std::filesystem::path folder = MakeTempDir("gc_terrain_res_");
    Application::SetresourcesPath(folder.string());
    std::filesystem::create_directories(folder / "land");
    const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / "land" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // 3 x 3 samples over 4 x 4 units, rising along x: 0, half and all of 10 units.
    write("hills.terrain", TerrainFile(3, 4, 10, 4, {0, 32768, 65535, 0, 32768, 65535, 0, 32768, 65535}));
    write("broken.terrain", TerrainFile(3, 4, 10, 4, {0, 1}));
    Run("hills = Resources.Load('land/hills') "
        "made = Terrain.CreateTerrainGameObject(hills) "
        "made:get_transform():set_position({x = 100, y = 0, z = 0}) "
        "made_terrain = made:GetComponent('Terrain')");
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"getmetatable(hills).name .. hills:get_name()", "Objecthills"},
        {"tostring(made_terrain:get_terrainData() == hills)", "true"},
        {"string.format('%.3f', made_terrain:SampleHeight({x = 103, z = 2}))", "7.500"},
        // Straight down onto the slope at x = 3 of 4: the height 7.5, the normal leaning back along -x.
        {"(function() local ok, h = Physics.Raycast_7({x = 103, y = 50, z = 2}, {x = 0, y = -1, z = 0}) "
         "return string.format('%s %.3f %.3f %.3f', tostring(ok), h:get_distance(), h:get_point().y, "
         "h:get_normal().x) end)()",
         "true 42.500 7.500 -0.928"},
        {"tostring(Physics.Raycast_3({x = 50, y = 50, z = 2}, {x = 0, y = -1, z = 0}))", "false"},
        {"tostring(Resources.Load('land/broken'))", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace BindingTest
