// The binding of System.IO.BinaryWriter.
#include "bindings/system/SystemBindings.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bindings/net/LuaObjectLookup.h"
#include "bridge/LuaUInt64.h"
#include "net/Octets.h"
#include "system/Exception.h"
#include "system/IO/BinaryWriter.h"
#include "system/IO/MemoryStream.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using LuaInterface::LuaStatic;
using System::IO::BinaryWriter;
using VASK::Common::Octets;

using LuaNet::MapSelf;

// Copies a Lua string by its reported length, so zero bytes survive, and the copy does not depend
// on the value staying on the Lua stack. A value with no string form gives an empty string.
std::string StringBytes(lua_State* L, int32_t index) {
    size_t length = 0;
    const char* bytes = LuaDLL::lua_tolstring(L, index, &length);
    return bytes == nullptr ? std::string() : std::string(bytes, length);
}

// The typed writes, by the VM conversions the scripts rely on.
void WriteBoolean(BinaryWriter& w, bool v) { w.Write(v); }
// The cast selects the one-byte Write and keeps the low 8 bits: 300 is written as 44.
void WriteByte(BinaryWriter& w, int32_t v) { w.Write(static_cast<uint8_t>(v)); }
void WriteDouble(BinaryWriter& w, double v) { w.Write(v); }
void WriteSingle(BinaryWriter& w, float v) { w.Write(v); }
void WriteInt32(BinaryWriter& w, int32_t v) { w.Write(v); }
// Keeps the low 8 bits as a signed value: 200 is written as -56.
void WriteSByte(BinaryWriter& w, int32_t v) { w.Write(static_cast<int8_t>(v)); }
// Keeps the low 16 bits as a signed value: 40000 is written as -25536.
void WriteInt16(BinaryWriter& w, int32_t v) { w.Write(static_cast<int16_t>(v)); }
// Truncated toward zero, saturating at the bounds of T.
template <typename T>
T Saturated(double v) {
    // Only NaN differs from itself. It must be caught here, because both bound tests below are
    // false for it and converting it to an integer is undefined.
    if (!(v == v)) return 0;
    const double t = std::trunc(v);
    // The bounds are tested before the cast, since casting a double outside the range of T is
    // undefined. For uint32_t, -5 gives 0, 3.9 gives 3 and 5000000000 gives 4294967295.
    if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}
void WriteUInt32(BinaryWriter& w, double v) { w.Write(Saturated<uint32_t>(v)); }
// Saturates to int32_t first and then keeps the low 16 bits, so values wrap instead of stopping at
// 65535: 70000 is written as 4464 and -1 as 65535.
void WriteUInt16(BinaryWriter& w, double v) { w.Write(static_cast<uint16_t>(Saturated<int32_t>(v))); }

// Hand-written: the writer is made over a new in-memory stream, which the scripts cannot pass.
int CreateWriter(lua_State* L) {
    // ToOctets depends on this stream type: it casts the writer's base stream back to MemoryStream
    // to get at the bytes.
    auto writer = MakeRef<BinaryWriter>(MakeRef<System::IO::MemoryStream>());
    LuaStatic::AddGameObject2Lua(L, writer.Get());
    return 1;
}

// Hand-written: the written bytes go into the network library's buffer.
int ToOctets(lua_State* L) {
    BinaryWriter& writer = MapSelf<BinaryWriter>(L);
    auto* stream = System::As<System::IO::MemoryStream>(writer.BaseStream().Get());
    // Raised for a writer over some other kind of stream, which has no byte array to hand over.
    if (stream == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    const std::vector<uint8_t>& bytes = stream->ToArray();
    auto octets = MakeRef<Octets>(std::span<const uint8_t>(bytes), 0, static_cast<int32_t>(bytes.size()));
    LuaStatic::AddGameObject2Lua(L, octets.Get());
    return 1;
}

// Hand-written: a script string's exact bytes, zero bytes included.
int WriteBytes(lua_State* L) {
    BinaryWriter& writer = MapSelf<BinaryWriter>(L);
    const std::string bytes = StringBytes(L, 2);
    // Passed as a byte span so that the raw-byte overload of Write is chosen, not one for text.
    writer.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return 0;
}

// Hand-written: 64-bit values cross as their 8-byte string form.
int WriteUInt64(lua_State* L) {
    BinaryWriter& writer = MapSelf<BinaryWriter>(L);
    // The length-aware copy matters here: the number 1 has seven zero bytes in its 8-byte form,
    // and a zero-terminated read would cut it short.
    writer.Write(LuaInterface::LuaUInt64::BytesToUInt64(StringBytes(L, 2)));
    return 0;
}

int WriteOctets(lua_State* L) {
    BinaryWriter& writer = MapSelf<BinaryWriter>(L);
    // Both objects are resolved before the write, so a failed lookup of the argument leaves the
    // stream unchanged.
    Octets& octets = MapSelf<Octets>(L, 2);
    writer.Write(octets.bytes());
    return 0;
}

// WriteInt64 and WriteUInt64 share one function, since the 8 bytes carry the same bits for signed
// and unsigned values.
constexpr LuaFunctionEntry kBinaryWriterFunctions[] = {
    {"WriteBoolean", &WrapSelf<&WriteBoolean>}, {"WriteByte", &WrapSelf<&WriteByte>},
    {"WriteDouble", &WrapSelf<&WriteDouble>},   {"WriteSingle", &WrapSelf<&WriteSingle>},
    {"WriteInt32", &WrapSelf<&WriteInt32>},     {"WriteSByte", &WrapSelf<&WriteSByte>},
    {"WriteInt16", &WrapSelf<&WriteInt16>},     {"WriteUInt32", &WrapSelf<&WriteUInt32>},
    {"WriteUInt16", &WrapSelf<&WriteUInt16>},   {"Create", &ShimCount<&CreateWriter, 1>},
    {"ToOctets", &ShimCount<&ToOctets, 1>},     {"WriteBytes", &Shim<&WriteBytes>},
    {"WriteInt64", &Shim<&WriteUInt64>},        {"WriteUInt64", &Shim<&WriteUInt64>},
    {"WriteOctets", &Shim<&WriteOctets>},
};

}  // namespace

const LuaClassBinding& LuaBinaryWriter::Binding() {
    // Made once, on the first call. Later calls return the same object.
    static const LuaClassBinding s_binding{&BinaryWriter::StaticType, "System.IO.BinaryWriter", kBinaryWriterFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
