// The file-stream binding through a real script VM: opening codes, block and byte transfers, range
// locks, begin/end transfers and the failures the scripts see.
#include <gtest/gtest.h>

#include "IOBindingFixture.h"
#include "bridge/LuaStatic.h"
#include "net/ByteArray.h"
#include "net/Octets.h"
#include "system/IO/AsyncResult.h"
#include "system/IO/FileStream.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace BindingTest {
namespace {

// Script helpers besides the fixture's: host(r) gives the address of the object behind r, hold(r)
// keeps a host reference to it, held() tells whether the one held last is spent and a read's.
class FileStreamBinding : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // The fixture's own reference to the object the scripts see as oct, so it lives through the
    // whole test whatever a script does with its global. WriteOctetsFailsTheCast passes it to
    // Write as the buffer: the cast fails and the new file keeps length 0.
    Ref<VASK::Common::Octets> octets;
    // Static because host, hold and held are captureless lambdas registered as plain functions,
    // which cannot reach a fixture instance. An object in this list has a holder outside the
    // script VM, so the binder does not make it into the next result. The list outlives a single
    // test, hence the clearing in TearDown.
    static inline std::vector<Ref<System::Object>> s_held;
    // The base fixture goes first, as dir, L, Run and SetGlobal are used right after it. abc.txt
    // is written anew for each case, so one that truncates or appends to it does not affect the
    // next.
    void SetUp() override {
        IOBindingFixture::SetUp();
        // Six bytes, 97 to 102: the expected length 6, the first two ReadByte answers 97 and 98,
        // and the end position given by Seek(0, 2) all come from this text.
        dir.Write("abc.txt", "abcdef");
        // Both names are globals, since setup and expression run as separate chunks and a local
        // would not reach the second. q is only a path: nothing is written there, which
        // CreateNewOnMissing and TruncateMissing depend on.
        Run("p = root .. '/abc.txt' q = root .. '/new.bin'");
        octets = MakeRef<VASK::Common::Octets>(8);
        SetGlobal("oct", octets.Get());
        // Answers the address as decimal text, because a script number is a double and holds
        // integers exactly only up to 2^53. A freed address can be used again, so a case that
        // expects two different objects, such as HeldByTheHostStaysAsItWas, keeps the first one
        // alive with hold.
        LuaDLL::lua_register(L, "host", [](LuaInterface::lua_State* state) {
            LuaDLL::lua_pushstring(
                state, std::to_string(reinterpret_cast<uintptr_t>(LuaInterface::LuaStatic::FindObj(state, 1))));
            return 1;
        });
        LuaDLL::lua_register(L, "hold", [](LuaInterface::lua_State* state) {
            // The new Ref is one more holder of the object. In HeldByTheHostStaysAsItWas this is
            // what makes the second BeginRead take a new object although the first result is
            // already spent.
            s_held.emplace_back(LuaInterface::LuaStatic::FindObj(state, 1));
            return 0;
        });
        LuaDLL::lua_register(L, "held", [](LuaInterface::lua_State* state) {
            // Needs an earlier hold in the same test, with an async result as its argument: back()
            // requires a non-empty list, and the cast result is used directly.
            const auto* result = System::As<System::IAsyncResult>(s_held.back().Get());
            // Two words are joined: "spent read" is a read already ended, "open write" would be a
            // write still to be ended.
            LuaDLL::lua_pushstring(
                state, std::string(result->Spent() ? "spent" : "open") + (result->IsRead() ? " read" : " write"));
            return 1;
        });
    }
    void TearDown() override {
        // The references go before the base fixture is taken down, so no host object is held past
        // its test and held() cannot report on one from an earlier case.
        s_held.clear();
        IOBindingFixture::TearDown();
    }
};

// Runs one table row: setup leaves its values in script globals, then the expression is evaluated
// to text and compared with the row's last string. err takes a function and its arguments
// separately, so an expected failure comes back as text, or as "no error" when the call succeeds.
// Rows with a leading ~ give just part of a longer text, such as "~already exists". The row's name
// becomes the test name, so it must be unique within its suite.
TEST_P(FileStreamBinding, Answer) {
    // setup must not be null, as its first character is read. A row without preparation gives an
    // empty string and goes straight to the expression.
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// Mode 2 creates, mode 3 opens, and Seek origin 2 is the end. WriteByte(257) keeps the low eight
// bits, 257 - 256 = 1, so the file holds 01. Positions drop their fraction toward zero: 3.9 gives
// 3 and -0.5 gives 0. Write(12, 0, 2) writes the number's text, bytes 31 32. Offset 2 plus count 3
// is 5, past the three bytes of 'abc', so that write is refused. BeginRead into a string reports 4
// bytes yet leaves the string as it was, unlike the ByteArray read below.
INSTANTIATE_TEST_SUITE_P(
    Transfers, FileStreamBinding,
    ::testing::Values(
        ScriptCase{"OpenExisting", "s = FileStream.FileStream(p, 3)",
                   "s:get_Length() .. ' ' .. s:get_Position() .. ' ' .. tostring(s:get_CanRead())", "6 0 true"},
        ScriptCase{"OpenMissing", "", "err(FileStream.FileStream, root .. '/missing', 3)",
                   "~System.IO.FileNotFoundException: Could not find file"},
        ScriptCase{"WriteStringNumberAndZero",
                   "s = FileStream.FileStream(q, 2) s:Write('abc', 0, 3) s:Write(12, 0, 2) s:Write('x\\0y', 0, 3) "
                   "s:Close()",
                   "hex(File.ReadAllText(q))", "61 62 63 31 32 78 00 79"},
        ScriptCase{"WriteBeyondTheBuffer", "s = FileStream.FileStream(q, 2)", "err(s.Write, s, 'abc', 2, 3)",
                   "~Offset and length were out of bounds"},
        ScriptCase{"WriteOctetsFailsTheCast", "s = FileStream.FileStream(q, 2) e = err(s.Write, s, oct, 0, 1)",
                   "tostring(e:find('Specified cast') ~= nil) .. ' ' .. s:get_Length()", "true 0"},
        ScriptCase{"ReadByteAtTheEnd", "s = FileStream.FileStream(p, 3) s:Seek(0, 2)", "s:ReadByte()", "-1"},
        ScriptCase{"ReadBytes", "s = FileStream.FileStream(p, 3)", "s:ReadByte() .. ' ' .. s:ReadByte()", "97 98"},
        ScriptCase{"SeekToEndGivesLength", "s = FileStream.FileStream(p, 3)", "s:Seek(0, 2)", "6"},
        ScriptCase{"PositionTruncates",
                   "s = FileStream.FileStream(p, 3) s:set_Position(3.9) a = s:get_Position() "
                   "s:set_Position(-0.5)",
                   "a .. ' ' .. s:get_Position()", "3 0"},
        ScriptCase{"WriteByteLowBits", "s = FileStream.FileStream(q, 2) s:WriteByte(257) s:Close()",
                   "hex(File.ReadAllText(q))", "01"},
        ScriptCase{"SetLength", "s = FileStream.FileStream(p, 3) s:SetLength(2) s:Close()", "File.ReadAllText(p)",
                   "ab"},
        ScriptCase{"BlockReadNeverHasItsBuffer", "s = FileStream.FileStream(p, 3)", "err(s.Read, s, 0, 3)",
                   "~Buffer cannot be null."},
        ScriptCase{"ClosedStream", "s = FileStream.FileStream(p, 3) s:Close()", "err(s.get_Length, s)",
                   "~Cannot access a closed file."},
        ScriptCase{"NameAndHandle", "s = FileStream.FileStream(p, 3)",
                   "tostring(s:get_Name() == p) .. ' ' .. type(s:get_Handle()) .. ' ' .. type(s:get_SafeFileHandle())",
                   "true userdata userdata"},
        ScriptCase{"BeginReadIntoStringLeavesIt",
                   "s = FileStream.FileStream(p, 3) b = 'zzzz' r = s:BeginRead(b, 0, 4, nil, 'state')",
                   "s:EndRead(r) .. ' ' .. b", "4 zzzz"},
        ScriptCase{"EndReadTwice", "s = FileStream.FileStream(p, 3) r = s:BeginRead('zz', 0, 2, nil, nil) s:EndRead(r)",
                   "err(s.EndRead, s, r)", "~EndRead can only be called once"},
        ScriptCase{"BeginWriteThenEnd",
                   "s = FileStream.FileStream5(q, 2, 3, 0, 4096, true) r = s:BeginWrite('hello', 1, 3, nil, nil) "
                   "s:EndWrite(r) s:Close()",
                   "File.ReadAllText(q)", "ell"},
        ScriptCase{"SelfNil", "", "err(FileStream.ReadByte, nil)", "~nullobj call"},
        ScriptCase{"SelfNumber", "", "err(FileStream.ReadByte, 5)", "~nullobj call"},
        ScriptCase{"SelfString", "", "err(FileStream.ReadByte, 'x')", "~nullobj call"},
        ScriptCase{"SelfFileInfo", "", "err(FileStream.ReadByte, FileInfo.FileInfo(p))", "~nullobj call"},
        ScriptCase{"SelfPlainTable", "", "err(FileStream.ReadByte, {})", "~GetObj: table with no wlua special type"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode, access and share codes: each opening either works or fails with the library's reason.
INSTANTIATE_TEST_SUITE_P(
    Codes, FileStreamBinding,
    ::testing::Values(
        ScriptCase{"CreateNewOnExisting", "", "err(FileStream.FileStream, p, 1)", "~already exists"},
        ScriptCase{"CreateNewOnMissing", "FileStream.FileStream(q, 1):Close()", "tostring(File.Exists(q))", "true"},
        ScriptCase{"CreateTruncates", "FileStream.FileStream(p, 2):Close()", "'[' .. File.ReadAllText(p) .. ']'", "[]"},
        ScriptCase{"OpenOrCreateKeeps", "FileStream.FileStream(p, 4):Close()", "File.ReadAllText(p)", "abcdef"},
        ScriptCase{"TruncateMissing", "", "err(FileStream.FileStream, q, 5)", "~FileNotFoundException"},
        ScriptCase{"AppendWritesAtTheEnd", "s = FileStream.FileStream(p, 6) s:Write('gh', 0, 2) s:Close()",
                   "File.ReadAllText(p)", "abcdefgh"},
        ScriptCase{"AppendCannotSeekBack", "s = FileStream.FileStream(p, 6)", "err(s.Seek, s, 0, 0)",
                   "~Unable seek backward"},
        ScriptCase{"AppendWithReadAccess", "", "err(FileStream.FileStream2, p, 6, 3)",
                   "~Append access can be requested only in write-only mode."},
        ScriptCase{"CreateWithReadAccess", "", "err(FileStream.FileStream2, p, 2, 1)",
                   "~Combining FileMode: Create with FileAccess: Read is invalid."},
        ScriptCase{"ReadOnlyCannotWrite", "s = FileStream.FileStream2(p, 3, 1)", "err(s.WriteByte, s, 1)",
                   "~Stream does not support writing."},
        ScriptCase{"WriteOnlyCannotRead", "s = FileStream.FileStream2(p, 3, 2)", "err(s.ReadByte, s)",
                   "~Stream does not support reading."},
        ScriptCase{"BadMode", "", "err(FileStream.FileStream, p, 7)", "~Enum value was out of legal range"},
        ScriptCase{"BadAccess", "", "err(FileStream.FileStream2, p, 3, 4)", "~Enum value was out of legal range"},
        ScriptCase{"BadShare", "", "err(FileStream.FileStream3, p, 3, 1, 8)", "~Enum value was out of legal range"},
        ScriptCase{"BadBufferSize", "", "err(FileStream.FileStream4, p, 3, 1, 1, 0)", "~Positive number required."},
        ScriptCase{"NilPath", "", "err(FileStream.FileStream, nil, 3)", "~System.ArgumentException: Empty path"},
        ScriptCase{"UnsharedRefusesReaders", "a = FileStream.FileStream3(p, 3, 1, 0)",
                   "err(FileStream.FileStream3, p, 3, 1, 1)", "~being used by another process"},
        ScriptCase{"ReadSharedAdmitsReaders", "a = FileStream.FileStream3(p, 3, 1, 1)",
                   "err(FileStream.FileStream3, p, 3, 1, 1)", "no error"},
        ScriptCase{"ReadSharedRefusesWriters", "a = FileStream.FileStream3(p, 3, 1, 1)",
                   "err(FileStream.FileStream3, p, 3, 3, 3)", "~being used by another process"},
        ScriptCase{"SecondMustShareTheFirstAccess", "a = FileStream.FileStream3(p, 3, 3, 3)",
                   "err(FileStream.FileStream3, p, 3, 1, 1)", "~being used by another process"},
        ScriptCase{"ClosingReleasesTheShare", "a = FileStream.FileStream3(p, 3, 1, 0) a:Close()",
                   "err(FileStream.FileStream3, p, 3, 1, 0)", "no error"},
        ScriptCase{"RefusedTruncateChangesNothing",
                   "a = FileStream.FileStream3(p, 3, 1, 1) e = err(FileStream.FileStream3, p, 2, 3, 3)",
                   "File.ReadAllText(p)", "abcdef"},
        ScriptCase{"DefaultShareIsRead", "a = FileStream.FileStream(p, 3)",
                   "err(FileStream.FileStream3, p, 3, 1, 3) .. '|' .. err(FileStream.FileStream2, p, 3, 3)",
                   "~no error|System.IO.IOException: The process cannot access the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A range locked by one stream is refused to another until it is unlocked.
INSTANTIATE_TEST_SUITE_P(
    Locks, FileStreamBinding,
    ::testing::Values(ScriptCase{"LockedRangeRefused",
                                 "a = FileStream.FileStream3(p, 3, 3, 3) b = FileStream.FileStream3(p, 3, 3, 3) "
                                 "a:Lock(0, 4)",
                                 "err(b.Lock, b, 2, 2)", "~has locked a portion of the file"},
                      ScriptCase{"OtherRangeFree",
                                 "a = FileStream.FileStream3(p, 3, 3, 3) b = FileStream.FileStream3(p, 3, 3, 3) "
                                 "a:Lock(0, 2)",
                                 "err(b.Lock, b, 2, 2)", "no error"},
                      ScriptCase{"UnlockFrees",
                                 "a = FileStream.FileStream3(p, 3, 3, 3) b = FileStream.FileStream3(p, 3, 3, 3) "
                                 "a:Lock(0, 4) a:Unlock(0, 4)",
                                 "err(b.Lock, b, 0, 4)", "no error"},
                      ScriptCase{"CloseFrees",
                                 "a = FileStream.FileStream3(p, 3, 3, 3) b = FileStream.FileStream3(p, 3, 3, 3) "
                                 "a:Lock(0, 4) a:Close()",
                                 "err(b.Lock, b, 0, 4)", "no error"},
                      ScriptCase{"NegativeRange", "a = FileStream.FileStream(p, 3)", "err(a.Lock, a, -1, 2)",
                                 "~Non-negative number required."}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the buffer kind that does receive its bytes: the script passes a host object, and the
// read fills the very array that the C++ side inspects afterwards.
TEST_F(IOBindingFixture, AsynchronousReadFillsTheByteArray) {
    dir.Write("data.bin", "wxyz");
    // Six dots around a four-byte read at offset 1: indexes 1 to 4 are overwritten, while the dots
    // at 0 and 5 must survive. A wrong offset or too many bytes would show in the final text.
    auto array = MakeRef<ByteArray>(std::vector<uint8_t>(6, '.'));
    SetGlobal("ba", array.Get());
    // After the path come mode 3 (open), access 1 (read), share 1 (read), the buffer size and the
    // asynchronous flag. The 7 is the state object, which plays no part in the transfer. EndRead
    // has to run before the checks below, since only then is the transfer known to be complete.
    Run("s = FileStream.FileStream5(root .. '/data.bin', 3, 1, 1, 4096, true) "
        "r = s:BeginRead(ba, 1, 4, nil, 7) n = s:EndRead(r)");
    EXPECT_EQ(Eval("n"), "4");
    EXPECT_EQ(std::string(array->bytes->begin(), array->bytes->end()), ".wxyz.");
    EXPECT_EQ(Eval("tostring(s:get_IsAsync())"), "true");
}

// A script loop of 100,000 begin/end reads drops each result at once: the results leave nothing for
// the collector to find, so the host objects bound for the scripts never pile up.
TEST_F(IOBindingFixture, AHundredThousandBlockReadsLeaveNoDeadResultsBehind) {
    dir.Write("data.bin", "wxyz");
    // Gives the scripts the size of the host's object map, so the loop can measure itself while it
    // runs. A single look after the loop would miss a peak that a later collection had removed.
    LuaDLL::lua_register(L, "bound", [](LuaInterface::lua_State* state) {
        LuaDLL::lua_pushnumber(state, static_cast<double>(LuaInterface::LuaStatic::objs.size()));
        return 1;
    });
    // The full collection runs before base is taken, so leftovers of earlier chunks do not distort
    // the measure. Seek(0, 0) is needed in each round: the file has four bytes, and without it the
    // second read would already give 0. Growth is sampled on each hundredth round, 1,000 times in
    // all, and the largest value is kept.
    Run("s = FileStream.FileStream(root .. '/data.bin', 3) b = 'zzzz' collectgarbage() "
        "base, peakHeld, total = bound(), 0, 0 "
        "for i = 1, 100000 do "
        "  total = total + s:EndRead(s:BeginRead(b, 0, 4, nil, nil)) s:Seek(0, 0) "
        "  if i % 100 == 0 then peakHeld = math.max(peakHeld, bound() - base) end "
        "end");
    // 100,000 rounds of 4 bytes each. A lower total means that some read came back short.
    EXPECT_EQ(Eval("total"), "400000");
    // One object above base is tolerated, which leaves room for a single result kept for reuse
    // between transfers. Results waiting for the collector would push the sampled peak higher.
    EXPECT_LE(std::stoi(Eval("peakHeld")), 1) << "results bound for the scripts at the peak";
}

// Results still to be handed back keep their own userdata: transfers begun together end with their
// own counts, in any order, and each can be ended once only.
TEST_F(IOBindingFixture, TransfersBegunTogetherEachEndWithTheirOwnResult) {
    // Ten bytes, shared out in the order of the BeginRead calls: r1 takes 4, r2 takes 2, and r3
    // asks for 6 but finds only 4 left.
    dir.Write("data.bin", "0123456789");
    // All three begin before one is ended, so there is no spent result to reuse and each needs its
    // own object. The second EndRead(r1) is tried before r4 begins: a spent result can be made
    // into the next one, and r1 might then stand for r4's open transfer.
    Run("s = FileStream.FileStream(root .. '/data.bin', 3) "
        "r1 = s:BeginRead('zzzz', 0, 4, nil, 'one') r2 = s:BeginRead('zz', 0, 2, nil, 'two') "
        "r3 = s:BeginRead('zzzzzz', 0, 6, nil, 'three') "
        "same = tostring(r1 == r2 or r2 == r3 or r1 == r3) "
        "counts = s:EndRead(r2) .. ' ' .. s:EndRead(r3) .. ' ' .. s:EndRead(r1) "
        "again = err(s.EndRead, s, r1) "
        "r4 = s:BeginRead('z', 0, 1, nil, 'four') last = s:EndRead(r4)");
    EXPECT_EQ(Eval("same"), "false");
    // Listed in the order of the EndRead calls, r2, r3, r1. The counts still follow the order in
    // which the reads began.
    EXPECT_EQ(Eval("counts"), "2 4 4");
    EXPECT_NE(Eval("again").find("EndRead can only be called once"), std::string::npos) << Eval("again");
    // r4 asks for one byte at position 10 of 10. A read at the end gives 0 and is no error.
    EXPECT_EQ(Eval("last"), "0");
}

// The binder's spent result is made into the next one when nothing else holds it; else, or while a
// result is still to be handed back, the next transfer gets a new object.
INSTANTIATE_TEST_SUITE_P(
    SpentResults, FileStreamBinding,
    ::testing::Values(
        ScriptCase{"LoopKeepsOneObject",
                   "s = FileStream.FileStream(p, 3) r = s:BeginRead('zz', 0, 2, nil, nil) h = host(r) "
                   "n1 = s:EndRead(r) r2 = s:BeginRead('zzz', 0, 3, nil, nil) n2 = s:EndRead(r2)",
                   "tostring(host(r2) == h) .. ' ' .. tostring(r == r2) .. ' ' .. n1 .. ' ' .. n2", "true true 2 3"},
        ScriptCase{"MadeAnewEndsOnce",
                   "s = FileStream.FileStream(p, 3) s:EndRead(s:BeginRead('zz', 0, 2, nil, nil)) "
                   "r = s:BeginRead('zz', 0, 2, nil, nil) n = s:EndRead(r)",
                   "err(s.EndRead, s, r) .. ' ' .. n",
                   "~FileStream.EndRead: EndRead can only be called once for each asynchronous operation. 2"},
        ScriptCase{"HeldByTheHostStaysAsItWas",
                   "s = FileStream.FileStream(p, 3) r = s:BeginRead('zz', 0, 2, nil, nil) s:EndRead(r) hold(r) "
                   "h = host(r) r2 = s:BeginRead('zzz', 0, 3, nil, nil) n = s:EndRead(r2)",
                   "tostring(host(r2) ~= h) .. ' ' .. n .. ' ' .. held()", "true 3 spent read"},
        ScriptCase{"OtherStreamsSpare",
                   "a = FileStream.FileStream3(p, 3, 1, 1) b = FileStream.FileStream3(p, 3, 1, 1) "
                   "a:EndRead(a:BeginRead('zz', 0, 2, nil, nil)) r = b:BeginRead('zzz', 0, 3, nil, nil)",
                   "err(a.EndRead, a, r) .. ' ' .. b:EndRead(r)",
                   "~IAsyncResult object did not come from the corresponding async method on this type. 3"},
        ScriptCase{"WriteMadeIntoARead",
                   "s = FileStream.FileStream3(q, 4, 3, 0) s:EndWrite(s:BeginWrite('xyz', 0, 3, nil, nil)) "
                   "s:Seek(0, 0) r = s:BeginRead('zzzz', 0, 4, nil, nil)",
                   "err(s.EndWrite, s, r) .. ' ' .. s:EndRead(r)",
                   "~IAsyncResult object did not come from the corresponding async method on this type. 3"},
        ScriptCase{"FailedBeginLeavesTheSpare",
                   "s = FileStream.FileStream(p, 3) r = s:BeginRead('zz', 0, 2, nil, nil) s:EndRead(r) h = host(r) "
                   "e = err(s.BeginRead, s, 'zz', 1, 5, nil, nil) r2 = s:BeginRead('zz', 0, 2, nil, nil)",
                   "e .. ' ' .. tostring(host(r2) == h) .. ' ' .. s:EndRead(r2)",
                   "~Offset and length were out of bounds for the array. true 2"},
        ScriptCase{"AsynchronousLoop",
                   "s = FileStream.FileStream5(p, 3, 1, 1, 4096, true) counts = {} "
                   "for i = 1, 4 do counts[i] = s:EndRead(s:BeginRead('zz', 0, 2, nil, i)) end",
                   "table.concat(counts, ' ')", "2 2 2 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Locks cases use two streams of one process; here the second stream belongs to a forked
// child. The child's memory is a copy, so a failed expectation there would not reach the parent,
// and the answer travels back as an exit code.
TEST_F(IOBindingFixture, ALockHoldsAgainstAnotherProcessToo) {
    dir.Write("shared.bin", "0123456789");
    // Access 3 and share 3 leave the child's own read-write open free to succeed, so the range
    // lock is what refuses it.
    Run("a = FileStream.FileStream3(root .. '/shared.bin', 3, 3, 3) a:Lock(0, 10)");
    const pid_t child = ::fork();
    // The child must leave by _exit and not return into the test: it would go on with the
    // fixture's TearDown and the remaining tests as a second runner.
    if (child == 0) {
        // The child sees the lock of its parent's open file description as a conflict.
        System::IO::FileStream other(At("shared.bin"), System::IO::FileMode::Open, System::IO::FileAccess::ReadWrite,
                                     System::IO::FileShare::ReadWrite);
        // A refusal is the wanted outcome, so the exception maps to exit code 0 and a granted lock
        // to 1.
        try {
            other.Lock(0, 10);
        } catch (const System::IO::IOException&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = -1;
    // Waits for the child before the fixture is taken down. The check is fatal because status says
    // nothing unless waitpid returned this child.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first. A child
    // ended by a signal fails the test as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace BindingTest
