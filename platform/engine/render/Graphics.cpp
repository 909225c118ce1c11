/*
 * Turns each draw call into a record appended to one of two process-wide logs, one for blits and
 * one for meshes. Texture sizes, material bindings, property blocks and global keywords are copied
 * at the call, so later changes to them leave the record as it was. blits() and meshDraws() hand
 * out the live vectors: a further draw or ClearLog can invalidate iterators and element references
 * taken from them.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/render/Shader.h"

namespace VornicEngine {
namespace {

struct DrawLog {
    std::vector<Graphics::BlitRecord> blits;
    std::vector<Graphics::MeshRecord> meshes;
};

DrawLog& TheDrawLog() {
    static DrawLog log;
    return log;
}

// The logs keep the latest records only, so a long run does not grow them without end.
constexpr size_t kDrawLogLimit = 4096;

template <typename T>
void AppendRecord(std::vector<T>& log, T record) {
    // Drops the oldest half in one go, so the costly shift happens once per 2048 appends: a log of
    // 4096 falls to 2048 and the push makes it 2049.
    if (log.size() >= kDrawLogLimit) log.erase(log.begin(), log.begin() + kDrawLogLimit / 2);
    log.push_back(std::move(record));
}

// A null pointer or a texture of another kind makes the cast yield null and passes without a
// message.
void CheckTaken(const Texture* texture, const char* role) {
    const auto* rt = dynamic_cast<const RenderTexture*>(texture);
    if (rt != nullptr && rt->isTemporary() && !rt->isTaken()) {
        Debug::LogError(std::string("Graphics.Blit: the ") + role + " " + rt->name() +
                        " is a temporary texture already given back");
    }
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass) {
    CheckTaken(source, "source");
    CheckTaken(destination, "destination");
    BlitRecord r;
    r.source = Ref<Texture>(source);
    r.destination = Ref<RenderTexture>(destination);
    if (source != nullptr) {
        r.sourceWidth = source->width();
        r.sourceHeight = source->height();
    }
    if (destination != nullptr) {
        r.destinationWidth = destination->width();
        r.destinationHeight = destination->height();
    }
    r.material = Ref<Material>(material);
    r.pass = pass;
    if (material != nullptr) {
        r.textures = material->textures();
        r.floats = material->floats();
    }
    AppendRecord(TheDrawLog().blits, std::move(r));
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t subMeshIndex, const MaterialPropertyBlock* properties) {
    MeshRecord r;
    r.mesh = Ref<Mesh>(mesh);
    r.matrix = matrix;
    // The material is held by reference, not copied: unlike a blit's textures and floats, its
    // later changes show through this record.
    r.material = Ref<Material>(material);
    r.layer = layer;
    r.camera = Ref<Camera>(camera);
    r.subMeshIndex = subMeshIndex;
    if (properties != nullptr) r.properties = MakeRef<MaterialPropertyBlock>(*properties);
    r.keywords = Shader::enabledGlobalKeywords();
    AppendRecord(TheDrawLog().meshes, std::move(r));
}

const std::vector<Graphics::BlitRecord>& Graphics::blits() { return TheDrawLog().blits; }
const std::vector<Graphics::MeshRecord>& Graphics::meshDraws() { return TheDrawLog().meshes; }

void Graphics::ClearLog() {
    TheDrawLog().blits.clear();
    TheDrawLog().meshes.clear();
}

}  // namespace VornicEngine
