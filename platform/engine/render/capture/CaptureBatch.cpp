/*
 * Turns a material into the Batch the row loops shade from. BatchOf has FormOf parse the shader's
 * name, then uses that form to choose which clip properties to read. It leaves texels and columns
 * null, and the wide bilinear rows dereference both, so they must be set before those rows run.
 */
#include "engine/render/capture/CaptureBatch.h"

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/math/Vector2.h"

namespace VornicEngine::capture {

// A failed match leaves the name untouched, so FormOf can try the next suffix.
bool StripSuffix(std::string& name, std::string_view suffix) {
    if (!name.ends_with(suffix)) return false;
    name.resize(name.size() - suffix.size());
    return true;
}

ShaderForm FormOf(const Shader* shader) {
    static std::set<std::string> reported;
    ShaderForm form;
    std::string name = shader != nullptr ? shader->name() : std::string();
    const std::string full = name;
    if (name.starts_with("Hidden/")) name.erase(0, 7);
    if (StripSuffix(name, " (TextureClip)")) {
        form.textureClip = true;
    } else if (StripSuffix(name, " (SoftClip)")) {
        form.legacySoftClip = true;
    } else if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '4') {
        // "Hidden/Unlit/Text 3" gives clips = 3 and leaves "Unlit/Text", which the exact
        // comparison below needs.
        form.clips = name.back() - '0';
        name.resize(name.size() - 2);
    }
    if (name.find("Packed") != std::string::npos) {
        form.base = ShaderForm::Base::Packed;
    } else if (name.find("Premultiplied") != std::string::npos) {
        form.base = ShaderForm::Base::Premultiplied;
    } else if (name == "Unlit/Text") {
        form.base = ShaderForm::Base::Text;
    } else if (name != "Unlit/Transparent Colored" && reported.insert(full).second) {
        Debug::Log("ScreenCapture: the shader '" + full + "' is not known; it is drawn as colored");
    }
    return form;
}

Batch BatchOf(const Material& material) {
    Batch batch;
    batch.form = FormOf(material.shader());
    batch.texture = Sampler(material.mainTexture().Get());
    if (batch.form.legacySoftClip) {
        const Vector2 offset = material.mainTextureOffset(), scale = material.mainTextureScale();
        const Vector4 sharpness = material.GetVector("_ClipSharpness");
        // Sine 0 and cosine 1 leave the region unrotated.
        batch.clips[0] = {{offset.x, offset.y, scale.x, scale.y}, {sharpness.x, sharpness.y, 0.0f, 1.0f}};
        batch.clipCount = 1;
    } else {
        static const std::array<std::string, 4> kRanges = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange3"};
        static const std::array<std::string, 4> kArgs = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};
        batch.clipCount = batch.form.clips;
        // All four slots are filled whatever clipCount is: a texture clip has a count of 0, yet
        // Shade maps its mask through clips[0].range.
        for (size_t i = 0; i < batch.clips.size(); ++i) {
            batch.clips[i] = {material.GetVector(kRanges[i]), material.GetVector(kArgs[i])};
        }
        if (batch.form.textureClip) batch.clipMask = Sampler(material.GetTexture("_ClipTex").Get());
    }
    return batch;
}

}  // namespace VornicEngine::capture
