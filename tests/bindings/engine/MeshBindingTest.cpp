// The mesh from the scripts: whole arrays both ways with the element rules of each kind, the
// fill-a-list readers, sub-meshes with unsigned starts and counts, blend shapes, combining with
// records that only the host can make, handles, the exact self test and the constructor.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "support/LogCapture.h"
#include "engine/render/CombineInstance.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/core/Player.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

class MeshScripts : public BindingFixture {
protected:
    void SetUp() override {
        Player::Instance().Reset();
        BindingFixture::SetUp();
        mesh = MakeRef<Mesh>("quad");
        mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        mesh->Settriangles({0, 1, 2, 2, 3, 0});
        mesh->Setcolors({Color::red(), Color::green(), Color::blue(), Color::white()});
        mesh->SetboneWeights(std::vector<BoneWeight>(4));
        SetGlobal("m", mesh.Get());
        empty = MakeRef<Mesh>("empty");
        SetGlobal("e", empty.Get());
        go = MakeRef<GameObject>("holder");
        SetGlobal("tr", go->transform());
        material = MakeRef<Material>(Shader::Find("Standard"));
        SetGlobal("mat", material.Get());
        Run("Object = package.loaded['VornicEngine.Object'] "
            "function err(f, ...) return select(2, pcall(f, ...)) end "
            "function xs(t) local o = {} for i = 1, #t do o[i] = t[i].x end return table.concat(o, ',') end "
            "V = function(x, y, z) return {x = x, y = y, z = z} end");
    }
    void TearDown() override {
        BindingFixture::TearDown();
        Player::Instance().Reset();
    }
    Ref<Mesh> mesh, empty;
    Ref<GameObject> go;
    Ref<Material> material;
};

TEST_F(MeshScripts, ArraysBothWays) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"#e:get_vertices() .. #e:get_colors() .. #e:get_triangles() .. e:get_vertexCount()", "0000"},
        {"xs(m:get_vertices())", "0,1,1,0"},
        {"rawequal(m:get_vertices(), m:get_vertices())", "false"},
        {"table.concat(m:get_triangles(), ',')", "0,1,2,2,3,0"},
        // A nil element of a value kind is the all-zero value at its place.
        {"(function() local c = Color.Color(1, 1, 1, 1) m:set_colors({c, nil, c, c}) "
         "return m:get_colors()[2]:ToString() .. #m:get_colors() end)()",
         "RGBA(0.000, 0.000, 0.000, 0.000)4"},
        // Two reads give different colours; changing one changes neither the mesh nor the other.
        {"(function() local a, b = m:get_colors(), m:get_colors() a[1]:set_r(0.5) "
         "return tostring(rawequal(a[1], b[1])) .. b[1]:get_r() .. m:get_colors()[1]:get_r() end)()",
         "false11"},
        // Integers: a non-numeric string reads 0.
        {"(function() m:set_triangles({0, 1, 'x'}) return table.concat(m:get_triangles(), ',') end)()", "0,1,0"},
        // The 2-vector channel keeps x and y of a 3-vector.
        {"(function() m:set_uv({V(1, 2, 3), V(4, 5, 6), V(7, 8, 9), V(0, 0, 9)}) local u = m:get_uv()[1] "
         "return u.x .. u.y .. tostring(u.z) end)()",
         "12nil"},
        {"(function() m:set_uv3({V(1, 0), V(2, 0), V(3, 0), V(4, 0)}) return xs(m:get_uv3()) .. ' ' .. #m:get_uv2() "
         "end)()",
         "1,2,3,4 0"},
        // A vector element that cannot be indexed stops the call: the normals stay as they were.
        {"(function() local before = xs(m:get_normals()) local ok = pcall(m.set_normals, m, {5, 'a', V(0, 0, 1), "
         "V(0, 0, 1)}) return tostring(ok) .. tostring(xs(m:get_normals()) == before) end)()",
         "falsetrue"},
        {"(function() m:set_tangents({{x = 1, w = -1}, {}, {}, {}}) local t = m:get_tangents()[1] return t.x .. t.w "
         "end)()",
         "1-1"},
        // 32-bit colours and bone weights cross as boxed objects under the root's metatable.
        {"(function() local c = m:get_colors32() return #c .. getmetatable(c[1]).name end)()", "4Object"},
        {"(function() m:set_colors32({nil, nil, nil, m:get_colors32()[4]}) return m:get_colors()[4]:ToString() .. "
         "m:get_colors()[1]:get_a() end)()",
         "RGBA(1.000, 1.000, 1.000, 1.000)0"},
        {"(function() local w = m:get_boneWeights() m:set_boneWeights({nil, nil, nil, w[1]}) "
         "return #m:get_boneWeights() .. getmetatable(w[1]).name end)()",
         "4Object"},
        {"(function() m:set_bindposes({nil, tr:get_localToWorldMatrix()}) return #m:get_bindposes() end)()", "2"},
        {"(function() m:set_bindposes({}) m:set_bindposes(nil) return #m:get_bindposes() end)()", "0"},
        // Bounds: nil is the zero box; a new value at every read.
        {"(function() m:RecalculateBounds() local a = m:get_bounds():get_size().x m:set_bounds(nil) "
         "local b = m:get_bounds() return a .. b:get_center().x .. b:get_extents().y end)()",
         "100"},
        {"rawequal(m:get_bounds(), m:get_bounds())", "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
}

// A bad element stops the call before the engine: the mesh keeps what it had.
TEST_F(MeshScripts, BadElementsChangeNothing) {
    Run("w = m:get_boneWeights()[1] c = Color.Color()");
    for (const char* bad : {
             "m:set_boneWeights({w, c, w, w})",
             "m:set_colors({c, 5, c, c})",
             "m:set_colors32({w, nil, nil, w})",
             "m:set_bindposes({c})",
             "m:set_bounds(c)",
             // A plain table or a function holds no object: the cast fails the same way.
             "m:set_colors({c, {}, c, c})",
             "m:set_bindposes({print})",
             // The engine's own checks: lengths and indices.
             "m:set_colors({c, c})",
             "m:set_triangles({0, 1, 9})",
             "m:set_triangles({0, 1})",
         }) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    EXPECT_EQ(mesh->colors().front(), Color::red());
    EXPECT_EQ(mesh->boneWeights().size(), 4u);
    EXPECT_EQ(mesh->colors().size(), 4u);
    EXPECT_EQ(mesh->triangles().size(), 6u);
}

TEST_F(MeshScripts, FillAListReaders) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // The count is the result; the caller's table is read first and left as it was.
        {"(function() local t = {} local n = m:GetVertices(t) return n .. #t end)()", "40"},
        {"(function() local t = {{}, {}, {}, {}, {}, {}} local n = m:GetVertices(t) return n .. #t .. "
         "tostring(t[6].x) end)()",
         "46nil"},
        {"(pcall(m.GetVertices, m, {0, 0}))", "false"},
        {"m:GetVertices(nil) .. m:GetVertices({})", "44"},
        {"(function() local t = {} m:GetColors(t) return #t end)()", "0"},
        {"(function() local t = {} return m:GetColors_2(t) .. #t end)()", "40"},
        {"(function() local t = {7} return m:GetTriangles_2(t, 0) .. table.concat(t, ',') end)()", "67"},
        {"(function() local t = {} return m:GetIndices_2(t, 0) .. #t end)()", "60"},
        {"m:GetBindposes({}) .. m:GetBoneWeights({}) .. m:GetNormals({}) .. m:GetTangents({})", "0400"},
        // The element rules hold before the engine is asked, and the table is left as it was.
        {"(function() local t = {5} local ok = pcall(m.GetColors, m, t) return tostring(ok) .. t[1] end)()", "false5"},
        {"(function() local t = {Color.Color()} return tostring(pcall(m.GetBindposes, m, t)) end)()", "false"},
        // Channels count from 0 as the engine does: channel 0 is the first (get_uv).
        {"(function() m:SetUVs(0, {V(1, 2), V(3, 4), V(5, 6), V(7, 8)}) local t = {} local n = m:GetUVs(0, t) "
         "return n .. #t .. ' ' .. xs(m:get_uv()) end)()",
         "40 1,3,5,7"},
        {"(function() m:SetUVs_3(1, {{x = 1, y = 2, z = 3, w = 4}, {}, {}, {}}) local t = {} m:GetUVs_3(1, t) "
         "return #t .. m:get_uv2()[1].y end)()",
         "02"},
        {"(function() m:SetUVs_2(3, {V(1, 1, 1), V(1, 1, 1), V(1, 1, 1), V(1, 1, 1)}) return #m:get_uv4() end)()", "4"},
        {"tostring(pcall(m.SetUVs, m, 4, {}))", "false"},
        {"tostring(pcall(m.GetUVs, m, -1, {}))", "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
}

TEST_F(MeshScripts, SubMeshesAndTopologies) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() m:set_subMeshCount(2) m:SetIndices({0, 1, 1, 2}, 3, 1) return m:get_subMeshCount() .. "
         "m:GetTopology(1) .. m:GetIndexStart(1) .. m:GetIndexCount(1) .. #m:GetTriangles(1) .. #m:GetIndices(1) "
         "end)()",
         "236404"},
        {"(function() m:SetTriangles({3, 2, 1}, 0) return table.concat(m:GetTriangles(0), ',') .. ' ' .. "
         "m:GetIndexStart(1) end)()",
         "3,2,1 3"},
        {"(function() m:SetTriangles_3({0, 1, 2}, 0) m:SetTriangles_4({0, 2, 3}, 0, false) m:SetIndices_2({0}, 5, 0, "
         "true) return m:GetTopology(0) .. #m:get_triangles() end)()",
         "50"},
        // A missing sub-mesh number is sub-mesh 0.
        {"(function() m:SetTriangles_2({1, 2, 3}) return table.concat(m:GetTriangles(0), ',') end)()", "1,2,3"},
        {"tostring(pcall(m.SetTriangles, m, {0, 1, 2}, 7))", "false"},
        {"tostring(pcall(m.SetIndices, m, {0, 1, 2}, 1, 0))", "false"},
        {"tostring(pcall(m.GetIndexStart, m, -1))", "false"},
        {"tostring(pcall(m.set_subMeshCount, m, -1))", "false"},
        // Counts past the limit (2e7 would take a gigabyte) fail with a clear error and keep the mesh.
        {"(function() local ok, e = pcall(m.set_subMeshCount, m, 2e7) return tostring(ok) .. ' ' .. "
         "tostring(string.find(tostring(e), 'above the limit of 65536', 1, true) ~= nil) .. ' ' .. "
         "m:get_subMeshCount() end)()",
         "false true 2"},
        {"tostring(pcall(m.set_subMeshCount, m, 2147483647))", "false"},
        {"(function() m:set_subMeshCount(65536) local n = m:get_subMeshCount() m:set_subMeshCount(2) return n end)()",
         "65536"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();

    // Starts and counts are unsigned: values from 2^31 come back non-negative.
    mesh->SetsubMeshCount(1);
    mesh->SetSubMesh(0, {2147483648u, 4294967295u, MeshTopology::Triangles});
    EXPECT_EQ(Eval("m:GetIndexStart(0) .. ' ' .. m:GetIndexCount(0)"), "2147483648 4294967295");
    EXPECT_EQ(Eval("tostring(pcall(m.GetIndices, m, 0))"), "false") << "a range past the buffer is refused";
}

TEST_F(MeshScripts, BlendShapes) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() local d = {V(1, 0, 0), V(0, 0, 0), V(0, 0, 0), V(0, 0, 0)} "
         "m:AddBlendShapeFrame('smile', 0.1, d, nil, nil) m:AddBlendShapeFrame('smile', 1, d, d, {}) "
         "return m:get_blendShapeCount() .. m:GetBlendShapeName(0) .. m:GetBlendShapeIndex('smile') .. "
         "m:GetBlendShapeIndex('frown') .. m:GetBlendShapeFrameCount(0) .. ' ' .. m:GetBlendShapeFrameWeight(0, 0) "
         "end)()",
         "1smile0-12 0.10000000149012"},
        // The frame's three delta lists: the count is the vertex count; the tables are left as they were.
        {"(function() local a, b, c = {}, {}, {} local n = m:GetBlendShapeFrameVertices(0, 1, a, b, c) "
         "return n .. #a .. #b .. #c end)()",
         "4000"},
        {"m:GetBlendShapeFrameVertices(0, 0, nil, nil, nil)", "4"},
        // The engine's checks: weights finite and rising, deltas one per vertex, numbers in range.
        {"tostring(pcall(m.AddBlendShapeFrame, m, 'smile', 0.5, {V(), V(), V(), V()}))", "false"},
        {"tostring(pcall(m.AddBlendShapeFrame, m, 'nan', 0/0, {V(), V(), V(), V()}))", "false"},
        {"tostring(pcall(m.AddBlendShapeFrame, m, 'short', 1, {V()}))", "false"},
        {"tostring(pcall(m.GetBlendShapeName, m, 1)) .. tostring(pcall(m.GetBlendShapeFrameWeight, m, 0, 2))",
         "falsefalse"},
        {"(function() m:ClearBlendShapes() return m:get_blendShapeCount() end)()", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
}

TEST_F(MeshScripts, CombiningAndRecalculating) {
    auto source = MakeRef<Mesh>("tri");
    source->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    source->Settriangles({0, 1, 2});
    CombineInstance placed;
    placed.m_mesh = source;
    placed.transform = Matrix4x4::Translate({10, 0, 0});
    Ref<System::Object> record = System::Box(placed);
    SetGlobal("rec", record.Get());

    // Only the records: both flags false, so no matrices and one sub-mesh per record.
    Run("m:CombineMeshes({rec, rec})");
    EXPECT_EQ(mesh->vertexCount(), 6);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->vertices()[0].x, 0.0f);
    // The shortest form leaves both flags to the engine (merged, placed).
    Run("m:CombineMeshes_3({rec, rec})");
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->vertices()[0].x, 10.0f);
    Run("m:CombineMeshes_2({rec}, false)");
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->vertices()[1].x, 11.0f);
    // A nil record reaches the engine as the all-zero record at its place.
    {
        EngineLogCapture engineLog;
        Run("m:CombineMeshes({rec, nil, rec}, true, true)");
        EXPECT_EQ(engineLog.CountContaining("combine instance 1 has no mesh"), 1) << "the empty record at its place";
    }
    EXPECT_EQ(mesh->vertexCount(), 6);
    EXPECT_FALSE(ErrorOf("m:CombineMeshes({Color.Color()})").empty());
    EXPECT_EQ(mesh->vertexCount(), 6);

    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() m:RecalculateNormals() local n = m:get_normals()[1] return n.x .. n.y .. n.z end)()", "001"},
        {"(function() local a, b = m:GetNativeVertexBufferPtr(0), m:GetNativeVertexBufferPtr(0) "
         "return type(a) .. getmetatable(a).name .. tostring(rawequal(a, b)) .. type(m:GetNativeIndexBufferPtr()) "
         "end)()",
         "userdataObjectfalseuserdata"},
        {"m:get_vertexBufferCount() .. e:get_vertexBufferCount() .. tostring(pcall(m.GetNativeVertexBufferPtr, m, 1))",
         "10false"},
        {"(function() m:MarkDynamic() m:UploadMeshData(false) local a = m:get_isReadable() m:UploadMeshData(true) "
         "return tostring(a) .. tostring(m:get_isReadable()) end)()",
         "truefalse"},
        {"(function() m:Clear() local a = m:get_vertexCount() m:set_vertices({V(1, 1, 1)}) m:Clear_2() "
         "return a .. m:get_vertexCount() .. m:get_subMeshCount() end)()",
         "001"},
        // NaN and infinite positions pass through: bounds and normals are computed without a fault.
        {"(function() m:set_vertices({V(0/0, 1/0, -1/0), V(1e300, 0, 0), V(0, 0, 0)}) m:set_triangles({0, 1, 2}) "
         "m:RecalculateBounds() m:RecalculateNormals() return #m:get_normals() end)()",
         "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
}

TEST_F(MeshScripts, SelfAndConstructor) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"err(Mesh.get_vertexCount, nil):sub(1, 12)", "nullobj call"},
        {"err(Mesh.get_vertexCount, mat):sub(1, 12)", "nullobj call"},
        {"err(Mesh.GetVertices, tr, {}):sub(1, 12)", "nullobj call"},
        {"(function() local d = Mesh.Mesh() Object.DestroyImmediate(d) return err(Mesh.Clear, d):sub(1, 12) end)()",
         "nullobj call"},
        // The constructor ignores its arguments and gives a new mesh every time.
        {"(function() local a, b = Mesh.Mesh(1, 'x'), Mesh.Mesh() return tostring(a == b) .. a:get_vertexCount() .. "
         "getmetatable(a).name .. a:get_subMeshCount() end)()",
         "false0Mesh1"},
        {"m:get_name()", "quad"},
        // The list length is checked before anything is allocated: this table's border is 5 * 2^20.
        {"(function() local t = {} for _, k in ipairs({1, 2, 4, 5}) do t[k] = 1 end local k = 10 "
         "while k <= 6000000 do t[k] = 1 k = k * 2 end "
         "return tostring(#t > 4194304) .. tostring(pcall(m.set_vertices, m, t)) end)()",
         "truefalse"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script << "\n" << LogText();
}

}  // namespace
}  // namespace BindingTest
