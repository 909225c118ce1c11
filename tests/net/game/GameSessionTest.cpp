// The game session against the demo game server on loopback, with game time and ticks from an
// injected clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <limits>
#include <thread>

#include "DemoGameServer.h"
#include "NetTestSupport.h"
#include "engine/core/Clock.h"
#include "net/commands/Command.h"
#include "net/game/ECGameSession.h"
#include "net/messages/GameDataSend.h"
#include "system/Exception.h"

using namespace NetTest;

namespace {

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "s3cret-Pw!";

// Game time and server time from the clock service (so from the test's manual clock), and an
// auto-connect countdown the test sets.
class TestServices : public ECGameSessionDefaultServices {
public:
    float AutoConnectTTL() const override { return autoConnect.load(); }
    std::atomic<float> autoConnect{0};
};

VASK::Common::OctetsStream StreamOf(const std::vector<uint8_t>& bytes) {
    VASK::Common::OctetsStream stream;
    stream.append(bytes.data(), bytes.size());
    return stream;
}

class TestCommand : public VASK::Command {
public:
    explicit TestCommand(uint16_t value) : Command(22), m_value(value) {}
    void marshal(VASK::BinaryWriter& w) const override { w.Write(m_value); }

private:
    uint16_t m_value;
};

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPoll();
        clock.AdvanceSeconds(1);  // game time starts above 0
        DemoServer::DemoGameConfig config;
        config.account = DemoServer::DemoAccount(kUser, kPassword);
        config.version = 7;
        server = std::make_unique<DemoServer::DemoGameServer>(config);
        server->Start();
        session = std::make_unique<ECGameSession>(&scripts, &services);
    }
    void TearDown() override {
        session->Close();
        session.reset();
        ResetPoll();
        server->Stop();
    }

    // Drains the queue into `seen` until a message of `type` is there; returns its body.
    std::optional<std::vector<uint8_t>> Expect(int32_t type) {
        std::optional<std::vector<uint8_t>> body;
        WaitFor([&] {
            auto& list = session->GetProtocols();
            for (auto& m : list) drained.push_back(m);
            list.clear();
            for (size_t i = taken; i < drained.size(); ++i) {
                if (drained[i]->getProtocolType() == type) {
                    body = drained[i]->GetData()->array();
                    taken = i + 1;
                    return true;
                }
            }
            return false;
        });
        return body;
    }
    void ConnectAndWait(int port) {
        session->ConnectToServer("127.0.0.1", port, kUser, kPassword);
        session->Update();
        ASSERT_TRUE(WaitFor([&] { return session->IsConnected(); }));
    }
    // The whole login: challenge, response, key exchange; afterwards input is decompressed.
    void LogIn() {
        ConnectAndWait(server->Port());
        auto challenge = Expect(1);
        ASSERT_TRUE(challenge);
        VASK::Common::OctetsStream stream = StreamOf(*challenge);
        ASSERT_TRUE(session->OnPrtc_Challenge(stream));
        auto exchange = Expect(2);
        ASSERT_TRUE(exchange);
        VASK::Common::OctetsStream exchangeStream = StreamOf(*exchange);
        ASSERT_TRUE(session->OnPrtc_KeyExchange(exchangeStream));
        ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 5000ms));
    }
    // Advances game time and the tick clock together, then ticks the session.
    void Tick(double seconds) {
        clock.AdvanceSeconds(seconds);
        session->Update();
    }
    static std::vector<uint8_t> GameData(const std::vector<uint8_t>& data) {
        VASK::GameDataSend message;
        message.data = VASK::Common::Octets(std::span<const uint8_t>(data));
        VASK::Common::OctetsStream body;
        message.marshal(body);
        return body.array();
    }

    VornicEngine::ManualClock clock{1'700'000'000'000};
    VornicEngine::ClockService::Scope scope{clock};
    FakeScripts scripts;
    TestServices services;
    std::unique_ptr<DemoServer::DemoGameServer> server;
    std::unique_ptr<ECGameSession> session;
    std::vector<Ref<VASK::CommonData>> drained;
    size_t taken = 0;
};

TEST_F(GameSessionTest, TheLoginRunsChallengeResponseAndKeyExchange) {
    NetLogCapture log;
    ConnectAndWait(server->Port());
    EXPECT_GT(session->LinkID(), 0);
    auto challenge = Expect(1);
    ASSERT_TRUE(challenge);

    // The scripts refuse the versions: nothing is sent.
    scripts.accept = false;
    VASK::Common::OctetsStream refused = StreamOf(*challenge);
    EXPECT_FALSE(session->OnPrtc_Challenge(refused));
    EXPECT_EQ(scripts.lastVersion, 7u);
    EXPECT_EQ(scripts.challenges, 1);

    // They accept: the response goes out, and only this one reaches the server.
    scripts.accept = true;
    VASK::Common::OctetsStream accepted = StreamOf(*challenge);
    EXPECT_TRUE(session->OnPrtc_Challenge(accepted));
    auto exchange = Expect(2);
    ASSERT_TRUE(exchange);
    EXPECT_EQ(server->Identities(), std::vector<std::string>{kUser});
    EXPECT_EQ(server->ReceivedCount(3), 1);
    EXPECT_EQ(ECGameSession::resource_versions(), (std::map<int32_t, int32_t>{{1, 100}}));

    VASK::Common::OctetsStream exchangeStream = StreamOf(*exchange);
    EXPECT_TRUE(session->OnPrtc_KeyExchange(exchangeStream));
    EXPECT_EQ(scripts.keyExchanges, 1);
    ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 5000ms));
    ASSERT_EQ(server->ClientNonces().size(), 1u);
    EXPECT_EQ(server->ClientNonces()[0].size(), 16u);

    // Everything the server sends now is compressed; the session decodes it.
    const std::vector<uint8_t> payload = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    ASSERT_EQ(server->SendGameData(payload), 1);
    auto data = Expect(34);
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, GameData(payload));
    // A wrapped message reaches the queue as its inner message.
    ASSERT_EQ(server->SendWrapped(4321, {9, 8, 7}), 1);
    auto inner = Expect(4321);
    ASSERT_TRUE(inner);
    EXPECT_EQ(*inner, (std::vector<uint8_t>{9, 8, 7}));

    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    session->Close();
    EXPECT_FALSE(session->HoldsCredentials());
    EXPECT_EQ(session->LinkID(), 0);
}

TEST_F(GameSessionTest, AFailingVersionCheckStillSendsTheResponse) {
    NetLogCapture log;
    ConnectAndWait(server->Port());
    auto challenge = Expect(1);
    ASSERT_TRUE(challenge);
    scripts.checkFails = true;
    VASK::Common::OctetsStream stream = StreamOf(*challenge);
    EXPECT_TRUE(session->OnPrtc_Challenge(stream));
    EXPECT_EQ(log.CountContaining("OnChallengeCheckVersion failed: attempt to call a nil value"), 1);
    ASSERT_TRUE(Expect(2));
}

// False means only "versions refused": an error is logged and answered with true.
TEST_F(GameSessionTest, AnUnreadableChallengeSendsNothingAndIsLogged) {
    NetLogCapture log;
    ConnectAndWait(server->Port());
    VASK::Common::OctetsStream truncated = StreamOf(std::vector<uint8_t>{0x05, 1});
    EXPECT_TRUE(session->OnPrtc_Challenge(truncated));
    EXPECT_EQ(log.CountContaining("MarshalException"), 1);
    EXPECT_EQ(server->ReceivedCount(3), 0);
}

TEST_F(GameSessionTest, KeepAlivesEveryTenSecondsAndOneDisconnectWhenNoReplyComes) {
    NetLogCapture log;
    ConnectAndWait(server->Port());
    // Right after connecting no keep-alive was sent yet: the first check sends one.
    Tick(10.5);
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(90) == 1; }, 5000ms));
    ASSERT_TRUE(WaitFor([&] { return session->NetMan()->LastRecvAlive() >= session->NetMan()->LastSendAlive(); }));
    ASSERT_TRUE(WaitFor([&] { return log.CountContaining("Keep-alive answered in ") == 1; }));
    // The send is logged before it goes out, so its answer cannot stand above it.
    const std::vector<std::string> lines = log.Texts();
    const auto sent = std::find(lines.begin(), lines.end(), "Keep-alive sent");
    const auto answered = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Keep-alive answered", 0) == 0; });
    EXPECT_LT(sent - lines.begin(), answered - lines.begin());
    Tick(5);  // half an interval: nothing
    EXPECT_EQ(server->ReceivedCount(90), 1);

    server->SetAnswering(false);
    Tick(5.5);  // the last keep-alive was answered: send the next
    EXPECT_GT(session->NetMan()->LastSendAlive(), session->NetMan()->LastRecvAlive());
    EXPECT_TRUE(scripts.Disconnects().empty());
    Tick(10.5);  // no reply within an interval: the link is broken, and the log says why
    EXPECT_EQ(session->LinkBrokenEvent(), 1);
    EXPECT_EQ(log.CountContaining("Link lost: no answer to the keep-alive within 10 s"), 1);
    EXPECT_FALSE(session->IsConnected());
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});
    for (int i = 0; i < 4; ++i) Tick(10.5);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});  // once per break
}

TEST_F(GameSessionTest, AConnectionThatDoesNotOpenWithinFiveSecondsGivesEventTwo) {
    session->ConnectToServer("127.0.0.1", UnusedPort(), kUser, kPassword);
    session->Update();
    ASSERT_TRUE(WaitFor([&] { return std::get<0>(session->GetOvertimeCnt()); }));
    EXPECT_EQ(std::get<1>(session->GetOvertimeCnt()), e_OT::OT_Challenge);
    Tick(4.9);
    EXPECT_TRUE(scripts.Disconnects().empty());
    Tick(0.2);
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{2});
    EXPECT_FALSE(std::get<0>(session->GetOvertimeCnt()));
}

TEST_F(GameSessionTest, CloseWhileConnectingEndsTheWaitQuietly) {
    session->ConnectToServer("127.0.0.1", UnusedPort(), kUser, kPassword);
    session->Update();
    ASSERT_TRUE(WaitFor([&] { return std::get<0>(session->GetOvertimeCnt()); }));
    session->Close();
    EXPECT_FALSE(session->HasConnectThread());
    EXPECT_FALSE(session->HoldsCredentials());
    for (int i = 0; i < 3; ++i) Tick(6);
    EXPECT_TRUE(scripts.Disconnects().empty());
}

// A close that comes before the connect thread has got going (a refused connect reported at once,
// a quit) still ends that thread: the stop it was given is not lost. The close runs beside the
// test, so a lost stop fails the test instead of hanging it.
TEST_F(GameSessionTest, ACloseRightAfterTheConnectStartsEndsTheConnectThread) {
    const int port = UnusedPort();
    for (int i = 0; i < 40; ++i) {
        auto closed = std::async(std::launch::async, [&] {
            session->ConnectToServer("127.0.0.1", port, kUser, kPassword);
            session->Close();
        });
        if (closed.wait_for(10s) != std::future_status::ready) {
            ADD_FAILURE() << "Close did not end the connect thread (attempt " << i + 1 << ")";
            // The thread waits for a stop that never comes: nothing can end it from here.
            std::_Exit(1);
        }
        EXPECT_FALSE(session->HasConnectThread());
    }
}

TEST_F(GameSessionTest, TheServerClosingTheLinkGivesOneDisconnect) {
    ConnectAndWait(server->Port());
    ASSERT_TRUE(server->WaitFor([&] { return server->AcceptedCount() == 1; }, 5000ms));
    server->CloseAll();
    ASSERT_TRUE(WaitFor([&] { return !session->IsConnected(); }));
    Tick(0.1);
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});
}

TEST_F(GameSessionTest, AWrongPasswordIsRefusedByTheServer) {
    session->ConnectToServer("127.0.0.1", server->Port(), kUser, "wrong");
    session->Update();
    ASSERT_TRUE(WaitFor([&] { return session->IsConnected(); }));
    auto challenge = Expect(1);
    ASSERT_TRUE(challenge);
    VASK::Common::OctetsStream stream = StreamOf(*challenge);
    EXPECT_TRUE(session->OnPrtc_Challenge(stream));
    ASSERT_TRUE(server->WaitFor([&] { return server->Refusals() == 1; }, 5000ms));
    ASSERT_TRUE(WaitFor([&] { return !session->IsConnected(); }));
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});
}

TEST_F(GameSessionTest, MessagesAreDrainedInOrderWithTheirReceiveStamps) {
    LogIn();
    drained.clear();
    session->GetProtocols().clear();
    const int64_t stamps[] = {1'700'000'100'000, 1'700'000'100'250, 1'700'000'100'900};
    for (int i = 0; i < 3; ++i) {
        clock.SetUtcNowMilliseconds(stamps[i]);
        ASSERT_EQ(server->SendGameData({static_cast<uint8_t>(i)}), 1);
        ASSERT_TRUE(WaitFor([&] { return session->QueuedProtocols() == i + 1; }));
    }
    auto& list = session->GetProtocols();
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->GetData()->array(), GameData({static_cast<uint8_t>(i)}));
        EXPECT_EQ(list[i]->Syncinfo.RecvTime, static_cast<double>(stamps[i]));
    }
    // Not emptied by the caller: the next drain returns the same messages, then the new one.
    ASSERT_EQ(server->SendGameData({9}), 1);
    ASSERT_TRUE(WaitFor([&] { return session->QueuedProtocols() == 1; }));
    auto& again = session->GetProtocols();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[3]->GetData()->array(), GameData({9}));
    again.clear();
}

// A read's messages queued together: in order, nulls skipped, one clock reading per read (a message with no read
// number is stamped on its own), and the list handed in is emptied of what was queued.
TEST_F(GameSessionTest, AReadsMessagesAreQueuedTogetherWithOneStampPerRead) {
    session->GetProtocols().clear();
    struct Read {
        uint32_t number;
        int64_t now;
        std::vector<int32_t> types;  // 0 for a null entry
    };
    const Read reads[] = {{7, 1'700'000'000'100, {34, 0, 35}},
                          {7, 1'700'000'000'200, {36}},
                          {8, 1'700'000'000'300, {37, 38}},
                          {0, 1'700'000'000'400, {39}},
                          {0, 1'700'000'000'500, {40}}};
    std::vector<std::pair<int32_t, double>> expected;
    int64_t stamp = 0;
    uint32_t last = 0;
    for (const Read& read : reads) {
        clock.SetUtcNowMilliseconds(read.now);
        if (read.number == 0 || read.number != last) stamp = read.now;
        last = read.number;
        std::vector<Ref<VASK::IO::Protocol>> protocols;
        for (int32_t type : read.types) {
            if (type == 0) {
                protocols.emplace_back();
                continue;
            }
            protocols.push_back(RawMessage(type, {static_cast<uint8_t>(type)}));
            protocols.back()->Syncinfo.RecvRead = read.number;
            expected.emplace_back(type, static_cast<double>(stamp));
        }
        EXPECT_EQ(session->AddNewProtocols(protocols), static_cast<int32_t>(expected.size()));
        for (const auto& p : protocols) EXPECT_FALSE(p) << "queued messages are moved out of the list";
    }
    std::vector<std::pair<int32_t, double>> got;
    for (const auto& m : session->GetProtocols()) got.emplace_back(m->getProtocolType(), m->Syncinfo.RecvTime);
    session->GetProtocols().clear();
    EXPECT_EQ(got, expected);
}

TEST_F(GameSessionTest, GameCommandsWaitForTheAutoConnectCountdown) {
    LogIn();
    services.autoConnect = 2.5f;
    EXPECT_TRUE(session->SendGameData(TestCommand(1)));
    services.autoConnect = 0;
    EXPECT_TRUE(session->SendGameData(TestCommand(2)));
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(34) == 1; }, 5000ms));
    // The one command that went out is the second.
    std::vector<uint8_t> body;
    for (const auto& r : server->ReceivedMessages()) {
        if (r.type == 34) body = r.body;
    }
    EXPECT_EQ(body, GameData({22, 0, 2, 0}));
}

TEST_F(GameSessionTest, SendsWithoutAConnectionReportSuccessAndSendNothing) {
    EXPECT_TRUE(session->SendNetData(*RawMessage(200, {1})));
    EXPECT_TRUE(session->SendGameData(TestCommand(1)));
}

struct OvertimeCase {
    e_OT kind;
    std::vector<int32_t> events;
    int lag;
};

class OvertimeTest : public GameSessionTest, public ::testing::WithParamInterface<OvertimeCase> {};

TEST_P(OvertimeTest, ATimeOutOfEachKindDoesWhatItsKindSays) {
    const OvertimeCase& c = GetParam();
    clock.AdvanceSeconds(100);
    session->DoOvertimeCheck(true, c.kind, 1.0f);
    session->Update();  // the first update has no delta: the check does not advance
    EXPECT_TRUE(std::get<0>(session->GetOvertimeCnt()));
    Tick(0.5);
    EXPECT_TRUE(std::get<0>(session->GetOvertimeCnt()));
    Tick(0.5);  // LifeTime reaches TTL
    EXPECT_FALSE(std::get<0>(session->GetOvertimeCnt()));
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), c.events);
    EXPECT_EQ(session->LagTime(), c.lag);
}

// An allowance that can never run out (NaN, infinite) or has run out before it starts (negative) is
// refused, and the check that runs stays as it was; 0 runs out at the next update.
TEST_F(GameSessionTest, ATimeOutCheckRefusesAnAllowanceThatCannotRunOut) {
    clock.AdvanceSeconds(100);
    session->DoOvertimeCheck(true, e_OT::OT_SelectRole, 1.0f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -1.0f, -0.001f}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(session->DoOvertimeCheck(true, e_OT::OT_Lag, bad), System::ArgumentOutOfRangeException);
        const auto [check, kind, ttl, lifeTime] = session->GetOvertimeCnt();
        EXPECT_TRUE(check);
        EXPECT_EQ(kind, e_OT::OT_SelectRole);
        EXPECT_EQ(ttl, 1.0f);
    }
    session->Update();
    Tick(1.0);
    Tick(0.1);
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});

    session->DoOvertimeCheck(true, e_OT::OT_Lag, 0.0f);
    Tick(0.1);
    EXPECT_FALSE(std::get<0>(session->GetOvertimeCnt()));
    EXPECT_EQ(session->LagTime(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OvertimeTest,
                         ::testing::Values(OvertimeCase{e_OT::OT_Challenge, {2}, 0},
                                           OvertimeCase{e_OT::OT_RoleList, {}, 0},
                                           OvertimeCase{e_OT::OT_SelectRole, {1}, 0},
                                           OvertimeCase{e_OT::OT_EnterGame, {1}, 0}, OvertimeCase{e_OT::OT_Lag, {}, 1},
                                           OvertimeCase{e_OT::OT_LagOffLine, {1}, 0},
                                           OvertimeCase{e_OT::OT_GetClientData, {1}, 0}));

TEST_F(GameSessionTest, BrokenLinksPendingTogetherGiveOneEventAndAnAbortMakesItTwo) {
    // Two breaks before the next update: one call.
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_ADDSESSION);
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_DISCONNECT);
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_ADDSESSION);
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_DISCONNECT);
    session->Update();
    EXPECT_EQ(scripts.Disconnects(), std::vector<int32_t>{1});
    // An abort while a break is pending turns it into event 2.
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_ADDSESSION);
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_DISCONNECT);
    session->OnIOEvent(nullptr, nullptr, VASK::EVENT::EVENT_ABORTSESSION);
    session->Update();
    EXPECT_EQ(scripts.Disconnects(), (std::vector<int32_t>{1, 2}));
}

// Several threads send while the server floods and the main thread drains: every message arrives
// once and in order, and no lock order inversion stalls the session.
TEST_F(GameSessionTest, SendingFromSeveralThreadsWhileTheServerFloods) {
    LogIn();
    drained.clear();
    session->GetProtocols().clear();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    constexpr int kFlood = 2000;
    std::thread flood([&] { server->Flood(kFlood, std::vector<uint8_t>(40, 0x5A)); });
    std::vector<std::thread> senders;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::vector<uint8_t> body = {static_cast<uint8_t>(t), static_cast<uint8_t>(i >> 8),
                                                   static_cast<uint8_t>(i)};
                if (!session->SendNetData(*RawMessage(200, body))) ++failures;
            }
        });
    }
    int received = 0;
    const bool all = WaitFor(
        [&] {
            auto& list = session->GetProtocols();
            for (auto& m : list) received += m->getProtocolType() == 34 ? 1 : 0;
            list.clear();
            return received == kFlood;
        },
        30000ms);
    for (auto& s : senders) s.join();
    flood.join();
    EXPECT_TRUE(all) << received;
    EXPECT_EQ(failures.load(), 0);
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(200) == kThreads * kPerThread; }, 30000ms));
    int next[kThreads] = {};
    for (const auto& r : server->ReceivedMessages()) {
        if (r.type != 200) continue;
        ASSERT_EQ(r.body.size(), 3u);
        const int t = r.body[0];
        EXPECT_EQ((r.body[1] << 8) | r.body[2], next[t]) << "thread " << t;
        next[t] = ((r.body[1] << 8) | r.body[2]) + 1;
    }
    EXPECT_TRUE(session->IsConnected());
}

}  // namespace
