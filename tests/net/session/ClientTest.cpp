// The game, directory and ping clients.

#include <gtest/gtest.h>

#include <functional>

#include "DemoDirectoryServer.h"
#include "NetTestSupport.h"
#include "engine/core/Clock.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/MarshalData.h"
#include "net/session/DirClient.h"
#include "net/session/GameClient.h"
#include "net/session/PingClient.h"

using namespace NetTest;
using VASK::EVENT;
using VASK::GameClient;
using VASK::IO::PollIO;

namespace {

// One call of the client's callback, kept for later checks. For an event without a message the
// type stays 0 and the body empty; for a message the body is a copy, so it outlives the message.
struct Seen {
    int32_t code;
    int32_t type;
    std::vector<uint8_t> body;
};

// The test plays the server by hand: it listens on a loopback port, accepts the client's
// connection as peer and writes raw frames to it. The network moves on when the test calls
// PollIO::Poll, so a test sends first and then cycles until the expected result shows.
class GameClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPoll();
        listener = BindLoopback(4, port);
        client = MakeRef<GameClient>();
        // The callback holds a pointer to the fixture, so it must be detached before the fixture
        // goes, which TearDown does.
        client->Attach([this](System::Object* data, VASK::IO::Session*, int32_t code) {
            std::lock_guard guard(lock);
            Seen s{code, 0, {}};
            if (auto* raw = System::As<VASK::CommonData>(data)) {
                s.type = raw->getProtocolType();
                s.body = raw->GetData()->array();
            }
            seen.push_back(s);
            return 0;
        });
    }
    // The receivers are taken off first. A batch receiver may refer to local variables of the test
    // body, which no longer exist here, so nothing may reach it while the sockets close and
    // polling is reset.
    void TearDown() override {
        client->Detach();
        client->AttachBatch(nullptr);
        if (peer >= 0) ::close(peer);
        ::close(listener);
        ResetPoll();
    }
    // Returns a copy made under the lock, so the caller can index it while more calls are
    // recorded. The mutex is not recursive: do not call this with the lock held.
    std::vector<Seen> Seen_() {
        std::lock_guard guard(lock);
        return seen;
    }
    // Connects and plays cycles until the session is current and its channel serves it.
    void ConnectLive() {
        // Polling stops after 500 cycles, so a connection that never opens fails the test instead
        // of hanging it. The assertion below leaves only this helper, not the calling test. Accept
        // comes after it because it would block without a connection.
        client->Connect("127.0.0.1", port);
        for (int i = 0; i < 500 && !client->GetSession(); ++i) PollIO::Poll(10000);
        ASSERT_TRUE(client->GetSession());
        peer = ::accept(listener, nullptr, nullptr);
        PollIO::Poll(10000);
    }
    void ServerSends(const std::vector<uint8_t>& bytes) {
        // The frames are small enough for one send; a partial send would leave half a frame on the
        // wire and is reported here, not as a later time-out.
        ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    // The condition is evaluated before each cycle and once more at the end, so it must be free of
    // side effects.
    void CycleUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 500 && !condition(); ++i) PollIO::Poll(10000);
        ASSERT_TRUE(condition());
    }

    // The port is filled in by BindLoopback. A peer of -1 means that there is no descriptor to
    // close.
    int listener = -1, port = 0, peer = -1;
    Ref<GameClient> client;
    std::mutex lock;
    std::vector<Seen> seen;
};

TEST_F(GameClientTest, TheOpenedSessionBecomesCurrentAndIsReported) {
    ConnectLive();
    ASSERT_EQ(Seen_().size(), 1u);
    EXPECT_EQ(Seen_()[0].code, EVENT::EVENT_ADDSESSION);
    // An open connection alone does not move the state on: it is still connecting after the add
    // event.
    EXPECT_EQ(client->State(), GameClient::STATE_CONNECTING);
}

// Replaces the clock to make the ping exact: the send time is stamped, the clock moves 0.25 s, and
// the reply must then give 250 ms however long the polling really takes.
TEST_F(GameClientTest, AKeepAliveReplySetsThePingAndReachesNoCallback) {
    VornicEngine::ManualClock clock;
    // The scope has to be in place before the client reads the time; otherwise the send stamp and
    // the receive time would come from different clocks.
    VornicEngine::ClockService::Scope scope(clock);
    ConnectLive();
    clock.AdvanceSeconds(1);
    client->SetLastSendAlive(VornicEngine::ClockService::TickCount64());
    clock.AdvanceSeconds(0.25);
    ServerSends(VASK::KeepAlive(3).Encode().array());
    // Zero stands for no answer received yet, the value Disconnect also restores.
    CycleUntil([&] { return client->LastRecvAlive() != 0; });
    EXPECT_EQ(client->Ping(), 250u);
    EXPECT_EQ(Seen_().size(), 1u);  // only the add event
}

TEST_F(GameClientTest, AWrapperIsReplacedByItsInnerMessage) {
    ConnectLive();
    VASK::MarshalData wrapper;
    // The wrapper's data is a complete encoded frame, type and length included, not just a body;
    // the client has to decode it once more.
    wrapper.data = VASK::Common::Octets(std::span<const uint8_t>(Frame(1234, {7, 8})));
    ServerSends(wrapper.Encode().array());
    // A plain frame follows the wrapper to show that the input goes on at the right byte and that
    // the order is kept.
    ServerSends(Frame(34, {1}));
    // Three entries: the add event at index 0, then the inner message, then the plain one.
    CycleUntil([&] { return Seen_().size() == 3; });
    EXPECT_EQ(Seen_()[1].code, VASK::WM::WM_IOPROTOCOL);
    EXPECT_EQ(Seen_()[1].type, 1234);
    EXPECT_EQ(Seen_()[1].body, (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(Seen_()[2].type, 34);
}

// With a batch receiver (the game session's queue) a read's messages go to it together, unwrapped and in order,
// and the callback sees none of them; a keep-alive answer is still taken here.
TEST_F(GameClientTest, ABatchReceiverTakesTheMessagesInPlaceOfTheCallback) {
    // One inner list for each hand-over, holding the types in the order received.
    std::vector<std::vector<int32_t>> handOvers;
    client->AttachBatch([this, &handOvers](VASK::IO::Session*, std::vector<Ref<VASK::IO::Protocol>>& protocols) {
        std::vector<int32_t> types;
        for (const auto& p : protocols) types.push_back(p->getProtocolType());
        std::lock_guard guard(lock);
        handOvers.push_back(types);
    });
    // Joins all hand-overs into one list. TCP may split the bytes sent below over several reads,
    // so the number of hand-overs is not fixed, but the order of the messages is.
    auto taken = [&] {
        std::lock_guard guard(lock);
        std::vector<int32_t> all;
        for (const auto& types : handOvers) all.insert(all.end(), types.begin(), types.end());
        return all;
    };
    ConnectLive();
    VASK::MarshalData wrapper;
    wrapper.data = VASK::Common::Octets(std::span<const uint8_t>(Frame(1234, {7, 8})));
    // Four frames in one buffer: the wrapper around 1234, a keep-alive, 34 and 35. The receiver
    // must see 1234, 34, 35.
    std::vector<uint8_t> read = wrapper.Encode().array();
    for (const auto& part : {VASK::KeepAlive(3).Encode().array(), Frame(34, {1}), Frame(35, {})}) {
        read.insert(read.end(), part.begin(), part.end());
    }
    ServerSends(read);
    CycleUntil([&] { return taken().size() == 3; });
    EXPECT_EQ(taken(), (std::vector<int32_t>{1234, 34, 35}));
    // The keep-alive is missing from the list above, and this shows that the client used it and
    // did not just lose it.
    EXPECT_NE(client->LastRecvAlive(), 0);
    EXPECT_EQ(Seen_().size(), 1u);  // only the add event
    // Without a batch receiver the messages go to the callback again: 36 shows up there and the
    // receiver's count stays at 3.
    client->AttachBatch(nullptr);
    ServerSends(Frame(36, {2}));
    CycleUntil([&] { return Seen_().size() == 2; });
    EXPECT_EQ(Seen_()[1].type, 36);
    EXPECT_EQ(taken().size(), 3u);
}

// With a batch receiver, what a read hands over is the read's plain messages and its wrappers' inner messages, in
// the read's order; keep-alive answers, empty slots and wrappers that cannot be read are left out, and a read
// with nothing left reaches the receiver not at all.
TEST_F(GameClientTest, ABatchReceiverGetsEachReadsMessagesInOrderWithTheRestLeftOut) {
    // Builds a wrapper as it stands after the outer frame is decoded: the wrapper's type number
    // with its marshalled body, its inner message still encoded.
    const auto wrapped = [](int32_t type) {
        VASK::MarshalData wrapper;
        wrapper.data = VASK::Common::Octets(std::span<const uint8_t>(Frame(type, {7})));
        VASK::Common::OctetsStream body;
        wrapper.marshal(body);
        return RawMessage(VASK::MarshalData::PROTOCOL_TYPE, body.array());
    };
    const auto plain = [](int32_t type) { return RawMessage(type, {1}); };
    const Ref<VASK::IO::Protocol> none;
    const Ref<VASK::IO::Protocol> keepAlive = RawMessage(VASK::KeepAlive::PROTOCOL_TYPE, {});
    const Ref<VASK::IO::Protocol> unreadable = RawMessage(VASK::MarshalData::PROTOCOL_TYPE, {0xFF});
    // The result is a list of hand-overs, so an empty outer list means that the receiver was not
    // called at all, which differs from one call with an empty list.
    const struct {
        const char* name;
        std::vector<Ref<VASK::IO::Protocol>> read;
        std::vector<std::vector<int32_t>> handedOver;
    } cases[] = {
        {"plain messages", {plain(34), plain(35), plain(36)}, {{34, 35, 36}}},
        {"keep-alive answers and empty slots between them",
         {keepAlive, plain(34), none, keepAlive, plain(35)},
         {{34, 35}}},
        {"wrappers among plain messages", {plain(34), wrapped(1234), plain(35), wrapped(1235)}, {{34, 1234, 35, 1235}}},
        {"a wrapper that cannot be read", {plain(34), unreadable, plain(35)}, {{34, 35}}},
        {"nothing left to hand over", {keepAlive, none, unreadable}, {}},
    };
    ConnectLive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<int32_t>> handOvers;
        // The receiver refers to a list that lives for one case only; the next case replaces the
        // receiver before anything is received, and TearDown removes the last one.
        client->AttachBatch([&handOvers](VASK::IO::Session*, std::vector<Ref<VASK::IO::Protocol>>& protocols) {
            std::vector<int32_t> types;
            // An empty slot that got through would be recorded as -1 and fail the comparison
            // instead of being dereferenced.
            for (const auto& p : protocols) types.push_back(p ? p->getProtocolType() : -1);
            handOvers.push_back(types);
        });
        std::vector<Ref<VASK::IO::Protocol>> read = c.read;
        // Called directly and not through the socket, so that the case decides exactly what one
        // read holds, including the empty slots no peer could send.
        client->OnRecvProtocols(client->GetSession().Get(), read);
        EXPECT_EQ(handOvers, c.handedOver);
    }
    EXPECT_EQ(Seen_().size(), 1u);  // only the add event
}

// A read's messages go to the callback in turn; once the callback has ended the session (a disconnect, or a
// reconnect that makes another), the rest of that read belongs to no current session and is dropped.
TEST_F(GameClientTest, MessagesAfterTheCallbackEndsTheSessionAreDropped) {
    // The action runs inside the callback for the first message, while 35 and 36 of the same read
    // still wait. They may be delivered only if the session that brought them is still current.
    const struct {
        const char* name;
        std::function<void(GameClient&, int)> onFirst;
        std::vector<int32_t> delivered;
    } cases[] = {
        {"the session stays", [](GameClient&, int) {}, {34, 35, 36}},
        {"disconnected", [](GameClient& c, int) { c.Disconnect(true); }, {34}},
        {"reconnected", [](GameClient& c, int p) { c.Connect("127.0.0.1", p); }, {34}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a connection of its own, since two of them end theirs. Setting peer to
        // -1 after closing keeps TearDown from closing the old number again if connecting fails.
        ResetPoll();
        if (peer >= 0) ::close(peer);
        peer = -1;
        ConnectLive();
        std::vector<int32_t> delivered;
        client->Attach([&](System::Object* data, VASK::IO::Session*, int32_t code) {
            // Events must return before any captured variable is used: this callback stays
            // attached into the next case, where connecting reports an event after this case's
            // variables are gone.
            if (code != VASK::WM::WM_IOPROTOCOL) return 0;
            const int32_t type = System::As<VASK::CommonData>(data)->getProtocolType();
            delivered.push_back(type);
            if (type == 34) c.onFirst(*client, port);
            return 0;
        });
        std::vector<Ref<VASK::IO::Protocol>> read{RawMessage(34, {1}), RawMessage(35, {2}), RawMessage(36, {3})};
        client->OnRecvProtocols(client->GetSession().Get(), read);
        EXPECT_EQ(delivered, c.delivered);
        // Leaves the client closed whichever way the case went; where no session is left, this
        // only resets the state.
        client->Disconnect(false);
    }
}

// The other session belongs to the same client as its manager, so the only thing that tells it
// apart is that it is not the current one.
TEST_F(GameClientTest, MessagesOfASessionThatIsNotCurrentAreIgnored) {
    ConnectLive();
    Ref<VASK::IO::Session> stranger = MakeRef<VASK::IO::Session>(Ref<VASK::IO::Manager>(client));
    client->OnRecvProtocol(stranger.Get(), RawMessage(34, {1}).Get());
    EXPECT_EQ(Seen_().size(), 1u);
}

// With the flag set the loss is reported as EVENT_DISCONNECT, without it as
// EVENT_DISCONNECT_ACTIVE. State and keep-alive times are reset either way.
TEST_F(GameClientTest, DisconnectReportsByItsFlagAndResetsTheState) {
    struct Case {
        bool showError;
        int32_t expected;
    };
    for (const Case c : {Case{true, EVENT::EVENT_DISCONNECT}, Case{false, EVENT::EVENT_DISCONNECT_ACTIVE}}) {
        ResetPoll();
        // The checks below count from an empty list: the add event first, the disconnect second.
        seen.clear();
        if (peer >= 0) ::close(peer);
        ConnectLive();
        // Any non-zero values do; they make the reset to 0 visible.
        client->SetLastSendAlive(5);
        client->SetLastRecvAlive(6);
        client->Disconnect(c.showError);
        ASSERT_EQ(Seen_().size(), 2u);
        EXPECT_EQ(Seen_()[1].code, c.expected);
        EXPECT_EQ(client->State(), GameClient::STATE_CLOSED);
        EXPECT_EQ(client->LastSendAlive(), 0);
        EXPECT_EQ(client->LastRecvAlive(), 0);
        EXPECT_FALSE(client->GetSession());
    }
}

// With no session there is nothing to report, so the callback stays silent, but a stale send time
// must still go.
TEST_F(GameClientTest, DisconnectWithoutASessionReportsNothingButResets) {
    client->SetLastSendAlive(5);
    client->Disconnect(true);
    EXPECT_TRUE(Seen_().empty());
    EXPECT_EQ(client->State(), GameClient::STATE_CLOSED);
    EXPECT_EQ(client->LastSendAlive(), 0);
}

TEST_F(GameClientTest, ConnectWhileConnectedDisconnectsFirst) {
    ConnectLive();
    client->Connect("127.0.0.1", port);
    // No cycle has run since Connect, so the old session's end must be reported from within that
    // call. The new session's add event comes only with the polling below.
    ASSERT_GE(Seen_().size(), 2u);
    EXPECT_EQ(Seen_()[1].code, EVENT::EVENT_DISCONNECT);
    EXPECT_EQ(client->State(), GameClient::STATE_CONNECTING);
    CycleUntil([&] { return Seen_().size() == 3; });
    EXPECT_EQ(Seen_()[2].code, EVENT::EVENT_ADDSESSION);
}

TEST_F(GameClientTest, TheServerClosingTheSessionIsReported) {
    ConnectLive();
    ::close(peer);
    // The descriptor is closed already. Left in place, its number would be closed a second time in
    // TearDown, when it might belong to another socket.
    peer = -1;
    CycleUntil([&] { return Seen_().size() == 2; });
    EXPECT_EQ(Seen_()[1].code, EVENT::EVENT_DISCONNECT);
    EXPECT_FALSE(client->GetSession());
}

// The result is held between 5 and 9999: 3 becomes 5, 6 stays 6 and 10000 becomes 9999. The rows
// sit on and next to both limits.
TEST(PingClientTest, ClampsTheRoundTrip) {
    const std::pair<uint64_t, uint32_t> cases[] = {{0, 5},       {3, 5},        {5, 5},       {6, 6},
                                                   {9999, 9999}, {10000, 9999}, {12000, 9999}};
    for (const auto& [ms, expected] : cases) EXPECT_EQ(VASK::PingClient::Clamp(ms), expected) << ms;
}

// ---- the directory client against the demo directory server ----

class DirClientTest : public ::testing::Test {
protected:
    // Every list gets a different text, so a getter that returned the wrong list would fail. The
    // configuration is complete before the server is made from it.
    void SetUp() override {
        ResetPoll();
        config.serverList = "<servers><server name=\"North\"/></servers>";
        config.version = "2.3.4";
        config.patchList = "patch-a\npatch-b";
        config.patchExp = "exp";
        config.patchSwitch = "switch=1";
        config.extraPackageList = "extra-1";
        server = std::make_unique<DemoServer::DemoDirectoryServer>(config);
        server->Start();
        VASK::IO::PollIO::Init();
        client = MakeRef<VASK::DirClient>();
    }
    void TearDown() override {
        ResetPoll();
        server->Stop();
    }

    DemoServer::DemoDirectoryConfig config;
    std::unique_ptr<DemoServer::DemoDirectoryServer> server;
    Ref<VASK::DirClient> client;
};

TEST_F(DirClientTest, TheReplyGivesEveryListInflated) {
    EXPECT_FALSE(client->GetServerList().has_value());  // no reply yet
    client->Request("127.0.0.1", server->Port());
    EXPECT_FALSE(client->HasGotInfo());
    ASSERT_TRUE(WaitFor([&] { return client->HasGotInfo(); }));
    // The answered connection is no longer the request's, so its close (reported later) cannot be
    // taken for the failure of a request made meanwhile.
    EXPECT_FALSE(client->GetSession());
    // The getters return optionals, so a list that is missing does not pass for one that is empty.
    const std::pair<std::optional<std::string>, std::string> lists[] = {
        {client->GetServerList(), config.serverList},         {client->GetVersion(), config.version},
        {client->GetVersionList(), config.patchList},         {client->GetVersionListExp(), config.patchExp},
        {client->GetVersionListSwitch(), config.patchSwitch}, {client->GetExtraPackageList(), config.extraPackageList}};
    for (const auto& [got, expected] : lists) EXPECT_EQ(got, std::optional<std::string>(expected));
    // The client closes the connection once the reply is in.
    ASSERT_TRUE(server->WaitFor([&] { return server->OpenConnections() == 0; }, 5000ms));
}

TEST_F(DirClientTest, APendingRequestHidesAnOlderReply) {
    client->Request("127.0.0.1", server->Port());
    ASSERT_TRUE(WaitFor([&] { return client->HasGotInfo(); }));
    // A listener that accepts and says nothing.
    int silentPort = 0;
    // The system completes the connection from the backlog although nobody calls accept, so the
    // request neither fails nor gets an answer while the checks run.
    const int silent = BindLoopback(1, silentPort);
    client->Request("127.0.0.1", silentPort);
    EXPECT_FALSE(client->HasGotInfo());
    // The earlier reply is still held; it is only the pending request that makes HasGotInfo say
    // no.
    EXPECT_TRUE(client->Info());
    ::close(silent);
}

// A failed request says so once and stays pending: the lists of the server asked before are not served
// as this server's.
class DirClientFailureTest : public DirClientTest {
protected:
    // A successful request comes first, so that there are older lists which a failed request could
    // wrongly serve.
    void SetUp() override {
        DirClientTest::SetUp();
        client->Request("127.0.0.1", server->Port());
        ASSERT_TRUE(WaitFor([&] { return client->HasGotInfo(); }));
    }
    // The capture must exist before the request is made, or the failure could be logged unseen.
    // Waits for the general message, then requires the reason exactly once.
    void ExpectPendingWithoutLists(NetLogCapture& log, const std::string& why) {
        ASSERT_TRUE(WaitFor([&] { return log.CountContaining("directory request failed") > 0; }));
        EXPECT_EQ(log.CountContaining(why), 1);
        EXPECT_TRUE(client->IsRequesting());
        EXPECT_FALSE(client->HasGotInfo());
        EXPECT_FALSE(client->GetServerList().has_value());
        EXPECT_FALSE(client->GetExtraPackageList().has_value());
    }
};

TEST_F(DirClientFailureTest, ARequestThatCannotConnect) {
    NetLogCapture log;
    client->Request("127.0.0.1", UnusedPort());
    ExpectPendingWithoutLists(log, "could not be made");
    // A later request that succeeds serves its own lists again.
    client->Request("127.0.0.1", server->Port());
    // Success ends the pending state that the failure left, so the getters have values again.
    ASSERT_TRUE(WaitFor([&] { return client->HasGotInfo(); }));
    EXPECT_EQ(client->GetServerList(), std::optional<std::string>(config.serverList));
}

TEST_F(DirClientFailureTest, AConnectionClosedWithoutAReply) {
    NetLogCapture log;
    int quietPort = 0;
    const int quiet = BindLoopback(1, quietPort);
    client->Request("127.0.0.1", quietPort);
    const int accepted = ::accept(quiet, nullptr, nullptr);
    // The client must have its session before the peer closes; only then is this the loss of an
    // open connection and not a failure to connect.
    ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(client->GetSession()); }));
    ::close(accepted);
    ExpectPendingWithoutLists(log, "closed without a reply");
    ::close(quiet);
}

TEST_F(DirClientTest, AbortingARequestClosesItsConnection) {
    int quietPort = 0;
    const int quiet = BindLoopback(1, quietPort);
    // RequestInfo and AbortRequest are static and work on the shared instance, so the state is
    // checked there and not on the fixture's client.
    VASK::DirClient& shared = VASK::DirClient::GetInstance();
    Ref<VASK::IO::Session> prototype = VASK::DirClient::RequestInfo("127.0.0.1", quietPort);
    const int accepted = ::accept(quiet, nullptr, nullptr);
    ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(shared.GetSession()); }));
    // The request is named by the session that RequestInfo returned. The wait above makes sure
    // that there is an open connection for the abort to close.
    VASK::DirClient::AbortRequest(prototype.Get());
    EXPECT_FALSE(shared.IsRequesting());
    char byte;
    // Blocks until the client's side closes; 0 means an orderly end of the stream, where a reset
    // would give -1.
    EXPECT_EQ(::recv(accepted, &byte, 1, 0), 0);  // the peer reads the close
    ::close(accepted);
    ::close(quiet);
}

}  // namespace
