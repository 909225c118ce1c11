// The binding of VornicEngine.TextAsset: a text asset's text and its bytes (a ByteArray).
#include "bindings/engine/EngineBindings.h"

#include "engine/assets/TextAsset.h"
#include "net/ByteArray.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::TextAsset;

// The engine's array, wrapped without a copy in a new ByteArray per read; nil for an asset without bytes.
Ref<ByteArray> Bytes(const TextAsset& self) {
    auto array = self.byteArray();
    return array ? MakeRef<ByteArray>(std::move(array)) : nullptr;
}

constexpr LuaFunctionEntry kTextAssetFunctions[] = {
    {"get_bytes", &WrapSelf<&Bytes>},
    {"get_text", &Wrap<&TextAsset::text>},
};

}  // namespace

const LuaClassBinding& LuaTextAsset::Binding() {
    static const LuaClassBinding s_binding{&TextAsset::StaticType, "VornicEngine.TextAsset", kTextAssetFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
