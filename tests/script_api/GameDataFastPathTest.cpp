// The GameUtil frame and its game-data fast path from a real VM: the registration, the frame
// functions, and each decoded command kind read by table (bytes after the last field ignored, a
// short body an error), the general handler, the filter list, the reused tables, the statistics
// and the handle forgotten after the call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../bridge/BridgeFixture.h"
#include "bindings/Lua_Register.h"
#include "engine/core/Clock.h"
#include "net/CommonData.h"
#include "net/commands/BinaryWriter.h"
#include "net/game/ECGameSession.h"
#include "script_api/GameLuaInterface.h"

namespace ScriptApiTest {
namespace {

using namespace BridgeTest;

// A game-data command's little-endian bytes.
struct Payload {
    // The writer is built on this vector, so bytes has to be declared, and thereby constructed,
    // before w.
    std::vector<uint8_t> bytes;
    VASK::BinaryWriter w{bytes};
    // The command type comes first in two bytes, low byte first: type 26 becomes 1A 00.
    explicit Payload(uint16_t type) { w.Write(type); }
    // The argument's type decides how many bytes are written, which is why the cases spell out
    // int32_t, uint16_t and so on. A bare integer literal would go out as a four-byte int and
    // shift every field after it.
    template <typename T>
    Payload& operator<<(T v) {
        w.Write(v);
        return *this;
    }
};

// A received game-data protocol: its body is the payload as a length-prefixed byte string.
Ref<VASK::CommonData> GameData(const std::vector<uint8_t>& payload) {
    auto body = MakeRef<VASK::Common::OctetsStream>();
    body->marshal(VASK::Common::Octets(std::span<const uint8_t>(payload)));
    auto protocol = MakeRef<VASK::CommonData>(34, body);
    // A fixed receive time, which the time stamp test expects to find again in what its handler is
    // given.
    protocol->Syncinfo.RecvTime = 1234.5;
    return protocol;
}

// Handlers that write what they got into `got`, tables field by field in a fixed order.
constexpr const char* kHandlers = R"(
got = ''
local function put(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
    got = got .. table.concat(t, ' ') .. ';' end
local function fields(t, keys) local out = {} for i, k in ipairs(keys) do out[i] = k .. '=' .. tostring(t[k]) end
    return table.concat(out, ' ') end
function OnObjectMove(...) put('move', ...) end
function OnObjectTurn(...) put('turn', ...) end
function OnObjectNotifyPropDelta(z, id, n, t) put('delta', z, id, n, t[1], t[2], t[3], t[4], t[5]) end
function OnPlayerEnterTeamFollow(...) put('enter', ...) end
function OnPlayerLeaveTeamFollow(...) put('leave', ...) end
function OnObjectStopSession(...) put('stop', ...) end
function OnObjectBeHurt(...) put('hurt', ...) end
function OnPlayerTeamFollowMove(...) put('follow', ...) end
function OnObjectPerformSkill(z, t) put('perform', z, fields(t, {'who', 'skill', 'stage', 'extra_flag',
    'target_count', 'selfpos_change', 'self_pos_x', 'self_pos_z', 'selfdir_change', 'skillmove_dir', 'persist_move',
    'perform_time', 'has_firstperformpos', 'perform_target_id', 'perform_pos_y'}),
    tostring(t.target_ids[1]) .. ',' .. tostring(t.target_ids[2]) .. ',' .. tostring(t.target_ids[3])) end
function OnObjectBeAttacked(z, t) put('attacked', z, fields(t, {'attacker_id', 'target_id', 'damage', 'skill_id',
    'attack_stage', 'flags', 'be_moved', 'be_turned', 'has_pos', 'pos_x', 'pos_z', 'has_dir', 'dir', 'be_controled',
    'pre_ctrl_type', 'ctrl_type', 'ctrl_time', 'move_stamp', 'be_pofang', 'be_crit', 'be_parry', 'be_broken_parry',
    'be_immune', 'be_absorb', 'is_dodge'})) end
function ProcessGameDataSend(cmd, reader, z) put('general', cmd, reader:get_position(), reader:get_length(), z) end
)";

class GameUtilTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        LuaGenerated::Lua_Register::Initialize(L);
        GameLuaInterface::Register(L);
        Run(kHandlers);
        // The filter list, the statistics switch and both statistics maps are static and outlast a
        // test, so each test starts by emptying them. A type left in the list would send a decoded
        // command to the general handler.
        ECGameSession::GameDataSendFilterList().clear();
        GameLuaInterface::m_bProtoStaticEnable = false;
        GameLuaInterface::protocols.clear();
        GameLuaInterface::proto_times.clear();
        // Records each call as text. std::to_string writes a double with six decimals, so 1234.5
        // is expected as 1234.500000.
        GameLuaInterface::SetServerTimeStampHandler([this](double recv, int32_t time, int32_t shutdown) {
            stamps += std::to_string(recv) + " " + std::to_string(time) + " " + std::to_string(shutdown) + ";";
        });
        // Drops whatever the setup logged, so a test that searches the log finds its own messages.
        log.clear();
    }
    void TearDown() override {
        ECGameSession::GameDataSendFilterList().clear();
        // The handler captured this fixture, so it must be taken out before the fixture is
        // destroyed.
        GameLuaInterface::SetServerTimeStampHandler(nullptr);
        GameLuaInterface::m_bProtoStaticEnable = false;
        BridgeFixture::TearDown();
    }
    // Hands one command to the fast path as the scripts do and returns what the handlers got.
    std::string Send(const std::vector<uint8_t>& payload) {
        // Emptied for each command, so the answer holds the handler calls of this one alone.
        Run("got = ''");
        // The temporary Ref ends with this statement. From then on the protocol lives through the
        // handle on the Lua side, not through anything in this function.
        LuaInterface::LuaStatic::AddGameObject2Lua(L, GameData(payload).Get());
        // The global stays set after the call, which lets tests look at what the handle p names
        // once the command has been handled.
        LuaDLL::lua_setglobal(L, "p");
        Run("GameUtil.OnPrtc_GameDataSend(p)");
        return Eval("got");
    }
    std::string stamps;
};

// The name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores. The expected text ends each handler call with a semicolon, so a
// second call would show up.
struct CommandCase {
    const char* name;
    std::vector<uint8_t> payload;
    const char* expected;
};

class DecodedCommands : public GameUtilTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DecodedCommands, ReachTheirHandlers) { EXPECT_EQ(Send(GetParam().payload), GetParam().expected) << LogText(); }

// Bit-pattern helpers for the wire fields.
std::vector<uint8_t> With(Payload p, std::initializer_list<uint8_t> extra = {}) {
    // The parameter is a copy of the payload, but its writer still writes to the vector of the
    // original. Extra bytes therefore go straight into p.bytes.
    p.bytes.insert(p.bytes.end(), extra);
    return p.bytes;
}

// The counts and flags decide how much is read. A delta count of 2 takes two pairs, so the handler
// is told 4 values, and a count of -1 is told as -2 and takes none. In the attack command 0x8000
// brings a position and a direction, 0x80000 a direction alone, and 0x10000 the four control
// fields. Parts that are absent show as nil, zero or false, depending on the field. The general
// handler gets its reader behind the two type bytes: for type 500 with one int32 that is position
// 2 of 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DecodedCommands,
    ::testing::Values(
        CommandCase{
            "Move",
            With(Payload(26) << int32_t(-7) << 1.5f << 2.0f << -3.25f << uint16_t(1) << uint16_t(65535) << uint16_t(3)),
            "move 0 -7 1.5 2 -3.25 1 65535 3;"},
        CommandCase{"MoveIgnoresBytesAfterItsFields",
                    With(Payload(26) << int32_t(1) << 0.0f << 0.0f << 0.0f << uint16_t(0) << uint16_t(0) << uint16_t(9),
                         {0xFF, 0xFF, 0xFF}),
                    "move 0 1 0 0 0 0 0 9;"},
        CommandCase{"Turn", With(Payload(27) << int32_t(5) << uint16_t(6) << uint16_t(7)), "turn 0 5 6 7;"},
        CommandCase{"PropertyDeltas",
                    With(Payload(36) << int32_t(9) << int8_t(2) << int8_t(-1) << int8_t(2) << int8_t(3) << int8_t(-4)),
                    "delta 0 9 4 -1 2 3 -4 nil;"},
        CommandCase{"NegativeCountReadsNothing", With(Payload(36) << int32_t(9) << int8_t(-1)),
                    "delta 0 9 -2 nil nil nil nil nil;"},
        CommandCase{"EnterTeamFollow", With(Payload(47) << int32_t(11)), "enter 0 11;"},
        CommandCase{"LeaveTeamFollow", With(Payload(48) << int32_t(11) << int32_t(12)), "leave 0 11 12;"},
        CommandCase{"StopSession", With(Payload(91) << int32_t(4) << uint16_t(1) << uint16_t(2) << uint16_t(3)),
                    "stop 0 4 1 2 3;"},
        CommandCase{"Hurt", With(Payload(116) << int32_t(1) << int32_t(2) << 0.5f), "hurt 0 1 2 0.5;"},
        CommandCase{"TeamFollowMove",
                    With(Payload(125) << int32_t(3) << 1.0f << 2.0f << 3.0f << uint16_t(4) << int32_t(-5)),
                    "follow 0 3 1 2 3 4 -5;"},
        CommandCase{"PerformWithEveryPart",
                    With(Payload(86) << int32_t(8) << uint16_t(301) << uint8_t(2) << uint8_t(0x7F) << uint8_t(2)
                                     << int32_t(21) << int32_t(22) << 1.0f << 2.0f << 3.0f << uint16_t(90)
                                     << uint16_t(500) << 4.0f << 5.0f << 6.0f << int32_t(23)),
                    "perform 0 who=8 skill=301 stage=2 extra_flag=127 target_count=2 selfpos_change=true "
                    "self_pos_x=1 self_pos_z=3 selfdir_change=true skillmove_dir=90 persist_move=true perform_time=500 "
                    "has_firstperformpos=true perform_target_id=23 perform_pos_y=5 21,22,nil;"},
        CommandCase{"PerformWithoutParts", With(Payload(86) << int32_t(8) << uint16_t(1) << uint8_t(0) << uint8_t(16)),
                    "perform 0 who=8 skill=1 stage=0 extra_flag=16 target_count=0 selfpos_change=false "
                    "self_pos_x=nil self_pos_z=nil selfdir_change=false skillmove_dir=0 persist_move=false "
                    "perform_time=nil has_firstperformpos=false perform_target_id=0 perform_pos_y=nil nil,nil,nil;"},
        CommandCase{
            "AttackMovedReadsPositionAndDirection",
            With(Payload(117) << int32_t(1) << int32_t(2) << 9.5f << uint16_t(7) << uint8_t(3) << uint32_t(0x8000)
                              << 1.0f << 2.0f << 3.0f << uint16_t(180)),
            "attacked 0 attacker_id=1 target_id=2 damage=9.5 skill_id=7 attack_stage=3 flags=32768 "
            "be_moved=true be_turned=false has_pos=true pos_x=1 pos_z=3 has_dir=true dir=180 be_controled=false "
            "pre_ctrl_type=0 ctrl_type=0 ctrl_time=0 move_stamp=0 be_pofang=false be_crit=false be_parry=false "
            "be_broken_parry=false be_immune=false be_absorb=false is_dodge=false;"},
        CommandCase{
            "AttackTurnedReadsADirectionOnly",
            With(Payload(117) << int32_t(1) << int32_t(2) << 1.0f << uint16_t(7) << uint8_t(0) << uint32_t(0x80000)
                              << uint16_t(45)),
            "attacked 0 attacker_id=1 target_id=2 damage=1 skill_id=7 attack_stage=0 flags=524288 "
            "be_moved=false be_turned=true has_pos=false pos_x=nil pos_z=nil has_dir=true dir=45 "
            "be_controled=false pre_ctrl_type=0 ctrl_type=0 ctrl_time=0 move_stamp=0 be_pofang=false "
            "be_crit=false be_parry=false be_broken_parry=false be_immune=false be_absorb=false is_dodge=false;"},
        CommandCase{"AttackControlledWithFlags",
                    With(Payload(117) << int32_t(1) << int32_t(2) << 1.0f << uint16_t(7) << uint8_t(0)
                                      << uint32_t(0x10000 | 0x400000 | 0x400 | 0x1000 | 0x2000 | 0x100 | 0x800 | 0x200)
                                      << uint8_t(1) << uint8_t(2) << uint16_t(300) << uint8_t(4)),
                    "attacked 0 attacker_id=1 target_id=2 damage=1 skill_id=7 attack_stage=0 flags=4275968 "
                    "be_moved=false be_turned=false has_pos=false pos_x=nil pos_z=nil has_dir=false dir=nil "
                    "be_controled=true pre_ctrl_type=1 ctrl_type=2 ctrl_time=300 move_stamp=4 be_pofang=true "
                    "be_crit=true be_parry=true be_broken_parry=true be_immune=true be_absorb=true is_dodge=true;"},
        CommandCase{"OtherTypesGoToTheGeneralHandler", With(Payload(500) << int32_t(7)), "general 500 2 6 0;"}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilTest, ShortBodiesFailAndKeepTheHandle) {
    // Each body stops inside a different part: after one of three floats, after one of the four
    // bytes that a count of 2 asks for, after one of three target ids, before the data that flag
    // 0x40000 asks for, and in the middle of the two-byte type itself.
    const std::vector<std::vector<uint8_t>> shortBodies = {
        With(Payload(26) << int32_t(1) << 0.0f),
        With(Payload(36) << int32_t(1) << int8_t(2) << int8_t(1)),
        With(Payload(86) << int32_t(8) << uint16_t(1) << uint8_t(0) << uint8_t(1) << uint8_t(3) << int32_t(1)),
        With(Payload(117) << int32_t(1) << int32_t(2) << 1.0f << uint16_t(7) << uint8_t(0) << uint32_t(0x40000)),
        {0x1A},
    };
    for (const auto& payload : shortBodies) {
        LuaInterface::LuaStatic::AddGameObject2Lua(L, GameData(payload).Get());
        LuaDLL::lua_setglobal(L, "p");
        const std::string error = ErrorOf("GameUtil.OnPrtc_GameDataSend(p)");
        EXPECT_NE(error.find("System.IO.EndOfStreamException"), std::string::npos) << error;
        // The handle still names the protocol.
        EXPECT_EQ(Eval("GameUtil.GetProtoStream(p) ~= nil"), "true");
    }
}

TEST_F(GameUtilTest, AfterTheCallTheHandleNamesNoObject) {
    // A command that succeeds, so the handle p is released when the call returns.
    Send(With(Payload(47) << int32_t(1)));
    // The released handle is never read: both functions raise the traceback-only error.
    for (const char* call : {"GameUtil.GetProtoStream(p)", "GameUtil.OnPrtc_GameDataSend(p)",
                             "GameUtil.OnPrtc_GameDataSend({})", "GameUtil.GetProtoStream()"}) {
        const std::string error = ErrorOf(call);
        // rfind with start 0 can match only at the very beginning, so this is a starts-with test:
        // the error opens with the traceback and has no message of its own before it. A table or a
        // missing argument in place of the handle gives the same error.
        EXPECT_EQ(error.rfind("Lua traceback:\nstack traceback:", 0), 0u) << call << ": " << error;
    }
}

TEST_F(GameUtilTest, FilteredTypesGoToTheGeneralHandler) {
    // The list is looked up by command type. Type 26 has a decoder, yet its handler OnObjectMove
    // must not be called now.
    ECGameSession::GameDataSendFilterList()[26] = 26;
    // The length is the whole payload: 2 bytes of type, 4 of id, 12 of floats and 6 of short
    // fields make 24.
    EXPECT_EQ(
        Send(With(Payload(26) << int32_t(1) << 0.0f << 0.0f << 0.0f << uint16_t(0) << uint16_t(0) << uint16_t(0))),
        "general 26 2 24 0;");
}

TEST_F(GameUtilTest, TimeStampsGoToTheTimeServiceWithoutAScriptCall) {
    // The empty answer shows that no script handler ran. The two numbers reach the native handler
    // together with the protocol's receive time.
    EXPECT_EQ(Send(With(Payload(31) << int32_t(1700000000) << int32_t(5))), "");
    EXPECT_EQ(stamps, "1234.500000 1700000000 5;");
    // This path makes no script call but still releases the handle.
    EXPECT_EQ(ErrorOf("GameUtil.GetProtoStream(p)").rfind("Lua traceback:", 0), 0u);
}

TEST_F(GameUtilTest, CacheTablesKeepTheFieldsOfEarlierCommands) {
    // A count of 2 fills slots 1 to 4 with 5, 6, 7 and 8. The next command has a count of 1 and
    // overwrites the first two, so 7 and 8 are still there. A handler must go by the count it is
    // given, here 2, and not by the length of the table.
    Send(With(Payload(36) << int32_t(1) << int8_t(2) << int8_t(5) << int8_t(6) << int8_t(7) << int8_t(8)));
    EXPECT_EQ(Send(With(Payload(36) << int32_t(1) << int8_t(1) << int8_t(-5) << int8_t(-6))),
              "delta 0 1 2 -5 -6 7 8 nil;");
    // Flag bits 1 and 2 bring two target ids and a position. The command after it has no flags:
    // its count and selfpos_change are set back to 0 and false, while the ids 31 and 32 and the
    // coordinates 7 and 9 stay from this one.
    Send(With(Payload(86) << int32_t(8) << uint16_t(1) << uint8_t(0) << uint8_t(1 | 2) << uint8_t(2) << int32_t(31)
                          << int32_t(32) << 7.0f << 8.0f << 9.0f));
    const std::string next = Send(With(Payload(86) << int32_t(8) << uint16_t(1) << uint8_t(0) << uint8_t(0)));
    EXPECT_NE(next.find("target_count=0 selfpos_change=false self_pos_x=7 self_pos_z=9"), std::string::npos) << next;
    EXPECT_NE(next.find("31,32,nil"), std::string::npos) << next;
}

TEST_F(GameUtilTest, HandlerErrorsAreLoggedAndTheCallGoesOn) {
    // Replaces the recording handler with one that raises. The error must end up in the log and
    // not stop the call before it releases the handle.
    Run("function OnPlayerEnterTeamFollow() error('handler broke') end");
    Send(With(Payload(47) << int32_t(1)));
    EXPECT_NE(LogText().find("handler broke"), std::string::npos) << LogText();
    EXPECT_EQ(ErrorOf("GameUtil.GetProtoStream(p)").rfind("Lua traceback:", 0), 0u);
}

TEST_F(GameUtilTest, StatisticsCountEachType) {
    GameLuaInterface::m_bProtoStaticEnable = true;
    Send(With(Payload(47) << int32_t(1)));
    Send(With(Payload(47) << int32_t(2)));
    // Type 500 has no decoder and an empty body here; it is counted all the same.
    Send(With(Payload(500)));
    EXPECT_EQ(GameLuaInterface::protocols[47], 2);
    EXPECT_EQ(GameLuaInterface::protocols[500], 1);
    EXPECT_EQ(GameLuaInterface::proto_times.count(47), 1u);
}

// The handling time is a difference of the monotonic clock: a handler that runs across a second of
// the wall clock adds its two milliseconds, not the difference of two millisecond fields.
VornicEngine::ManualClock* s_handlerClock = nullptr;

TEST_F(GameUtilTest, StatisticsTimeIsMonotonicMilliseconds) {
    // Starts one millisecond before a full second. Two milliseconds later the millisecond field
    // reads 1, so subtracting the fields would give 1 - 999 = -998 in place of 2.
    VornicEngine::ManualClock clock(1'700'000'000'999);
    VornicEngine::ClockService::Scope scope(clock);
    // A Lua C function is a plain function pointer and cannot capture, so it reaches the local
    // clock through this pointer.
    s_handlerClock = &clock;
    LuaDLL::lua_pushcclosure(
        L,
        [](lua_State*) -> int {
            s_handlerClock->AdvanceNanoseconds(2'000'000);
            return 0;
        },
        0);
    LuaDLL::lua_setglobal(L, "advance2ms");
    Run("function OnPlayerEnterTeamFollow() advance2ms() end");
    GameLuaInterface::m_bProtoStaticEnable = true;
    Send(With(Payload(47) << int32_t(1)));
    // An exact comparison of doubles works because the manual clock moves by what the handler adds
    // and by nothing else.
    EXPECT_EQ(GameLuaInterface::proto_times[47], 2.0);
    // The clock is a local, so the pointer must not keep its address after the test.
    s_handlerClock = nullptr;
}

// Statistics switched on by a handler count that command with its time, so every counted command
// has a time and every time a count.
TEST_F(GameUtilTest, StatisticsSwitchedOnMidCommandMakeOneWholeEntry) {
    // Statistics are off when the command arrives and on when its handler returns. A count taken
    // before the handler and a time taken after it would leave a time without a count.
    Run("function OnPlayerEnterTeamFollow() GameUtil.ProtocolStatistic(true) end");
    Send(With(Payload(47) << int32_t(1)));
    EXPECT_EQ(GameLuaInterface::protocols[47], 1);
    EXPECT_EQ(GameLuaInterface::proto_times.count(47), 1u);
    GameLuaInterface::m_bProtoStaticEnable = false;
}

TEST_F(GameUtilTest, GetProtoStreamGivesTheDataStream) {
    // These bytes are no valid command, which does not matter: the stream is handed out without
    // decoding the payload.
    const Ref<VASK::CommonData> protocol = GameData({1, 2, 3});
    LuaInterface::LuaStatic::AddGameObject2Lua(L, protocol.Get());
    LuaDLL::lua_setglobal(L, "p");
    // Both calls must give the same Lua object, not two wrappers of one stream. Reading the byte
    // string from it then strips the length prefix and leaves the three payload bytes.
    EXPECT_EQ(Eval("GameUtil.GetProtoStream(p) == GameUtil.GetProtoStream(p)"), "true");
    EXPECT_EQ(Eval("GameUtil.GetProtoStream(p):unmarshal_Octets():size()"), "3");
}

TEST_F(GameUtilTest, FrameFunctions) {
    EXPECT_EQ(Eval("GameUtil.GetCurCodeVersion()"), "23");
    // Two protocols with equal content, so Equals can give true only for the same object.
    const Ref<VASK::CommonData> a = GameData({}), b = GameData({});
    LuaInterface::LuaStatic::AddGameObject2Lua(L, a.Get());
    LuaDLL::lua_setglobal(L, "a");
    LuaInterface::LuaStatic::AddGameObject2Lua(L, b.Get());
    LuaDLL::lua_setglobal(L, "b");
    // Equal numbers and equal strings give false: the comparison is one of objects, with nil equal
    // to nil. With three arguments the differing first one does not spoil the match of the other
    // two.
    EXPECT_EQ(Eval("table.concat({tostring(GameUtil.Equals(a, a)), tostring(GameUtil.Equals(nil, nil)), "
                   "tostring(GameUtil.Equals(a, b)), tostring(GameUtil.Equals(1, 1)), tostring(GameUtil.Equals('a', "
                   "'a')), tostring(GameUtil.Equals(b, a, a))}, ' ')"),
              "true true false false false true");
    EXPECT_NE(ErrorOf("GameUtil.Equals(a, print)").find("GetObj: has wrong value type: function"), std::string::npos);
    // Cache tables are made once and never cleared.
    GameLuaInterface::CreateCacheTable(L, "ctTest");
    // CreateCacheTable leaves the table on top of the stack. Running an empty script in between
    // must not disturb that, since the setfield below expects the table right under the number.
    Run("");
    LuaDLL::lua_pushnumber(L, 5);
    LuaDLL::lua_setfield(L, -2, "kept");
    LuaDLL::lua_pop(L, 1);
    // A second request for the same name must push the same table, so the field set before is
    // still there.
    GameLuaInterface::CreateCacheTable(L, "ctTest");
    LuaDLL::lua_getfield(L, -1, "kept");
    EXPECT_EQ(LuaDLL::lua_tonumber(L, -1), 5);
    // Removes the value and the table under it, which leaves the stack as it was.
    LuaDLL::lua_pop(L, 2);
}

TEST_F(GameUtilTest, RegisterAddsToAnExistingTableInOrder) {
    // Throws away the table that SetUp registered and puts one with a single foreign field in its
    // place. Register must add to it and not replace it.
    Run("GameUtil = { mine = 'kept' }");
    GameLuaInterface::Register(L);
    EXPECT_EQ(Eval("GameUtil.mine .. ' ' .. type(GameUtil.OnPrtc_GameDataSend)"), "kept function");
    // The order of the entries is checked against the name table in GameUtilNameTableTest.
    EXPECT_EQ(GameLuaInterface::Lua_funcs().front().name, std::string("GetCurCodeVersion"));
}

}  // namespace
}  // namespace ScriptApiTest

namespace ScriptApiTest {
namespace {

// The callback adapters: each script function is called on its own VM, at most once where the
// adapter says so, and never once that VM is gone.
class CallbackAdapters : public GameUtilTest {
protected:
    // Takes the script function `name` as an adapter's argument would stand on the stack.
    template <typename Make>
    auto Adapt(const char* name, Make make) {
        // The function is pushed, its index is given to the adapter, and it is popped again. What
        // keeps it held for the callback afterwards is the adapter's own registry reference, which
        // References can count.
        LuaDLL::lua_getglobal(L, name);
        auto callback = make(L, LuaDLL::lua_gettop(L));
        LuaDLL::lua_pop(L, 1);
        return callback;
    }
    // How many registry references hold the global function `name`.
    int References(const char* name) {
        // Compares the registry's values with the function that the global names now. If a script
        // defines the name again, references to the earlier function are no longer counted.
        Run(std::string("__n = 0 for _, v in pairs(debug.getregistry()) do if v == ") + name +
            " then __n = __n + 1 end end");
        return std::stoi(Eval("__n"));
    }
};

TEST_F(CallbackAdapters, FinishRunsOnceWithItsStateAndClearNeverCalls) {
    Run("calls = '' function onFinish(state) calls = calls .. state .. ';' end");
    OnBehaviorFinsh finish = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnFinishCallback);
    EXPECT_EQ(References("onFinish"), 1);
    finish(BehaviorFinishState::Success);
    // The one run is used up, so this call neither runs the script nor adds its state; calls stays
    // at the 1 that Success passed.
    finish(BehaviorFinishState::Cancel);
    EXPECT_EQ(Eval("calls"), "1;");
    OnBehaviorFinsh cleared = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnFinishCallback);
    // Clear releases the reference without running the function, and the Cancel after it finds
    // nothing left to call.
    cleared(BehaviorFinishState::Clear);
    cleared(BehaviorFinishState::Cancel);
    EXPECT_EQ(Eval("calls"), "1;");
    EXPECT_EQ(References("onFinish"), 0) << "both references are released";
}

TEST_F(CallbackAdapters, NothingIsCalledOnceTheVmIsGone) {
    Run("calls = 0 function onFinish() calls = calls + 1 end");
    OnBehaviorFinsh finish = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnFinishCallback);
    OnBehaviorTick tick = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnTickCallback);
    // The adapters take the current VM from here, so a null makes it look gone to them while the
    // real one is still open. It has to be put back before Eval is used again.
    LuaInterface::wLua::L = nullptr;
    finish(BehaviorFinishState::Success);
    EXPECT_FALSE(tick(false));
    LuaInterface::wLua::L = state.get();
    EXPECT_EQ(Eval("calls"), "0");
}

TEST_F(CallbackAdapters, TickAnswersTheResultsTruthUntilEnded) {
    // onTick returns true on its first run and false on its second, so the two answers below
    // follow the script's result.
    Run("ticks = 0 function onTick() ticks = ticks + 1 return ticks < 2 end function broken() error('tick broke') end");
    OnBehaviorTick tick = Adapt("onTick", &GameLuaInterface::SetBehaviorOnTickCallback);
    EXPECT_TRUE(tick(false));
    EXPECT_FALSE(tick(false));
    // Passing true ends the tick without a script run. The call after it answers false by itself,
    // and the counter stays at 2.
    EXPECT_FALSE(tick(true));
    EXPECT_FALSE(tick(false));
    EXPECT_EQ(Eval("ticks"), "2");
    OnBehaviorTick failing = Adapt("broken", &GameLuaInterface::SetBehaviorOnTickCallback);
    // A script error counts as a false answer and goes to the log; it does not reach the caller.
    EXPECT_FALSE(failing(false));
    EXPECT_NE(LogText().find("tick broke"), std::string::npos);
}

// Copies of a callback stand for one reference: once any of them has released it, the others do
// nothing, also after a later callback has taken the same place, whose function stays held and runs.
TEST_F(CallbackAdapters, ACopyAfterTheReleaseLeavesTheNextCallbackAlone) {
    Run("calls = '' function first(state) calls = calls .. 'a' .. state end "
        "function second(state) calls = calls .. 'b' .. state end "
        "function ticked() calls = calls .. 't' return true end");
    struct Case {
        const char* name;
        std::function<void(OnBehaviorFinsh&)> end;  // how the first callback's reference ends
        const char* calls;
    };
    const Case cases[] = {
        {"called", [](OnBehaviorFinsh& f) { f(BehaviorFinishState::Success); }, "a1"},
        {"cleared", [](OnBehaviorFinsh& f) { f(BehaviorFinishState::Clear); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("calls = ''");
        OnBehaviorFinsh finish = Adapt("first", &GameLuaInterface::SetBehaviorOnFinishCallback);
        const OnBehaviorFinsh copy = finish;
        c.end(finish);
        // Taken right after the release, so its reference may get the very place in the registry
        // that the first one had. The stale copy must then neither call nor release it.
        OnBehaviorFinsh next = Adapt("second", &GameLuaInterface::SetBehaviorOnFinishCallback);
        OnBehaviorTick tick = Adapt("ticked", &GameLuaInterface::SetBehaviorOnTickCallback);
        copy(BehaviorFinishState::Cancel);
        copy(BehaviorFinishState::Clear);
        EXPECT_EQ(References("first"), 0);
        EXPECT_EQ(References("second"), 1);
        EXPECT_TRUE(tick(false));
        next(BehaviorFinishState::Cancel);
        // Ends the tick without a run, so no second t is recorded. The called case thus reads a1,
        // t, b0 and the cleared case t, b0, where 0 is the state that Cancel passes.
        EXPECT_FALSE(tick(true));
        EXPECT_EQ(Eval("calls"), std::string(c.calls) + "tb0");
        EXPECT_EQ(References("second") + References("ticked"), 0);
    }
}

// A callback re-entered from its own call: the script runs it again (a copy kept by the host) and
// takes new callbacks, which hold their own references; a callback that raises is released all the same.
TEST_F(CallbackAdapters, ACallbackReenteredOrFailingInItsOwnCall) {
    // Statics, because the two Lua functions below cannot capture locals. They are reset first, so
    // that a repeated run of the test starts empty.
    static OnBehaviorFinsh s_kept;
    static std::vector<OnBehaviorFinsh> s_taken;
    s_kept = nullptr;
    s_taken.clear();
    LuaDLL::lua_register(L, "again", [](lua_State*) {
        // Calls through a copy, as a host would that keeps its own. The copies share one
        // reference, so the run already under way counts for this one too.
        const OnBehaviorFinsh copy = s_kept;
        copy(BehaviorFinishState::Success);
        copy(BehaviorFinishState::Clear);
        return 0;
    });
    LuaDLL::lua_register(L, "take", [](lua_State* co) {
        s_taken.push_back(GameLuaInterface::SetBehaviorOnFinishCallback(co, 1));
        return 0;
    });
    // onFinish adds 1 and tries to run itself before and after taking two new callbacks. Both
    // tries do nothing, so calls is 1 when it returns.
    Run("calls = 0 function later() calls = calls + 10 end "
        "function onFinish() calls = calls + 1 again() take(later) take(later) again() end "
        "function broken() calls = calls + 100 error('finish broke') end");
    s_kept = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnFinishCallback);
    s_kept(BehaviorFinishState::Success);
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(References("onFinish"), 0);
    ASSERT_EQ(s_taken.size(), 2u);
    // The same function taken twice has two references, one for each callback. Running the first
    // adds 10 and clearing the second adds nothing, which gives 11.
    EXPECT_EQ(References("later"), 2);
    s_taken[0](BehaviorFinishState::Success);
    s_taken[1](BehaviorFinishState::Clear);
    EXPECT_EQ(Eval("calls"), "11");
    EXPECT_EQ(References("later"), 0);
    // The failing function adds 100 before it raises, so calls becomes 111. The second call adds
    // nothing, because the error released the reference as a normal return would.
    OnBehaviorFinsh failing = Adapt("broken", &GameLuaInterface::SetBehaviorOnFinishCallback);
    failing(BehaviorFinishState::Success);
    failing(BehaviorFinishState::Success);
    EXPECT_EQ(Eval("calls"), "111");
    EXPECT_NE(LogText().find("finish broke"), std::string::npos);
    EXPECT_EQ(References("broken"), 0);
    // Empties the statics while the VM is still open, so no callback of this test is left for a
    // later one.
    s_kept = nullptr;
    s_taken.clear();
}

// Callbacks whose VM was closed do nothing, and the next VM's callbacks are its own.
TEST_F(CallbackAdapters, CallbacksOfAClosedVmDoNothing) {
    auto other = std::make_unique<LuaInterface::LuaState>();
    // Makes the second VM the current one while its callbacks are taken. The fixture's VM is put
    // back after the second one has been closed.
    LuaInterface::wLua::L = other.get();
    lua_State* otherL = other->L();
    other->DoString("function f() end", true);
    // Does what Adapt does, but on the other VM's stack; Adapt itself works on the fixture's L.
    auto adapt = [&](auto make) {
        LuaDLL::lua_getglobal(otherL, "f");
        auto callback = make(otherL, LuaDLL::lua_gettop(otherL));
        LuaDLL::lua_pop(otherL, 1);
        return callback;
    };
    OnBehaviorFinsh finish = adapt(&GameLuaInterface::SetBehaviorOnFinishCallback);
    OnBehaviorFinsh cleared = adapt(&GameLuaInterface::SetBehaviorOnFinishCallback);
    OnBehaviorTick tick = adapt(&GameLuaInterface::SetBehaviorOnTickCallback);
    OnEntryDisappear gone = adapt(&GameLuaInterface::SetEntryDisappearCallback);
    other.reset();
    LuaInterface::wLua::L = state.get();
    Run("calls = 0 function onFinish() calls = calls + 1 end");
    // A fresh callback on the live VM, whose reference may have the same number as one from the
    // closed VM. The old callbacks below must not run it or release it, which the count of 1
    // checks.
    OnBehaviorFinsh mine = Adapt("onFinish", &GameLuaInterface::SetBehaviorOnFinishCallback);
    finish(BehaviorFinishState::Success);
    cleared(BehaviorFinishState::Clear);
    EXPECT_FALSE(tick(false));
    EXPECT_FALSE(tick(true));
    gone(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(References("onFinish"), 1);
    mine(BehaviorFinishState::Success);
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(References("onFinish"), 0);
}

TEST_F(CallbackAdapters, DisappearPassesThePositionOnce) {
    Run("seen = '' function onGone(v) seen = seen .. v.x .. ',' .. v.y .. ',' .. v.z .. ';' end");
    OnEntryDisappear gone = Adapt("onGone", &GameLuaInterface::SetEntryDisappearCallback);
    // The three floats reach the script as one value with x, y and z. The second call brings
    // another position, and its absence from seen shows that the function ran once.
    gone(1.5f, -2.0f, 3.0f);
    gone(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(Eval("seen"), "1.5,-2,3;");
}

}  // namespace
}  // namespace ScriptApiTest

namespace ScriptApiTest {
namespace {

TEST_F(GameUtilTest, ACoroutineCanPassTheProtocol) {
    LuaInterface::LuaStatic::AddGameObject2Lua(L, GameData(With(Payload(48) << int32_t(1) << int32_t(2))).Get());
    LuaDLL::lua_setglobal(L, "p");
    // The fast path runs here on the coroutine's own Lua stack, not on L. Getting done back shows
    // that the call left that stack in order and the coroutine went on to its end.
    Run("got = '' local co = coroutine.create(function() GameUtil.OnPrtc_GameDataSend(p) return 'done' end) "
        "ok, res = coroutine.resume(co)");
    EXPECT_EQ(Eval("tostring(ok) .. ' ' .. res .. ' ' .. got"), "true done leave 0 1 2;");
}

}  // namespace
}  // namespace ScriptApiTest

namespace ScriptApiTest {
namespace {

TEST_F(CallbackAdapters, ACallbackTakenInsideACoroutineRunsLater) {
    Run("calls = '' function onFinish(state) calls = calls .. state end");
    OnBehaviorFinsh finish;
    // The address of the local goes into the closure as an upvalue, so take can store the callback
    // where the test finds it. The local therefore has to outlive the script that calls take.
    LuaDLL::lua_pushlightuserdata(L, &finish);
    LuaDLL::lua_pushcclosure(
        L,
        [](lua_State* co) -> int {
            auto* out = static_cast<OnBehaviorFinsh*>(LuaDLL::lua_touserdata(co, LuaDLL::lua_upvalueindex(1)));
            *out = GameLuaInterface::SetBehaviorOnFinishCallback(co, 1);
            return 0;
        },
        1);
    LuaDLL::lua_setglobal(L, "take");
    // The coroutine is a local of this chunk and has finished by its end, so the callback cannot
    // count on the Lua state it was taken on and must run on the VM's main state.
    Run("local co = coroutine.create(function() take(onFinish) end) assert(coroutine.resume(co))");
    // Checks that the closure filled the callback in; calling an empty std::function would throw.
    ASSERT_TRUE(finish);
    finish(BehaviorFinishState::Success);
    EXPECT_EQ(Eval("calls"), "1");
}

}  // namespace
}  // namespace ScriptApiTest
