// Protocol record, replay and statistics from a real VM: the report of a recording as a table of
// files and their lines, a recording made and replayed through the scripts' writer and reader, the
// statistics file, the keep-alive check and the move calls.
#include <gtest/gtest.h>

#include <cstring>

#include "GameUtilServicesFixture.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/game/ECGameSession.h"
#include "support/PlantedLinks.h"
#include "world/entity/ECHostComponentInfo.h"

namespace ScriptApiTest {
namespace {

// A protocol file's bytes, written field by field.
struct ProtocolFile {
    std::vector<uint8_t> bytes;
    ProtocolFile() {
        // The header is one integer and six floats, 28 bytes. The script test below starts its
        // file with 1 instead and still gets a normal report, so this integer is not taken as a
        // tag.
        Int(7);
        for (int i = 0; i < 6; ++i) Float(1.5f);
    }
    ProtocolFile& Int(int32_t v) { return Raw(&v, 4); }
    ProtocolFile& Float(float v) { return Raw(&v, 4); }
    // Appends the bytes as they lie in memory, so numbers go out in the byte order of the machine
    // running the test. The other writers end up here or append to the same vector, and they
    // return the object so that calls can be chained in file order.
    ProtocolFile& Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    ProtocolFile& Frame(float time) { return Int(2).Float(time); }
    // The time follows the payload, not the type: tag 1, type, length, payload, time. An entry
    // with 3 payload bytes takes 4 + 4 + 4 + 3 + 4 = 19 bytes.
    ProtocolFile& Entry(int32_t type, const std::vector<uint8_t>& payload, float time) {
        Int(1).Int(type).Int(static_cast<int32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return Float(time);
    }
    // A game-data protocol's payload: the command bytes as length-prefixed octets (one length byte).
    ProtocolFile& GameData(uint16_t command, float time) {
        // The leading 3 counts the two command bytes, low byte first, and one extra byte. Command
        // 26 becomes 3, 26, 0, 9.
        return Entry(34, {3, static_cast<uint8_t>(command & 0xFF), static_cast<uint8_t>(command >> 8), 9}, time);
    }
    // Tag 0 must be the last thing in the file; the case BytesAfterTheEnd shows that anything
    // behind it is reported as wrong.
    ProtocolFile& End() { return Int(0); }
};

struct ReportCase {
    const char* name;
    // Held by value: the chained calls return a reference to a temporary, and this copy keeps the
    // bytes once that temporary is gone.
    ProtocolFile file;
    const char* report;
    bool wrong = false;  // "wrong proto file" is logged
};

class ProtocolReport : public ServicesFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ProtocolReport, Lines) {
    WriteBytes(assets.Path() / "protocol.dat", GetParam().file.bytes);
    // Counting with select tells a call that returns nothing from one that returns nil.
    EXPECT_EQ(Eval("select('#', GameUtil.ReportProtocolRecord())"), "0");
    // A damaged file still leaves the lines written before the damage, so the wrong cases compare
    // text as well.
    EXPECT_EQ(FileText(assets.Path() / "protolog.txt"), GetParam().report);
    // Compares both ways: a well-formed file must not log the message either.
    EXPECT_EQ(Logged("wrong proto file") > 0, GetParam().wrong) << EngineLog();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolReport,
    ::testing::Values(
        ReportCase{"FramesAroundACommand", ProtocolFile().Frame(0).GameData(26, 0.0125f).Frame(0.04f).End(),
                   "frame 0 time = 0\r\n    cmd = 26 time = 12\r\nframe 1 time = 40\r\n"},
        ReportCase{"AnotherTypeIsAProLine", ProtocolFile().Entry(90, {1}, 2.5f).End(), "    pro = 90 time = 2500\r\n"},
        ReportCase{"Type502ReadsBigEndian", ProtocolFile().Entry(502, {0x01, 0x02, 0xFF}, 0).End(),
                   "    ds = 258 time = 0\r\n"},
        ReportCase{"Tags3And7AreSkipped",
                   ProtocolFile()
                       .Int(3)
                       .Float(1)
                       .Float(2)
                       .Float(3)
                       .Int(7)
                       .Float(1)
                       .Float(2)
                       .Float(3)
                       .Float(4)
                       .Float(5)
                       .Float(6)
                       .Frame(0.001f)
                       .End(),
                   "frame 0 time = 1\r\n"},
        ReportCase{"NegativeAndNaNTimes", ProtocolFile().Frame(-0.0019f).Frame(std::nanf("")).End(),
                   "frame 0 time = -1\r\nframe 1 time = 0\r\n"},
        ReportCase{"BytesAfterTheEnd", ProtocolFile().Frame(0).End().Int(5), "frame 0 time = 0\r\n", true},
        ReportCase{"CutInsideAnEntry", ProtocolFile().Frame(0).Int(1).Int(90).Int(100), "frame 0 time = 0\r\n", true},
        ReportCase{"AGameDataEntryWithoutItsCode", ProtocolFile().Entry(34, {1, 5}, 0).End(), "", true}),
    [](const auto& info) { return std::string(info.param.name); });

class GameUtilProtocol : public ServicesFixture {
protected:
    void TearDown() override {
        // Ends a recording that a failed test may have left open. It needs the VM, so it must run
        // before the base class tears that down.
        Run("GameUtil.RecordProtocolEnd()");
        // These three are static and outlive the fixture; left set, they would carry one test's
        // statistics into the next.
        GameLuaInterface::m_bProtoStaticEnable = false;
        GameLuaInterface::protocols.clear();
        GameLuaInterface::proto_times.clear();
        ServicesFixture::TearDown();
    }
    // Pushes a received protocol of `type` with that body as the global `name`.
    void Protocol(const char* name, int32_t type, const std::vector<uint8_t>& body) {
        auto stream = MakeRef<VASK::Common::OctetsStream>(VASK::Common::Octets(std::span<const uint8_t>(body)));
        // The push leaves the object on top of the Lua stack and lua_setglobal pops it, so the two
        // calls must stay together and in this order.
        LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<VASK::CommonData>(type, stream).Get());
        LuaInterface::LuaDLL::lua_setglobal(L, name);
    }
};

TEST_F(GameUtilProtocol, RecordedAndReplayedInTheScriptsOrder) {
    // The zero byte in the middle shows that the body is handled by length and not as a text that
    // ends at zero.
    Protocol("p", 90, {0xAA, 0x00, 0xBB});
    // The script writes the tag and the time itself, while RecordProtocol puts type, length and
    // body between them. Both must write at the same position of one file, or the entry falls
    // apart.
    Run(R"(
        local w = GameUtil.RecordProtocolBegin()
        w:WriteInt32(1) for i = 1, 6 do w:WriteSingle(0) end
        w:WriteInt32(2) w:WriteSingle(0.5)
        w:WriteInt32(1) GameUtil.RecordProtocol(p) w:WriteSingle(0.75)
        w:WriteInt32(0)
        GameUtil.RecordProtocolEnd()
    )");
    // Header 4 + 24, frame 8, entry tag 4, type and length 8, body 3, time 4, end tag 4: 59 bytes.
    EXPECT_EQ(FileText(assets.Path() / "protocol.dat").size(), 4u + 24u + 8u + 4u + 8u + 3u + 4u + 4u);
    // Mirrors the writing order. ReadProtocol takes type, length and body, which leaves the reader
    // at the time, so ReadSingle must come after it.
    Run(R"(
        local r = GameUtil.ReplayProtocolBegin()
        r:ReadInt32() for i = 1, 6 do r:ReadSingle() end
        got = {}
        while true do
            local tag = r:ReadInt32()
            if tag == 0 then break end
            if tag == 1 then
                local msg, type = GameUtil.ReadProtocol()
                got[#got + 1] = 'pro ' .. type .. ' ' .. GameUtil.GetProtoStream(msg):size() .. ' ' .. r:ReadSingle()
            else
                got[#got + 1] = 'frame ' .. r:ReadSingle()
            end
        end
        GameUtil.ReplayProtocolEnd()
    )");
    EXPECT_EQ(Eval("table.concat(got, ';')"), "frame 0.5;pro 90 3 0.75");
    Run("GameUtil.ReportProtocolRecord()");
    EXPECT_EQ(FileText(assets.Path() / "protolog.txt"), "frame 0 time = 500\r\n    pro = 90 time = 750\r\n");
}

TEST_F(GameUtilProtocol, WithoutAnOpenFile) {
    Protocol("p", 90, {});
    EXPECT_EQ(Eval("select('#', GameUtil.ReadProtocol())"), "0");
    EXPECT_EQ(Logged("proto_br == null"), 1);
    // Two calls but one log line: only one of them complains about the missing file.
    Run("GameUtil.RecordProtocol(p) GameUtil.RecordProtocolFlush()");
    EXPECT_EQ(Logged("proto_bw == null"), 1);
    EXPECT_EQ(ErrorOf("GameUtil.RecordProtocol(1)").rfind("Lua traceback:", 0), 0u);
    // No recording to replay, and no file to report: nil.
    EXPECT_EQ(Eval("GameUtil.ReplayProtocolBegin()"), "nil");
    EXPECT_EQ(Eval("GameUtil.ReportProtocolRecord()"), "nil");
    EXPECT_EQ(FileText(assets.Path() / "protolog.txt"), "<missing>");
    // A file cut off before a protocol's bytes ends the read with an error, not a read past it.
    WriteBytes(assets.Path() / "protocol.dat", ProtocolFile().Int(1).Int(90).Int(50).bytes);
    // Seven reads of a float, not six: the header has six, and the seventh consumes the entry's
    // tag. ReadProtocol then meets type 90 and a length of 50 with no bytes behind it.
    Run("r = GameUtil.ReplayProtocolBegin() r:ReadInt32() for i = 1, 7 do r:ReadSingle() end");
    EXPECT_NE(ErrorOf("GameUtil.ReadProtocol()"), "");
}

TEST_F(GameUtilProtocol, StatisticsFile) {
    // This file lands in the working directory, not in the temporary assets folder, so the test
    // removes it itself at the end.
    const auto csv = std::filesystem::current_path() / "prot_static.csv";
    WriteBytes(csv, std::vector<uint8_t>(200, 'x'));  // an older, longer file goes
    Run("GameUtil.ProtocolStatistic(true)");
    EXPECT_TRUE(GameLuaInterface::m_bProtoStaticEnable);
    Run("GameUtil.ProtocolStatistic(false)");
    EXPECT_EQ(FileText(csv), "");
    EXPECT_EQ(Logged("======= Protocol Statistic Start======="), 1);
    EXPECT_EQ(Logged("======= Protocol Statistic End======="), 1);

    // Counts and total times by type. The last column is the average, 10.0 / 4 = 2.5, and the row
    // of 3 comes first although 26 is given first.
    GameLuaInterface::protocols = {{26, 4}, {3, 1}};
    GameLuaInterface::proto_times = {{26, 10.0}, {3, 0.1}};
    // A missing argument acts like false: the file is written and the switch stays off.
    Run("GameUtil.ProtocolStatistic()");
    EXPECT_EQ(FileText(csv), "3,1,0.1\n26,4,2.5\n");
    EXPECT_FALSE(GameLuaInterface::m_bProtoStaticEnable);
    EXPECT_EQ(GameLuaInterface::protocols.size(), 2u);  // kept until switched on again
    Run("GameUtil.ProtocolStatistic(true)");
    EXPECT_TRUE(GameLuaInterface::protocols.empty());
    std::filesystem::remove(csv);
}

// A link planted at a report's name is replaced by the report, never written through.
TEST_F(GameUtilProtocol, ReportsReplaceALinkAtTheirName) {
    std::filesystem::create_directories(assets.Path());
    const auto victim = assets.Path() / "victim";
    WriteBytes(victim, {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'});
    // A recording of header and end tag alone gives a report without lines; with the counts
    // cleared too, both files are expected empty.
    WriteBytes(assets.Path() / "protocol.dat", ProtocolFile().End().bytes);
    GameLuaInterface::protocols.clear();
    const std::filesystem::path reports[] = {assets.Path() / "protolog.txt",
                                             std::filesystem::current_path() / "prot_static.csv"};
    for (const auto& at : reports) {
        // A leftover file must go first, since create_symlink fails when the name is taken.
        std::filesystem::remove(at);
        std::filesystem::create_symlink(victim, at);
    }
    Run("GameUtil.ReportProtocolRecord() GameUtil.ProtocolStatistic(false)");
    EXPECT_EQ(FileText(victim), "untouched");
    for (const auto& at : reports) {
        EXPECT_FALSE(std::filesystem::is_symlink(at)) << at;
        EXPECT_EQ(FileText(at), "") << at;
    }
    std::filesystem::remove(reports[1]);
}

// A link planted at the recording's name, symbolic or hard, is never written through: the recording
// starts as a new file of its own, and what the link names keeps its bytes.
TEST_F(GameUtilProtocol, TheRecordingNeverWritesThroughALink) {
    std::filesystem::create_directories(assets.Path());
    const auto victim = outside.Path() / "victim";
    const auto recording = assets.Path() / "protocol.dat";
    const PlantedLink planted[] = {kPlantedLinks[0], kPlantedLinks[1], kDanglingLink};
    for (const PlantedLink& p : planted) {
        SCOPED_TRACE(p.name);
        // Written anew in each round, because the dangling case leaves no victim behind.
        WriteBytes(victim, {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'});
        std::filesystem::remove(recording);
        p.plant(victim, recording);
        Run("local w = GameUtil.RecordProtocolBegin() w:WriteInt32(0) GameUtil.RecordProtocolEnd()");
        // For the dangling link, "<missing>" proves that opening the recording did not create the
        // file the link points to.
        EXPECT_EQ(FileText(victim), std::string_view(p.name) == "dangling link" ? "<missing>" : "untouched");
        EXPECT_FALSE(std::filesystem::is_symlink(recording));
        // The length is given explicitly, as a literal of zero bytes would end at the first one.
        EXPECT_EQ(FileText(recording), std::string(4, '\0'));
    }
}

TEST_F(GameUtilProtocol, MoveCalls) {
    host.asked.clear();
    // The stamp is kept to one byte: 257 wraps to 1, -1 to 255, and 0/0, which is NaN, becomes 0.
    Run("GameUtil.SetMoveStampSn(257) GameUtil.SetMoveStampSn(-1) GameUtil.SetMoveStampSn(0/0)");
    EXPECT_EQ(host.moveStamps, (std::vector<int>{1, 255, 0}));
    // Starts from a value other than zero so that the reset can be seen.
    ECHostComponentInfo::m_fSyncPushMoveTimer = 3;
    Run("GameUtil.RestHostComponentInfo()");
    EXPECT_EQ(ECHostComponentInfo::m_fSyncPushMoveTimer, 0.0f);
}

// The check sends a keep-alive and remembers when; a second check with no reply in between breaks
// the link, and a reply in between keeps it.
TEST_F(GameUtilProtocol, KeepAliveCheck) {
    VornicEngine::ManualClock clock;
    VornicEngine::ClockService::Scope scope(clock);
    clock.AdvanceSeconds(5);
    ECGameSession& session = ECGameSession::Instance();
    const Ref<VASK::GameClient>& client = session.NetMan();
    ASSERT_TRUE(client);
    // The client belongs to a shared session, so both stamps are cleared before the first check.
    client->SetLastSendAlive(0);
    client->SetLastRecvAlive(0);
    Run("GameUtil.CheckIsLinkBroken()");
    EXPECT_EQ(client->LastSendAlive(), 5000);
    EXPECT_FALSE(session.IsLinkBroken());

    clock.AdvanceSeconds(1);
    // The reply at 5500 ms is later than the send at 5000, so the check at 6000 sends again.
    client->SetLastRecvAlive(5500);
    Run("GameUtil.CheckIsLinkBroken()");
    EXPECT_EQ(client->LastSendAlive(), 6000);

    const int32_t before = session.LinkBrokenEvent();
    // Now 7000 ms: the last reply, 5500, is older than the last send, 6000, so the link counts as
    // broken and the send stamp stays.
    clock.AdvanceSeconds(1);
    Run("GameUtil.CheckIsLinkBroken()");
    EXPECT_EQ(client->LastSendAlive(), 6000);  // nothing sent
    EXPECT_EQ(session.LinkBrokenEvent(), 1) << before;
    // Clears the unanswered send, which would otherwise stay in the shared client for later tests.
    client->SetLastSendAlive(0);
}

}  // namespace
}  // namespace ScriptApiTest
