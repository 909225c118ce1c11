// The binding of VASK.Common.OctetsStream (global OctetsStream).
#include "bindings/net/NetBindings.h"

#include <cmath>
#include <limits>

#include "bindings/net/LuaObjectLookup.h"
#include "bridge/LuaUInt64.h"
#include "net/OctetsStream.h"

namespace LuaGenerated::LuaVASK::LuaCommon {
namespace {

using VASK::Common::Octets;
using VASK::Common::OctetsStream;
using namespace LuaNet;

// A number truncated toward zero and saturated at the limits of T (NaN gives 0).
template <typename T>
T Saturate(double v) {
    // NaN compares false with both limits, so without this test it would reach the cast, which is
    // undefined for NaN.
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v);
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined in C++. With uint32_t, -5.7 truncates to -5 and gives 0, while
    // 4294967296 gives 4294967295.
    if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}

Ref<OctetsStream> wrap(const Ref<Octets>& o) {
    if (!o) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return MakeRef<OctetsStream>(OctetsStream::wrap(*o));
}
// Saturates to 32 bits first and then keeps the low 16 bits, so values beyond the ushort range
// wrap instead of stopping at its limit: 65537 writes 1 and -1 writes 65535.
void marshal_ushort(OctetsStream& self, double v) { self.marshal_ushort(static_cast<uint16_t>(Saturate<int32_t>(v))); }
// Unlike marshal_ushort, this saturates straight to the target type, so a negative number writes
// 0.
void marshal_uint(OctetsStream& self, double v) { self.marshal_uint(Saturate<uint32_t>(v)); }
Ref<OctetsStream> compact_uint32(OctetsStream& self, double v) {
    self.compact_uint32(Saturate<uint32_t>(v));
    // Hands back the stream it was called on, not a copy, so a script can chain further writes.
    return Ref<OctetsStream>(&self);
}
Ref<OctetsStream> compact_sint32(OctetsStream& self, int32_t v) {
    self.compact_sint32(v);
    return Ref<OctetsStream>(&self);
}
// The buffer read from the stream is put in a new reference-counted object that the script can
// hold.
Ref<Octets> unmarshal_Octets(OctetsStream& self) { return MakeRef<Octets>(self.unmarshal_Octets()); }
// The copy constructor runs without a failure handler: a failure ends the protected call with its full text.
int OctetsStream2(lua_State* L) {
    const Ref<Octets> o = LuaArg<Ref<Octets>>::Read(L, 1);
    // Checked before the dereference, so a nil argument ends in the null-reference failure.
    if (!o) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<OctetsStream>(*o));
}

// A 64-bit value from an 8-byte string (least significant byte first), written most significant first.
int marshal_ulong(lua_State* L) {
    // A nil self passes here and is refused only after the byte string has been checked, so when
    // both arguments are bad the failure reported is the one for the bytes. A self of another
    // class fails at once.
    Ref<System::Object> obj = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : LuaInterface::Funcs::GetObj(L, 1);
    if (obj && !obj->Is<OctetsStream>()) detail::ThrowInvalidCast();
    const std::optional<std::vector<uint8_t>> bytes = LuaDLL::lua_tolstring(L, 2);
    if (!bytes) throw System::ArgumentNullException("Value cannot be null.\nParameter name: b");
    // Only a string shorter than eight bytes is refused; a longer one goes on whole to
    // BytesToUInt64.
    if (bytes->size() < 8) throw System::ArgumentException("Destination array is not long enough.\nParameter name: b");
    // The bytes 01 00 00 00 00 00 00 00 give 1, which the stream then stores as 00 00 00 00 00 00
    // 00 01.
    const uint64_t v = LuaInterface::LuaUInt64::BytesToUInt64(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!obj) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    static_cast<OctetsStream*>(obj.Get())->marshal_ulong(v);
    return 0;
}

// Eight bytes read most significant first, given back as an 8-byte string (least significant first).
int unmarshal_ulong(lua_State* L) {
    // Self is found through MapSelf here, so a missing record raises the traceback script error,
    // unlike in marshal_ulong.
    const uint64_t v = MapSelf<OctetsStream>(L).unmarshal_ulong();
    LuaDLL::lua_pushstring(L, LuaInterface::LuaUInt64::UInt64ToBytes(v));
    return 1;
}

// The long and ulong names share one function because the value crosses as eight raw bytes and the
// sign plays no part: -1 is eight FF bytes either way. The number given to ShimCount equals the
// result count its function returns, 0 for the writers and 1 for the readers.
constexpr LuaFunctionEntry kOctetsStreamFunctions[] = {
    {"wrap", &WrapStatic<&wrap>},
    {"unmarshal_byte", &Wrap<&OctetsStream::unmarshal_byte>},
    {"unmarshal_sbyte", &Wrap<&OctetsStream::unmarshal_sbyte>},
    {"unmarshal_boolean", &Wrap<&OctetsStream::unmarshal_boolean>},
    {"unmarshal_short", &Wrap<&OctetsStream::unmarshal_short>},
    {"unmarshal_ushort", &Wrap<&OctetsStream::unmarshal_ushort>},
    {"unmarshal_int", &Wrap<&OctetsStream::unmarshal_int>},
    {"unmarshal_uint", &Wrap<&OctetsStream::unmarshal_uint>},
    {"unmarshal_float", &Wrap<&OctetsStream::unmarshal_float>},
    {"unmarshal_double", &Wrap<&OctetsStream::unmarshal_double>},
    {"unmarshal_Octets", &WrapSelf<&unmarshal_Octets>},
    {"uncompact_uint32", &Wrap<&OctetsStream::uncompact_uint32>},
    {"uncompact_sint32", &Wrap<&OctetsStream::uncompact_sint32>},
    {"marshal_byte", &Wrap<&OctetsStream::marshal_byte>},
    {"marshal_sbyte", &Wrap<&OctetsStream::marshal_sbyte>},
    {"marshal_boolean", &Wrap<&OctetsStream::marshal_boolean>},
    {"marshal_short", &Wrap<&OctetsStream::marshal_short>},
    {"marshal_ushort", &WrapSelf<&marshal_ushort>},
    {"marshal_int", &Wrap<&OctetsStream::marshal_int>},
    {"marshal_uint", &WrapSelf<&marshal_uint>},
    {"marshal_float", &Wrap<&OctetsStream::marshal_float>},
    {"marshal_double", &Wrap<&OctetsStream::marshal_double>},
    {"marshal_Octets", &Wrap<&OctetsStream::marshal_Octets>},
    {"compact_uint32", &WrapSelf<&compact_uint32>},
    {"compact_sint32", &WrapSelf<&compact_sint32>},
    {"OctetsStream", &Construct<OctetsStream>},
    {"OctetsStream2", &LuaInterface::LuaErrorTransport::Guarded<&OctetsStream2>},
    {"marshal_long", &ShimCount<&marshal_ulong, 0>},
    {"marshal_ulong", &ShimCount<&marshal_ulong, 0>},
    {"unmarshal_long", &ShimCount<&unmarshal_ulong, 1>},
    {"unmarshal_ulong", &ShimCount<&unmarshal_ulong, 1>},
};

}  // namespace

const LuaClassBinding& LuaOctetsStream::Binding() {
    // Built on the first call; later calls return the same object.
    static const LuaClassBinding s_binding{&OctetsStream::StaticType, "VASK.Common.OctetsStream",
                                           kOctetsStreamFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVASK::LuaCommon
