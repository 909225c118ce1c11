// The binding of VornicEngine.Mesh: vertex attributes, bone weights and bind poses as whole tables,
// sub-meshes with their index lists and topologies, blend shapes and their frames, combining,
// recalculation, buffer handles, the fill-a-list readers and the constructor (the object base's
// functions come through the class link).
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/render/CombineInstance.h"
#include "engine/render/Mesh.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::BoneWeight;
using VornicEngine::Color;
using VornicEngine::Color32;
using VornicEngine::CombineInstance;
using VornicEngine::Matrix4x4;
using VornicEngine::Mesh;
using VornicEngine::MeshTopology;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

// The fill-a-list readers: the caller's table is read and checked element by element first, the
// engine replaces the list, and its entries go back into the table at keys 1..count; the count is
// the result.
template <typename T>
int32_t Filled(CallerList<T>& list) {
    // This must run after the engine has replaced the items, because it records the new length and
    // not that of the caller's table. If a script passes 5 entries and the mesh yields 3, items
    // holds 3 by now, so filled becomes 3 and so does the result.
    list.filled = list.items.size();
    // The size is narrowed to the 32-bit count that the fill-a-list functions return to the
    // script.
    return static_cast<int32_t>(list.filled);
}
// The reader is a template argument, so each instantiation is a distinct plain function whose
// address WrapSelf can take. T has to match the reader's element type exactly. GetColors is
// overloaded for Color and Color32, so its table entries choose one with Pick.
template <typename T, void (Mesh::*Reader)(std::vector<T>&) const>
int32_t FillList(const Mesh& m, CallerList<T>& list) {
    (m.*Reader)(list.items);
    // Called last, once the reader has set the final length.
    return Filled(list);
}
// Here the reader is not a parameter: T alone decides, and the table instantiates it for Vector2,
// Vector3 and Vector4.
template <typename T>
int32_t FillChannel(const Mesh& m, int32_t channel, CallerList<T>& list) {
    // Overload resolution picks the GetUVs that matches the element type of the list, so no Pick
    // is needed. The channel is handed on unchanged.
    m.GetUVs(channel, list.items);
    return Filled(list);
}
// Serves triangles and indices, whose readers take the list first and the sub-mesh second; the
// parameters here keep that order. Both engine names also have an overload that returns a new
// list, hence the Pick in the table entries.
template <void (Mesh::*Reader)(std::vector<int32_t>&, int32_t) const>
int32_t FillIndices(const Mesh& m, CallerList<int32_t>& list, int32_t submesh) {
    (m.*Reader)(list.items, submesh);
    return Filled(list);
}
// The frame's three delta lists; the count is the vertex count.
int32_t GetBlendShapeFrameVertices(const Mesh& m, int32_t shape, int32_t frame, CallerList<Vector3>& vertices,
                                   CallerList<Vector3>& normals, CallerList<Vector3>& tangents) {
    // A single engine call fills all three lists for the given shape and frame, so the lengths
    // below may only be taken afterwards.
    m.GetBlendShapeFrameVertices(shape, frame, vertices.items, normals.items, tangents.items);
    // Filled handles one list at a time, so the normals and tangents get their lengths by hand.
    // Without these two lines only the vertices list would have its new length recorded.
    normals.filled = normals.items.size();
    tangents.filled = tangents.items.size();
    // The result comes from the vertices list alone; the lengths of the other two are recorded but
    // not returned.
    return Filled(vertices);
}

// The shorter forms pass only their own arguments; the engine's defaults fill the rest (bounds
// recomputed; both combine flags on).
void Clear2(Mesh& m) { m.Clear(); }
// A member pointer carries no default arguments, so wrapping Mesh::SetTriangles directly exposes
// its full parameter list. This function gives the two-argument form, bound as SetTriangles and
// SetTriangles_3, while _2 and _4 bind the full one.
void SetTriangles(Mesh& m, const std::vector<int32_t>& triangles, int32_t submesh) {
    m.SetTriangles(triangles, submesh);
}
// The same device for indices: bound as SetIndices, with SetIndices_2 as the full form.
void SetIndices(Mesh& m, const std::vector<int32_t>& indices, MeshTopology topology, int32_t submesh) {
    m.SetIndices(indices, topology, submesh);
}
// Only the merge flag comes from the script. With merge false, the parts stay unmerged while the
// other flag keeps its default of on.
void CombineMeshes2(Mesh& m, const std::vector<CombineInstance>& combine, bool merge) {
    m.CombineMeshes(combine, merge);
}
// Neither flag is passed, so both stay on, the same as calling CombineMeshes2 with merge true.
void CombineMeshes3(Mesh& m, const std::vector<CombineInstance>& combine) { m.CombineMeshes(combine); }

// The buffer handles are pointer-sized numbers the scripts can only hold: boxed under the root.
Ref<System::Object> GetNativeVertexBufferPtr(const Mesh& m, int32_t index) {
    // Boxing turns the number into an object, so it crosses to the script as a reference and not
    // as a plain number.
    return System::Box(m.GetNativeVertexBufferPtr(index));
}
Ref<System::Object> GetNativeIndexBufferPtr(const Mesh& m) { return System::Box(m.GetNativeIndexBufferPtr()); }

// Suffixes such as _2 and _3 separate overloads that share one engine name, since each table name
// is a single string. Some functions appear under two names: SetVertices and set_vertices both
// bind Setvertices, so a change to that setter reaches both. Get functions bound through the Fill
// templates write into the caller's list, whereas the get_ properties, GetTriangles and GetIndices
// return their result.
constexpr LuaFunctionEntry kMeshFunctions[] = {
    {"get_isReadable", &Wrap<&Mesh::isReadable>},
    {"get_blendShapeCount", &Wrap<&Mesh::blendShapeCount>},
    {"get_vertexBufferCount", &Wrap<&Mesh::vertexBufferCount>},
    {"get_bounds", &Wrap<&Mesh::bounds>},
    {"set_bounds", &Wrap<&Mesh::Setbounds>},
    {"get_vertexCount", &Wrap<&Mesh::vertexCount>},
    {"get_subMeshCount", &Wrap<&Mesh::subMeshCount>},
    {"set_subMeshCount", &Wrap<&Mesh::SetsubMeshCount>},
    {"get_boneWeights", &Wrap<&Mesh::boneWeights>},
    {"set_boneWeights", &Wrap<&Mesh::SetboneWeights>},
    {"get_bindposes", &Wrap<&Mesh::bindposes>},
    {"set_bindposes", &Wrap<&Mesh::Setbindposes>},
    {"get_vertices", &Wrap<&Mesh::vertices>},
    {"set_vertices", &Wrap<&Mesh::Setvertices>},
    {"get_normals", &Wrap<&Mesh::normals>},
    {"set_normals", &Wrap<&Mesh::Setnormals>},
    {"get_tangents", &Wrap<&Mesh::tangents>},
    {"set_tangents", &Wrap<&Mesh::Settangents>},
    {"get_uv", &Wrap<&Mesh::uv>},
    {"set_uv", &Wrap<&Mesh::Setuv>},
    {"get_uv2", &Wrap<&Mesh::uv2>},
    {"set_uv2", &Wrap<&Mesh::Setuv2>},
    {"get_uv3", &Wrap<&Mesh::uv3>},
    {"set_uv3", &Wrap<&Mesh::Setuv3>},
    {"get_uv4", &Wrap<&Mesh::uv4>},
    {"set_uv4", &Wrap<&Mesh::Setuv4>},
    {"get_colors", &Wrap<&Mesh::colors>},
    {"set_colors", &Wrap<&Mesh::Setcolors>},
    {"get_colors32", &Wrap<&Mesh::colors32>},
    {"set_colors32", &Wrap<&Mesh::Setcolors32>},
    {"get_triangles", &Wrap<&Mesh::triangles>},
    {"set_triangles", &Wrap<&Mesh::Settriangles>},
    {"Clear", &Wrap<&Mesh::Clear>},
    {"Clear_2", &WrapSelf<&Clear2>},
    {"SetTriangles", &WrapSelf<&SetTriangles>},
    {"SetTriangles_2", &Wrap<&Mesh::SetTriangles>},
    {"SetTriangles_3", &WrapSelf<&SetTriangles>},
    {"SetTriangles_4", &Wrap<&Mesh::SetTriangles>},
    {"SetIndices", &WrapSelf<&SetIndices>},
    {"SetIndices_2", &Wrap<&Mesh::SetIndices>},
    {"ClearBlendShapes", &Wrap<&Mesh::ClearBlendShapes>},
    {"GetBlendShapeName", &Wrap<&Mesh::GetBlendShapeName>},
    {"GetBlendShapeFrameCount", &Wrap<&Mesh::GetBlendShapeFrameCount>},
    {"GetBlendShapeFrameWeight", &Wrap<&Mesh::GetBlendShapeFrameWeight>},
    {"GetBlendShapeFrameVertices", &WrapSelf<&GetBlendShapeFrameVertices>},
    {"AddBlendShapeFrame", &Wrap<&Mesh::AddBlendShapeFrame>},
    {"GetNativeVertexBufferPtr", &WrapSelf<&GetNativeVertexBufferPtr>},
    {"GetNativeIndexBufferPtr", &WrapSelf<&GetNativeIndexBufferPtr>},
    {"RecalculateBounds", &Wrap<&Mesh::RecalculateBounds>},
    {"RecalculateNormals", &Wrap<&Mesh::RecalculateNormals>},
    {"GetTopology", &Wrap<&Mesh::GetTopology>},
    {"GetIndexStart", &Wrap<&Mesh::GetIndexStart>},
    {"GetIndexCount", &Wrap<&Mesh::GetIndexCount>},
    {"CombineMeshes", &Wrap<&Mesh::CombineMeshes>},
    {"CombineMeshes_2", &WrapSelf<&CombineMeshes2>},
    {"CombineMeshes_3", &WrapSelf<&CombineMeshes3>},
    {"MarkDynamic", &Wrap<&Mesh::MarkDynamic>},
    {"UploadMeshData", &Wrap<&Mesh::UploadMeshData>},
    {"GetBlendShapeIndex", &Wrap<&Mesh::GetBlendShapeIndex>},
    {"GetVertices", &WrapSelf<&FillList<Vector3, &Mesh::GetVertices>>},
    {"SetVertices", &Wrap<&Mesh::Setvertices>},
    {"GetNormals", &WrapSelf<&FillList<Vector3, &Mesh::GetNormals>>},
    {"SetNormals", &Wrap<&Mesh::Setnormals>},
    {"GetTangents", &WrapSelf<&FillList<Vector4, &Mesh::GetTangents>>},
    {"SetTangents", &Wrap<&Mesh::Settangents>},
    {"GetColors", &WrapSelf<&FillList<Color, Pick<void(std::vector<Color>&) const>(&Mesh::GetColors)>>},
    {"SetColors", &Wrap<&Mesh::Setcolors>},
    {"GetColors_2", &WrapSelf<&FillList<Color32, Pick<void(std::vector<Color32>&) const>(&Mesh::GetColors)>>},
    {"SetColors_2", &Wrap<&Mesh::Setcolors32>},
    {"SetUVs", &Wrap<Pick<void(int32_t, const std::vector<Vector2>&)>(&Mesh::SetUVs)>},
    {"SetUVs_2", &Wrap<Pick<void(int32_t, const std::vector<Vector3>&)>(&Mesh::SetUVs)>},
    {"SetUVs_3", &Wrap<Pick<void(int32_t, const std::vector<Vector4>&)>(&Mesh::SetUVs)>},
    {"GetUVs", &WrapSelf<&FillChannel<Vector2>>},
    {"GetUVs_2", &WrapSelf<&FillChannel<Vector3>>},
    {"GetUVs_3", &WrapSelf<&FillChannel<Vector4>>},
    {"GetTriangles", &Wrap<Pick<std::vector<int32_t>(int32_t) const>(&Mesh::GetTriangles)>},
    {"GetTriangles_2", &WrapSelf<&FillIndices<Pick<void(std::vector<int32_t>&, int32_t) const>(&Mesh::GetTriangles)>>},
    {"GetIndices", &Wrap<Pick<std::vector<int32_t>(int32_t) const>(&Mesh::GetIndices)>},
    {"GetIndices_2", &WrapSelf<&FillIndices<Pick<void(std::vector<int32_t>&, int32_t) const>(&Mesh::GetIndices)>>},
    {"GetBindposes", &WrapSelf<&FillList<Matrix4x4, &Mesh::GetBindposes>>},
    {"GetBoneWeights", &WrapSelf<&FillList<BoneWeight, &Mesh::GetBoneWeights>>},
    {"Mesh", &Construct<Mesh>},
};

}  // namespace

const LuaClassBinding& LuaMesh::Binding() {
    // The table is passed whole, so entries can be added or removed above without a count to
    // update here.
    static const LuaClassBinding s_binding{
        &Mesh::StaticType, "VornicEngine.Mesh", kMeshFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
