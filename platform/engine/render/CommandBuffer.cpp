/*
 * Records rendering commands as data and replays the few that have an effect without drawing. The
 * recording methods append to m_commands, and Execute walks that list in order without emptying
 * it, so a buffer left attached to a camera replays at each render. Temporary textures taken
 * during a replay stay in m_taken, keyed by name ID, until a release command or ReleaseLeftovers
 * returns them. Camera::Render calls ReleaseLeftovers after adding its log record.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/Shader.h"

namespace VornicEngine {

void CommandBuffer::GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t depthBuffer,
                                   FilterMode filter, RenderTextureFormat format) {
    Command c;
    c.kind = Kind::GetTemporaryRT;
    c.nameID = nameID;
    c.width = width;
    c.height = height;
    c.depthBuffer = depthBuffer;
    c.filter = filter;
    c.format = format;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int32_t nameID) {
    Command c;
    c.kind = Kind::ReleaseTemporaryRT;
    c.nameID = nameID;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         Material* material, int32_t pass) {
    Command c;
    c.kind = Kind::Blit;
    c.source = source;
    c.destination = destination;
    c.material = Ref<Material>(material);
    c.pass = pass;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    Command c;
    c.kind = Kind::SetRenderTarget;
    // The colour target shares the destination field with Blit; only depth has a field of its own.
    c.destination = color;
    c.depth = depth;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    Command c;
    c.kind = Kind::ClearRenderTarget;
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.backgroundColor = backgroundColor;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex, int32_t shaderPass) {
    Command c;
    c.kind = Kind::DrawRenderer;
    c.renderer = Ref<Renderer>(renderer);
    c.material = Ref<Material>(material);
    c.subMeshIndex = subMeshIndex;
    c.pass = shaderPass;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(const std::string& name, const RenderTargetIdentifier& value) {
    Command c;
    c.kind = Kind::SetGlobalTexture;
    // Stored as an ID like the other names; Execute turns it back into the name.
    c.nameID = Shader::PropertyToID(name);
    c.source = value;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::ReleaseLeftovers() {
    for (auto& [id, texture] : m_taken) RenderTexture::ReleaseTemporary(texture);
    // Emptying the map keeps a second call from returning the same textures twice.
    m_taken.clear();
}

void CommandBuffer::Execute() {
    ++m_executions;
    for (const Command& c : m_commands) {
        switch (c.kind) {
            case Kind::GetTemporaryRT: {
                RenderTexture* rt = RenderTexture::GetTemporary(c.width, c.height, c.depthBuffer, c.format);
                rt->Setname(Shader::IdToProperty(c.nameID));
                rt->SetfilterMode(c.filter);
                // One texture is held per name ID. If ID 7 is taken twice without a release, as
                // when the buffer is attached at two events, the earlier texture goes back to the
                // pool and the newer takes its place.
                auto [it, added] = m_taken.try_emplace(c.nameID, rt);
                if (!added) {
                    RenderTexture::ReleaseTemporary(it->second);
                    it->second = rt;
                }
                break;
            }
            case Kind::ReleaseTemporaryRT: {
                auto it = m_taken.find(c.nameID);
                // Releasing an ID that is not held does nothing.
                if (it != m_taken.end()) {
                    RenderTexture::ReleaseTemporary(it->second);
                    m_taken.erase(it);
                }
                break;
            }
            case Kind::SetGlobalTexture: {
                Texture* value = c.source.texture.Get();
                // A texture given directly wins; otherwise the ID is looked up among those taken
                // so far, so the GetTemporaryRT must come earlier. With no match the global is set
                // to null.
                if (value == nullptr && c.source.nameID >= 0) {
                    auto it = m_taken.find(c.source.nameID);
                    if (it != m_taken.end()) value = it->second;
                }
                Shader::SetGlobalTexture(Shader::IdToProperty(c.nameID), Ref<Texture>(value));
                break;
            }
            // Blits, target changes, clears and draws stay in the list but do nothing on replay.
            default:
                break;
        }
    }
}

}  // namespace VornicEngine
