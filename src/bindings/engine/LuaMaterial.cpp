// The binding of VornicEngine.Material.
#include "bindings/engine/EngineBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Material;

// Copies from none the way the engine does: a failure, not a silent no-op.
void CopyPropertiesFromMaterial(Material& self, const Material* other) {
    // This has to come before the call below, which turns the pointer into a reference; doing that
    // with a null pointer is undefined behaviour in C++. The exception leaves self untouched,
    // since nothing has been copied yet.
    if (other == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    self.CopyPropertiesFromMaterial(*other);
}
// A text result cannot be absent: no default for a missing tag fails.
std::string GetTag(Material& self, const std::string& tag, bool searchFallbacks,
                   const std::optional<std::string>& defaultValue) {
    // The check runs before the tag is looked up, so a missing default fails even when the
    // material does have the tag. Only an absent value is refused: an empty string counts as a
    // default and passes.
    if (!defaultValue) throw System::ArgumentNullException("Value cannot be null.\nParameter name: defaultValue");
    // Dereferencing the optional relies on the check above having ruled out the empty case.
    return self.GetTag(tag, searchFallbacks, *defaultValue);
}

// Names that differ only in case or prefix are separate functions. set_color binds Setcolor, the
// property, while SetColor binds the method of that exact spelling, so one wrong letter can pick
// the other function. CopyPropertiesFromMaterial and GetTag go through the free functions above to
// get their null checks; binding the members directly would bypass them. The last entry, under the
// class's own name, constructs a Material from a Shader pointer.
constexpr LuaFunctionEntry kMaterialFunctions[] = {
    {"get_color", &Wrap<&Material::color>},
    {"set_color", &Wrap<&Material::Setcolor>},
    {"get_mainTexture", &Wrap<&Material::mainTexture>},
    {"set_mainTexture", &Wrap<&Material::SetmainTexture>},
    {"get_mainTextureOffset", &Wrap<&Material::mainTextureOffset>},
    {"set_mainTextureOffset", &Wrap<&Material::SetmainTextureOffset>},
    {"get_mainTextureScale", &Wrap<&Material::mainTextureScale>},
    {"set_mainTextureScale", &Wrap<&Material::SetmainTextureScale>},
    {"get_passCount", &Wrap<&Material::passCount>},
    {"get_renderQueue", &Wrap<&Material::renderQueue>},
    {"set_renderQueue", &Wrap<&Material::SetrenderQueue>},
    {"get_shader", &Wrap<&Material::shader>},
    {"set_shader", &Wrap<&Material::Setshader>},
    {"get_shaderKeywords", &Wrap<&Material::shaderKeywords>},
    {"set_shaderKeywords", &Wrap<&Material::SetshaderKeywords>},
    {"CopyPropertiesFromMaterial", &WrapSelf<&CopyPropertiesFromMaterial>},
    {"DisableKeyword", &Wrap<&Material::DisableKeyword>},
    {"EnableKeyword", &Wrap<&Material::EnableKeyword>},
    {"GetColor", &Wrap<&Material::GetColor>},
    {"GetFloat", &Wrap<&Material::GetFloat>},
    {"GetInt", &Wrap<&Material::GetInt>},
    {"GetMatrix", &Wrap<&Material::GetMatrix>},
    {"GetTag", &WrapSelf<&GetTag>},
    {"GetTexture", &Wrap<&Material::GetTexture>},
    {"GetTextureOffset", &Wrap<&Material::GetTextureOffset>},
    {"GetTextureScale", &Wrap<&Material::GetTextureScale>},
    {"GetVector", &Wrap<&Material::GetVector>},
    {"HasProperty", &Wrap<&Material::HasProperty>},
    {"Lerp", &Wrap<&Material::Lerp>},
    {"SetBuffer", &Wrap<&Material::SetBuffer>},
    {"SetColor", &Wrap<&Material::SetColor>},
    {"SetFloat", &Wrap<&Material::SetFloat>},
    {"SetInt", &Wrap<&Material::SetInt>},
    {"SetMatrix", &Wrap<&Material::SetMatrix>},
    {"SetPass", &Wrap<&Material::SetPass>},
    {"SetTexture", &Wrap<&Material::SetTexture>},
    {"SetTextureOffset", &Wrap<&Material::SetTextureOffset>},
    {"SetTextureScale", &Wrap<&Material::SetTextureScale>},
    {"SetVector", &Wrap<&Material::SetVector>},
    {"Material", &Construct<Material, VornicEngine::Shader*>},
};

}  // namespace

// Callers get the type, name and table as one unit, created at the first call and shared from then
// on.
const LuaClassBinding& LuaMaterial::Binding() {
    // The name string is what ties this entry to the script side, while StaticType supplies the
    // engine's type; they are given separately, so changing one does not change the other.
    static const LuaClassBinding s_binding{
        &Material::StaticType, "VornicEngine.Material", kMaterialFunctions, {}, NoArgumentCall::LookupArgumentError};
    // The static outlives the call, which is what makes returning a reference valid here.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
