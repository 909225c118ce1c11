// The binary reader and writer bindings through a real script VM.
#include <gtest/gtest.h>

#include "IOBindingFixture.h"
#include "net/Octets.h"

namespace BindingTest {
namespace {

// Drives the script-side binary reader and writer through table-driven cases, one test body
// serving both tables. Each case runs its setup script first, leaving globals such as r, w, a or e
// in the VM, and then evaluates one expression that reads those globals and is compared with the
// expected text. The global oct is put in place before either script runs, so a case can use it
// without creating it.
class BinaryBindings : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // GoogleTest builds a new fixture object for each case and calls this before the body, so
    // every case starts with its own oct.
    void SetUp() override {
        // The base set-up comes first because SetGlobal below works on the fixture it prepares.
        IOBindingFixture::SetUp();
        // Four used bytes in a larger storage.
        octets = MakeRef<VASK::Common::Octets>(64);
        // The cases OverOctetsUsedBytesOnly and OctetsUsedBytes spell out these four values, and
        // the first also their count, so a change here must be made there too.
        const uint8_t bytes[] = {0x0A, 0x0B, 0x0C, 0x0D};
        // After this the length is 4, which is what get_length reports for a reader made over oct,
        // not the 64 given above.
        octets->replace(std::span<const uint8_t>(bytes));
        SetGlobal("oct", octets.Get());
    }
    // Holds a reference for the whole test, since SetGlobal is handed only the raw pointer.
    Ref<VASK::Common::Octets> octets;
};

// The setup is dereferenced to see whether it is empty, so a case without one must give "" and not
// a null pointer.
TEST_P(BinaryBindings, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// Backslashes are doubled so that Lua, not C++, decodes the decimal escapes. Values are
// little-endian: in Narrow, bytes 254 255 form 0xFFFE, read as -2 signed and 65534 unsigned, 128
// becomes -128 as a signed byte, and 2 counts as true because it is not zero. Bytes 0 0 192 63
// form 0x3FC00000, the single 1.5. ReadUnicodeString(4) consumes four bytes, hence two UTF-16
// units. ReadBytes shortens its result at the end, whereas ReadInt32 raises an error.
INSTANTIATE_TEST_SUITE_P(
    Reader, BinaryBindings,
    ::testing::Values(
        ScriptCase{"Int32ThenByteThenPosition", "r = BinaryReader.CreateFromLuaString('\\1\\0\\0\\0\\255')",
                   "r:ReadInt32() .. ' ' .. r:ReadByte() .. ' ' .. r:get_position()", "1 255 5"},
        ScriptCase{"UnsignedAndSigned32", "r = BinaryReader.CreateFromLuaString(('\\255'):rep(8))",
                   "string.format('%.0f', r:ReadUInt32()) .. ' ' .. r:ReadInt32()", "4294967295 -1"},
        ScriptCase{"Narrow", "r = BinaryReader.CreateFromLuaString('\\254\\255\\254\\255\\128\\2')",
                   "r:ReadInt16() .. ' ' .. r:ReadUInt16() .. ' ' .. r:ReadSByte() .. ' ' .. tostring(r:ReadBoolean())",
                   "-2 65534 -128 true"},
        ScriptCase{"FloatingPoint",
                   "r = BinaryReader.CreateFromLuaString('\\0\\0\\192\\63' .. '\\0\\0\\0\\0\\0\\0\\248\\63')",
                   "r:ReadSingle() .. ' ' .. r:ReadDouble()", "1.5 1.5"},
        ScriptCase{"SixtyFourBitFormsAgree",
                   "d = '\\1\\2\\3\\4\\5\\6\\7\\8' r = BinaryReader.CreateFromLuaString(d .. d)",
                   "tostring(r:ReadInt64() == d) .. ' ' .. tostring(r:ReadUInt64() == d)", "true true"},
        ScriptCase{"AllBytesAtTheEnd", "r = BinaryReader.CreateFromLuaString('ab') r:ReadBytes(2)",
                   "'[' .. r:ReadAllBytes() .. ']'", "[]"},
        ScriptCase{"AllBytesOfNilGivesNothing", "", "select('#', BinaryReader.ReadAllBytes(nil))", "0"},
        ScriptCase{"BytesStopAtTheEnd", "r = BinaryReader.CreateFromLuaString('abcde') r:ReadBytes(2)",
                   "r:ReadBytes(10) .. ' ' .. r:get_position()", "cde 5"},
        ScriptCase{"BytesKeepZeros", "r = BinaryReader.CreateFromLuaString('a\\0b')", "hex(r:ReadBytes(3))",
                   "61 00 62"},
        ScriptCase{"UnicodeCountIsInBytes", "r = BinaryReader.CreateFromLuaString('A\\0B\\0C\\0')",
                   "r:ReadUnicodeString(4) .. ' ' .. r:get_position()", "AB 4"},
        ScriptCase{"OverOctetsUsedBytesOnly", "r = BinaryReader.Create(oct)",
                   "r:get_length() .. ' ' .. hex(r:ReadAllBytes())", "4 0A 0B 0C 0D"},
        ScriptCase{"TypedReadPastTheEnd", "r = BinaryReader.CreateFromLuaString('ab')", "err(r.ReadInt32, r)",
                   "~System.IO.EndOfStreamException: Unable to read beyond the end of the stream.\nstack traceback:"},
        ScriptCase{"NegativeCount", "r = BinaryReader.CreateFromLuaString('ab')", "err(r.ReadBytes, r, -1)",
                   "~System.ArgumentOutOfRangeException"},
        ScriptCase{"CreateFromNumberIsUnknown", "", "err(BinaryReader.Create, 5)", "~Lua traceback:"},
        ScriptCase{"CreateFromReaderFailsTheCast", "r = BinaryReader.CreateFromLuaString('ab')",
                   "err(BinaryReader.Create, r)", "~Specified cast is not valid."},
        ScriptCase{"CreateFromTableHasNoBytes", "", "err(BinaryReader.CreateFromLuaString, {})",
                   "~System.ArgumentNullException"},
        ScriptCase{"TypedReadWithoutReader", "", "err(BinaryReader.ReadInt32, nil)", "~nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// Narrow writes wrap: 300 keeps 0x2C, and 70000 - 65536 = 4464 = 0x1170, written as 70 11.
// WriteUInt32 clamps instead, so -1 gives zero and 5000000000 gives the maximum. WriteBoolean(0)
// writes 01 because only nil and false are untrue in Lua. The 64-bit writes take a byte string: a
// ninth byte is dropped, while seven bytes raise an error before anything is written. A byte
// written after ToOctets does not show up in the octets already returned.
INSTANTIATE_TEST_SUITE_P(
    Writer, BinaryBindings,
    ::testing::Values(
        ScriptCase{"IntSingleDouble", "w = BinaryWriter.Create() w:WriteInt32(1) w:WriteSingle(1.5) w:WriteDouble(1.5)",
                   "readback(w)", "01 00 00 00 00 00 C0 3F 00 00 00 00 00 00 F8 3F"},
        ScriptCase{"LowBits", "w = BinaryWriter.Create() w:WriteByte(300) w:WriteSByte(-1) w:WriteInt16(-2)",
                   "readback(w)", "2C FF FE FF"},
        ScriptCase{"UInt32Saturates", "w = BinaryWriter.Create() w:WriteUInt32(-1) w:WriteUInt32(5000000000)",
                   "readback(w)", "00 00 00 00 FF FF FF FF"},
        ScriptCase{"UInt16KeepsLowBits", "w = BinaryWriter.Create() w:WriteUInt16(70000) w:WriteUInt16(-1)",
                   "readback(w)", "70 11 FF FF"},
        ScriptCase{"BooleanByTruth", "w = BinaryWriter.Create() w:WriteBoolean(0) w:WriteBoolean(nil)", "readback(w)",
                   "01 00"},
        ScriptCase{
            "BytesWithoutPrefix",
            "w = BinaryWriter.Create() w:WriteBytes('') w:WriteBytes(nil) w:WriteBytes({}) w:WriteBytes('a\\0b')",
            "readback(w)", "61 00 62"},
        ScriptCase{"Int64TakesFirstEight", "w = BinaryWriter.Create() w:WriteInt64('\\1\\2\\3\\4\\5\\6\\7\\8\\9')",
                   "readback(w)", "01 02 03 04 05 06 07 08"},
        ScriptCase{"Int64OfSevenBytesWritesNothing", "w = BinaryWriter.Create() e = err(w.WriteUInt64, w, '1234567')",
                   "e:find('needs 8 bytes') ~= nil and readback(w) == ''", "true"},
        ScriptCase{"OctetsUsedBytes", "w = BinaryWriter.Create() w:WriteOctets(oct)", "readback(w)", "0A 0B 0C 0D"},
        ScriptCase{"EmptyOctets", "w = BinaryWriter.Create()", "readback(w)", ""},
        ScriptCase{"OctetsAreIndependent", "w = BinaryWriter.Create() w:WriteByte(1) a = w:ToOctets() w:WriteByte(2)",
                   "hex(BinaryReader.Create(a):ReadAllBytes()) .. '|' .. readback(w)", "01|01 02"},
        ScriptCase{"BytesOnUnknownSelf", "", "err(BinaryWriter.WriteBytes, 5, 'x')", "~Lua traceback:"},
        ScriptCase{"BytesOnOctetsSelf", "", "err(BinaryWriter.WriteBytes, oct, 'x')", "~Specified cast is not valid."},
        ScriptCase{"TypedWriteWithoutWriter", "", "err(BinaryWriter.WriteInt32, nil, 1)", "~nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
