// The wire-buffer, byte-array, binary-reader, id-filter, game-instance and quest bindings from a real
// VM: each bound function's results and its error results, one table of script lines per class.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "BindingFixture.h"
#include "bindings/game/LuaGameCore.h"
#include "net/ByteArray.h"
#include "support/ScriptCase.h"

namespace BindingTest {
namespace {

// The game core the ECGameInst and TaskInterface bindings reach, recording what they ask.
class FakeGameCore : public LuaGenerated::LuaGameCore {
public:
    float MaxFlyHei() override { return maxFlyHei; }
    // The value is kept as a float, so a script number loses precision on its way in: 1.1 comes
    // back as 1.1000000238419.
    void SetMaxFlyHei(float v) override { maxFlyHei = v; }
    int32_t CurShadowType() override { return shadow; }
    void SetCurShadowType(int32_t v) override { shadow = v; }
    // Appends the name and arguments to the log, ended by ";". std::to_string prints six decimals,
    // so 0.5 is logged as "0.500000", and the expected text must be written that way.
    void ChangeTimeScale(float a, float b, float c, float d) override {
        calls += "ChangeTimeScale " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                 std::to_string(d) + ";";
    }
    void TaskInit() override { calls += "TaskInit;"; }
    // Reads four bytes from the reader it is handed. The script's own reader moves with it, which
    // TaskDataReadsFromTheReader checks through the position.
    void OnCmd_TaskData(VASK::BinaryReader& br) override {
        calls += "TaskData " + std::to_string(br.ReadInt32()) + ";";
    }
    // Takes one byte where OnCmd_TaskData takes four, so the two log entries differ in what they
    // consume. std::to_string writes the byte as a number: the byte 7 is logged as "7", not as a
    // control character.
    void OnCmd_HostTaskData(VASK::BinaryReader& br) override {
        calls += "HostTaskData " + std::to_string(br.ReadByte()) + ";";
    }
    float maxFlyHei = 800;
    int32_t shadow = 0;
    // Holds the calls in the order they arrive; the height and shadow accessors do not write to
    // it.
    std::string calls;
};

// Installs a recording core for the length of one test and fills the VM with the globals and
// helpers that the script lines refer to by name. Renaming one of these globals breaks the rows
// that use it.
class NetBindings : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        // The installed pointer refers to a member of this fixture, so it must be taken out again
        // before the fixture is destroyed; TearDown does that.
        LuaGenerated::LuaGameCore::Install(&core);
        // These are the bytes of 'a\0b'. The zero in the middle reveals a conversion that stops at
        // a terminator, since the result would then be one byte long and not three.
        SetGlobal("bytes3", MakeRef<ByteArray>(std::vector<uint8_t>{0x61, 0x00, 0x62}).Get());
        // Holds no array at all, unlike emptyBytes, which holds one with no entries. The length of
        // noBytes is 0, yet get_string on it raises a null reference failure.
        SetGlobal("noBytes", MakeRef<ByteArray>().Get());
        SetGlobal("emptyBytes", MakeRef<ByteArray>(std::vector<uint8_t>{}).Get());
        // Doubles whose bit patterns carry each kind's top byte above arbitrary lower bytes.
        for (auto [name, bits] :
             std::initializer_list<std::pair<const char*, uint64_t>>{{"npcId", 0x01000000DEADBEEFull},
                                                                     {"npcIdLow", 0x0100000000000000ull},
                                                                     {"npcIdHigh", 0x01FFFFFFFFFFFFFFull},
                                                                     {"matterId", 0x02000000000004D2ull},
                                                                     {"subObjId", 0x03FFFFFFFFFFFFFFull},
                                                                     {"dynBldId", 0x0400000000000001ull},
                                                                     {"afterDynBld", 0x0500000000000000ull},
                                                                     {"proxyId", 0x80000000000000FFull},
                                                                     {"playerIdHigh", 0x00FFFFFFFFFFFFFFull}}) {
            // bit_cast carries the 64 bits over unchanged, where an ordinary conversion would keep
            // the numeric value and lose the pattern. For matterId the top byte stays 02 and the
            // low bytes stay 0x4D2. None of the patterns has an exponent of all ones, so they are
            // ordinary finite numbers to the VM.
            LuaDLL::lua_pushnumber(L, std::bit_cast<double>(bits));
            LuaDLL::lua_setglobal(L, name);
        }
        // The outer parentheses drop gsub's second result, the number of replacements, so hex
        // gives a single value even as the last argument of a call. The digits come without
        // spaces: 'a\0b' gives "610062".
        Run("function hex(s) return (s:gsub('.', function(c) return string.format('%02X', c:byte()) end)) end");
        // The raw function of a class gives the error results: "error: <message>".
        Run("function raw(f, ...) local r = {f(...)} if r[1] == _wluaerror_t_ then return 'error: ' .. tostring(r[2]) "
            "end return select('#', f(...)) == 0 and 'none' or tostring(r[1]) end");
    }
    // The core is taken out before the base fixture is torn down. A test that has already
    // installed nullptr itself passes through here as well.
    void TearDown() override {
        LuaGenerated::LuaGameCore::Install(nullptr);
        BindingFixture::TearDown();
    }
    // gtest builds a new fixture object for each test, so a test starts with an empty log and the
    // default values.
    FakeGameCore core;
};

// Joins the prepared VM with a row of script text. The suites below share this class and its one
// test body, so a new binding case usually needs just another row.
class NetScripts : public NetBindings, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(NetScripts, Answer) {
    // The setup and the expression are run by separate calls, so a row must pass its objects on as
    // globals such as o or s; a Lua local would be gone when the expression is evaluated.
    Run(GetParam().setup);
    EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText();
}

// setByte(5, 300) keeps the low eight bits of 0x12C, which is 0x2C or 44, and leaves the size at 0
// because it writes into storage without extending the content. Index 128 is the first one outside
// a capacity of 128. With a colon call the object itself is the first argument, so
// o:fromString('pq') converts 'pq' into a new buffer and leaves o alone. The Unicode form is
// UTF-16 with the low byte first: é is E9 00. Lua's escapes are decimal, so '\214\208' is D6 D0,
// the page 936 code of 中.
INSTANTIATE_TEST_SUITE_P(
    Octets, NetScripts,
    ::testing::Values(
        ScriptCase{"FromStringKeepsZeroBytes", "o = Octets.fromString('a\\0b')", "o:size() .. ' ' .. hex(o:getBytes())",
                   "3 610062"},
        ScriptCase{"FromStringOfANumberTakesItsText", "o = Octets.fromString(12)", "o:getBytes()", "12"},
        ScriptCase{"FromStringWithTheColonTakesTheLastArgument", "o = Octets.fromString('xyz') n = o:fromString('pq')",
                   "n:getBytes() .. ' ' .. o:getBytes() .. ' ' .. tostring(n == o)", "pq xyz false"},
        ScriptCase{"FromStringWithoutArgument", "", "raw(Octets_.fromString_)",
                   "error: Value cannot be null.\nParameter name: array"},
        ScriptCase{"FromStringOfNil", "", "raw(Octets_.fromString_, 'a', nil)",
                   "error: Value cannot be null.\nParameter name: array"},
        ScriptCase{"NewBufferIsEmpty", "o = Octets.Octets()", "'[' .. o:getBytes() .. ']' .. o:size()", "[]0"},
        ScriptCase{"ReplaceWithArrayOrStringGivesEqualContent",
                   "a = Octets.Octets() a:replace(bytes3) b = Octets.Octets() b:replace('a\\0b')",
                   "hex(a:getBytes()) .. ' ' .. hex(b:getBytes())", "610062 610062"},
        ScriptCase{"ReplaceGivesSelf", "o = Octets.Octets()", "o:replace('ab', 'ignored') == o", "true"},
        ScriptCase{"SetByteKeepsLowBitsAndSize", "o = Octets.Octets() o:setByte(5, 300)",
                   "o:getByte(5) .. ' ' .. o:size()", "44 0"},
        ScriptCase{"GetByteOutsideStorage", "o = Octets.Octets()", "raw(Octets_.getByte_, o, 128)",
                   "error: Octets.getByte: index 128 outside capacity 128"},
        ScriptCase{"UnicodeRoundTrip", "o = Octets.Octets() o:setStringUnicode('hé')",
                   "hex(o:getBytes()) .. ' ' .. o:getStringUnicode()", "6800E900 hé"},
        ScriptCase{"Utf8AndPage936", "o = Octets.fromString('\\214\\208')",
                   "Octets.fromString('ok'):getStringUTF8() .. ' ' .. o:getStringUnicodeFromPage936()", "ok 中"},
        ScriptCase{"StreamAnswersBufferFunctions", "s = OctetsStream.OctetsStream() s:marshal_int(7) s:replace('xy')",
                   "s:size() .. ' ' .. s:getBytes()", "2 xy"}),
    [](const auto& info) { return info.param.name; });

// Numbers go out with the high byte first. 40000 is written as 9C40 and read back as 40000 - 65536
// = -25536. As a 16-bit value, 65536 (0x10000) leaves 0000. A 64-bit value travels as an
// eight-byte script string with the low byte first, so '\1' to '\8' appears reversed in the
// stream, and a ninth byte is ignored. In EveryFieldRoundTrips the nil buffer adds nothing: the
// boolean is read directly after 'ab', and a zero length in between would have been read as false.
// The marker 0xE0 announces four more bytes, so FFFFFFFF after it gives the length -1.
INSTANTIATE_TEST_SUITE_P(
    OctetsStream, NetScripts,
    ::testing::Values(
        ScriptCase{"UintSaturates", "s = OctetsStream.OctetsStream() s:marshal_uint(-1) s:marshal_uint(4294967296)",
                   "hex(s:getBytes())", "00000000FFFFFFFF"},
        ScriptCase{"UshortSaturatesThenKeepsLowBits",
                   "s = OctetsStream.OctetsStream() s:marshal_ushort(65536) s:marshal_ushort(-1)", "hex(s:getBytes())",
                   "0000FFFF"},
        ScriptCase{"BooleanOfZeroIsTrue", "s = OctetsStream.OctetsStream() s:marshal_boolean(0) s:marshal_boolean(nil)",
                   "hex(s:getBytes())", "0100"},
        ScriptCase{"ShortKeepsLowBits", "s = OctetsStream.OctetsStream() s:marshal_short(40000)",
                   "hex(s:getBytes()) .. ' ' .. s:unmarshal_short()", "9C40 -25536"},
        ScriptCase{"EveryFieldRoundTrips",
                   "s = OctetsStream.OctetsStream() s:marshal_byte(200) s:marshal_sbyte(-3) s:marshal_int(-5) "
                   "s:marshal_uint(4000000000) s:marshal_ushort(65535) s:marshal_float(1.1) s:marshal_double(1.1) "
                   "s:compact_uint32(300) s:compact_sint32(-2) s:marshal_Octets(Octets.fromString('ab')) "
                   "s:marshal_Octets(nil) s:marshal_boolean(true)",
                   "table.concat({s:unmarshal_byte(), s:unmarshal_sbyte(), s:unmarshal_int(), s:unmarshal_uint(), "
                   "s:unmarshal_ushort(), s:unmarshal_float(), s:unmarshal_double(), s:uncompact_uint32(), "
                   "s:uncompact_sint32(), s:unmarshal_Octets():getBytes(), tostring(s:unmarshal_boolean())}, ' ')",
                   "200 -3 -5 4000000000 65535 1.1000000238419 1.1 300 -2 ab true"},
        ScriptCase{"UlongTooShortAppendsNothing", "s = OctetsStream.OctetsStream()",
                   "raw(OctetsStream_.marshal_ulong_, s, '1234567') .. ' ' .. s:size()",
                   "error: Destination array is not long enough.\nParameter name: b 0"},
        ScriptCase{"UlongTakesTheFirstEightBytes",
                   "s = OctetsStream.OctetsStream() s:marshal_ulong('\\1\\2\\3\\4\\5\\6\\7\\8\\9')",
                   "hex(s:getBytes())", "0807060504030201"},
        ScriptCase{"UlongRoundTripsItsString",
                   "s = OctetsStream.OctetsStream() s:marshal_long('\\1\\0\\0\\0\\0\\0\\0\\255')",
                   "hex(s:getBytes()) .. ' ' .. hex(s:unmarshal_long())", "FF00000000000001 01000000000000FF"},
        ScriptCase{"UlongOfNilSelf", "", "raw(OctetsStream_.marshal_ulong_, nil, '12345678')",
                   "error: Object reference not set to an instance of an object."},
        ScriptCase{"UlongOfAnotherClass", "", "raw(OctetsStream_.marshal_ulong_, Octets.Octets(), '12345678')",
                   "error: Specified cast is not valid."},
        ScriptCase{"CompactGivesTheStream", "s = OctetsStream.OctetsStream()", "s:compact_uint32(5) == s", "true"},
        ScriptCase{"WrapTakesOverTheBytes", "o = Octets.fromString('abc') s = OctetsStream.wrap(o)",
                   "o:size() .. ' ' .. s:size() .. ' ' .. s:getBytes()", "0 3 abc"},
        ScriptCase{"WrapOfNil", "", "raw(OctetsStream_.wrap_, nil)",
                   "error: Object reference not set to an instance of an object."},
        ScriptCase{"CopyLeavesTheBuffer",
                   "o = Octets.fromString('abc') s = OctetsStream.OctetsStream2(o) s:replace('z')",
                   "o:getBytes() .. ' ' .. s:getBytes()", "abc z"},
        // A read past the end says what was read, where, and how many bytes were needed and left; the
        // failed read leaves the position (a five-byte compact form stays just after its marker).
        ScriptCase{"ReadPastTheEnd", "s = OctetsStream.OctetsStream() s:marshal_byte(1)",
                   "raw(OctetsStream_.unmarshal_int_, s) .. ' ' .. s:unmarshal_byte()",
                   "error: cannot read int: 4 bytes needed at position 0, 1 left 1"},
        ScriptCase{"ReadFromAnEmptyStream", "s = OctetsStream.OctetsStream()",
                   "raw(OctetsStream_.unmarshal_byte_, s) .. ' / ' .. raw(OctetsStream_.uncompact_uint32_, s)",
                   "error: cannot read byte: 1 byte needed at position 0, 0 left / "
                   "error: cannot read compact uint32: 1 byte needed at position 0, 0 left"},
        ScriptCase{"CompactCutShort", "s = OctetsStream.OctetsStream() s:marshal_byte(0xE0) s:marshal_byte(1)",
                   "raw(OctetsStream_.uncompact_uint32_, s) .. ' ' .. s:unmarshal_byte()",
                   "error: cannot read compact uint32: 4 bytes needed at position 1, 1 left 1"},
        ScriptCase{"ByteStringLongerThanTheStream",
                   "s = OctetsStream.OctetsStream() s:compact_uint32(5) s:marshal_byte(1)",
                   "raw(OctetsStream_.unmarshal_Octets_, s)",
                   "error: cannot read a byte string of stated length 5: 5 bytes needed at position 1, 1 left"},
        ScriptCase{"ByteStringOfNegativeLength",
                   "s = OctetsStream.OctetsStream() s:marshal_byte(0xE0) s:marshal_uint(4294967295)",
                   "raw(OctetsStream_.unmarshal_Octets_, s)",
                   "error: cannot read a length-prefixed byte string at position 0: its stated length -1 is "
                   "negative"}),
    [](const auto& info) { return info.param.name; });

// The reader takes the low byte first, the reverse of OctetsStream: the bytes 1 and 2 give 0x0201
// = 513, and 00 00 80 3F gives the single 1. Two bytes plus four bring the position to 6 of 6.
// Asking for two bytes when one is left fails and leaves the position at 0. An array without
// entries gives a table of length 0, not nil.
INSTANTIATE_TEST_SUITE_P(
    ByteArrayAndReader, NetScripts,
    ::testing::Values(ScriptCase{"BytesAsTable", "", "table.concat(bytes3:get_bytes(), ',')", "97,0,98"},
                      ScriptCase{"EmptyArrayGivesAnEmptyTable", "", "#emptyBytes:get_bytes()", "0"},
                      ScriptCase{"String", "", "hex(bytes3:get_string())", "610062"},
                      ScriptCase{"Length", "", "bytes3:get_length() .. ' ' .. noBytes:get_length()", "3 0"},
                      ScriptCase{"ReaderFromAString",
                                 "r = BinaryReader.CreateFromLuaString('\\1\\2\\255\\255\\255\\255')",
                                 "r:ReadUInt16() .. ' ' .. r:ReadInt32() .. ' ' .. r:get_position() .. '/' .. "
                                 "r:get_length()",
                                 "513 -1 6/6"},
                      ScriptCase{"ReaderFromABuffer", "r = BinaryReader.Create(Octets.fromString('\\0\\0\\128\\63'))",
                                 "r:ReadSingle()", "1"},
                      ScriptCase{"ReaderPastTheEnd", "r = BinaryReader.CreateFromLuaString('\\1')",
                                 "select(2, pcall(BinaryReader_.ReadInt16_, r)):match('Unable to read beyond the "
                                 "end of the stream.') .. ' ' .. r:get_position()",
                                 "Unable to read beyond the end of the stream. 0"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    IdFilter, NetScripts,
    ::testing::Values(ScriptCase{"NpcWhateverItsLowerBytes", "",
                                 "tostring(ID_FILTER.ISNPCID(npcId)) .. tostring(ID_FILTER.ISNPCID(npcIdLow)) .. "
                                 "tostring(ID_FILTER.ISNPCID(npcIdHigh))",
                                 "truetruetrue"},
                      ScriptCase{"TheNumberOneIsNoNpc", "", "ID_FILTER.ISNPCID(1)", "false"},
                      ScriptCase{"PlayerAtItsBoundaries", "",
                                 "tostring(ID_FILTER.ISPLAYERID(0)) .. tostring(ID_FILTER.ISPLAYERID(playerIdHigh)) .. "
                                 "tostring(ID_FILTER.ISPLAYERID(npcIdLow)) .. tostring(ID_FILTER.ISPLAYERID(-5))",
                                 "truetruefalsefalse"},
                      ScriptCase{"MissingOrTextReadsAsZero", "",
                                 "tostring(ID_FILTER.ISPLAYERID()) .. tostring(ID_FILTER.ISPLAYERID('x'))", "truetrue"},
                      ScriptCase{
                          "OtherKinds", "",
                          "tostring(ID_FILTER.ISMATTERID(matterId)) .. tostring(ID_FILTER.ISSUBOBJECTID(subObjId)) .. "
                          "tostring(ID_FILTER.ISDYNBLDID(dynBldId)) .. tostring(ID_FILTER.ISDYNBLDID(afterDynBld)) .. "
                          "tostring(ID_FILTER.ISMATTERID(npcIdHigh))",
                          "truetruetruefalsefalse"},
                      ScriptCase{"ModelProxyIsATinyNegativeNumber", "",
                                 "tostring(ID_FILTER.ISMODELPROXYRENDERMODEL(proxyId)) .. "
                                 "tostring(ID_FILTER.ISMODELPROXYRENDERMODEL(-0.0)) .. tostring(proxyId < 0) .. "
                                 "tostring(ID_FILTER.ISMODELPROXYRENDERMODEL(-1))",
                                 "truetruetruefalse"}),
    [](const auto& info) { return info.param.name; });

// 1.1 passes through a float and comes back as a double near 1.1 but not equal to it, hence the
// false. The bytes 5 0 0 0 are the integer the fake core reads, after which the script's reader
// stands at position 4 and gives 9 next. A nil reader and an object of another class end in two
// different errors, so both are pinned by their text.
INSTANTIATE_TEST_SUITE_P(
    GameInstAndTasks, NetScripts,
    ::testing::Values(
        ScriptCase{"FlyHeightIsSinglePrecision", "ECGameInst.set_MaxFlyHei(1.1)",
                   "ECGameInst.get_MaxFlyHei() .. ' ' .. tostring(ECGameInst.get_MaxFlyHei() == 1.1)",
                   "1.1000000238419 false"},
        ScriptCase{"ShadowKindWithoutRangeTest", "ECGameInst.set_CurShadowType(7)", "ECGameInst.get_CurShadowType()",
                   "7"},
        ScriptCase{"TaskDataReadsFromTheReader",
                   "r = BinaryReader.CreateFromLuaString('\\5\\0\\0\\0\\9') TaskInterface.OnCmd_TaskData(r)",
                   "r:get_position() .. ' ' .. r:ReadByte()", "4 9"},
        ScriptCase{"TaskDataOfNil", "", "raw(TaskInterface_.OnCmd_TaskData_, nil)",
                   "error: Object reference not set to an instance of an object."},
        ScriptCase{"TaskDataOfAnotherClass", "", "raw(TaskInterface_.OnCmd_HostTaskData_, Octets.Octets())",
                   "error: Specified cast is not valid."}),
    [](const auto& info) { return info.param.name; });

// The first check compares tables, so the global and the package entry must be one object. The
// second shows that the class's name field holds the short global name even where the package key
// is longer, as with VASK.Common.Octets.
TEST_F(NetBindings, ClassesStandUnderTheirGlobalsAndPackageKeys) {
    for (auto [global, key] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Octets", "VASK.Common.Octets"},
                                                                    {"OctetsStream", "VASK.Common.OctetsStream"},
                                                                    {"ByteArray", "ByteArray"},
                                                                    {"ECGameSession", "ECGameSession"},
                                                                    {"ECGameInst", "ECGameInst"},
                                                                    {"ID_FILTER", "ID_FILTER"},
                                                                    {"TaskInterface", "TaskInterface"},
                                                                    {"BinaryReader", "System.IO.BinaryReader"}}) {
        EXPECT_EQ(Eval(std::string("package.loaded['") + key + "'] == " + global), "true") << global;
        EXPECT_EQ(Eval(std::string(global) + ".name"), global);
    }
}

TEST_F(NetBindings, HandWrittenBufferFunctionsRaiseTheirFailures) {
    // A value the object map does not hold: the traceback headed "Lua traceback:".
    for (const char* call : {"Octets.getBytes({})", "Octets.replace(nil, 'x')", "OctetsStream.unmarshal_ulong(5)",
                             "ByteArray.get_length({})"}) {
        // Searching backwards from position 0 can match at the very start alone, so the rfind
        // checks in this test mean "begins with"; other text in front gives npos and fails.
        const std::string error = ErrorOf(call);
        EXPECT_EQ(error.rfind("Lua traceback:\nstack traceback:", 0), 0u) << call << ": " << error;
    }
    // A failure inside: a script error carrying the failure's full text with a traceback.
    const std::string replaced = ErrorOf("Octets.Octets():replace(nil)");
    // The prefix holds the failure's type and the start of its message, so another kind of failure
    // in the same call does not pass.
    EXPECT_EQ(replaced.rfind("System.NullReferenceException: Object reference not set", 0), 0u) << replaced;
    EXPECT_NE(replaced.find("stack traceback:"), std::string::npos) << replaced;
    // noBytes is a live object without an array, so the call gets past the check on self and fails
    // inside. emptyBytes would not serve here, since it does hold an array.
    const std::string noArray = ErrorOf("noBytes:get_string()");
    EXPECT_EQ(noArray.rfind("System.NullReferenceException", 0), 0u) << noArray;
    // Generated wrappers and get_bytes (a checked conversion): another class is "nullobj call".
    EXPECT_EQ(ErrorOf("Octets.getByte(bytes3, 0)").rfind("nullobj call", 0), 0u);
    // The object exists but is an Octets, so this exercises the class check and not the check for
    // a value unknown to the object map.
    EXPECT_EQ(ErrorOf("ByteArray.get_bytes(Octets.Octets())").rfind("nullobj call", 0), 0u);
    // A byte-array argument of another class is the typed check's argument error.
    EXPECT_NE(ErrorOf("Octets.Octets():replace(Octets.Octets())").find("ByteArray expected, got VASK.Common.Octets"),
              std::string::npos);
}

// A nil source and a source of another class end in different failures, which the two checks tell
// apart by type name. They use find and not a prefix match, so the name may stand anywhere in the
// error text.
TEST_F(NetBindings, CopyConstructorFailureEndsTheCallWithItsFullText) {
    const std::string error = ErrorOf("OctetsStream.OctetsStream2(nil)");
    EXPECT_NE(error.find("System.NullReferenceException"), std::string::npos) << error;
    EXPECT_NE(ErrorOf("OctetsStream.OctetsStream2(bytes3)").find("System.InvalidCastException"), std::string::npos);
}

// Follows script calls through the bindings to the installed core and compares the whole log, so a
// call that is lost, doubled or out of order shows up.
TEST_F(NetBindings, GameInstanceAndQuestCallsReachTheCore) {
    Run("ECGameInst.ChangeTimeScale(0.5, 1, 2, 3) TaskInterface.Init()");
    Run("TaskInterface.OnCmd_HostTaskData(BinaryReader.CreateFromLuaString('\\7'))");
    // pcall keeps the expected error inside the script. The nil must be refused before the core is
    // reached; otherwise a TaskData entry would appear in the log compared next.
    Run("pcall(TaskInterface.OnCmd_TaskData, nil)");
    EXPECT_EQ(core.calls, "ChangeTimeScale 0.500000 1.000000 2.000000 3.000000;TaskInit;HostTaskData 7;");
    // Comes after the log check because from here on the bindings have no core to call. The getter
    // then answers with an error result, which raw turns into text.
    LuaGenerated::LuaGameCore::Install(nullptr);
    EXPECT_EQ(Eval("raw(ECGameInst_.get_MaxFlyHei_)"), "error: the game core is not installed");
}

}  // namespace
}  // namespace BindingTest
