// Files, encodings, hashes and identifiers: the local file system inside the data roots, reads
// through the pack files, MD5, Base64, UTF-8 and UTF-16, a random GUID and a per-device seed.
#include <openssl/rand.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "assets/AFileWrapper.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/app/SystemInfo.h"
#include "net/Octets.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/Convert.h"
#include "system/DateTime.h"
#include "system/Exception.h"
#include "system/IO/Directory.h"
#include "system/IO/File.h"
#include "system/NumberFormatter.h"
#include "system/Text/Utf.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Debug;

// The bytes of the string (or number) at `index`; nullopt for anything else.
std::optional<std::string> Bytes(lua_State* L, int32_t index) {
    // Lua counts a number as a string here, and lua_tolstring then converts the value on the stack
    // in place, so after this call the argument is a string for later readers as well.
    if (!LuaDLL::lua_isstring(L, index)) return std::nullopt;
    size_t length = 0;
    const char* data = LuaDLL::lua_tolstring(L, index, &length);
    // The explicit length keeps zero bytes inside the data, and the copy stays valid after Lua
    // drops the value from its stack.
    return std::string(data, length);
}

// The string at `index`, or the plain script error `message`.
std::string CheckedString(lua_State* L, int32_t index, const std::string& message) {
    std::optional<std::string> text = Bytes(L, index);
    // The return below relies on RaisePlain not coming back, since text holds no value in this
    // case.
    if (!text) GameLuaInterface::RaisePlain(L, message);
    return *std::move(text);
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    // This is a view without a copy, so the text must outlive the span; callers pass a named
    // string, not a temporary.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void PushBytes(lua_State* L, std::span<const uint8_t> bytes) {
    // The length is passed along, so binary data with zero bytes reaches the script whole.
    LuaDLL::lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string UpperHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        // The high half of the byte goes first, so 0xAF becomes "AF".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Seconds between the local-time epoch (1970-01-01 00:00 local) and a universal instant in
// milliseconds, and back: local = universal - bias.
int64_t LocalSecondsOf(int64_t utcMilliseconds) {
    const auto& clock = VornicEngine::ClockService::Current();
    // The bias is looked up by local time, which is the very value being computed. The current
    // bias therefore gives a first estimate, used only to ask for the bias in force at that time.
    const int64_t guess = utcMilliseconds / 1000 - int64_t{clock.TimeZoneBiasMinutes()} * 60;
    // Integer division rounds toward zero, so negative instants are shifted to round down instead:
    // -1500 ms becomes -2499 / 1000 = -2, while -1000 ms stays at -1.
    const int64_t utcSeconds = utcMilliseconds >= 0 ? utcMilliseconds / 1000 : (utcMilliseconds - 999) / 1000;
    // The bias is universal minus local time in minutes. Two hours ahead of universal time it is
    // -120, so 3600 universal seconds become 3600 + 7200 = 10800 local ones.
    return utcSeconds - int64_t{clock.TimeZoneBiasMinutesAtLocal(guess)} * 60;
}
int64_t UtcMillisecondsOf(int64_t localSeconds) {
    const auto& clock = VornicEngine::ClockService::Current();
    // The local time is already known here, so no estimate is needed. With a bias of -120, 10800
    // local seconds give 3600 universal ones, returned as 3600000 milliseconds.
    return (localSeconds + int64_t{clock.TimeZoneBiasMinutesAtLocal(localSeconds)} * 60) * 1000;
}

}  // namespace

std::optional<std::string> GameLuaInterface::ConfinedPath(std::string_view fn, const std::string& path) {
    // Resolve reports a path it refuses by throwing. That becomes a warning headed by the script
    // function's name and an empty result, which callers must treat as "do not touch the file
    // system". They use the resolved path from here on, not the script's own text.
    try {
        return LuaInterface::ScriptFileRoots::Resolve(path);
    } catch (const System::Exception& e) {
        Debug::LogWarning(std::string(fn) + ": " + e.Message());
        return std::nullopt;
    }
}

int GameLuaInterface::GetAssetsPath(lua_State* L) {
    // The text can be empty when no assets path is set, the case in which AssetsFile declines to
    // name a file.
    LuaDLL::lua_pushstring(L, LuaInterface::ScriptFileRoots::AssetsPath());
    return 1;
}

int GameLuaInterface::IsFileExist(lua_State* L) {
    const std::string path = CheckedString(L, 1, "IsFileExist: param 1 must be string(path)");
    const std::optional<std::string> inside = ConfinedPath("IsFileExist", path);
    // A refused path answers false just as a missing file does; only the logged warning tells the
    // two apart.
    LuaDLL::lua_pushboolean(L, inside && System::IO::File::Exists(*inside));
    return 1;
}

// Through the pack system, which finds packed and loose files and keeps paths under its layers.
int GameLuaInterface::ReadFileAllContent(lua_State* L) {
    const std::string path = CheckedString(L, 1, "ReadFileAllContent: #1 param must be string");
    const std::optional<std::vector<uint8_t>> bytes = AFileWrapper::af_ReadFileAllBytes(path);
    // An empty file gives an empty string and a failed read gives nil, so a script can tell them
    // apart.
    if (bytes) {
        PushBytes(L, *bytes);
    } else {
        LuaDLL::lua_pushnil(L);
    }
    return 1;
}

int GameLuaInterface::GetFileInfoInRealPckFile(lua_State* L) {
    const std::string path = LuaDLL::luaL_checkstring(L, 1);
    std::optional<std::string> pack;
    int64_t offset = 0, length = 0;
    bool compressed = false;
    // Five results are pushed whether or not the file was found: found, pack, offset, length,
    // compressed. The locals are initialised beforehand, so there is a defined value for each one
    // the call leaves alone.
    const bool found = AFileWrapper::exp_af_GetFileInfoInRealPckFile(path, pack, offset, length, compressed);
    LuaDLL::lua_pushboolean(L, found);
    if (pack) {
        LuaDLL::lua_pushstring(L, *pack);
    } else {
        LuaDLL::lua_pushnil(L);
    }
    // Script numbers are doubles here, which hold whole offsets and lengths exactly up to 2^53.
    LuaDLL::lua_pushnumber(L, static_cast<double>(offset));
    LuaDLL::lua_pushnumber(L, static_cast<double>(length));
    LuaDLL::lua_pushboolean(L, compressed);
    return 5;
}

int GameLuaInterface::DeleteFile(lua_State* L) {
    try {
        const std::optional<std::string> path = Bytes(L, 1);
        // Thrown inside the try on purpose of control flow: a wrong argument ends as a logged
        // warning, not as the script error that the neighbouring functions raise through
        // CheckedString.
        if (!path) throw System::ArgumentNullException("path");
        const std::optional<std::string> inside = ConfinedPath("DeleteFile", *path);
        if (inside) System::IO::File::Delete(*inside);
    } catch (const System::Exception& e) {
        Debug::LogWarning("Failed to DeleteFile, " + e.Message());
    }
    return 0;
}

int GameLuaInterface::CreateDirectoryForFile(lua_State* L) {
    const std::string path = CheckedString(L, 1, "CreateDirectoryForFile: param 1 must be string");
    const std::optional<std::string> inside = ConfinedPath("CreateDirectoryForFile", path);
    if (!inside) return 0;
    try {
        // Only the folder part is created, never the last component: "a/b/c.txt" yields "a/b". A
        // path ending in a slash has an empty last component, so "a/b/" also yields "a/b".
        const std::filesystem::path dir = std::filesystem::path(*inside).parent_path();
        if (!dir.empty()) System::IO::Directory::CreateDirectory(dir.string());
    } catch (const System::Exception& e) {
        Debug::LogWarning("CreateDirectoryForFile " + path + " Exception: " + e.ToString());
    }
    return 0;
}

// Recursive only with exactly two arguments of which the second is true.
int GameLuaInterface::DeleteDirectory(lua_State* L) {
    const std::string path = CheckedString(L, 1, "DeleteDirectory: param 1 must be string");
    const bool recursive = LuaDLL::lua_gettop(L) == 2 && LuaDLL::lua_toboolean(L, 2);
    const std::optional<std::string> inside = ConfinedPath("DeleteDirectory", path);
    if (!inside) return 0;
    // Failures are logged and swallowed, and the script gets no result, so it has to check for
    // itself whether the directory is gone.
    try {
        System::IO::Directory::Delete(*inside, recursive);
    } catch (const System::Exception& e) {
        Debug::LogWarning("DeleteDirectory " + path + " Exception: " + e.ToString());
    }
    return 0;
}

// Seconds after the local-time epoch; a failure to set the time is ignored.
int GameLuaInterface::SetFileLastAccessTime(lua_State* L) {
    const std::string path = CheckedString(L, 1, "SetFileLastAccessTime: param 1 must be string");
    if (!LuaDLL::lua_isnumber(L, 2)) RaisePlain(L, "SetFileLastAccessTime: param 2 must be number");
    const double seconds = LuaDLL::lua_tonumber(L, 2);
    const std::optional<std::string> inside = ConfinedPath("SetFileLastAccessTime", path);
    // Casting a NaN, an infinity or a huge double to int64_t is undefined, so those values are
    // dropped before the cast. The limit also leaves room for the later step to milliseconds: 1e11
    // seconds become 1e14, well within 64 bits.
    if (!inside || !std::isfinite(seconds) || std::fabs(seconds) > 1e11) return 0;
    try {
        // The cast drops fractions, so 12.9 is stored as 12. The conversion to universal time
        // mirrors the one in GetFileLastAccessTime, so both functions speak in local seconds.
        System::IO::File::SetLastAccessTimeUtc(
            *inside, System::DateTime::FromUnixMilliseconds(UtcMillisecondsOf(static_cast<int64_t>(seconds))));
    } catch (const System::Exception&) {}
    return 0;
}

int GameLuaInterface::GetFileLastAccessTime(lua_State* L) {
    const std::string path = CheckedString(L, 1, "GetFileLastAccessTime: param 1 must be string");
    double seconds = 0;
    try {
        const std::optional<std::string> inside = ConfinedPath("GetFileLastAccessTime", path);
        // Refused and missing files are turned into exceptions so that they share the handler
        // below, which logs them and leaves seconds at 0. A refused path is therefore logged
        // twice, first by ConfinedPath. A wrong argument type is raised earlier, outside the try.
        if (!inside) throw System::UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
        // The class library answers a missing file with its zero date; that is no access time.
        if (!System::IO::File::Exists(*inside))
            throw System::IO::FileNotFoundException("Could not find file '" + path + "'.");
        seconds =
            static_cast<double>(LocalSecondsOf(System::IO::File::GetLastAccessTimeUtc(*inside).ToUnixMilliseconds()));
    } catch (const System::Exception& e) {
        Debug::LogWarning("Failed to GetFileLastAccessTime, " + e.Message());
    }
    LuaDLL::lua_pushnumber(L, seconds);
    return 1;
}

int GameLuaInterface::HasDebugPath(lua_State* L) {
    std::error_code ec;
    // The error-code form of is_directory does not throw for file system errors; a folder that
    // cannot be examined simply counts as absent. The code itself is not looked at.
    const auto exists = [&](const std::string& dir) { return !dir.empty() && std::filesystem::is_directory(dir, ec); };
    const std::optional<std::string> streaming = GameUtilHost::Current().StreamingDebugDir();
    LuaDLL::lua_pushboolean(L, exists(AFileWrapper::PckDebugDir()) || (streaming && exists(*streaming)));
    return 1;
}

// The digest of the bytes as 32 upper-case hexadecimal digits; nil for an argument that is no
// string or number. The library's hasher is made on first use; the digest is taken over the
// script string's own bytes, with no copy collected first (the hasher keeps nothing between calls).
int GameLuaInterface::md5(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) {
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    size_t length = 0;
    const char* data = LuaDLL::lua_tolstring(L, 1, &length);
    Md5();
    // The span points into Lua's own string, which stays valid because the argument remains on the
    // stack during the call. A number is hashed as its text form.
    const VASK::Common::Octets digest = VASK::Common::Security::MD5Hash::Digest(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), length));
    LuaDLL::lua_pushstring(L, UpperHex(digest.bytes()));
    return 1;
}

// A non-string argument encodes as the empty text, as a missing one does.
int GameLuaInterface::Base64Encode(lua_State* L) {
    try {
        const std::string text = Bytes(L, 1).value_or(std::string());
        LuaDLL::lua_pushstring(L, System::Convert::ToBase64String(AsBytes(text)));
    } catch (const System::Exception& e) {
        Debug::LogWarning("Base64Encode: error! " + e.ToString());
        LuaDLL::lua_pushnil(L);
    }
    return 1;
}

int GameLuaInterface::Base64Decode(lua_State* L) {
    try {
        const std::optional<std::string> text = Bytes(L, 1);
        // Unlike Base64Encode, a wrong argument is no empty text here: it takes the same way out
        // as malformed input, a warning and nil.
        if (!text) throw System::ArgumentNullException("s");
        PushBytes(L, System::Convert::FromBase64String(*text));
    } catch (const System::Exception& e) {
        Debug::LogWarning("Base64Decode: error! " + e.ToString());
        LuaDLL::lua_pushnil(L);
    }
    return 1;
}

int GameLuaInterface::OctetsBase64Encode(lua_State* L) {
    Ref<System::Object> obj;
    // Two failures end differently: a handle with no held object raises a script error, while a
    // held object of another type is caught below and gives a warning and nil.
    if (!LuaInterface::LuaStatic::GetObj(LuaDLL::lua_touserdata(L, 1), obj)) RaiseTracebackOnly(L);
    try {
        const auto* octets = System::As<VASK::Common::Octets>(obj.Get());
        if (octets == nullptr) throw System::InvalidCastException("OctetsBase64Encode: param 1 is no Octets");
        LuaDLL::lua_pushstring(L, System::Convert::ToBase64String(octets->bytes()));
    } catch (const System::Exception& e) {
        Debug::LogWarning("OctetsBase64Encode: error! " + e.ToString());
        LuaDLL::lua_pushnil(L);
    }
    return 1;
}

int GameLuaInterface::OctetsBase64Decode(lua_State* L) {
    // Declared outside the try because the object is pushed after it; the push is thus not covered
    // by the handler, which deals with decoding failures only.
    Ref<VASK::Common::Octets> octets;
    try {
        const std::optional<std::string> text = Bytes(L, 1);
        if (!text) throw System::ArgumentNullException("s");
        const std::vector<uint8_t> bytes = System::Convert::FromBase64String(*text);
        octets = MakeRef<VASK::Common::Octets>(std::span<const uint8_t>(bytes));
    } catch (const System::Exception& e) {
        Debug::LogWarning("OctetsBase64Decode: error! " + e.ToString());
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    return LuaInterface::LuaStatic::AddGameObject2Lua(L, octets.Get());
}

// UTF-16 little-endian bytes without a byte-order mark.
int GameLuaInterface::Utf8ToUnicode(lua_State* L) {
    const std::u16string units = System::Text::Utf::ToUtf16(Bytes(L, 1).value_or(std::string()));
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t u : units) {
        // Low byte first: the unit 0x4E2D becomes the bytes 2D 4E. A character beyond U+FFFF takes
        // two units and so four bytes.
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    LuaDLL::lua_pushstring(L, bytes);
    return 1;
}

// A trailing odd byte is no whole UTF-16 unit and is left out.
int GameLuaInterface::UnicodeToUtf8(lua_State* L) {
    const std::string bytes = Bytes(L, 1).value_or(std::string());
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Each byte is made unsigned before it is widened. Where char is signed, a low byte such
        // as 0xE9 would otherwise extend its sign and overwrite the high half. The bytes 2D 4E
        // give 0x4E2D again, the reverse of Utf8ToUnicode.
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                         (static_cast<unsigned>(static_cast<uint8_t>(bytes[2 * i + 1])) << 8));
    }
    LuaDLL::lua_pushstring(L, System::Text::Utf::ToUtf8(units));
    return 1;
}

// Version 4: 122 random bits from the operating system's generator.
int GameLuaInterface::NewGUID(lua_State* L) {
    uint8_t b[16];
    // RAND_bytes returns 1 on success only; without this check the identifier could be built from
    // an uninitialised buffer.
    if (RAND_bytes(b, sizeof b) != 1) throw System::InvalidOperationException("NewGUID: no random bytes available");
    // The upper half of byte 6 becomes the version digit 4, and the top two bits of byte 8 become
    // binary 10, the variant. So 0xFF turns into 0x4F and 0xBF, and the fourth group always begins
    // with 8, 9, a or b.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    // Room for 32 digits, 4 hyphens and the terminator that snprintf writes; only the first 36
    // characters are pushed.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    LuaDLL::lua_pushstring(L, std::string(text, 36));
    return 1;
}

// The MD5 of "<seconds since 1970>,<device id>", first four bytes little-endian with bit 31 clear.
int GameLuaInterface::GenRandomSeed(lua_State* L) {
    // Dividing by a double keeps the milliseconds as a fraction, so calls within the same second
    // can still hash different texts.
    const double t = static_cast<double>(VornicEngine::ClockService::UtcNowMilliseconds()) / 1000.0;
    const std::string text =
        System::NumberFormatter::FormatDouble(t, "G15") + "," + VornicEngine::SystemInfo::deviceUniqueIdentifier();
    const VASK::Common::Octets digest = VASK::Common::Security::MD5Hash::Digest(VASK::Common::Octets(AsBytes(text)));
    uint32_t seed = 0;
    if (digest.size() >= 4) {
        const auto d = digest.bytes();
        // The bytes 78 56 34 92 form 0x92345678, and clearing bit 31 leaves 0x12345678. The seed
        // thus stays between 0 and 2147483647 and fits a signed 32-bit integer.
        seed = (uint32_t{d[0]} | uint32_t{d[1]} << 8 | uint32_t{d[2]} << 16 | uint32_t{d[3]} << 24) & 0x7FFFFFFFu;
    } else {
        // With a digest too short to supply four bytes, the seed is the whole seconds of the
        // clock, without the device id.
        seed = static_cast<uint32_t>(static_cast<int64_t>(t));
    }
    LuaDLL::lua_pushnumber(L, seed);
    return 1;
}
