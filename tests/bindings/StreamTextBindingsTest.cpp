// The stream reader and writer bindings through a real script VM.
#include <gtest/gtest.h>

#include "IOBindingFixture.h"
#include "bridge/BoxedKinds.h"

namespace BindingTest {
namespace {

// Feeds small files through the script's stream readers and writers and checks the decoded text,
// the raw bytes or the error message. SetUp creates the input files, the helper functions that
// open them and a few boxed characters; the rows then combine these by name. Reader rows work on
// the prepared files, while most writer rows produce out.txt and look at it as hexadecimal. A
// writer holds its text back until it is flushed or closed, so the order of writing, flushing and
// looking is part of what is tested.
class StreamTextBindings : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        IOBindingFixture::SetUp();
        // Three files hold the same two letters behind different byte order marks, and a fourth
        // has no mark, so all four must decode to "AB".
        WriteBytes(dir.Path() / "utf16le.txt", {0xFF, 0xFE, 'A', 0, 'B', 0});
        WriteBytes(dir.Path() / "utf16be.txt", {0xFE, 0xFF, 0, 'A', 0, 'B'});
        WriteBytes(dir.Path() / "utf8bom.txt", {0xEF, 0xBB, 0xBF, 'A', 'B'});
        WriteBytes(dir.Path() / "plain.txt", {'A', 'B'});
        // Uses each of the three line endings once and leaves the last line without one, so four
        // ReadLine calls must give four lines.
        dir.Write("lines.txt", "one\r\ntwo\rthree\nfour");
        // Two bytes for U+00E9, then four for U+1F600, which lies outside the 16-bit range and
        // takes two UTF-16 units.
        dir.Write("wide.txt", "\xC3\xA9\xF0\x9F\x98\x80");
        // bytes reads a file that the writer has normally closed, while peek looks at it in the
        // middle of writing. Both return hexadecimal text: "hi" shows as "68 69" and an empty file
        // as "".
        Run("function reader(name) return StreamReader.StreamReader(FileStream.FileStream(root .. '/' .. name, 3)) end "
            "function writer(name) return StreamWriter.StreamWriter(FileStream.FileStream3(root .. '/' .. name, 2, 2, "
            "3)) end "
            "function bytes(name) return hex(File.ReadAllText(root .. '/' .. name)) end "
            // Reads beside a writer that still has the file open for writing.
            "function peek(name) local r = StreamReader.StreamReader(FileStream.FileStream3(root .. '/' .. name, 3, 1, "
            "3)) "
            "local t = r:ReadToEnd() r:Close() return hex(t) end");
        // The units are x, y, z and U+00E9, which show up in the written files as 78, 79, 7A and
        // C3 A9.
        for (auto [name, unit] :
             {std::pair{"c1", u'x'}, std::pair{"c2", u'y'}, std::pair{"c3", u'z'}, std::pair{"eacute", u'\u00E9'}}) {
            chars.push_back(System::Box(unit));
            // A character value stays a boxed object in the script, as the library hands it over.
            LuaInterface::LuaStatic::AddGameObject2Lua(L, chars.back().Get());
            LuaDLL::lua_setglobal(L, name);
        }
    }
    // Holds a reference to every boxed character for the life of the fixture, so the script
    // globals do not depend on a temporary.
    std::vector<Ref<System::Object>> chars;
};

// The setup leaves its reader or writer in a script global, which the expression picks up in the
// same VM.
TEST_P(StreamTextBindings, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// CodeUnits reads 233 for U+00E9 and then the pair 55357 and 56832 (D83D and DE00); 55357 appears
// twice because Peek does not consume it. EncodingFollowsTheMark calls Peek first, since the mark
// is examined when the reader first fetches data. DiscardThenRewind needs both steps: moving the
// base stream does not empty the reader's own buffer. At the end Peek and Read give -1 and
// ReadToEnd gives "", but ReadLine raises an error.
INSTANTIATE_TEST_SUITE_P(
    Reader, StreamTextBindings,
    ::testing::Values(
        ScriptCase{"MarkUtf16LittleEndian", "", "reader('utf16le.txt'):ReadToEnd()", "AB"},
        ScriptCase{"MarkUtf16BigEndian", "", "reader('utf16be.txt'):ReadToEnd()", "AB"},
        ScriptCase{"MarkUtf8", "", "reader('utf8bom.txt'):ReadToEnd()", "AB"},
        ScriptCase{"NoMark", "", "reader('plain.txt'):ReadToEnd()", "AB"},
        ScriptCase{"EncodingFollowsTheMark", "r = reader('utf16be.txt') r:Peek()",
                   "r:get_CurrentEncoding():GetType().Name", "UnicodeEncoding"},
        ScriptCase{"CodeUnits", "r = reader('wide.txt')",
                   "r:Read() .. ' ' .. r:Peek() .. ' ' .. r:Read() .. ' ' .. r:Read()", "233 55357 55357 56832"},
        ScriptCase{"LinesAtEveryEnd", "r = reader('lines.txt')",
                   "r:ReadLine() .. ',' .. r:ReadLine() .. ',' .. r:ReadLine() .. ',' .. r:ReadLine()",
                   "one,two,three,four"},
        ScriptCase{"ReadLineAtTheEndFails", "r = reader('plain.txt') r:ReadLine()", "err(r.ReadLine, r)",
                   "~Value cannot be null."},
        ScriptCase{"AtTheEnd", "r = reader('plain.txt') r:ReadToEnd()",
                   "r:Peek() .. ' ' .. r:Read() .. ' [' .. r:ReadToEnd() .. '] ' .. tostring(r:get_EndOfStream())",
                   "-1 -1 [] true"},
        ScriptCase{"NotYetAtTheEnd", "r = reader('plain.txt')", "tostring(r:get_EndOfStream())", "false"},
        ScriptCase{"DiscardThenRewind",
                   "r = reader('lines.txt') r:Read() a = r:ReadToEnd() r:get_BaseStream():set_Position(0) "
                   "r:DiscardBufferedData()",
                   "r:ReadLine()", "one"},
        ScriptCase{"BlockReadNeverHasItsBuffer", "r = reader('plain.txt')", "err(r.Read_2, r, 0, 2)",
                   "~Buffer cannot be null."},
        ScriptCase{"ClosedReader", "r = reader('plain.txt') r:Close()", "err(r.ReadToEnd, r)",
                   "~Cannot read from a closed TextReader."},
        ScriptCase{"ClosingClosesTheStream",
                   "s = FileStream.FileStream(root .. '/plain.txt', 3) "
                   "StreamReader.StreamReader(s):Close()",
                   "err(s.ReadByte, s)", "~Cannot access a closed file."},
        ScriptCase{"OverFileInfoFails", "", "err(StreamReader.StreamReader, FileInfo.FileInfo(root .. '/plain.txt'))",
                   "~System.InvalidCastException"},
        ScriptCase{"OverNothingFails", "", "err(StreamReader.StreamReader, nil)", "~System.ArgumentNullException"},
        ScriptCase{"OverWriteOnlyStreamFails", "",
                   "err(StreamReader.StreamReader, FileStream.FileStream2(root .. '/plain.txt', 3, 2))",
                   "~Stream was not readable."},
        ScriptCase{"SelfOfAnotherClass", "", "err(StreamReader.Peek, writer('x.txt'))", "~nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The doubled backslashes leave \195\169 for Lua, whose decimal escapes make the bytes C3 A9;
// nothing precedes them in the file, so no mark is written. Write_2(nil) adds a zero character.
// PartOfAList counts from zero: start 1 and length 2 in {x, y, z} give 79 7A.
// NumbersAreNoCharacters expects just "true", as the refused lists leave the file empty.
// HeldUntilFlush gives "[]" before the flush and 68 69 after it, while with AutoFlush on the bytes
// are there without a flush call.
INSTANTIATE_TEST_SUITE_P(
    Writer, StreamTextBindings,
    ::testing::Values(
        ScriptCase{"Utf8WithoutMark", "w = writer('out.txt') w:Write_4('\\195\\169') w:Close()", "bytes('out.txt')",
                   "C3 A9"},
        ScriptCase{"OneCharacter", "w = writer('out.txt') w:Write_2(eacute) w:Write_2(nil) w:Close()",
                   "bytes('out.txt')", "C3 A9 00"},
        ScriptCase{"PartOfAList", "w = writer('out.txt') w:Write({c1, c2, c3}, 1, 2) w:Close()", "bytes('out.txt')",
                   "79 7A"},
        ScriptCase{"WholeList", "w = writer('out.txt') w:Write_3({c1, c2}) w:Close()", "bytes('out.txt')", "78 79"},
        ScriptCase{
            "NumbersAreNoCharacters",
            "w = writer('out.txt') e = err(w.Write_3, w, {65, 66}) f = err(w.Write, w, {65, 66}, 0, 2) w:Close()",
            "tostring(e:find('Specified cast') ~= nil and f:find('Specified cast') ~= nil) .. bytes('out.txt')",
            "true"},
        ScriptCase{"PartBeyondTheList", "w = writer('out.txt')", "err(w.Write, w, {c1}, 0, 2)",
                   "~Offset and length were out of bounds"},
        ScriptCase{"HeldUntilFlush", "w = writer('out.txt') w:Write_4('hi') a = peek('out.txt') w:Flush()",
                   "'[' .. a .. '] ' .. peek('out.txt')", "[] 68 69"},
        ScriptCase{"AutoFlushWritesAtOnce", "w = writer('out.txt') w:set_AutoFlush(true) w:Write_4('hi')",
                   "tostring(w:get_AutoFlush()) .. ' ' .. peek('out.txt')", "true 68 69"},
        ScriptCase{"NewWriterDoesNotAutoFlush", "w = writer('out.txt')", "tostring(w:get_AutoFlush())", "false"},
        ScriptCase{"ClosedWriter", "w = writer('out.txt') w:Close()", "err(w.Write_4, w, 'x')",
                   "~Cannot write to a closed TextWriter."},
        ScriptCase{"OverReadOnlyStreamFails", "",
                   "err(StreamWriter.StreamWriter, FileStream.FileStream2(root .. '/plain.txt', 3, 1))",
                   "~Stream was not writable."},
        ScriptCase{"BaseStreamAndEncoding", "w = writer('out.txt')",
                   "w:get_BaseStream():get_Name():sub(-7) .. ' ' .. w:get_Encoding():GetType().Name",
                   "out.txt UTF8Encoding"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
