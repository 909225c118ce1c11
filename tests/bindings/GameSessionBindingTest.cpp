// The game-session binding from a real VM: draining received messages in order with GetProtocols
// and GetProtocolsIntoTable, the self checks of the hand-written functions, sending while not
// connected, and a whole script login against the demo game server on loopback, after which the
// password is gone from the session, and was never in the log or a field the scripts can read.
#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "DemoGameServer.h"
#include "net/CommonData.h"
#include "net/NetLog.h"
#include "net/Protocol.h"
#include "net/Stream.h"
#include "net/game/ECGameSession.h"
#include "script_api/GameLuaInterface.h"
#include "support/WaitFor.h"

namespace BindingTest {
namespace {

using namespace std::chrono_literals;

Ref<VASK::CommonData> Message(int32_t type, const std::string& body) {
    auto stream = MakeRef<VASK::Common::OctetsStream>();
    stream->append(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    return MakeRef<VASK::CommonData>(type, stream);
}

class GameSessionBinding : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        m_previousNetSink = VASK::NetLog::SetSink(
            [this](VASK::NetLog::Level, std::string_view line) { netLog += std::string(line) + "\n"; });
        session().GetProtocols().clear();
        session().ClearOldProtocols();
        GameLuaInterface::Register(L);
        Run("session = ECGameSession.Instance()");
        Run("function raw(f, ...) local r = {f(...)} if r[1] == _wluaerror_t_ then return 'error: ' .. tostring(r[2]) "
            "end return select('#', f(...)) == 0 and 'none' or tostring(r[1]) end");
    }
    void TearDown() override {
        session().Close();
        session().GetProtocols().clear();
        VASK::NetLog::SetSink(std::move(m_previousNetSink));
        BindingFixture::TearDown();
    }
    static ECGameSession& session() { return ECGameSession::Instance(); }
    void Queue(int32_t type, const std::string& body) { session().AddNewProtocol(Message(type, body)); }

    std::string netLog;

private:
    VASK::NetLog::Sink m_previousNetSink;
};

TEST_F(GameSessionBinding, GetProtocolsDrainsInArrivalOrder) {
    EXPECT_EQ(Eval("#session:GetProtocols()"), "0");
    Queue(1, "c");
    Run("t = session:GetProtocols()");
    EXPECT_EQ(Eval("#t .. ' ' .. t[1] .. ' ' .. GameUtil.GetProtoStream(t[2]):getBytes()"), "2 1 c");
    EXPECT_EQ(Eval("#session:GetProtocols()"), "0");
    Queue(34, "a");
    Queue(2, "b");
    Queue(90, "");
    Run("t = session:GetProtocols()");
    EXPECT_EQ(Eval("#t .. ':' .. t[1] .. ',' .. t[3] .. ',' .. t[5] .. ':' .. "
                   "GameUtil.GetProtoStream(t[2]):getBytes() .. GameUtil.GetProtoStream(t[4]):getBytes()"),
              "6:34,2,90:ab");
    EXPECT_EQ(Eval("getmetatable(t[2]) == getmetatable(session)"), "false");
}

// Messages as the frame decoder makes them: a body the script keeps stays valid and unchanged after its message
// was drained and collected, while later messages take and drop the pooled blocks.
TEST_F(GameSessionBinding, AKeptBodyOutlivesItsDecodedMessage) {
    VASK::IO::Stream stream;
    auto decodeAndQueue = [&stream](int32_t type, const std::string& body) {
        VASK::Common::OctetsStream frame;
        frame.compact_uint32(static_cast<uint32_t>(type));
        frame.marshal(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        stream.append(frame.data(), static_cast<size_t>(frame.size()));
        session().AddNewProtocol(VASK::IO::Protocol::Decode(stream));
    };
    decodeAndQueue(0x7E21, "kept body");
    Run("t = session:GetProtocols() kept = GameUtil.GetProtoStream(t[2]) t = nil collectgarbage()");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) decodeAndQueue(0x7E22, "other body " + std::to_string(i));
        EXPECT_EQ(Eval("GameUtil.GetProtoStream(session:GetProtocols()[600]):getBytes()"), "other body 299");
        Run("collectgarbage()");
    }
    EXPECT_EQ(Eval("kept:getBytes()"), "kept body");
    Run("kept:marshal_int(1) kept = nil collectgarbage()");
}

TEST_F(GameSessionBinding, GetProtocolsIntoTableReplacesTheFirstEntriesOnly) {
    Run("t = {} for i = 1, 10 do t[i] = 'old' .. i end");
    Queue(7, "x");
    Queue(8, "y");
    EXPECT_EQ(Eval("raw(ECGameSession_.GetProtocolsIntoTable_, session, t)"), "none");
    EXPECT_EQ(Eval("t[1] .. ' ' .. t[3] .. ' ' .. type(t[2]) .. ' ' .. type(t[4]) .. ' ' .. t[5] .. ' ' .. t[10]"),
              "7 8 userdata userdata old5 old10");
    // Another class as self: nothing returned, changed or drained.
    Queue(9, "z");
    Run("u = {} ECGameSession.GetProtocolsIntoTable(OctetsStream.OctetsStream(), u)");
    EXPECT_EQ(Eval("next(u) == nil"), "true");
    EXPECT_EQ(session().QueuedProtocols(), 1);
    // A value the object map does not hold: the key-not-found failure as error results.
    EXPECT_EQ(Eval("raw(ECGameSession_.GetProtocolsIntoTable_, {}, u)"),
              "error: The given key was not present in the dictionary.");
    EXPECT_EQ(session().QueuedProtocols(), 1);
}

TEST_F(GameSessionBinding, HandWrittenSelfChecks) {
    EXPECT_EQ(ErrorOf("ECGameSession.Tick({}, 0)").rfind("Lua traceback:\nstack traceback:", 0), 0u);
    EXPECT_EQ(ErrorOf("ECGameSession.SendLuaProtocol(5, 34)").rfind("Lua traceback:", 0), 0u);
    EXPECT_NE(ErrorOf("ECGameSession.GetProtocols(nil)").find("ECGameSession expected, got nil"), std::string::npos);
    EXPECT_NE(ErrorOf("ECGameSession.GetProtocols(OctetsStream.OctetsStream())")
                  .find("ECGameSession expected, got VASK.Common.OctetsStream"),
              std::string::npos);
    EXPECT_EQ(Eval("raw(ECGameSession_.Tick_, OctetsStream.OctetsStream(), 0)"), "error: Specified cast is not valid.");
    const std::string closeError = ErrorOf("ECGameSession.Close(OctetsStream.OctetsStream())");
    EXPECT_NE(closeError.find("nullobj call"), std::string::npos) << closeError;
    EXPECT_EQ(Eval("ECGameSession.Instance() == session"), "true");
    // Any dt, or none, is the same per-frame update.
    EXPECT_EQ(Eval("raw(ECGameSession_.Tick_, session) .. raw(ECGameSession_.Tick_, session, 'x')"), "nonenone");
}

TEST_F(GameSessionBinding, NothingIsSentWhileNotConnected) {
    Run("s = OctetsStream.OctetsStream() s:marshal_int(1)");
    EXPECT_EQ(Eval("raw(ECGameSession_.SendLuaProtocol_, session, 34, s)"), "none");
    EXPECT_EQ(Eval("raw(ECGameSession_.SendLuaProtocol_, session, 34, nil)"), "none");
    EXPECT_EQ(Eval("raw(ECGameSession_.OnPrtc_KeyExchange_, session, nil)"),
              "error: Object reference not set to an instance of an object.");
    // A failed challenge read is logged by the session and answered with true.
    EXPECT_EQ(Eval("session:OnPrtc_Challenge(nil)"), "true");
}

TEST_F(GameSessionBinding, ScriptLoginSendsWholeStreamsAndForgetsThePassword) {
    constexpr const char* kPassword = "binding-Pw-83e1";
    DemoServer::DemoGameConfig config;
    config.account = DemoServer::DemoAccount("carol", kPassword);
    DemoServer::DemoGameServer server(config);
    server.Start();
    Run("password = '" + std::string(kPassword) + "'");
    Run("session:ConnectToServer('127.0.0.1', " + std::to_string(server.Port()) +
        ", 'carol', password) password = nil");
    // The scripts' part of the login: each message drained, the login messages handed to their handlers.
    Run("function pump() for i, v in ipairs(session:GetProtocols()) do "
        "if i % 2 == 1 then last = v end "
        "if i % 2 == 0 and last == 1 then session:OnPrtc_Challenge(GameUtil.GetProtoStream(v)) end "
        "if i % 2 == 0 and last == 2 then session:OnPrtc_KeyExchange(GameUtil.GetProtoStream(v)) end end end");
    ASSERT_TRUE(WaitFor(
        [&] {
            Run("pump()");
            return server.LoggedIn() == 1;
        },
        10s))
        << LogText() << netLog;

    // A stream partly read goes out whole; later changes do not alter what was sent.
    Run("s = OctetsStream.OctetsStream() s:marshal_int(258) s:unmarshal_byte() session:SendLuaProtocol(77, s) "
        "s:marshal_int(9)");
    ASSERT_TRUE(server.WaitFor([&] { return server.ReceivedCount(77) == 1; }, 5000ms));
    for (const auto& received : server.ReceivedMessages()) {
        if (received.type == 77) {
            EXPECT_EQ(received.body, (std::vector<uint8_t>{0, 0, 1, 2}));
        }
    }

    EXPECT_TRUE(session().HoldsCredentials());
    Run("session:Close()");
    EXPECT_FALSE(session().HoldsCredentials());
    // No function or field of the session gives the password back, and nothing logged it.
    Run("names = {} for k in pairs(ECGameSession_) do names[#names + 1] = k end table.sort(names)");
    const std::string names = Eval("table.concat(names, ' ')");
    EXPECT_EQ(names.find("ass"), std::string::npos) << names;
    EXPECT_EQ(names.find("ser"), std::string::npos) << names;
    EXPECT_EQ(Eval("session.Password == nil and session.UserName == nil and session.password == nil"), "true");
    EXPECT_EQ(LogText().find(kPassword), std::string::npos);
    EXPECT_EQ(netLog.find(kPassword), std::string::npos);
    server.Stop();
}

}  // namespace
}  // namespace BindingTest
