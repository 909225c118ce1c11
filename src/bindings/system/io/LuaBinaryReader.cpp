// The binding of System.IO.BinaryReader.
#include "bindings/system/SystemBindings.h"

#include <string>
#include <vector>

#include "bindings/net/LuaObjectLookup.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaUInt64.h"
#include "net/Octets.h"
#include "system/Exception.h"
#include "system/IO/BinaryReader.h"
#include "system/Text/Encoding.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using LuaInterface::LuaStatic;
using System::IO::BinaryReader;
using VASK::Common::Octets;

using LuaNet::MapSelf;
using LuaNet::RaisingFailures;

// The length travels with the bytes, so zero bytes inside the data reach the script.
void PushBytes(lua_State* L, const std::vector<uint8_t>& bytes) { LuaDLL::lua_pushlstring(L, bytes); }

// The typed reads: class-tested self, and every failure (after a collection when memory ran out)
// raised with its traceback.
template <typename T, T (*Read)(BinaryReader&), void (*Push)(lua_State*, T)>
int TypedRead(lua_State* L) {
    // As leaves null when the object is not a BinaryReader. The raise below must not return,
    // because the read dereferences the pointer.
    auto* reader = System::As<BinaryReader>(LuaStatic::FindObj(L, 1));
    if (reader == nullptr) detail::RaiseNullObjCall(L);
    // Declared outside the try so that the text outlives the handlers: the raise at the end runs
    // after the caught exception has been released.
    std::string failure;
    try {
        Push(L, Read(*reader));
        return 1;
    } catch (const std::bad_alloc& e) {
        // This handler has to stand before the std::exception one, which would also catch
        // bad_alloc. Collecting first can release memory that building the failure text then
        // needs.
        LuaDLL::lua_gc(L, LuaInterface::LuaGCOptions::LUA_GCCOLLECT, 0);
        failure = LuaInterface::LuaErrorTransport::FullText(e);
    } catch (const std::exception& e) {
        failure = LuaInterface::LuaErrorTransport::FullText(e);
    }
    // Reached only after a failure, since a successful read has already returned its one result.
    LuaNet::RaiseTraceback(L, failure);
}

void PushBool(lua_State* L, bool v) { LuaDLL::lua_pushboolean(L, v); }
template <typename T>
void PushInteger(lua_State* L, T v) {
    // Only for types whose whole range fits in int32_t. A uint32_t would not: 4294967295 would
    // arrive as -1, which is why ReadUInt32 uses PushNumber.
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(v));
}
template <typename T>
void PushNumber(lua_State* L, T v) {
    // A double holds each uint16_t, uint32_t and float value exactly, so the widening loses
    // nothing.
    LuaDLL::lua_pushnumber(L, static_cast<double>(v));
}

// Hand-written: the reader is made over an Octets' used bytes or a script string's bytes, which no
// library constructor takes. The bytes are copied: a view into the buffer would dangle once the
// buffer grows into new storage.
int CreateReader(lua_State* L) {
    // Argument 1 is the Octets here, not a reader: the function is called without a reader self.
    const auto used = MapSelf<Octets>(L).bytes();
    auto reader = MakeRef<BinaryReader>(std::vector<uint8_t>(used.begin(), used.end()));
    LuaStatic::AddGameObject2Lua(L, reader.Get());
    return 1;
}

int CreateFromLuaString(lua_State* L) {
    // The null check throws inside the lambda, so RaisingFailures handles it in the same way as a
    // failure while the reader is being made.
    return RaisingFailures(L, [&] {
        std::optional<std::vector<uint8_t>> bytes = LuaDLL::lua_tolstring(L, 1);
        // Only an absent result throws. An empty string is still a value and gives a reader of
        // length zero.
        if (!bytes) throw System::ArgumentNullException("Buffer cannot be null.\nParameter name: buffer");
        auto reader = MakeRef<BinaryReader>(std::move(*bytes));
        LuaStatic::AddGameObject2Lua(L, reader.Get());
        return 1;
    });
}

// Hand-written: the bytes go back as a script string, not as an array object.
int ReadBytes(lua_State* L) {
    // Self is resolved before the guarded part, so RaisingFailures covers the read and the push
    // but not a failed lookup of self.
    BinaryReader& reader = MapSelf<BinaryReader>(L);
    return RaisingFailures(L, [&] {
        // Argument 2 is the number of bytes wanted, counted from the reader's current position.
        PushBytes(L, reader.ReadUpTo(LuaDLL::lua_tointeger(L, 2)));
        return 1;
    });
}

int ReadAllBytes(lua_State* L) {
    Ref<System::Object> self = LuaInterface::Funcs::GetObj(L, 1);
    // A missing self returns no results instead of raising, unlike the typed reads. An object of
    // another class still fails, by the cast test below.
    if (!self) return 0;
    return RaisingFailures(L, [&] {
        auto* reader = System::As<BinaryReader>(self.Get());
        if (reader == nullptr) detail::ThrowInvalidCast();
        // Reads what is left, not the whole buffer: with length 10 and position 4 the count is 6,
        // and at the end it is 0.
        PushBytes(L, reader->ReadUpTo(reader->Length() - reader->Position()));
        return 1;
    });
}

// Hand-written: 64-bit values cross as their 8-byte string form.
int ReadUInt64(lua_State* L) {
    BinaryReader& reader = MapSelf<BinaryReader>(L);
    return RaisingFailures(L, [&] {
        // A Lua number held as a double is exact only up to 2^53: 9007199254740993 would come back
        // as 9007199254740992. The string form keeps all 64 bits.
        LuaDLL::lua_pushstring(L, LuaInterface::LuaUInt64::UInt64ToBytes(reader.ReadUInt64()));
        return 1;
    });
}

int ReadUnicodeString(lua_State* L) {
    BinaryReader& reader = MapSelf<BinaryReader>(L);
    return RaisingFailures(L, [&] {
        // Argument 2 counts bytes, not characters. The text is UTF-16, so 10 bytes give five code
        // units, and a character outside the basic plane takes four bytes.
        const std::vector<uint8_t> bytes = reader.ReadUpTo(LuaDLL::lua_tointeger(L, 2));
        LuaDLL::lua_pushstring(L, System::Text::Encoding::Unicode().GetString(std::span<const uint8_t>(bytes)));
        return 1;
    });
}

int GetPosition(lua_State* L) {
    BinaryReader& reader = MapSelf<BinaryReader>(L);
    return RaisingFailures(L, [&] {
        // Pushed as a double, so a position above the int32_t range is not cut.
        LuaDLL::lua_pushnumber(L, static_cast<double>(reader.Position()));
        return 1;
    });
}

int GetLength(lua_State* L) {
    BinaryReader& reader = MapSelf<BinaryReader>(L);
    return RaisingFailures(L, [&] {
        LuaDLL::lua_pushnumber(L, static_cast<double>(reader.Length()));
        return 1;
    });
}

// The typed reads of the reader's little-endian base.
bool ReadBooleanOf(BinaryReader& r) { return r.ReadBoolean(); }
// TypedRead takes a plain function over BinaryReader& as its template argument. These wrappers
// supply that shape, and their return types choose T and with it the matching push.
uint8_t ReadByteOf(BinaryReader& r) { return r.ReadByte(); }
double ReadDoubleOf(BinaryReader& r) { return r.ReadDouble(); }
int16_t ReadInt16Of(BinaryReader& r) { return r.ReadInt16(); }
int32_t ReadInt32Of(BinaryReader& r) { return r.ReadInt32(); }
int8_t ReadSByteOf(BinaryReader& r) { return r.ReadSByte(); }
float ReadSingleOf(BinaryReader& r) { return r.ReadSingle(); }
uint16_t ReadUInt16Of(BinaryReader& r) { return r.ReadUInt16(); }
uint32_t ReadUInt32Of(BinaryReader& r) { return r.ReadUInt32(); }

// ReadInt64 and ReadUInt64 share one function: the result is the raw 8 bytes, which are the same
// for both, and the sign is a matter of how the script interprets them. For example, -1 and
// 18446744073709551615 have the same bytes.
constexpr LuaFunctionEntry kBinaryReaderFunctions[] = {
    {"ReadBoolean", &Shim<&TypedRead<bool, &ReadBooleanOf, &PushBool>>},
    {"ReadByte", &Shim<&TypedRead<uint8_t, &ReadByteOf, &PushInteger<uint8_t>>>},
    {"ReadDouble", &Shim<&TypedRead<double, &ReadDoubleOf, &PushNumber<double>>>},
    {"ReadInt16", &Shim<&TypedRead<int16_t, &ReadInt16Of, &PushInteger<int16_t>>>},
    {"ReadInt32", &Shim<&TypedRead<int32_t, &ReadInt32Of, &PushInteger<int32_t>>>},
    {"ReadSByte", &Shim<&TypedRead<int8_t, &ReadSByteOf, &PushInteger<int8_t>>>},
    {"ReadSingle", &Shim<&TypedRead<float, &ReadSingleOf, &PushNumber<float>>>},
    {"ReadUInt16", &Shim<&TypedRead<uint16_t, &ReadUInt16Of, &PushNumber<uint16_t>>>},
    {"ReadUInt32", &Shim<&TypedRead<uint32_t, &ReadUInt32Of, &PushNumber<uint32_t>>>},
    {"Create", &ShimCount<&CreateReader, 1>},
    {"CreateFromLuaString", &ShimCount<&CreateFromLuaString, 1>},
    {"ReadBytes", &ShimCount<&ReadBytes, 1>},
    {"ReadAllBytes", &Shim<&ReadAllBytes>},
    {"ReadInt64", &ShimCount<&ReadUInt64, 1>},
    {"ReadUInt64", &ShimCount<&ReadUInt64, 1>},
    {"ReadUnicodeString", &ShimCount<&ReadUnicodeString, 1>},
    {"get_position", &ShimCount<&GetPosition, 1>},
    {"get_length", &ShimCount<&GetLength, 1>},
};

}  // namespace

const LuaClassBinding& LuaBinaryReader::Binding() {
    // The binding refers to the table above, which has static storage and so lasts as long as the
    // binding does.
    static const LuaClassBinding s_binding{&BinaryReader::StaticType, "System.IO.BinaryReader", kBinaryReaderFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
