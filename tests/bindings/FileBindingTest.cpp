// The File binding through a real script VM.
#include <gtest/gtest.h>

#include "IOBindingFixture.h"
#include "bindings/system/io/LuaIOKinds.h"
#include "net/ByteArray.h"
#include "net/Octets.h"

namespace BindingTest {
namespace {

// Runs the File functions as Lua expressions over a fresh set of small files and compares the text
// they return. Each case may first change the files in its setup chunk, and its expression then
// reads them back, often through File itself. Further tests look at the C++ objects and the raw
// bytes on disk, where text alone would hide a difference: byte arrays, large files, encoding
// marks and time stamps.
class FileBinding : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        IOBindingFixture::SetUp();
        dir.Write("a.txt", "alpha");
        dir.Write("lines.txt", "x\ny\n");
        dir.Write("empty.txt", "");
        // A UTF-16 text in little-endian order: FF FE is the mark, and each letter takes two
        // bytes, so these six bytes read as "hi".
        WriteBytes(dir.Path() / "utf16.txt", {0xFF, 0xFE, 'h', 0, 'i', 0});
        Run("a = root .. '/a.txt' b = root .. '/b.txt'");
        octets = MakeRef<VASK::Common::Octets>(8);
        SetGlobal("oct", octets.Get());
        // Midnight on 1 January 1601, universal time, is what the time getters return for a
        // missing file. The two MissingFile cases compare against it instead of expecting an
        // error.
        epoch = System::Box(System::DateTime(1601, 1, 1, 0, 0, 0, 0, System::DateTimeKind::Utc));
        SetGlobal("epoch1601", epoch.Get());
    }
    // SetGlobal receives bare pointers, so these members hold the references for as long as the
    // test uses the globals.
    Ref<VASK::Common::Octets> octets;
    Ref<System::Object> epoch;
};

// The setup must leave its values in globals, because the expression is evaluated in a chunk of
// its own.
TEST_P(FileBinding, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// In WriteLinesOtherElement the inner table becomes an empty line and 3 becomes its digit, giving
// 61 0A 0A 33 0A. WriteAllBytes takes the number 12 as the text "12", bytes 31 32; a refused value
// must leave the file alone, so "kept" is read back. Attributes read 1 for read-only, 16 for a
// folder and 128 for a plain file, and setting 0 reads back as 128. OpenWrite doesn't truncate:
// byte 65 replaces the first letter and "alpha" becomes "Alpha". The brackets in CreateTruncates
// make an empty text visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileBinding,
    ::testing::Values(
        ScriptCase{"Exists", "", "tostring(File.Exists(a)) .. tostring(File.Exists(b)) .. tostring(File.Exists(root))",
                   "truefalsefalse"},
        ScriptCase{"WriteAndReadText", "File.WriteAllText(b, 'one') File.AppendAllText(b, 'two')",
                   "File.ReadAllText(b)", "onetwo"},
        ScriptCase{"TextWithEncodingWritesItsMark",
                   "r = StreamReader.StreamReader(File.OpenRead(root .. '/utf16.txt')) r:Peek() "
                   "File.WriteAllText2(b, 'hi', r:get_CurrentEncoding())",
                   "File.ReadAllText(b) .. ' ' .. #File.ReadAllLines(b)", "hi 1"},
        ScriptCase{"MissingEncoding", "", "err(File.ReadAllText2, a, nil)", "~Value cannot be null."},
        ScriptCase{"Utf16MarkSelectsTheEncoding", "", "File.ReadAllText(root .. '/utf16.txt')", "hi"},
        ScriptCase{"LinesWithoutExtraLast", "", "#File.ReadAllLines(root .. '/lines.txt')", "2"},
        ScriptCase{"LinesOfEmptyFile", "", "#File.ReadAllLines(root .. '/empty.txt')", "0"},
        ScriptCase{"WriteLines", "File.WriteAllLines(b, {'a', 'b'})", "hex(File.ReadAllText(b))", "61 0A 62 0A"},
        ScriptCase{"WriteLinesOtherElement", "File.WriteAllLines(b, {'a', {}, 3})", "hex(File.ReadAllText(b))",
                   "61 0A 0A 33 0A"},
        ScriptCase{"BytesFromNumber", "File.WriteAllBytes(b, 12)", "hex(File.ReadAllText(b))", "31 32"},
        ScriptCase{"BytesKeepZeros", "File.WriteAllBytes(b, 'a\\0b')", "hex(File.ReadAllText(b))", "61 00 62"},
        ScriptCase{"BytesFromOctetsFail", "File.WriteAllText(b, 'kept') e = err(File.WriteAllBytes, b, oct)",
                   "tostring(e:find('Specified cast') ~= nil) .. File.ReadAllText(b)", "truekept"},
        ScriptCase{"BytesFromTableFail", "", "err(File.WriteAllBytes, b, {})", "~Value cannot be null."},
        ScriptCase{"CopyRefusesExisting", "File.WriteAllText(b, 'old')", "err(File.Copy, a, b) .. File.ReadAllText(b)",
                   "~already exists.old"},
        ScriptCase{"CopyOverwrites", "File.WriteAllText(b, 'old') File.Copy2(a, b, true)", "File.ReadAllText(b)",
                   "alpha"},
        ScriptCase{"Move", "File.Move(a, b)", "tostring(File.Exists(a)) .. File.ReadAllText(b)", "falsealpha"},
        ScriptCase{"MoveMissing", "", "err(File.Move, b, a)", "~Could not find file"},
        ScriptCase{"Delete", "File.Delete(a) File.Delete(b)", "tostring(File.Exists(a))", "false"},
        ScriptCase{
            "ReplaceKeepsBackup", "File.WriteAllText(b, 'beta') File.Replace(a, b, root .. '/b.bak')",
            "File.ReadAllText(b) .. ' ' .. File.ReadAllText(root .. '/b.bak') .. ' ' .. tostring(File.Exists(a))",
            "alpha beta false"},
        ScriptCase{"ReplaceMissingDestination", "", "err(File.Replace2, a, b, nil, true)", "~Could not find file"},
        ScriptCase{"Encrypt", "", "err(File.Encrypt, a)", "~File encryption isn't supported on any file system."},
        ScriptCase{"Decrypt", "", "err(File.Decrypt, a)", "~File encryption isn't supported on any file system."},
        ScriptCase{"Attributes", "", "File.GetAttributes(a) .. ' ' .. File.GetAttributes(root)", "128 16"},
        ScriptCase{"ReadOnlyAttribute", "File.SetAttributes(a, 1) r = File.GetAttributes(a) File.SetAttributes(a, 0)",
                   "r .. ' ' .. File.GetAttributes(a)", "1 128"},
        ScriptCase{"AttributesOfMissing", "", "err(File.GetAttributes, b)", "~Could not find file"},
        ScriptCase{"OpenIsUnshared", "s = File.Open(a, 3)", "err(File.OpenRead, a)", "~being used by another process"},
        ScriptCase{"OpenReadShares", "s = File.OpenRead(a)", "File.OpenRead(a):ReadByte()", "97"},
        ScriptCase{"OpenWriteKeepsContent", "s = File.OpenWrite(a) s:WriteByte(65) s:Close()", "File.ReadAllText(a)",
                   "Alpha"},
        ScriptCase{"OpenWithCodes", "s = File.Open3(a, 4, 1, 1)",
                   "tostring(s:get_CanWrite()) .. ' ' .. File.OpenRead(a):ReadByte()", "false 97"},
        ScriptCase{"OpenWithAccess", "s = File.Open2(a, 3, 1)",
                   "tostring(s:get_CanRead()) .. ' ' .. tostring(s:get_CanWrite()) .. ' ' .. tostring(s:get_CanSeek())",
                   "true false true"},
        // The appended text carries no second mark: the whole file reads back as one text.
        ScriptCase{"LinesAndAppendWithAnEncoding",
                   "r = StreamReader.StreamReader(File.OpenRead(root .. '/utf16.txt')) r:Peek() "
                   "e = r:get_CurrentEncoding() File.WriteAllLines2(b, {'a', 'b'}, e) File.AppendAllText2(b, 'c', e)",
                   "table.concat(File.ReadAllLines2(b, e), ',') .. ' ' .. hex(File.ReadAllText(b))",
                   "a,b,c 61 0A 62 0A 63"},
        ScriptCase{"CreateTruncates", "s = File.Create2(a, 16) s:Close()", "'[' .. File.ReadAllText(a) .. ']'", "[]"},
        ScriptCase{"CreateTextAndAppendText",
                   "w = File.CreateText(b) w:Write_4('x') w:Close() w = File.AppendText(b) w:Write_4('y') w:Close()",
                   "File.ReadAllText(b)", "xy"},
        ScriptCase{"OpenText", "", "File.OpenText(a):ReadLine()", "alpha"},
        ScriptCase{"AllZeroTime", "", "err(File.SetLastWriteTime, a, nil)", "~Not a valid file time"},
        ScriptCase{"TimeOfAnotherKind", "", "err(File.SetLastWriteTime, a, 'now')", "~Specified cast is not valid."},
        ScriptCase{"MissingFileTime", "",
                   "package.loaded['System.Object'].Equals(File.GetLastWriteTimeUtc(b), epoch1601)", "true"},
        ScriptCase{"MissingFileCreationTime", "",
                   "package.loaded['System.Object'].Equals(File.GetCreationTimeUtc(b), epoch1601)", "true"},
        ScriptCase{"CreationTimeOfMissing", "", "err(File.SetCreationTimeUtc, b, epoch1601)", "~Could not find file"},
        ScriptCase{"NilPath", "", "err(File.ReadAllText, nil)", "~Empty path"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty file must still give an array object, of length 0, rather than nil. The other file has
// a zero byte in the middle, which would cut the data short if it were handled as a C string.
TEST_F(IOBindingFixture, FileBytesCrossAsByteArrays) {
    dir.Write("empty.bin", "");
    // The explicit length 3 keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "a".
    dir.Write("some.bin", std::string("a\0b", 3));
    Run("e = File.ReadAllBytes(root .. '/empty.bin') s = File.ReadAllBytes(root .. '/some.bin')");
    auto* empty = System::As<ByteArray>(Global("e"));
    auto* some = System::As<ByteArray>(Global("s"));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(empty->length(), 0);
    EXPECT_EQ(*some->bytes, (std::vector<uint8_t>{'a', 0, 'b'}));

    // The array object and a string of the same bytes write the same file.
    Run("File.WriteAllBytes(root .. '/from_array.bin', s) File.WriteAllBytes(root .. '/from_string.bin', 'a\\0b')");
    EXPECT_EQ(TempDir::Read(dir.Path() / "from_array.bin"), TempDir::Read(dir.Path() / "from_string.bin"));
    // Equal contents could also mean two files cut off at the zero byte, so the length is checked
    // as well.
    EXPECT_EQ(TempDir::Read(dir.Path() / "from_array.bin").size(), 3u);
}

// Whole files read into a buffer of their size: small ones, and large ones whose middle is mapped
// apart from their ends (around 4 MiB and past a 2 MiB boundary), every byte in its place.
TEST_F(IOBindingFixture, WholeFilesReadEveryByteInPlace) {
    // The sizes step over the limits: a single byte, one 4096-byte block, one byte below 4 MiB,
    // exactly 4 MiB, and 6 MiB plus 4097 bytes, whose end isn't aligned to a block.
    for (const size_t size :
         {size_t{1}, size_t{4096}, (size_t{4} << 20) - 1, size_t{4} << 20, (size_t{6} << 20) + 4097}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size);
        // The product alone repeats every 256 bytes, so swapped blocks would look the same. Mixing
        // in the block number tells neighbours apart: byte 0 is 0, while byte 4096 is 0 ^ 1 = 1.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131u) ^ (i >> 12));
        WriteBytes(dir.Path() / "whole.bin", bytes);
        Run("w = File.ReadAllBytes(root .. '/whole.bin')");
        auto* read = System::As<ByteArray>(Global("w"));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(*read->bytes == bytes);
        // Drops the array and collects it, so a large buffer doesn't stay alive into the next
        // size. `read` must not be used after this.
        Run("w = nil collectgarbage()");
    }
}

TEST_F(IOBindingFixture, TextWithAnEncodingStartsWithItsMark) {
    WriteBytes(dir.Path() / "utf16.txt", {0xFF, 0xFE, 'h', 0});
    // The Peek makes the reader look at the start of the file, where it finds the mark; the
    // encoding asked for afterwards is then the one detected.
    Run("r = StreamReader.StreamReader(File.OpenRead(root .. '/utf16.txt')) r:Peek() "
        "File.WriteAllText2(root .. '/out.txt', 'hi', r:get_CurrentEncoding()) "
        "File.WriteAllText(root .. '/plain.txt', 'hi')");
    // The length is given because the text contains zero bytes: two for the mark and two for each
    // letter make 6. Without an encoding, the plain file holds just the two letters.
    EXPECT_EQ(TempDir::Read(dir.Path() / "out.txt"), std::string("\xFF\xFEh\0i\0", 6));
    EXPECT_EQ(TempDir::Read(dir.Path() / "plain.txt"), "hi");
}

// File `a` and the folder get the time through the universal setters, and `b` gets it by way of
// the local getters and setters. If `b` then shows the same universal time, the conversion to
// local time and back has lost nothing.
TEST_F(IOBindingFixture, TimeStampsRoundTrip) {
    dir.Write("a.txt", "a");
    dir.Write("b.txt", "b");
    std::filesystem::create_directories(dir.Path() / "d");
    const System::DateTime when(2021, 6, 15, 12, 30, 45, 0, System::DateTimeKind::Utc);
    Ref<System::Object> boxed = System::Box(when);
    SetGlobal("when", boxed.Get());
    // The pieces join without a space between them. Each new one starts with a name after a
    // closing bracket, so Lua still reads separate statements.
    Run("a = root .. '/a.txt' b = root .. '/b.txt' d = root .. '/d' O = package.loaded['System.Object']"
        "File.SetLastWriteTimeUtc(a, when) File.SetLastAccessTimeUtc(a, when) Directory.SetLastWriteTimeUtc(d, when)"
        "File.SetLastWriteTime(b, File.GetLastWriteTime(a)) File.SetLastAccessTime(b, File.GetLastAccessTime(a))");
    for (const char* expression :
         {"O.Equals(File.GetLastWriteTimeUtc(a), when)", "O.Equals(File.GetLastAccessTimeUtc(a), when)",
          "O.Equals(Directory.GetLastWriteTimeUtc(d), when)", "O.Equals(File.GetLastWriteTimeUtc(b), when)",
          "O.Equals(File.GetLastWriteTime(a), File.GetLastWriteTime(b))",
          "O.Equals(File.GetLastAccessTimeUtc(b), when)",
          "type(File.GetCreationTime(a)) .. type(File.GetCreationTimeUtc(a)) == 'userdatauserdata'"}) {
        EXPECT_EQ(Eval(expression), "true") << expression;
    }
    // Equals was asked from script; here the boxed value itself is opened, to check the exact
    // ticks and that the result is marked as universal time.
    Run("t = File.GetLastWriteTimeUtc(a)");
    auto* read = System::As<System::Boxed<System::DateTime>>(Global("t"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Value.Ticks(), when.Ticks());
    EXPECT_EQ(read->Value.Kind(), System::DateTimeKind::Utc);
}

}  // namespace
}  // namespace BindingTest
