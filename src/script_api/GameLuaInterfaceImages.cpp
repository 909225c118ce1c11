// Screen capture, image files and texture scaling: a screen rectangle into a PNG file, an image
// file shrunk into a PNG or JPEG file, a texture saved as JPEG, a texture with a separate alpha
// plane, and the native GIF conversion. Capture and shrinking share one bilinear down-scaler that
// keeps the longer side within a limit; a capture it scales is read from the screen band by band.
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "assets/AFileWrapper.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBands.h"
#include "engine/render/Texture2D.h"
#include "net/ByteArray.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/File.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using VornicEngine::Debug;
using VornicEngine::Texture2D;

std::string StringAt(lua_State* L, int32_t index) {
    size_t length = 0;
    const char* data = LuaDLL::lua_tolstring(L, index, &length);
    return data == nullptr ? std::string() : std::string(data, length);
}

// A script's path under the library's path rule (relative under the assets path, absolute inside a
// data root, a regular file or nothing yet); throws System::UnauthorizedAccessException.
std::string ScriptFile(const std::string& path) {
    if (path.empty()) throw System::ArgumentException("the file name is empty");
    return LuaInterface::ScriptFileRoots::ResolveFile(LuaInterface::ScriptFileRoots::AssetsPath(), path);
}

// The name the native conversion gives the PNG: a ".gif" ending (any case) becomes ".png", any other
// name gets ".png" added.
std::string PngBeside(const std::string& gif) {
    if (gif.size() >= 4 && strcasecmp(gif.c_str() + gif.size() - 4, ".gif") == 0) {
        return gif.substr(0, gif.size() - 4) + ".png";
    }
    return gif + ".png";
}

// Writes the bytes through the atomic writer, at a path the script gave.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    System::IO::AtomicFile::Write(ScriptFile(path),
                                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A side of n scaled to keep a side of `maxsize` within 0 < limit < maxsize: n * limit / maxsize
// rounded up, so the side that is `maxsize` long comes out exactly `limit` (a float factor can land a
// hair above and round up a pixel over), and no side passes the limit or falls below 1.
int32_t LimitedSide(int32_t n, int32_t limit, int32_t maxsize) {
    const int64_t scaled = (int64_t{n} * limit + maxsize - 1) / maxsize;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, limit));
}

// Bilinear scaling fed with the source's rows as they come, top first, in bands of any size: each
// destination pixel blends the four source pixels around inv * (x, y), the last column and row
// clamped. Destination row y reads source rows y0 = floor(inv * y) and y0 + 1 (clamped), so it is
// written as soon as the later of them has come; the rows it still needs of a band are then at
// most that band's last, which is kept for the next band. Each row goes into the texture as it is
// made, so no second copy of the scaled image is held either.
class BilinearRows {
public:
    BilinearRows(int32_t sw, int32_t sh, float s, Texture2D& result)
        : m_sw(sw),
          m_sh(sh),
          m_nw(result.width()),
          m_nh(result.height()),
          m_inv(1.0f / s),
          m_result(result),
          m_row(static_cast<size_t>(m_nw)),
          m_x0s(static_cast<size_t>(m_nw)),
          m_x1s(static_cast<size_t>(m_nw)),
          m_fxs(static_cast<size_t>(m_nw)) {
        if (!(s > 0.0f) || !std::isfinite(m_inv) || !std::isfinite(s)) {
            throw System::ArgumentOutOfRangeException("the scale factor must be a finite number above 0");
        }
        if ((sw <= 0 || sh <= 0) && m_nw > 0 && m_nh > 0) {
            throw System::ArgumentException("an image without pixels cannot be scaled to one with pixels");
        }
        // The columns' sample positions and weights are the same on every row.
        for (int32_t x = 0; x < m_nw; ++x) {
            const float sx = m_inv * static_cast<float>(x);
            m_x0s[x] = std::min(sw - 1, static_cast<int32_t>(sx)) * 4;  // sx >= 0: truncation is floor
            m_x1s[x] = std::min(sw - 1, m_x0s[x] / 4 + 1) * 4;
            m_fxs[x] = sx - static_cast<float>(m_x0s[x] / 4);
        }
    }

    // Source rows top..top+rows-1, each `stride` bytes after the one before; bands come in order,
    // each starting where the one before ended.
    void Add(int32_t top, int32_t rows, const uint8_t* rgba, size_t stride) {
        const int32_t end = top + rows;
        const auto row = [&](int32_t y) {
            return y >= top ? rgba + static_cast<size_t>(y - top) * stride : m_kept.data();
        };
        for (; m_next < m_nh; ++m_next) {
            const float sy = m_inv * static_cast<float>(m_next);
            const int32_t y0 = std::min(m_sh - 1, static_cast<int32_t>(sy));
            const int32_t y1 = std::min(m_sh - 1, y0 + 1);
            if (y1 >= end) break;
            Blend(row(y0), row(y1), sy - static_cast<float>(y0));
            m_result.SetPixels32(0, m_next, m_nw, 1, m_row, 0);
        }
        // The band's last row, for the destination rows that blend it with the next band's first.
        if (rows > 0 && m_next < m_nh) {
            const uint8_t* last = rgba + static_cast<size_t>(rows - 1) * stride;
            m_kept.assign(last, last + static_cast<size_t>(m_sw) * 4);
        }
    }

private:
    void Blend(const uint8_t* row0, const uint8_t* row1, float fy) {
        VornicEngine::Color32* out = m_row.data();
        for (int32_t x = 0; x < m_nw; ++x) {
            const float fx = m_fxs[x];
            const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            const uint8_t* a = row0 + m_x0s[x];
            const uint8_t* b = row0 + m_x1s[x];
            const uint8_t* c = row1 + m_x0s[x];
            const uint8_t* d = row1 + m_x1s[x];
            uint8_t px[4];
            for (int k = 0; k < 4; ++k) {
                // The weights sum to 1, so the blend stays within 0..255: rounding is all that is left.
                const float v = w00 * a[k] + w10 * b[k] + w01 * c[k] + w11 * d[k];
                px[k] = static_cast<uint8_t>(std::min(v, 255.0f) + 0.5f);
            }
            out[x] = {px[0], px[1], px[2], px[3]};
        }
    }

    const int32_t m_sw, m_sh, m_nw, m_nh;
    const float m_inv;
    Texture2D& m_result;
    int32_t m_next = 0;  // the next destination row to write
    std::vector<VornicEngine::Color32> m_row;
    std::vector<int32_t> m_x0s, m_x1s;
    std::vector<float> m_fxs;
    std::vector<uint8_t> m_kept;
};

// Applies the size limit: when 0 < limit < the longer side, the texture is scaled to keep that side
// within it, never a pixel over.
Ref<Texture2D> Limited(Ref<Texture2D> texture, int32_t width, int32_t height, int32_t limit) {
    const int32_t maxsize = std::max(width, height);
    if (limit > 0 && limit < maxsize) return GameLuaInterface::ScaleTextureToLimit(texture, limit, maxsize);
    return texture;
}

int32_t IntAt(lua_State* L, int32_t index) {
    const double v = LuaDLL::lua_tonumber(L, index);
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The screen rectangle as a texture without alpha, its longer side kept within the limit as Limited
// keeps it; a scaled one is read from the screen band by band, never holding the screen's whole image.
Ref<Texture2D> ScreenTexture(int32_t left, int32_t top, int32_t width, int32_t height, int32_t limit) {
    const int32_t maxsize = std::max(width, height);
    if (limit > 0 && limit < maxsize) {
        return GameLuaInterface::ScaledScreen(left, top, width, height, VornicEngine::TextureFormat::RGB24,
                                              static_cast<float>(limit) / static_cast<float>(maxsize),
                                              LimitedSide(width, limit, maxsize), LimitedSide(height, limit, maxsize));
    }
    return Texture2D::FromScreen(left, top, width, height, VornicEngine::TextureFormat::RGB24);
}

// Waits for the end of the frame, reads the screen rectangle, limits and encodes it and writes the
// file; then the callback gets true and the file name. A failed read or write ends the routine
// without the callback. The callback belongs to the VM with `serial`: once another runs (even at the
// same address), it is neither called nor released.
VornicEngine::Routine CaptureRoutine(int32_t left, int32_t top, int32_t width, int32_t height, int32_t limit,
                                     std::string fileName, uint64_t serial, int32_t callback) {
    co_yield VornicEngine::WaitForEndOfFrame{};
    bool written = false;
    try {
        const Ref<Texture2D> texture = ScreenTexture(left, top, width, height, limit);
        std::vector<uint8_t> png;
        try {
            png = texture->EncodeToPNG();
        } catch (...) {
            VornicEngine::Object::Destroy(texture.Get());
            throw;
        }
        VornicEngine::Object::Destroy(texture.Get());
        WriteAll(fileName, png);
        written = true;
    } catch (const System::Exception& e) {
        Debug::LogWarning("ScreenShot " + fileName + " Exception: " + e.ToString());
    }
    LuaInterface::LuaState* vm = LuaInterface::wLua::Of(serial);
    if (vm == nullptr) co_return;
    lua_State* L = vm->L();
    if (!written) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, callback);
        co_return;
    }
    const int32_t top_ = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, callback);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, callback);
    if (LuaDLL::lua_isnil(L, -1)) {
        LuaDLL::lua_settop(L, top_);
        co_return;
    }
    LuaDLL::lua_pushboolean(L, true);
    LuaDLL::lua_pushstring(L, fileName);
    vm->Call(2);
    LuaDLL::lua_settop(L, top_);
}

}  // namespace

// Each destination pixel blends the four source pixels around inv * (x, y), the last column and row
// clamped; the source is destroyed and the new texture returned.
Ref<Texture2D> GameLuaInterface::ScaleTextureBilinear(const Ref<Texture2D>& source, float s) {
    if (!(s > 0.0f && s < 1.0f)) throw System::ArgumentOutOfRangeException("scale factor must lie between 0 and 1");
    const int32_t sw = source->width(), sh = source->height();
    const auto nw = static_cast<int32_t>(std::ceil(static_cast<double>(sw) * s));
    const auto nh = static_cast<int32_t>(std::ceil(static_cast<double>(sh) * s));
    return Scaled(source, s, nw, nh);
}

// The sides in whole numbers (LimitedSide), so no side passes the limit.
Ref<Texture2D> GameLuaInterface::ScaleTextureToLimit(const Ref<Texture2D>& source, int32_t limit, int32_t maxsize) {
    if (limit <= 0 || limit >= maxsize) throw System::ArgumentOutOfRangeException("the limit must lie below the size");
    return Scaled(source, static_cast<float>(limit) / static_cast<float>(maxsize),
                  LimitedSide(source->width(), limit, maxsize), LimitedSide(source->height(), limit, maxsize));
}

Ref<Texture2D> GameLuaInterface::Scaled(const Ref<Texture2D>& source, float s, int32_t nw, int32_t nh) {
    auto result = MakeRef<Texture2D>(nw, nh, source->format(), source->mipmapCount() > 1);
    BilinearRows rows(source->width(), source->height(), s, *result);
    rows.Add(0, source->height(), source->rgba().data(), static_cast<size_t>(source->width()) * 4);
    VornicEngine::Object::Destroy(source.Get());
    return result;
}

Ref<Texture2D> GameLuaInterface::ScaledScreen(int32_t x, int32_t y, int32_t width, int32_t height,
                                              VornicEngine::TextureFormat format, float s, int32_t nw, int32_t nh,
                                              int32_t bandRows) {
    auto result = MakeRef<Texture2D>(nw, nh, format, false);
    try {
        BilinearRows scaler(width, height, s, *result);
        VornicEngine::ScreenBands::Read(x, y, width, height, bandRows,
                                        [&scaler](const VornicEngine::ScreenBands::Rows& rows) {
                                            scaler.Add(rows.top, rows.rows, rows.rgba, rows.stride);
                                        });
    } catch (...) {
        // Never handed out: it claims nothing after a failure.
        VornicEngine::Object::DestroyImmediate(result.Get());
        throw;
    }
    return result;
}

// The rectangle must lie on the screen: its left and top inside it and its right and bottom edges
// within the screen's width and height.
int GameLuaInterface::ScreenShot(lua_State* L) {
    const int32_t left = IntAt(L, 1), top = IntAt(L, 2), width = IntAt(L, 3), height = IntAt(L, 4);
    const int32_t limit = IntAt(L, 5);
    const int64_t sw = VornicEngine::Screen::width(), sh = VornicEngine::Screen::height();
    const bool valid = 0 <= left && left < width && 0 <= top && top < height && width > 0 && height > 0 &&
                       width <= sw && height <= sh && int64_t{left} + width <= sw && int64_t{top} + height <= sh;
    if (!valid) RaisePlain(L, "ScreenShot: size params must valid number");
    if (!LuaDLL::lua_isstring(L, 6)) RaisePlain(L, "ScreenShot: #6 param must be string");
    if (!LuaDLL::lua_isfunction(L, 7)) RaisePlain(L, "ScreenShot: #7 param must be function");
    LuaInterface::LuaState* vm = LuaInterface::wLua::L;
    if (vm == nullptr) throw System::InvalidOperationException("no script VM is running");
    const std::string fileName = StringAt(L, 6);
    LuaDLL::lua_pushvalue(L, 7);
    const int32_t callback = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    try {
        GameUtilHost::Current().StartRoutine(
            CaptureRoutine(left, top, width, height, limit, fileName, vm->Serial(), callback));
    } catch (...) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, callback);
        throw;
    }
    LuaDLL::lua_pushboolean(L, true);
    return 1;
}

// A width or height of 0 takes the image's; a quality of 1 or more writes JPEG, else PNG.
int GameLuaInterface::LuaCutImage(lua_State* L) {
    const int32_t width = IntAt(L, 1), height = IntAt(L, 2), limit = IntAt(L, 3);
    if (!LuaDLL::lua_isstring(L, 4)) RaisePlain(L, ParamMessage("LuaCutImage", 4, "string", "srcPath"));
    if (!LuaDLL::lua_isstring(L, 5)) RaisePlain(L, ParamMessage("LuaCutImage", 5, "string", "destPath"));
    const std::string source = StringAt(L, 4), destination = StringAt(L, 5);
    const double quality =
        LuaDLL::lua_type(L, 6) == LuaInterface::LuaTypes::LUA_TNUMBER ? LuaDLL::lua_tonumber(L, 6) : -1;
    try {
        auto texture =
            MakeRef<Texture2D>(std::max(width, 0), std::max(height, 0), VornicEngine::TextureFormat::RGB24, false);
        if (!texture->LoadImage(System::IO::File::ReadAllBytes(ScriptFile(source)))) {
            throw System::FormatException("the image " + source + " does not decode");
        }
        const int32_t w = width == 0 ? texture->width() : width;
        const int32_t h = height == 0 ? texture->height() : height;
        texture = Limited(texture, w, h, limit);
        const std::vector<uint8_t> bytes = quality < 1 || std::isnan(quality)
                                               ? texture->EncodeToPNG()
                                               : texture->EncodeToJPG(static_cast<int32_t>(std::min(quality, 100.0)));
        VornicEngine::Object::DestroyImmediate(texture.Get());
        WriteAll(destination, bytes);
    } catch (const System::Exception& e) {
        Debug::LogWarning("LuaCutImage " + destination + " Exception: " + e.ToString());
        LuaDLL::lua_pushboolean(L, false);
        return 1;
    }
    LuaDLL::lua_pushboolean(L, true);
    return 1;
}

int GameLuaInterface::SaveTex2D(lua_State* L) {
    if (!LuaDLL::lua_isuserdata(L, 1)) RaisePlain(L, "SaveTex2D: param 1 must be Tex2D");
    Ref<System::Object> obj;
    if (!LuaStatic::GetObj(LuaDLL::lua_touserdata(L, 1), obj)) RaiseTracebackOnly(L);
    if (obj == nullptr || &obj->GetType() != &Texture2D::StaticType())
        RaisePlain(L, "SaveTex2D: input obj must be Tex2D!");
    if (!LuaDLL::lua_isstring(L, 2)) RaisePlain(L, "SaveTex2D: param 2 must be string(filename)");
    const std::string fileName = StringAt(L, 2);
    std::string failure;
    try {
        WriteAll(fileName, static_cast<Texture2D*>(obj.Get())->EncodeToJPG());
    } catch (const System::Exception& e) {
        failure = e.Message();
    }
    if (!failure.empty()) RaisePlain(L, failure);
    return 0;
}

// An argument that is no userdata passes no bytes.
int GameLuaInterface::GenAlphaTexFromJPG(lua_State* L) {
    std::string failure;
    Ref<Texture2D> texture;
    try {
        const auto jpg = ByteArrayAt(L, 1), alpha = ByteArrayAt(L, 2);
        texture = GameUtilHost::Current().GenAlphaTexFromJPG(jpg.get(), alpha.get());
    } catch (const System::Exception& e) {
        failure = e.Message();
    }
    if (!failure.empty()) RaiseTracebackOnly(L, failure);
    return LuaStatic::AddGameObject2Lua(L, texture.Get());
}

// The GIF and the PNG beside it both lie under the library's path rule; a refused path converts
// nothing (0, as for a file that is not there) and logs why.
int GameLuaInterface::gifConvertPng(lua_State* L) {
    const std::string path = StringAt(L, 1);
    const std::optional<std::string> inside = ConfinedPath("gifConvertPng", path);
    std::optional<std::string> png;
    if (inside) {
        try {
            ScriptFile(*inside);
            ScriptFile(PngBeside(*inside));
            png = *inside;
        } catch (const System::Exception& e) {
            Debug::LogWarning("gifConvertPng: " + e.Message());
        }
    }
    LuaDLL::lua_pushnumber(L, png ? AFileWrapper::gifConvertPng(*png) : 0);
    return 1;
}
