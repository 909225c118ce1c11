// The binding of VornicEngine.Texture2D: format, mip levels, upload, encoders (PNG and JPEG, as a
// ByteArray), pixels one at a time, filtered and in blocks, image loads from bytes, atlas packing,
// screen read-back, resizing, the constructor.
#include "bindings/engine/EngineBindings.h"

#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "net/ByteArray.h"

namespace LuaGenerated {

// Image bytes: a ByteArray's own array (no copy), a string's bytes (zero bytes kept, a number as
// its text), or no data for anything else. An object of another class is a failed cast.
struct ImageBytes {
    Ref<ByteArray> array;
    std::vector<uint8_t> copy;
    std::span<const uint8_t> bytes() const {
        if (array) return array->bytes ? std::span<const uint8_t>(*array->bytes) : std::span<const uint8_t>();
        return copy;
    }
};

template <>
struct LuaArg<ImageBytes> {
    using Storage = ImageBytes;
    static ImageBytes Read(lua_State* L, int32_t i) {
        ImageBytes out;
        if (LuaDLL::lua_isuserdata(L, i)) {
            Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, i);
            out.array = System::RefAs<ByteArray>(obj);
            if (!out.array) detail::ThrowInvalidCast();
        } else if (LuaDLL::lua_isstring(L, i)) {
            out.copy = LuaDLL::lua_tolstring(L, i).value_or(std::vector<uint8_t>());
        }
        return out;
    }
    static ImageBytes& Get(ImageBytes& s) { return s; }
};

namespace LuaVornicEngine {
namespace {

using VornicEngine::Color;
using VornicEngine::Rect;
using VornicEngine::Texture2D;
using VornicEngine::TextureFormat;

// The engine's encoders give an array: the ByteArray keeps it without a copy.
Ref<ByteArray> EncodeToJPG(Texture2D& self) { return MakeRef<ByteArray>(self.EncodeToJPG()); }
Ref<ByteArray> EncodeToPNG(Texture2D& self) { return MakeRef<ByteArray>(self.EncodeToPNG()); }
// Image bytes have a reading rule of their own (ImageBytes above).
bool LoadImage(Texture2D& self, const ImageBytes& data) { return self.LoadImage(data.bytes()); }
bool LoadImageEx(Texture2D& self, const ImageBytes& data, bool markNonReadable) {
    return self.LoadImage(data.bytes(), markNonReadable);
}
// The list is read as held objects, each exactly a 2D texture; the engine takes plain pointers.
std::vector<Rect> PackTextures(Texture2D& self, const std::vector<Ref<Texture2D>>& textures, int32_t padding,
                               int32_t maximumAtlasSize, bool makeNoLongerReadable) {
    return self.PackTextures(PlainPointers(textures), padding, maximumAtlasSize, makeNoLongerReadable);
}

// The colours arrive as a list; the engine reads a span of them.
void SetPixels(Texture2D& self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
               const std::vector<Color>& colors, int32_t mipLevel) {
    self.SetPixels(x, y, blockWidth, blockHeight, colors, mipLevel);
}

constexpr LuaFunctionEntry kTexture2DFunctions[] = {
    {"get_format", &Wrap<&Texture2D::format>},
    {"get_mipmapCount", &Wrap<&Texture2D::mipmapCount>},
    {"Apply", &Wrap<Pick<void(bool, bool)>(&Texture2D::Apply)>},
    {"Compress", &Wrap<&Texture2D::Compress>},
    {"EncodeToJPG", &WrapSelf<&EncodeToJPG>},
    {"EncodeToPNG", &WrapSelf<&EncodeToPNG>},
    {"GetPixel", &Wrap<&Texture2D::GetPixel>},
    {"GetPixelBilinear", &Wrap<&Texture2D::GetPixelBilinear>},
    {"GetPixels", &Wrap<&Texture2D::GetPixels>},
    {"LoadImage", &WrapSelf<&LoadImage>},
    {"LoadImageEx", &WrapSelf<&LoadImageEx>},
    {"PackTextures", &WrapSelf<&PackTextures>},
    {"ReadPixels", &Wrap<Pick<void(const Rect&, int32_t, int32_t, bool)>(&Texture2D::ReadPixels)>},
    {"Resize", &Wrap<Pick<bool(int32_t, int32_t)>(&Texture2D::Resize)>},
    {"ResizeEx", &Wrap<Pick<bool(int32_t, int32_t, TextureFormat, bool)>(&Texture2D::Resize)>},
    {"SetPixel", &Wrap<&Texture2D::SetPixel>},
    {"SetPixels", &WrapSelf<&SetPixels>},
    {"Texture2D", &Construct<Texture2D, int32_t, int32_t, TextureFormat, bool, bool>},
};

}  // namespace

const LuaClassBinding& LuaTexture2D::Binding() {
    static const LuaClassBinding s_binding{
        &Texture2D::StaticType, "VornicEngine.Texture2D", kTexture2DFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaVornicEngine
}  // namespace LuaGenerated
